/*
 * Turns the gain table into a ladder whose position is one stored count. Steps filters and caches
 * the rows, Bought clamps the stored count to them, and Next uses that count as an index. The
 * unlock and price checks build on Next, and BuyNext passes the count and effect updates to
 * GoldPurchase::Buy as a callback.
 */
#include "game/rules/CharacterGains.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "game/audio/SoundManager.h"
#include "game/base/EnumInfo.h"
#include "game/config/CharacterGainTemplate.h"
#include "game/config/GainTemplate.h"
#include "game/rules/GameManager.h"
#include "game/rules/GoldPurchase.h"
#include "game/rules/PlayerLevelManager.h"
#include "game/save/Archives.h"

namespace grove {
namespace {

std::vector<std::shared_ptr<CharacterGainTemplate>> ReadSteps() {
    std::vector<std::shared_ptr<CharacterGainTemplate>> steps;
    for (const auto& row : GameManager::CharacterGainTemps()) {
        if (!row) continue;
        // Later code dereferences gainTemp without a check, so rows lacking it must not get
        // through.
        if (!row->gainTemp || row->gainTemp->gainType == GainType::None) {
            engine::Log::Error("CharacterGainTemplate " + row->key +
                               ": no known gain type; the step is left out");
            continue;
        }
        // Parsed just as a test; the value is parsed again in Price when needed. Leaving a row out
        // moves the later rows down one index, and the stored count refers to these filtered
        // positions.
        if (!GoldPurchase::ParsePrice(row->Price, "CharacterGainTemplate", row->key)) continue;
        steps.push_back(row);
    }
    return steps;
}

}  // namespace

const std::vector<std::shared_ptr<CharacterGainTemplate>>& CharacterGains::Steps() {
    // The optional tells "not read yet" from "read, but no usable rows", so an empty table is not
    // read again on every call. References handed out earlier become invalid when the reset clears
    // it.
    static std::optional<std::vector<std::shared_ptr<CharacterGainTemplate>>> steps;
    static const bool registered = [] {
        engine::Statics::OnReset([] { steps.reset(); });
        return true;
    }();
    (void)registered;
    if (!steps) steps = ReadSteps();
    return *steps;
}

int CharacterGains::Bought() {
    int stored = Archives::GetArchiveCount(ArchivesType::CharacterLevel, 0);
    int count = static_cast<int>(Steps().size());
    // With 12 stored and 10 rows in the list, the result is 10 and Next returns null. The stored
    // count itself is left unchanged.
    if (stored > count) {
        // Remembers the last count reported, since Bought runs on every query and would otherwise
        // repeat the same warning.
        static int reportedFor = -1;
        if (reportedFor != stored) {
            reportedFor = stored;
            engine::Log::Warning("CharacterGains: " + std::to_string(stored) +
                                 " steps stored but the table has " + std::to_string(count) +
                                 "; every step counts as bought");
        }
        return count;
    }
    return std::max(stored, 0);
}

std::shared_ptr<CharacterGainTemplate> CharacterGains::Next() {
    int n = Bought();
    const auto& steps = Steps();
    // The number bought is also the zero-based index of the next step: after 3 purchases, steps[3]
    // is the fourth.
    return n < static_cast<int>(steps.size()) ? steps[static_cast<size_t>(n)] : nullptr;
}

std::optional<Scientific> CharacterGains::Price(const CharacterGainTemplate& step) {
    return GoldPurchase::ParsePrice(step.Price, "CharacterGainTemplate", step.key);
}

bool CharacterGains::IsNextUnlocked() {
    auto next = Next();
    return next && PlayerLevelManager::GetPlayerLevel() >= next->unlockLevel;
}

bool CharacterGains::CanBuyNext() {
    if (!IsNextUnlocked()) return false;
    // Next() cannot be null here, because IsNextUnlocked has just required a step.
    auto price = Price(*Next());
    return price && GoldPurchase::CanAfford(*price);
}

bool CharacterGains::BuyNext() {
    if (!IsNextUnlocked()) return false;
    // The step is fetched and held before the purchase. Raising CharacterLevel in the callback
    // moves Next() on to the following row, so asking again there would add the wrong effect.
    auto step = Next();
    auto price = Price(*step);
    if (!price) return false;
    // Affordability is not tested in this method; the result of Buy decides whether the purchase
    // happened and the sound plays.
    bool bought = GoldPurchase::Buy(*price, [&step] {
        Archives::AddArchiveCount(ArchivesType::CharacterLevel, 1, "null");
        Archives::AddArchiveCount(ArchivesType::Gain, EnumName(step->gainTemp->gainType), step->AddEffect,
                                  "null");
    });
    if (bought)
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect("upgrade");
    return bought;
}

}  // namespace grove
