/*
 * Turns a chosen face name into shared fonts of given pixel heights. The face is matched to an
 * installed family, whose first style gives the request that fonts are made from, and the fonts
 * are cached by height. The request and the resolved family name are cached as well, so a change
 * of face or a new enumeration drops both. While no family is listed, the request carries just the
 * face name.
 */
#include "gfx/fontserver.h"

#include <algorithm>

#include "gfx/shellservices.h"
#include "gfx/zvregistry.h"
#include "platform/report.h"
#include "platform/serviceslot.h"

namespace {

platform::ServiceSlot<CFontServer> g_fontServer;

constexpr const char* kSection = "UserInterface";
constexpr const char* kValue = "DefaultFont";

}  // namespace

CFontServer::CFontServer() : m_face("Arial") {
    CZVRegistry registry(kSection);
    CZVString face;
    if (registry.ReadString(kValue, &face) && !face.IsEmpty()) m_face = face;
    g_fontServer.Install(this);
}

CFontServer::~CFontServer() {
    FlushFonts();
    g_fontServer.Uninstall(this);
}

CFontServer* CFontServer::Get() { return g_fontServer.Installed(); }

void CFontServer::EnumerateFonts() {
    m_families.clear();
    m_resolvedFace.reset();
    m_logFont.reset();
    for (auto& family : platform::ListFontFamilies()) {
        CFontFamily record;
        record.name = family.name.c_str();
        record.styles = std::move(family.styles);
        m_families.push_back(std::move(record));
    }
}

// The pointer goes into m_families, so the next EnumerateFonts invalidates it. A match of the
// face's own name, ignoring case, wins over the resolved name.
const CFontFamily* CFontServer::FindFamily() {
    for (const auto& family : m_families)
        if (family.name.CompareNoCase(m_face) == 0) return &family;
    // A face that is installed under another name (a metric-compatible
    // substitute such as Liberation Sans for Arial) counts as present.
    // Resolving asks fontconfig for every installed family: once per face.
    if (!m_resolvedFace) m_resolvedFace = platform::ResolveFontFamily(m_face.GetAnsi());
    // An empty answer is kept too, so a face without a match is not resolved again at each call.
    const std::string& resolved = *m_resolvedFace;
    for (const auto& family : m_families)
        if (!resolved.empty() && family.name.Compare(resolved.c_str()) == 0) return &family;
    return nullptr;
}

bool CFontServer::HasFace() { return FindFamily() != nullptr; }

// The family's first style is looked up once per face and enumeration: a
// smoothed font is made again at each change of its height.
platform::FontRequest CFontServer::GetLogFont() {
    if (m_logFont) return *m_logFont;
    platform::FontRequest request;
    const CFontFamily* family = FindFamily();
    // A face that is not installed falls back to the first family listed.
    if (!family && !m_families.empty()) family = &m_families.front();
    if (!family || family->styles.empty()) {
        // Without an enumeration fontconfig still finds a face for the name.
        ReportAssert("FontServer", 68, AssertReach::kGateway);
        // This request is not kept in m_logFont, so a later call looks for a family again.
        request.face = m_face.GetAnsi();
        return request;
    }
    request.face = CZVString(family->name).GetAnsi();
    request.weight = family->styles.front().weight;
    request.italic = family->styles.front().italic;
    m_logFont = request;
    return request;
}

FontHandle CFontServer::MakeFont(int height, int weight, bool smooth) {
    platform::FontRequest request = GetLogFont();
    request.height = height;
    request.smooth = smooth;
    // Bold text outranks the weight asked for; a weight of 0 leaves that of the family's style.
    if (Shell().IsBoldText())
        request.weight = 700;
    else if (weight > 0)
        request.weight = weight;
    return platform::Font::Create(request);
}

FontHandle CFontServer::GetFont(int height) { return PlainFont(std::clamp(height, kMinHeight, kMaxHeight)); }

FontHandle CFontServer::GetUprightFont(int height) {
    return PlainFont(std::clamp(height, kMinUprightHeight, kMaxHeight));
}

FontHandle CFontServer::PlainFont(int height) {
    // kMaxHeight is 39 and the array has 40 places, so a clamped height indexes it directly.
    FontHandle& font = m_fonts[static_cast<size_t>(height)];
    if (!font) font = MakeFont(height, 0, false);
    return font;
}

FontHandle CFontServer::GetSmoothFont(int height) {
    if (Shell().UseAlternateFont() || height < 10) return GetFont(height);
    if (m_smoothFont && m_smoothHeight == height) return m_smoothFont;
    m_smoothFont = MakeFont(std::min(height, kMaxHeight), 500, true);
    // Holds the height asked for, not the clamped one: a request for 50 makes a font of 39 and
    // finds it again under 50.
    m_smoothHeight = height;
    return m_smoothFont;
}

void CFontServer::SetFaceName(const CZVString& face, bool persist) {
    m_face = face;
    m_resolvedFace.reset();
    m_logFont.reset();
    FlushFonts();
    if (persist) {
        CZVRegistry registry(kSection);
        registry.WriteString(kValue, m_face);
    }
}

// Needed after bold text is switched, since cached fonts keep the weight they were made with.
void CFontServer::FlushFonts() {
    for (auto& font : m_fonts) font.reset();
    m_smoothFont.reset();
    m_smoothHeight = 0;
    ++m_flushes;
}
