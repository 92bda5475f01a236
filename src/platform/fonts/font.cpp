#include "platform/fonts/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include "platform/fonts/glyphblend.h"
#include "platform/fonts/glyphcache.h"

#include <strings.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

namespace platform {

namespace {

// One FreeType instance for the process; it lives until exit so that fonts
// held by singletons can be released in any order.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

std::string& PinnedFile() {
    static std::string path;
    return path;
}

// FreeType's library and faces are not safe to use from two threads at once.
// Like the library, the lock lives until exit: fonts held by singletons take
// it when they are released.
std::mutex& FreeTypeMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

void CopyCoverage(const FT_Bitmap& bitmap, Glyph& glyph) {
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<size_t>(glyph.width) * glyph.rows + Glyph::kSpareCoverage, 0);
    for (int r = 0; r < glyph.rows; ++r) {
        const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(r) * bitmap.pitch;
        uint8_t* dst = glyph.coverage.data() + static_cast<size_t>(r) * glyph.width;
        for (int c = 0; c < glyph.width; ++c) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
                dst[c] = (src[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
            else
                dst[c] = src[c];
        }
    }
    glyph.solid = std::ranges::all_of(glyph.coverage, [](uint8_t a) { return a == 0 || a == 255; });
}

// How a face file is set up for one cell height, worked out when the style
// is first met.
struct FaceSetup {
    long ppem26 = 0;  // the character size, 26.6 pixels
    int ascent = 0;
    bool embolden = false;
};

// The face of each font file met, opened once and shared by every size made
// of it (each style has a size object of its own): opening and parsing the
// file again for each size would cost more than sizing it. Null where the
// file is no scalable font. The faces stay until exit, as the library does;
// few files are ever in use. Called under the FreeType lock.
FT_Face SharedFace(const std::string& path) {
    static auto* faces = new std::map<std::string, FT_Face>;
    auto [slot, added] = faces->try_emplace(path, nullptr);
    if (!added) return slot->second;
    FT_Library library = Library();
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    slot->second = face;
    return face;
}

// A size object of the face for the cell height, active on the face; null
// when the face cannot take that size. Called under the FreeType lock.
FT_Size SizeFace(FT_Face face, int height, int weight, FaceSetup* setup) {
    // The cell is the font's Windows ascent plus descent where it has them.
    long ascender = face->ascender;
    long descender = -face->descender;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
        ascender = os2->usWinAscent;
        descender = os2->usWinDescent;
    }
    long cellUnits = ascender + descender;
    long ppem26 = cellUnits > 0 ? static_cast<long>(height) * face->units_per_EM * 64 / cellUnits : 0;
    FT_Size size = nullptr;
    if (cellUnits <= 0 || FT_New_Size(face, &size) != 0) return nullptr;
    if (FT_Activate_Size(size) != 0 || FT_Set_Char_Size(face, 0, std::max(ppem26, 64L), 72, 72) != 0) {
        FT_Done_Size(size);
        return nullptr;
    }
    setup->ppem26 = ppem26;
    setup->ascent = static_cast<int>((ascender * height + cellUnits / 2) / cellUnits);
    setup->embolden = weight >= 600 && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    return size;
}

// A line laid lately and its text.
struct KeptLine {
    std::u16string text;
    std::shared_ptr<const Font::Line> line;
};

// What every font of one style shares: the face and its size object for the
// style, the face's setup, the style's id in the shared glyph cache, the
// glyphs of the first characters, which a line finds without the shared
// cache's lock and bookkeeping, and the lines laid lately. A style's share
// stays until exit, so that a font made again for it (the one smooth font is
// made again at each change of size) starts with its glyphs and lines; few
// styles are ever in use. The line slots are taken when the style lays its
// first line: a size only tried while a caption is fitted takes none.
struct StyleShare {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    FaceSetup setup;
    int styleId = 0;
    static constexpr char16_t kKeptCharacters = 256;
    // Each line no longer than kKeptLineLength is kept in one of the two
    // slots its text picks: a free one, else the first, in place of the line
    // there before. A repaint's captions, with room to spare, are found again
    // without a search, and two captions that pick one first slot both stay.
    static constexpr size_t kLineSlots = 1024;
    static constexpr size_t kKeptLineLength = 256;
    std::mutex keptMutex;  // guards kept, lines and linesLaid
    std::array<std::shared_ptr<const Glyph>, kKeptCharacters> kept;
    std::unique_ptr<std::array<KeptLine, kLineSlots>> lines;
    size_t linesLaid = 0;

    static std::array<size_t, 2> SlotsOf(std::u16string_view text) {
        uint32_t hash = 2166136261u;  // FNV-1a over the text's units
        for (char16_t c : text) hash = (hash ^ c) * 16777619u;
        return {(hash ^ (hash >> 16)) % kLineSlots, (hash >> 10) % kLineSlots};
    }
    // The line kept for the text; null when none is.
    std::shared_ptr<const Font::Line> FindLine(std::u16string_view text) const {
        if (!lines || text.size() > kKeptLineLength) return nullptr;
        for (size_t slot : SlotsOf(text)) {
            const KeptLine& kept = (*lines)[slot];
            if (kept.line && kept.text == text) return kept.line;
        }
        return nullptr;
    }
    void KeepLine(std::u16string_view text, std::shared_ptr<const Font::Line> line) {
        if (text.size() > kKeptLineLength) return;
        if (!lines) lines = std::make_unique<std::array<KeptLine, kLineSlots>>();
        const auto [first, second] = SlotsOf(text);
        KeptLine& one = (*lines)[first];
        KeptLine& other = (*lines)[second];
        KeptLine& slot = one.line && !other.line ? other : one;
        slot = KeptLine{std::u16string(text), std::move(line)};
    }
};

// The styles met so far. Taken under the FreeType lock.
std::map<GlyphStyle, std::unique_ptr<StyleShare>>& KnownStyles() {
    static auto* styles = new std::map<GlyphStyle, std::unique_ptr<StyleShare>>;
    return *styles;
}

}  // namespace

struct Font::Impl {
    GlyphStyle style;
    StyleShare* share = nullptr;

    std::shared_ptr<const Glyph> Get(char16_t c) {
        GlyphCache& cache = GlyphCache::Shared();
        if (auto glyph = cache.Find(share->styleId, c)) return glyph;
        return cache.Insert(share->styleId, c, Render(c));
    }

    // The glyph that the style keeps for a character below kKeptCharacters.
    // Called under the share's keptMutex.
    const Glyph* Kept(char16_t c) {
        std::shared_ptr<const Glyph>& slot = share->kept[c];
        if (!slot) slot = Get(c);
        return slot.get();
    }

    // Called under the share's keptMutex; a glyph the style does not keep
    // joins `held`.
    const Glyph* Find(char16_t c, std::vector<std::shared_ptr<const Glyph>>& held) {
        if (c >= StyleShare::kKeptCharacters) return held.emplace_back(Get(c)).get();
        return Kept(c);
    }

    Glyph Render(char16_t c) {
        std::lock_guard lock(FreeTypeMutex());
        Glyph glyph;
        FT_Face face = share->face;
        if (FT_Activate_Size(share->size) != 0) return glyph;
        const bool smooth = style.smooth;
        FT_Int32 flags = smooth ? FT_LOAD_TARGET_NORMAL : (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME);
        if (FT_Load_Char(face, c, flags) != 0) return glyph;
        FT_GlyphSlot slot = face->glyph;
        if (share->setup.embolden) FT_GlyphSlot_Embolden(slot);
        if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return glyph;
        glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        CopyCoverage(slot->bitmap, glyph);
        return glyph;
    }
};

Font::Font(std::unique_ptr<Impl> impl, int ascent, int descent, bool smooth)
    : m_impl(std::move(impl)), m_ascent(ascent), m_descent(descent), m_smooth(smooth) {}

Font::~Font() = default;

std::shared_ptr<const Font> Font::CreateFromFile(const std::string& path, const FontRequest& request) {
    auto impl = std::make_unique<Impl>();
    impl->style = GlyphStyle{path, std::clamp(request.height, 1, 1000), request.weight, request.italic, request.smooth};
    {
        std::lock_guard lock(FreeTypeMutex());
        std::unique_ptr<StyleShare>& share = KnownStyles()[impl->style];
        if (!share) {
            auto made = std::make_unique<StyleShare>();
            made->face = SharedFace(path);
            made->size = made->face ? SizeFace(made->face, impl->style.height, request.weight, &made->setup) : nullptr;
            if (!made->size) {
                KnownStyles().erase(impl->style);
                return nullptr;
            }
            made->styleId = GlyphCache::Shared().StyleId(impl->style);
            share = std::move(made);
        }
        impl->share = share.get();
    }
    const int height = impl->style.height;
    const int ascent = impl->share->setup.ascent;
    return std::shared_ptr<const Font>(new Font(std::move(impl), ascent, height - ascent, request.smooth));
}

namespace {

bool FontconfigReady() {
    // FcFini at exit returns what fontconfig keeps for the process.
    static bool ready = [] {
        if (FcInit() != FcTrue) return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

// fontconfig's weight scale from the 100..900 scale of the callers.
int FcWeight(int weight) { return FcWeightFromOpenType(std::clamp(weight, 1, 1000)); }

std::string MatchFile(const FontRequest& request) {
    if (!FontconfigReady()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(request.face.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeight(request.weight));
    FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

// MatchFile's answer for each face, weight and slant, asked once: the one
// smooth font is made again at each change of size, and fontconfig's
// configuration, read once, gives the same file every time.
std::string MatchedFile(const FontRequest& request) {
    static std::mutex mutex;
    static std::map<std::tuple<std::string, int, bool>, std::string> matched;
    std::lock_guard lock(mutex);
    auto [slot, added] = matched.try_emplace({request.face, request.weight, request.italic});
    if (added) slot->second = MatchFile(request);
    return slot->second;
}

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::shared_ptr<const Font> Font::Create(const FontRequest& request) {
    std::string path = PinnedFile().empty() ? MatchedFile(request) : PinnedFile();
    if (path.empty()) return nullptr;
    return CreateFromFile(path, request);
}

int Font::CharAdvance(char16_t c) const {
    if (c >= StyleShare::kKeptCharacters) return m_impl->Get(c)->advance;
    std::lock_guard lock(m_impl->share->keptMutex);
    return m_impl->Kept(c)->advance;
}

// A measure lays no line: the sizes tried while a caption is fitted are measured, most of them
// never drawn. A line laid before gives its advance.
int Font::Advance(std::u16string_view text) const {
    StyleShare& share = *m_impl->share;
    std::vector<std::shared_ptr<const Glyph>> held;
    std::lock_guard lock(share.keptMutex);
    if (std::shared_ptr<const Line> kept = share.FindLine(text)) return kept->Advance();
    int advance = 0;
    for (char16_t c : text) advance += m_impl->Find(c, held)->advance;
    return advance;
}

std::shared_ptr<const Font::Line> Font::Lay(std::u16string_view text) const {
    StyleShare& share = *m_impl->share;
    std::lock_guard lock(share.keptMutex);
    if (std::shared_ptr<const Line> kept = share.FindLine(text)) return kept;
    ++share.linesLaid;
    auto line = std::make_shared<Line>();
    line->m_glyphs.reserve(text.size());
    for (char16_t c : text) {
        const Glyph* glyph = m_impl->Find(c, line->m_held);
        line->m_glyphs.push_back(glyph);
        line->m_farthestPen = std::max(line->m_farthestPen, line->m_advance);
        line->m_advance += glyph->advance;
    }
    share.KeepLine(text, line);
    return line;
}

size_t Font::LinesLaid() const {
    std::lock_guard lock(m_impl->share->keptMutex);
    return m_impl->share->linesLaid;
}

ClipBox Font::InkBox(std::u16string_view text) const {
    ClipBox ink;
    int pen = 0;
    for (char16_t c : text) {
        const std::shared_ptr<const Glyph> glyph = m_impl->Get(c);
        const Glyph& g = *glyph;
        for (int r = 0; r < g.rows; ++r)
            for (int col = 0; col < g.width; ++col) {
                if (g.coverage[static_cast<size_t>(r) * g.width + col] == 0) continue;
                const int x = pen + g.left + col, y = m_ascent - g.top + r;
                ink = ink.IsEmpty() ? ClipBox{x, y, x + 1, y + 1}
                                    : ClipBox{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                                              std::max(ink.bottom, y + 1)};
            }
        pen += g.advance;
    }
    return ink;
}

void Font::Draw(std::u16string_view text, int x, int y, uint16_t colour565, const Surface16& target,
                const ClipBox& clip) const {
    Draw(*Lay(text), x, y, colour565, target, clip);
}

namespace {

// The most coverage bytes a composed line holds; a longer line is drawn glyph by glyph.
constexpr size_t kMostComposedCoverage = 1u << 20;

// The glyphs, their pens from 0 on, as one glyph: the same pixels take the same coverage as when
// the glyphs are put one after the other. Null where that cannot be, where a pixel takes coverage
// from two glyphs that blend (solid glyphs over one another give the colour either way).
std::unique_ptr<const Glyph> Compose(const std::vector<const Glyph*>& glyphs) {
    int left = 0, top = 0, right = 0, bottom = 0;  // relative to the first pen and the baseline
    bool inked = false, solid = true;
    int pen = 0;
    for (const Glyph* g : glyphs) {
        if (g->width > 0 && g->rows > 0) {
            const int x0 = pen + g->left, y0 = -g->top;
            left = inked ? std::min(left, x0) : x0;
            top = inked ? std::min(top, y0) : y0;
            right = inked ? std::max(right, x0 + g->width) : x0 + g->width;
            bottom = inked ? std::max(bottom, y0 + g->rows) : y0 + g->rows;
            inked = true;
            solid = solid && g->solid;
        }
        pen += g->advance;
    }
    auto composed = std::make_unique<Glyph>();
    composed->solid = solid;
    if (!inked) return composed;
    const size_t bytes = static_cast<size_t>(right - left) * static_cast<size_t>(bottom - top);
    if (bytes > kMostComposedCoverage) return nullptr;
    composed->left = left;
    composed->top = -top;
    composed->width = right - left;
    composed->rows = bottom - top;
    composed->coverage.assign(bytes + Glyph::kSpareCoverage, 0);
    pen = 0;
    for (const Glyph* g : glyphs) {
        for (int r = 0; r < g->rows; ++r) {
            const uint8_t* from = g->coverage.data() + static_cast<size_t>(r) * g->width;
            uint8_t* to = composed->coverage.data() + static_cast<size_t>(-g->top + r - top) * composed->width +
                          (pen + g->left - left);
            for (int c = 0; c < g->width; ++c) {
                if (!from[c]) continue;
                if (to[c] && !solid) return nullptr;
                to[c] = from[c];
            }
        }
        pen += g->advance;
    }
    return composed;
}

}  // namespace

const Glyph* Font::ComposedOf(const Line& line) const {
    if (line.m_composeState.load(std::memory_order_acquire) == Line::kComposed) return line.m_composed.get();
    std::lock_guard lock(m_impl->share->keptMutex);
    switch (line.m_composeState.load(std::memory_order_relaxed)) {
    case Line::kNotDrawn: line.m_composeState.store(Line::kDrawnOnce, std::memory_order_relaxed); return nullptr;
    case Line::kDrawnOnce:
        line.m_composed = Compose(line.m_glyphs);
        line.m_composeState.store(Line::kComposed, std::memory_order_release);
        break;
    case Line::kComposed: break;
    }
    return line.m_composed.get();
}

void Font::Draw(const Line& line, int x, int y, uint16_t colour565, const Surface16& target,
                const ClipBox& clip) const {
    const ClipBox box{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, target.width),
                      std::min(clip.bottom, target.height)};
    if (!target.pixels || box.right <= box.left || box.bottom <= box.top) return;
    const GlyphLanes lanes = WidestGlyphLanes();
    const int baseline = y + m_ascent;
    // Glyph by glyph, a glyph whose pen stands at or past the right edge ends the line, however
    // far left it reaches; where none does, the line goes as one.
    if (x + line.m_farthestPen < box.right) {
        if (const Glyph* composed = ComposedOf(line)) {
            PutGlyphClipped(*composed, x, baseline, target, box, colour565, lanes);
            return;
        }
    }
    int pen = x;
    for (const Glyph* glyph : line.m_glyphs) {
        if (pen >= box.right) break;
        PutGlyphClipped(*glyph, pen, baseline, target, box, colour565, lanes);
        pen += glyph->advance;
    }
}

std::vector<FontFamily> ListFontFamilies() {
    std::vector<FontFamily> families;
    if (!FontconfigReady()) return families;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            std::string family = StringOf(font, FC_FAMILY);
            if (family.empty()) continue;
            FontStyle style;
            style.name = StringOf(font, FC_STYLE);
            int weight = FC_WEIGHT_REGULAR;
            FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
            style.weight = FcWeightToOpenType(weight);
            int slant = FC_SLANT_ROMAN;
            FcPatternGetInteger(font, FC_SLANT, 0, &slant);
            style.italic = slant != FC_SLANT_ROMAN;
            auto it =
                std::find_if(families.begin(), families.end(), [&](const FontFamily& f) { return f.name == family; });
            if (it == families.end()) it = families.insert(families.end(), FontFamily{family, {}});
            it->styles.push_back(style);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::sort(families.begin(), families.end(),
              [](const FontFamily& a, const FontFamily& b) { return a.name < b.name; });
    for (auto& family : families)
        std::sort(family.styles.begin(), family.styles.end(), [](const FontStyle& a, const FontStyle& b) {
            // The regular style first: it is the one a family stands for.
            return std::make_tuple(a.italic, std::abs(a.weight - 400), a.name) <
                   std::make_tuple(b.italic, std::abs(b.weight - 400), b.name);
        });
    return families;
}

std::string ResolveFontFamily(const std::string& face) {
    if (face.empty() || !FontconfigReady()) return {};
    std::vector<FontFamily> installed = ListFontFamilies();
    auto installedName = [&](const char* name) -> std::string {
        for (const auto& family : installed)
            if (strcasecmp(family.name.c_str(), name) == 0) return family.name;
        return {};
    };
    if (std::string name = installedName(face.c_str()); !name.empty()) return name;

    // Substitutes that the configuration binds as strongly as the name itself
    // (metric aliases) count; the weak generic fallbacks do not.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    std::string resolved;
    FcValue value;
    FcValueBinding binding;
    for (int i = 1; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        if (binding == FcValueBindingWeak || value.type != FcTypeString) continue;
        resolved = installedName(reinterpret_cast<const char*>(value.u.s));
        if (!resolved.empty()) break;
    }
    FcPatternDestroy(pattern);
    return resolved;
}

void PinFontFile(const std::string& path) { PinnedFile() = path; }

}  // namespace platform
