/*
 * Lays out and draws text with SDL_ttf, using fonts that fontconfig finds on first use. A text is
 * parsed into glyphs with a colour and a font each, broken into lines and measured; Render then
 * draws each line as runs of one font and colour onto a transparent surface. Measure and
 * GetTexture keep their results in maps keyed by the settings that affect the outcome, so the
 * layout runs only for a text not yet in them. Fonts stay open for the whole process, while the
 * cached sizes and textures are emptied by a statics reset and the textures also by Trim.
 */
#include "engine/render/detail/TextRenderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/MappedFile.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

// Indexes FontSet::files, and is the first half of the key of FontSet::open.
enum Face { kRegular, kBold, kCjk, kCjkBold, kFaceCount };

struct FontFile {
    std::string path;
    int index = 0;
    bool syntheticBold = false;
};

// Fonts are read-only resources found once per process; they hold no game state, so a test reset
// keeps them open. They close when the process ends.
struct FontSet {
    // Set before the search starts, so a failed start is neither retried nor logged again.
    bool initialised = false;
    bool fontconfigUsed = false;
    FontFile files[kFaceCount];
    // Each file mapped once for all its sizes (FreeType reads a file by many small seeks and
    // reads); the mappings outlive the fonts opened over them.
    std::map<std::string, MappedFile> bytes;
    // Keyed by face and clamped pixel size. A null stands for a font that failed to open, so it is
    // not tried again for each text.
    std::map<std::pair<int, int>, TTF_Font*> open;
    // Fonts are closed before SDL_ttf quits. The mappings they read from are members, destroyed
    // only after this body has run.
    ~FontSet() {
        for (auto& [key, font] : open)
            if (font) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
        if (fontconfigUsed) FcFini();
    }
};

FontSet& Fonts() {
    static FontSet set;
    return set;
}

// Finds the file for a fontconfig pattern; the path is empty when nothing suits. Fontconfig
// answers with its closest font even when the named one is absent, so `mustHave` turns down a
// substitute that lacks the character needed.
FontFile Match(const char* pattern, FcChar32 mustHave) {
    FontFile out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!pat) return out;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return out;
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok && mustHave)
        ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
             FcCharSetHasChar(chars, mustHave);
    if (ok) {
        // The string belongs to `match`, so it is copied before the pattern is destroyed.
        out.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
    }
    FcPatternDestroy(match);
    return out;
}

// Fills the four faces once, each falling back on another. The order matters: the regular face may
// borrow the CJK file, and the bold one is then compared with the regular one.
void InitFonts() {
    FontSet& f = Fonts();
    if (f.initialised) return;
    f.initialised = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warning(std::string("Text: SDL_ttf did not start (") + TTF_GetError() +
                     "); texts are not drawn");
        return;
    }
    f.fontconfigUsed = true;
    f.files[kRegular] = Match("DejaVu Sans", 'A');
    f.files[kBold] = Match("DejaVu Sans:bold", 'A');
    f.files[kCjk] = Match("WenQuanYi Micro Hei", 0x4E2D);
    // Any font for Chinese will do when the preferred one is absent, provided it has U+4E2D.
    if (f.files[kCjk].path.empty()) f.files[kCjk] = Match(":lang=zh-cn", 0x4E2D);
    if (f.files[kRegular].path.empty()) f.files[kRegular] = f.files[kCjk];
    // The same path for bold and regular means that no real bold was found, so the regular file is
    // used and SDL_ttf thickens it.
    if (f.files[kBold].path.empty() || f.files[kBold].path == f.files[kRegular].path) {
        f.files[kBold] = f.files[kRegular];
        f.files[kBold].syntheticBold = true;
    }
    f.files[kCjkBold] = f.files[kCjk];
    f.files[kCjkBold].syntheticBold = true;
    if (f.files[kRegular].path.empty())
        Log::Warning("Text: no font found; texts are not drawn");
    else if (f.files[kCjk].path.empty())
        Log::Warning("Text: no CJK font found; Chinese characters show as missing glyphs");
}

// Opens a face at a size, or returns the font already open for that pair; null when the face has
// no file or cannot be opened. The fonts belong to FontSet, so callers must not close them.
TTF_Font* GetFont(int face, int size) {
    InitFonts();
    FontSet& f = Fonts();
    const FontFile& file = f.files[face];
    if (file.path.empty()) return nullptr;
    // Clamped before the key is made, so sizes 1 and 4 share one font.
    size = std::clamp(size, 4, 400);
    auto key = std::make_pair(face, size);
    auto it = f.open.find(key);
    if (it != f.open.end()) return it->second;
    const MappedFile& bytes = f.bytes.try_emplace(file.path, file.path).first->second;
    // SDL reads this memory without copying it, which is why the mapping is kept in the set. The 1
    // in the next call makes SDL_ttf free the reader along with the font.
    SDL_RWops* rw = bytes ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, size, file.index) : nullptr;
    if (!bytes)
        Log::Warning("Text: cannot read " + file.path);
    else if (!font)
        Log::Warning("Text: cannot open " + file.path + ": " + TTF_GetError());
    else if (file.syntheticBold)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    f.open[key] = font;
    return font;
}

// One character of the text. The byte range refers to Layout::plain, not to the source, where tags
// and invalid bytes would shift it; `color` indexes Layout::colors.
struct Glyph {
    char32_t cp;
    uint32_t byteStart, byteLen;
    uint16_t color;
    uint8_t font;  // index into Layout::fonts
    int advance;
};

struct Line {
    size_t begin, end;  // glyph range, trailing spaces excluded
    int width = 0;
};

// The working state of one text, filled by Parse, then BreakLines, then BuildLayout. fonts[0]
// draws by default, and fonts[1] stays null until some glyph needs the CJK face.
struct Layout {
    std::string plain;  // the text without tags
    std::vector<Glyph> glyphs;
    std::vector<Color> colors;
    TTF_Font* fonts[2] = {nullptr, nullptr};
    std::vector<Line> lines;
    int lineSkip = 0, ascent = 0, lineAdvance = 0;
    glm::ivec2 size{0, 0};
};

// The third is the ideographic space, which is trimmed and broken at like a plain one.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}
// Characters beside which a line may break without a space, Hangul and full-width forms among
// them.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// One code point from UTF-8; invalid bytes read as U+FFFD one byte at a time.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 0xE4 >> 4 is 14, so three bytes. E4 B8 AD then
    // builds 0x4, 0x138 and finally 0x4E2D.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh as
        // a possible start.
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += len;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A <color=...> or </color> tag at `i`: its length, and the colour it opens (none for a close).
size_t ParseColorTag(const std::string& s, size_t i, std::optional<Color>& open) {
    static const std::string kOpen = "<color=", kClose = "</color>";
    if (s.compare(i, kClose.size(), kClose) == 0) {
        open.reset();
        return kClose.size();
    }
    if (s.compare(i, kOpen.size(), kOpen) != 0) return 0;
    size_t end = s.find('>', i);
    if (end == std::string::npos) return 0;
    std::string value = s.substr(i + kOpen.size(), end - i - kOpen.size());
    // The value may be quoted; the length test keeps a lone quote from matching itself.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    open = Color::FromHex(value);
    // An unreadable colour gives length 0, so the caller shows the tag as ordinary text.
    return open ? end - i + 1 : 0;
}

// Turns the settings' text into plain text, glyphs and colours. When no font opens it returns with
// fonts[0] null, which BuildLayout takes as failure.
void Parse(const TextSettings& st, Layout& out) {
    // Entry 0 is the base colour, made opaque; colours from tags keep their own alpha.
    out.colors.push_back(st.color.WithAlpha(1));
    // Indices of the open colours, innermost last, so a closing tag returns to the enclosing one.
    // The bottom entry is never popped: a stray closing tag is dropped from the text without
    // effect.
    std::vector<uint16_t> stack{0};
    const std::string& s = st.text;
    int faceLatin = st.bold ? kBold : kRegular, faceCjk = st.bold ? kCjkBold : kCjk;
    // The CJK face is opened only for a glyph the Latin one lacks: most texts never need it.
    bool cjkOpened = false;
    auto cjk = [&] {
        if (!cjkOpened) out.fonts[1] = GetFont(faceCjk, st.pixelSize);
        cjkOpened = true;
        return out.fonts[1];
    };
    out.fonts[0] = GetFont(faceLatin, st.pixelSize);
    // Without a Latin face the CJK one takes its place. Both slots then hold the same font, which
    // the comparison further down recognises.
    if (!out.fonts[0]) out.fonts[0] = cjk();
    if (!out.fonts[0]) return;
    for (size_t i = 0; i < s.size();) {
        if (st.richText && s[i] == '<') {
            std::optional<Color> tag;
            if (size_t len = ParseColorTag(s, i, tag)) {
                if (tag) {
                    out.colors.push_back(*tag);
                    stack.push_back(static_cast<uint16_t>(out.colors.size() - 1));
                } else if (stack.size() > 1) {
                    stack.pop_back();
                }
                i += len;
                continue;
            }
        }
        char32_t cp = DecodeUtf8(s, i);
        if (cp == '\r') continue;
        Glyph g{};
        g.cp = cp;
        g.byteStart = static_cast<uint32_t>(out.plain.size());
        AppendUtf8(out.plain, cp);
        g.byteLen = static_cast<uint32_t>(out.plain.size() - g.byteStart);
        g.color = stack.back();
        g.font = 0;
        // The CJK font is taken only when it has the glyph; if neither does, the first font draws
        // its missing-glyph mark. Newlines skip the test, being kept only for BreakLines.
        if (cp != '\n' && !TTF_GlyphIsProvided32(out.fonts[0], cp) && cjk() && out.fonts[1] != out.fonts[0] &&
            TTF_GlyphIsProvided32(out.fonts[1], cp))
            g.font = 1;
        int adv = 0;
        if (cp != '\n' &&
            TTF_GlyphMetrics32(out.fonts[g.font], cp, nullptr, nullptr, nullptr, nullptr, &adv) != 0)
            adv = 0;
        g.advance = adv;
        out.glyphs.push_back(g);
    }
}

// Measures glyphs a to b exclusive by handing SDL_ttf whole runs of one font. It can apply kerning
// within a run, so the result may differ from the sum of the advances.
int SegmentWidth(const Layout& L, size_t a, size_t b) {
    int w = 0;
    std::string piece;
    for (size_t i = a; i < b;) {
        size_t j = i;
        while (j < b && L.glyphs[j].font == L.glyphs[i].font) ++j;
        // Glyph bytes lie back to back in `plain`, so a run is one slice from its first glyph's
        // start to its last one's end.
        piece.assign(L.plain, L.glyphs[i].byteStart,
                     L.glyphs[j - 1].byteStart + L.glyphs[j - 1].byteLen - L.glyphs[i].byteStart);
        int pw = 0, ph = 0;
        if (TTF_SizeUTF8(L.fonts[L.glyphs[i].font], piece.c_str(), &pw, &ph) == 0) w += pw;
        i = j;
    }
    return w;
}

// Adds a line without its trailing spaces, so they affect neither its width nor its alignment. An
// empty range is still a line and takes up height.
void PushLine(Layout& L, size_t begin, size_t end) {
    while (end > begin && IsSpace(L.glyphs[end - 1].cp)) --end;
    L.lines.push_back({begin, end, SegmentWidth(L, begin, end)});
}

// Breaks greedily by summed advances, at newlines and, when wrapWidth is positive, before the
// glyph that would overflow. With advances of 10 and a width of 50, "ab cdef" overflows at the e;
// the last break is before the c, so the lines are "ab" and "cdef".
void BreakLines(const TextSettings& st, Layout& L) {
    const auto& g = L.glyphs;
    size_t start = 0, lastBreak = 0;
    int width = 0;
    auto breakableBefore = [&](size_t i) {
        return i > 0 && (IsSpace(g[i - 1].cp) || IsCjk(g[i].cp) || IsCjk(g[i - 1].cp));
    };
    for (size_t i = 0; i < g.size(); ++i) {
        if (g[i].cp == '\n') {
            PushLine(L, start, i);
            start = i + 1;
            lastBreak = start;
            width = 0;
            continue;
        }
        if (breakableBefore(i)) lastBreak = i;
        // Spaces never start a new line, they hang past the edge and are trimmed. The test i >
        // start gives each line at least one glyph, however narrow the width.
        if (st.wrapWidth > 0 && i > start && !IsSpace(g[i].cp) && width + g[i].advance > st.wrapWidth) {
            // With no break since the line began, a long word is cut right before the glyph that
            // does not fit.
            size_t cut = lastBreak > start ? lastBreak : i;
            PushLine(L, start, cut);
            start = cut;
            while (start < i && IsSpace(g[start].cp)) ++start;
            lastBreak = start;
            width = 0;
            // The glyphs carried over from the cut up to i already take room on the new line.
            for (size_t k = start; k < i; ++k) width += g[k].advance;
        }
        width += g[i].advance;
    }
    // The last line has no newline to end it. For a text that ends in one, this adds an empty
    // line.
    PushLine(L, start, g.size());
}

// Runs the whole layout and works out the size; false when there is nothing to draw or no font. It
// expects a fresh Layout, since Parse appends to it.
bool BuildLayout(const TextSettings& st, Layout& L) {
    if (st.text.empty()) return false;
    Parse(st, L);
    if (!L.fonts[0] || L.glyphs.empty()) return false;
    BreakLines(st, L);
    bool usesCjk = std::any_of(L.glyphs.begin(), L.glyphs.end(), [](const Glyph& g) { return g.font == 1; });
    L.lineSkip = TTF_FontLineSkip(L.fonts[0]);
    L.ascent = TTF_FontAscent(L.fonts[0]);
    // Lines share one height and baseline, so the taller font decides both as soon as one glyph
    // uses the CJK face.
    if (usesCjk) {
        L.lineSkip = std::max(L.lineSkip, TTF_FontLineSkip(L.fonts[1]));
        L.ascent = std::max(L.ascent, TTF_FontAscent(L.fonts[1]));
    }
    L.lineAdvance = std::max(1, static_cast<int>(std::lround(L.lineSkip * st.lineSpacing)));
    int w = 0;
    for (const Line& line : L.lines) w = std::max(w, line.width);
    int n = static_cast<int>(L.lines.size());
    // The spacing applies between lines only: a skip of 20 at spacing 1.5 advances by 30, so three
    // lines are 20 + 2 * 30 = 80 high.
    L.size = {w, std::max(0, L.lineSkip + (n - 1) * L.lineAdvance)};
    return true;
}

// Names a text by the settings that change its layout or pixels; a new setting of that kind must
// be added here, or texts differing only in it would share a result. Alpha is left out because
// Parse makes the base colour opaque. Line spacing counts in thousandths, so 1.25 becomes 1250.
std::string CacheKey(const TextSettings& s) {
    SDL_Color c = s.color.ToSDL();
    std::string key = s.text;
    key += '\x1f';
    key += std::to_string(s.pixelSize) + ',' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' +
           std::to_string(c.b) + ',' + std::to_string(s.wrapWidth) + ',' +
           std::to_string(static_cast<int>(HorizontalFraction(s.alignment) * 2)) + ',' +
           (s.richText ? 'r' : 'p') + (s.bold ? 'b' : 'n') + ',' +
           std::to_string(std::lround(s.lineSpacing * 1000));
    return key;
}

struct CacheEntry {
    std::shared_ptr<Texture> texture;
    int lastFrame = 0;
};

struct Caches {
    std::unordered_map<std::string, CacheEntry> textures;
    std::unordered_map<std::string, glm::ivec2> sizes;
    int lastTrimFrame = 0;
};

Caches& Cache() {
    static Caches c;
    static bool registered = false;
    // The reset handler is registered once, on first use, and empties the maps in place, so
    // references to the cache stay valid.
    if (!registered) {
        registered = true;
        Statics::OnReset([] { c = Caches{}; });
    }
    return c;
}

}  // namespace

// The regular face borrows the CJK file when it has none, so one font of either kind is enough.
bool TextRenderer::available() {
    InitFonts();
    return !Fonts().files[kRegular].path.empty();
}

bool TextRenderer::hasCjkFont() {
    InitFonts();
    return !Fonts().files[kCjk].path.empty();
}

glm::ivec2 TextRenderer::Measure(const TextSettings& settings) {
    if (settings.text.empty()) return {0, 0};
    Caches& c = Cache();
    std::string key = CacheKey(settings);
    auto it = c.sizes.find(key);
    if (it != c.sizes.end()) return it->second;
    Layout L;
    glm::ivec2 size = BuildLayout(settings, L) ? L.size : glm::ivec2(0);
    // A plain bound on memory: sizes are cheap to work out again, so the map is emptied whole
    // instead of tracking use.
    if (c.sizes.size() > 4096) c.sizes.clear();
    c.sizes.emplace(std::move(key), size);
    return size;
}

// Draws the text on a new surface that the caller owns; null when it has no area or the surface
// cannot be made.
SDL_Surface* TextRenderer::Render(const TextSettings& st) {
    Layout L;
    if (!BuildLayout(st, L) || L.size.x <= 0 || L.size.y <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, L.size.x, L.size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    Painter painter(out);
    std::string piece;
    float align = HorizontalFraction(st.alignment);
    for (size_t li = 0; li < L.lines.size(); ++li) {
        const Line& line = L.lines[li];
        // Each line is placed within the widest one: a 60 pixel line in a width of 100 starts at
        // 20 when the fraction is 0.5.
        int x = static_cast<int>(std::lround((L.size.x - line.width) * align));
        int baseline = static_cast<int>(li) * L.lineAdvance + L.ascent;
        for (size_t i = line.begin; i < line.end;) {
            size_t j = i;
            // A run ends where the font or the colour changes, as SDL_ttf draws a string with one
            // of each.
            while (j < line.end && L.glyphs[j].font == L.glyphs[i].font &&
                   L.glyphs[j].color == L.glyphs[i].color)
                ++j;
            const Glyph& first = L.glyphs[i];
            piece.assign(L.plain, first.byteStart,
                         L.glyphs[j - 1].byteStart + L.glyphs[j - 1].byteLen - first.byteStart);
            TTF_Font* font = L.fonts[first.font];
            const Color& col = L.colors[first.color];
            // The glyphs are rendered opaque and the tag's alpha is applied once, in the blit.
            SDL_Color sc = col.WithAlpha(1).ToSDL();
            int pw = 0, ph = 0;
            TTF_SizeUTF8(font, piece.c_str(), &pw, &ph);
            if (SDL_Surface* img = TTF_RenderUTF8_Blended(font, piece.c_str(), sc)) {
                if (img->format->format != SDL_PIXELFORMAT_ARGB8888) {
                    SDL_Surface* conv = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_ARGB8888, 0);
                    SDL_FreeSurface(img);
                    img = conv;
                }
                if (img) {
                    // The image's top lies its font's ascent above the baseline, so with a shared
                    // ascent of 19 a font of ascent 15 is drawn 4 pixels lower and both stand on
                    // one line.
                    painter.Blit(img, x, baseline - TTF_FontAscent(font), col.a);
                    SDL_FreeSurface(img);
                }
            }
            // Moves on by the measured width even if the run failed to render, so the runs after
            // it keep their place.
            x += pw;
            i = j;
        }
    }
    return out;
}

std::shared_ptr<Texture> TextRenderer::GetTexture(const TextSettings& settings) {
    if (settings.text.empty()) return nullptr;
    Caches& c = Cache();
    std::string key = CacheKey(settings);
    int frame = Time::frameCount();
    auto it = c.textures.find(key);
    if (it != c.textures.end()) {
        it->second.lastFrame = frame;
        return it->second.texture;
    }
    std::shared_ptr<Texture> tex;
    if (SDL_Surface* s = Render(settings)) tex = Texture::FromSurface(s, "text");
    // A null result is stored too, so a text that cannot be drawn is not laid out again until Trim
    // drops it.
    c.textures.emplace(std::move(key), CacheEntry{tex, frame});
    return tex;
}

int TextRenderer::cachedTextures() {
    return static_cast<int>(Cache().textures.size());
}

// Drops textures not asked for in more than `frames` frames: with 60, one last requested in frame
// 100 can go from frame 161.
void TextRenderer::Trim(int frames) {
    Caches& c = Cache();
    int now = Time::frameCount();
    for (auto it = c.textures.begin(); it != c.textures.end();) {
        // A count above 1 means someone besides the cache holds the texture. Dropping it would
        // free nothing, and the next request would make a second one.
        bool held = it->second.texture && it->second.texture.use_count() > 1;
        if (!held && now - it->second.lastFrame > frames)
            it = c.textures.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
