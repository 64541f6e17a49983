// The icon atlas: every sprite name the tables give (materials, equipment, blueprints, vehicles,
// gains, buffs) plus the currencies and the quality tiles.
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "content/atlases/Atlases.h"
#include "content/atlases/IconArt.h"
#include "engine/render/Painter.h"
#include "game/base/EnumInfo.h"
#include "game/config/BranchTemplate.h"
#include "game/config/BuffTemplate.h"
#include "game/config/ConfigManager.h"
#include "game/config/DrawTemplate.h"
#include "game/config/EquipTemplate.h"
#include "game/config/FinishedTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/config/StringTemplate.h"
#include "game/config/TableCell.h"

namespace grove::content {
namespace {

// Builds one atlas by walking the config tables in a fixed order (branches, equipment, draws,
// finished goods, gains, buffs) and then adding the fixed names. Each row picks a name, a size and
// a drawing from IconArt, and IconSheet draws it unless the name is already taken. The order of
// the loops therefore matters: when two tables give the same name, the earlier one decides how it
// looks. The small helpers turn keys and icon names into the letter, tier and shape that the
// drawings take. Build comes last, once all sprites are in.
constexpr int kIcon = 128;
constexpr int kBadge = 64;

// The first letter of what follows the last "_" of a text key ("@Branch_oak" -> "O").
std::string Initial(std::string_view key) {
    // A key without "_" is used whole, so "oak" gives "O", while a key that ends in "_" gives an
    // empty string.
    size_t at = key.rfind('_');
    std::string_view rest = at == std::string_view::npos ? key : key.substr(at + 1);
    if (rest.empty()) return "";
    return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(rest.front()))));
}

// The tier of an item is the number its icon name ends with.
int Tier(std::string_view icon) {
    // Only the last character is read: "hat_2" gives 2 and "hat_12" gives 2 as well. An empty
    // name, or one that does not end in a digit, gives 0.
    return !icon.empty() && std::isdigit(static_cast<unsigned char>(icon.back())) ? icon.back() - '0' : 0;
}

// The English names of the text table by key, whatever the language: the shape of a material
// follows what its name says it is.
std::map<std::string, std::string, std::less<>> EnglishNames() {
    std::map<std::string, std::string, std::less<>> names;
    const std::string text = ConfigManager::GetConfigText("StringTemplate");
    // "%-%" parts the rows and "%^%" the cells, with the key first and the English name second.
    // Rows with fewer than two cells are skipped, and emplace keeps the first name when a key
    // comes twice.
    for (std::string_view row : TableCell::Split(text, "%-%")) {
        auto cells = TableCell::Split(row, "%^%");
        if (cells.size() >= 2) names.emplace(std::string(cells[0]), std::string(cells[1]));
    }
    return names;
}

// One of the eight material shapes (see art::Material) by the last word of the name; the
// fallback for names that say nothing.
int ShapeOf(std::string_view name, int fallback) {
    // "Oak Bark" becomes "bark", and a name without spaces is taken whole. A name that ends in a
    // space leaves an empty word, which matches no suffix and so ends at the fallback.
    std::string word(
        name.substr(name.find_last_of(' ') == std::string_view::npos ? 0 : name.find_last_of(' ') + 1));
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // The size is tested first because the subtraction would wrap round for a word shorter than
    // the suffix.
    auto ends = [&](std::initializer_list<std::string_view> suffixes) {
        for (std::string_view s : suffixes)
            if (word.size() >= s.size() && word.compare(word.size() - s.size(), s.size(), s) == 0)
                return true;
        return false;
    };
    // The groups are tried from top to bottom and the first match wins, so check a new suffix
    // against the groups above it. Matching is by ending: "walnut" ends in "nut" and gives 4.
    if (ends({"twig", "switch", "sprig", "shoot", "stalk", "needles", "knee", "key", "clove"})) return 0;
    if (ends({"leaf", "blossom", "petal", "catkin", "fluff", "tuft", "puff", "osmanthus"})) return 1;
    if (ends({"cone", "spike"})) return 3;
    if (ends({"nut", "acorn", "seed", "pod", "nutmeg"})) return 4;
    if (ends({"berry", "cherry", "lychee", "olive", "date", "jujube"})) return 5;
    if (ends({"bark", "log", "wood", "root", "teak", "ebony", "mahogany"})) return 6;
    if (ends({"resin", "latex", "gum", "frankincense", "camphor", "lacquer", "blood", "shard", "thread"}))
        return 7;
    if (ends({"apple", "pear", "plum", "peach", "apricot", "lemon", "orange", "fig", "quince", "persimmon",
              "banana", "coconut", "mango", "papaya", "avocado", "durian", "fruit", "loquat"}))
        return 2;
    return fallback;
}

// Pairs the builder with the set of names already used, so that a loop can ask for a shared sprite
// without checking first.
class IconSheet {
  public:
    // Each name is drawn once, whichever table names it first.
    template <class Draw>
    void Add(const std::string& name, int w, int h, Draw&& draw) {
        // The insert both tests and records the name. A later call with the same name is dropped
        // even if its size or drawing differs.
        if (name.empty() || !drawn_.insert(name).second) return;
        engine::Painter p = builder_.Add(name, w, h);
        // Runs before Add returns, which is why the callers' lambdas may capture loop variables by
        // reference.
        draw(p);
    }
    std::shared_ptr<engine::SpriteAtlas> Build() { return builder_.Build(); }

  private:
    engine::AtlasBuilder builder_{"Icon", 1024, 1024};
    std::set<std::string> drawn_;
};

}  // namespace

std::shared_ptr<engine::SpriteAtlas> BuildIconAtlas() {
    IconSheet sheet;
    const auto english = EnglishNames();
    for (const auto& row : BranchTemplate::Lis()) {
        // A tint that does not parse as a hex colour falls back to brown.
        engine::Color tint =
            engine::Color::FromHex(row->tint).value_or(engine::Color::FromBytes(150, 110, 70));
        // A row without a linked name uses its own key, both for the English lookup and for the
        // letter on the disc.
        std::string key = row->name ? row->name->key : row->key;
        auto name = english.find(key);
        // A key missing from the text table passes an empty name, so the shape is then the number
        // of the branch type.
        int variant = ShapeOf(name == english.end() ? "" : name->second, static_cast<int>(row->branchType));
        std::string glyph = Initial(key);
        sheet.Add(row->iconSprite, kIcon, kIcon,
                  [&](engine::Painter& p) { art::Material(p, variant, tint, glyph); });
    }
    for (const auto& row : EquipTemplate::Lis()) {
        std::string kind(EnumName(row->equipType));
        sheet.Add(row->icon, kIcon, kIcon,
                  [&](engine::Painter& p) { art::Equipment(p, kind, Tier(row->icon)); });
        sheet.Add(row->icon_Type, kBadge, kBadge, [&](engine::Painter& p) { art::KindBadge(p, kind); });
    }
    for (const auto& row : DrawTemplate::Lis()) {
        std::string kind(EnumName(row->equipType));
        sheet.Add(row->icon, kIcon, kIcon, [&](engine::Painter& p) { art::Blueprint(p, kind); });
        sheet.Add(row->icon_Type, kBadge, kBadge, [&](engine::Painter& p) { art::KindBadge(p, kind); });
        // Named after the kind and not after a table cell, so each row of a kind asks for it again
        // and only the first request draws.
        sheet.Add("bar_type_" + kind, kBadge, kBadge, [&](engine::Painter& p) { art::KindBadge(p, kind); });
    }
    static const engine::Color kPaint[] = {
        engine::Color::FromBytes(220, 84, 70), engine::Color::FromBytes(70, 140, 220),
        engine::Color::FromBytes(240, 180, 60), engine::Color::FromBytes(90, 170, 100),
        engine::Color::FromBytes(160, 100, 200)};
    // Counts rows, not drawn sprites, and picks the paint in turn: the sixth row gets the first
    // colour again. A row inserted in the table shifts the colours of those after it.
    int vehicle = 0;
    for (const auto& row : FinishedTemplate::Lis()) {
        // "Vehicle_" is 8 characters long, so "Vehicle_van" gives "van", the form art::Vehicle
        // takes.
        std::string model = row->prefab.starts_with("Vehicle_") ? row->prefab.substr(8) : row->prefab;
        engine::Color body = kPaint[vehicle++ % 5];
        sheet.Add(row->icon, 192, 128, [&](engine::Painter& p) { art::Vehicle(p, model, body); });
        // The letter comes from the last part of the model name: "cargo_bike" gives "B" and "van"
        // gives "V".
        sheet.Add(row->logo, kBadge, kBadge,
                  [&](engine::Painter& p) { art::Logo(p, Initial("_" + model), body); });
    }
    for (const auto& row : GainTemplate::Lis()) {
        std::string type(EnumName(row->gainType));
        sheet.Add(row->Icon, kIcon, kIcon, [&](engine::Painter& p) { art::Gain(p, type); });
    }
    for (const auto& row : BuffTemplate::Lis()) {
        sheet.Add("buff_" + row->key, kIcon, kIcon,
                  [&](engine::Painter& p) { art::Buff(p, row->key, false); });
        sheet.Add("buff_" + row->key + "_lock", kIcon, kIcon,
                  [&](engine::Painter& p) { art::Buff(p, row->key, true); });
    }
    sheet.Add("Gold", kIcon, kIcon, [](engine::Painter& p) { art::Coin(p); });
    sheet.Add("Diamond", kIcon, kIcon, [](engine::Painter& p) { art::Diamond(p); });
    // Qualities differ by more than colour: a tile carries one pip per quality step along its top
    // edge, the round badge the same count in its middle.
    auto pips = [](engine::Painter& p, int count, float centreX, float y, float radius, float step) {
        // Centres the row: 3 pips with step 16 around 64 start at 64 - 16 = 48 and stand at 48, 64
        // and 80.
        float left = centreX - step * static_cast<float>(count - 1) / 2;
        for (int i = 0; i < count; ++i) {
            // The dark disc goes first and is 1.5 wider, so a rim stays visible around the white
            // one.
            p.FillCircle(left + step * static_cast<float>(i), y, radius + 1.5f,
                         engine::Color(0, 0, 0, 0.45f));
            p.FillCircle(left + step * static_cast<float>(i), y, radius, engine::Color::White());
        }
    };
    // The pip count is q + 1, so quality 0 still shows one.
    for (int q = 0; q <= 4; ++q) {
        engine::Color c = art::QualityColor(q);
        sheet.Add("quality_0_" + std::to_string(q), kIcon, kIcon, [&](engine::Painter& p) {
            art::Panel(p, c, art::Shade(c, 0.5f), 22);
            pips(p, q + 1, kIcon / 2.0f, 14, 5, 16);
        });
        sheet.Add("quality_1_" + std::to_string(q), 48, 48, [&](engine::Painter& p) {
            p.FillCircle(24, 24, 22, art::Shade(c, 0.5f));
            p.FillCircle(24, 24, 18, c);
            // Five pips reach from 11 to 37, or 7.3 to 40.7 with their rims, which still fits the
            // inner disc (6 to 42). Check this before raising the step or the count.
            pips(p, q + 1, 24, 24, 2.2f, 6.5f);
        });
    }
    return sheet.Build();
}

}  // namespace grove::content
