/*
 * Holds the look shared by the widgets: values and colours per style class, flags, skin names and
 * sounds. One instance sits in a slot, and the static Current calls read it or fall back to
 * defaults when there is none, so drawing code works without a style. Settings arrive from the
 * gateway: OnConnect loads them until a load has succeeded, OnMessage reloads them on a change,
 * and ParseSettings checks an answer before taking it over. After new settings the screen's caches
 * are flushed so that old pictures are not reused. Flags go through SetFlags, which keeps the
 * drawing engine's shading curve in step.
 */
#include "widgets/style/setserver.h"

#include <algorithm>
#include <memory>
#include <string>

#include "av/soundclip.h"
#include "core/msgreader.h"
#include "core/zvquery.h"
#include "gfx/shadecolor.h"
#include "platform/report.h"
#include "platform/serviceslot.h"
#include "widgets/window/screenlayout.h"
#include "widgets/window/stylescreen.h"
#include "widgets/window/zvwindow.h"

namespace {

platform::ServiceSlot<CSetServer> g_style;

// Answers of these kinds carry the complete tables; ParseSettings gives the others a fixed plain
// look.
bool IsFullSettings(int32_t kind) { return kind == 1 || kind == 6 || kind == 7; }

}  // namespace

CSetServer::CSetServer(CZVServer& server) : CSocketSink(server), m_tables(CStyleTables::BuiltIn()) {
    server.RegisterSink(this);
    if (g_style.Install(this)) ReportAssert("setserver", 25, AssertReach::kGateway);
    // Sets the flags to their own value for the side effect: the drawing engine gets the matching
    // curve before any settings are loaded.
    SetFlags(m_flags);
}

CSetServer::~CSetServer() {
    // Leaves the slot first, so that the static calls use their fallbacks while the rest is torn
    // down.
    g_style.Uninstall(this);
    m_sounds.clear();
}

CSetServer* CSetServer::Get() { return g_style.Installed(); }

int CSetServer::CurrentFlags() {
    CSetServer* style = Get();
    return style ? style->GetFlags() : kDefaultStyleFlags;
}

int CSetServer::CurrentStyle(int styleClass, int index) {
    CSetServer* style = Get();
    return style ? style->GetStyle(styleClass, index) : 0;
}

bool CSetServer::CurrentSkinsOn() {
    CSetServer* style = Get();
    return style && style->SkinsOn();
}

bool CSetServer::CurrentCompactLayout() {
    CSetServer* style = Get();
    return style && style->IsCompactLayout();
}

int CSetServer::CurrentLayout() {
    CSetServer* style = Get();
    return style ? style->GetFlags() & kStyleLayoutMask : 0;
}

COLORREF CSetServer::CurrentStyleColor(int styleClass, int index) {
    CSetServer* style = Get();
    return style ? style->GetStyleColor(styleClass, index) : 0;
}

void CSetServer::SetFlags(int flags) {
    m_flags = flags;
    // The drawing engine's shading follows the curve that the flags select.
    SetShadeCurve((flags & kStyleCurve2500) ? 2500 : (flags & kStyleCurve5000) ? 5000 : 10000);
}

// A bad class is reported and read as class 0, whereas a bad index is reported and gives 0.
// GetStyleColor follows the same rule.
int CSetServer::GetStyle(int styleClass, int index) {
    if (styleClass < 0 || styleClass >= CStyleTables::kClasses) {
        ReportAssert("setserver", 429, AssertReach::kGateway);
        styleClass = 0;
    }
    if (index < 0 || index >= CStyleTables::kValues) {
        ReportAssert("setserver", 430, AssertReach::kGateway);
        return 0;
    }
    return m_tables.style[styleClass][index];
}

// Out-of-range positions are ignored without a report, unlike in the getter; SetStyleColor does
// likewise.
void CSetServer::SetStyle(int styleClass, int index, int value) {
    if (styleClass >= 0 && styleClass < CStyleTables::kClasses && index >= 0 && index < CStyleTables::kValues)
        m_tables.style[styleClass][index] = value;
}

COLORREF CSetServer::GetStyleColor(int styleClass, int index) {
    if (styleClass < 0 || styleClass >= CStyleTables::kClasses) {
        ReportAssert("setserver", 461, AssertReach::kGateway);
        styleClass = 0;
    }
    if (index < 0 || index >= CStyleTables::kColors) {
        ReportAssert("setserver", 462, AssertReach::kGateway);
        return 0;
    }
    return m_tables.colors[styleClass][index];
}

void CSetServer::SetStyleColor(int styleClass, int index, COLORREF colour) {
    if (styleClass >= 0 && styleClass < CStyleTables::kClasses && index >= 0 && index < CStyleTables::kColors)
        m_tables.colors[styleClass][index] = colour;
}

// Darkens to 80 percent if at least one channel reaches 50, otherwise brightens by 100 / 80, so
// that a very dark colour still changes visibly. The lower limits are applied afterwards: (100,
// 40, 0) becomes (80, 32, 9), and (40, 40, 40) becomes (50, 50, 50).
COLORREF CSetServer::GetPressedShade(COLORREF colour) {
    int r = ColorRed(colour), g = ColorGreen(colour), b = ColorBlue(colour);
    const bool darken = r >= 50 || g >= 50 || b >= 50;
    auto shade = [darken](int channel) { return darken ? channel * 80 / 100 : channel * 100 / 80; };
    r = std::max(shade(r), 9);
    g = std::max(shade(g), 5);
    b = std::max(shade(b), 9);
    return MakeColor(std::min(r, 255), std::min(g, 255), std::min(b, 255));
}

void CSetServer::ApplyStyle(CZVWindow* window) const { window->ApplyStyle(m_tables); }

bool CSetServer::IsCompactLayout() const {
    const int layout = m_flags & kStyleLayoutMask;
    return layout == kStyleLayoutTabColumn || layout == kStyleLayoutFloatingTabs;
}

// Skins count from level 9 up. At lower levels, or with skins off, the answer depends on the
// texture flag and on the texture being ready.
bool CSetServer::HasSkinTexture() {
    if (SkinsOn() && m_skinLevel > 8) return true;
    if (m_flags & kStyleTextures) return IsTextureReady();
    return false;
}

bool CSetServer::IsSkinColor(COLORREF colour, int level) const {
    // The level matters just for the main menu's colour; the other four colours match at whatever
    // level is asked.
    return (colour == m_tables.colors[kClassMainMenu][0] && level == m_skinLevel) ||
           colour == m_tables.colors[kClassPanel][0] || colour == m_tables.colors[kClassList][0] ||
           colour == m_tabPressColor || colour == m_extraReservedColor;
}

void CSetServer::ReleaseSkins() {
    if (m_art) m_art->ReleaseSkins();
}

void CSetServer::SetArt(std::unique_ptr<CStyleArt> art) {
    m_art = std::move(art);
    // The names may have been loaded before the art was set, so they are handed over here;
    // ParseSettings passes on later changes.
    if (m_art) m_art->SetImages(m_textureName, m_skinName);
}

int CSetServer::DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level, int flags) {
    return m_art ? m_art->DrawSkinPiece(dc, colour, x, y, w, h, level, flags) : 0;
}

// ---- sounds

CSoundClip* CSetServer::FindSound(const CZVString& name) {
    // Names are compared without regard to case, so two spellings of one sound share a clip.
    for (const std::unique_ptr<CSoundClip>& clip : m_sounds)
        if (clip->GetName().CompareNoCase(name) == 0) return clip.get();
    return nullptr;
}

CSoundClip* CSetServer::GetSound(const CZVString& name) {
    if (CSoundClip* clip = FindSound(name)) return clip;
    if (!GetServer()) return nullptr;
    // The list owns the clip. Growing the list moves the owning pointers but not the clips, so
    // pointers returned earlier stay valid.
    return m_sounds.emplace_back(std::make_unique<CSoundClip>(*GetServer(), name)).get();
}

bool CSetServer::IsRemote() const { return GetServer() && GetServer()->IsRemoteMode(); }

void CSetServer::MakeConnectClips() {
    if (!m_connectClip) m_connectClip = GetSound(m_connectSound);
    if (!m_disconnectClip) m_disconnectClip = GetSound(m_disconnectSound);
}

// ---- the gateway's settings

int CSetServer::Load(int width, int height) {
    // Cleared first and set again when an answer is accepted, so after a failed load OnConnect
    // tries again.
    m_loaded = false;
    CZVServer* server = GetServer();
    if (!server) return 0;
    // The screen's real size takes precedence; the arguments count while there is no screen.
    const int layout = GetScreen() ? LayoutTypeOf(GetScreenWidth(), GetScreenHeight()) : LayoutTypeOf(width, height);
    CZVQuery query(*server);
    query.SetTimeout(5000);
    CZVMSG* answer = nullptr;
    if (!query.QueryAnswer1(&answer, ZVM_UI_GETSETTINGSQ, layout)) return 0;
    return ParseSettings(answer);
}

// Returns 1 when the settings were taken and 0 when the answer was missing or malformed.
int CSetServer::ParseSettings(CZVMSG* reply) {
    int32_t kind = 0;
    if (!reply || !reply->ReadInt(kind)) return 0;
    if (!IsFullSettings(kind)) {
        m_themed = false;
        if (kind == 4) m_special = true;
        // The plain look counts as loaded too, so a later connect does not ask again.
        m_loaded = true;
        m_tables.style[kClassMainMenu][kStyleWidth] = 100;
        m_tabIconCap = 40;
        SetFlags(0x21100);
        return 1;
    }

    // Everything up to the skin level is read before anything is taken, so a
    // malformed answer leaves the style as it was.
    int32_t count = 0, values = 0, colours = 0;
    CMsgReader head(*reply);
    // The row lengths must equal the ones built in here, since the copying below relies on them.
    // The class count may differ.
    if (!head.Int(count).Int(values).Int(colours) || count < 0 || values != CStyleTables::kValues ||
        colours != CStyleTables::kColors)
        return 0;
    // The values are one byte each, padded as a block to a multiple of 4: 10 bytes take up 12. The
    // 64-bit arithmetic keeps a large count from overflowing.
    const int64_t rowBytes = (int64_t{count} * CStyleTables::kValues + 3) / 4 * 4;
    const int64_t colourBytes = int64_t{count} * CStyleTables::kColors * 4;
    // Checked before the buffer is allocated, so a count larger than the message can back up does
    // not lead to a huge allocation.
    if (reply->GetRemaining() < rowBytes + colourBytes) return 0;

    // Filled as a copy and assigned once the required part has been read. Classes the answer does
    // not mention keep their present values.
    CStyleTables tables = m_tables;
    const int kept = std::min<int32_t>(count, CStyleTables::kClasses);
    std::vector<uint8_t> rows(static_cast<size_t>(rowBytes));
    if (!reply->ReadBytes(rows.data(), static_cast<int32_t>(rowBytes))) return 0;
    for (int c = 0; c < kept; ++c)
        for (int i = 0; i < CStyleTables::kValues; ++i) tables.style[c][i] = rows[c * CStyleTables::kValues + i];
    CMsgReader body(*reply);
    // Runs over the full count, even past the classes that are kept, because the flags come after
    // the last colour pair. It reads exactly two colours per class, so it has to change along with
    // kColors.
    for (int32_t c = 0; c < count && body; ++c) {
        uint32_t face = 0, text = 0;
        if (body.UInt(face).UInt(text) && c < kept) {
            tables.colors[c][0] = face;
            tables.colors[c][1] = text;
        }
    }
    int32_t flags = 0, cap = 0, level = 0;
    std::string textureName, skinName;
    if (!body.Int(flags).Int(cap).String(textureName).String(skinName).Int(level)) return 0;

    // From here on nothing returns 0: the required part is complete and is taken as a whole.
    m_tables = tables;
    m_themed = true;
    m_tabIconCap = cap;
    m_textureName = textureName.c_str();
    m_skinName = skinName.c_str();
    m_skinLevel = level;
    if (m_art) m_art->SetImages(m_textureName, m_skinName);
    SetFlags(flags);

    // The tail is optional: what is there is taken.
    CZVString* sounds[] = {&m_pressSound, &m_clickSound, &m_connectSound, &m_disconnectSound};
    // Stops at the first name that is missing, and the remaining sounds keep their earlier names.
    // An answer with two names changes the press and click sounds alone.
    for (CZVString* sound : sounds) {
        std::string name;
        if (!body.String(name)) break;
        *sound = name.c_str();
    }
    COLORREF* tail[] = {&m_selectionColor, &m_selectionTextColor, &m_tabPressColor};
    for (COLORREF* colour : tail) {
        uint32_t value = 0;
        if (!body.Color(value)) break;
        *colour = value;
    }
    int32_t reserved = 0;
    body.Int(reserved);

    if (!IsRemote()) {
        // A clip made earlier may belong to an old name, so it is looked up again. Clips not made
        // yet are left to MakeConnectClips.
        if (m_connectClip) m_connectClip = GetSound(m_connectSound);
        if (m_disconnectClip) m_disconnectClip = GetSound(m_disconnectSound);
    }
    m_loaded = true;
    return 1;
}

// Does nothing without a screen, not even a reload. The caches are flushed whether or not the load
// succeeds.
void CSetServer::Refresh(bool reload) {
    CStyleScreen* screen = GetScreen();
    if (!screen) return;
    if (reload) Load(GetScreenWidth(), GetScreenHeight());
    screen->FlushCaches();
}

void CSetServer::OnMessage(CZVMSG* message) {
    // The blocking load dispatches messages while it waits.
    if (m_inMessage || !message) return;
    m_inMessage = true;
    // Changed interface settings are fetched again from the gateway, while a system configuration
    // change just flushes the caches.
    if (message->GetId() == ZVM_UI_SETTINGSCHANGED)
        Refresh(true);
    else if (message->GetId() == ZVM_SYSCONFIG_SETTINGSCHANGED)
        Refresh(false);
    m_inMessage = false;
}

void CSetServer::OnConnect(bool connected) {
    CStyleScreen* screen = GetScreen();
    if (!screen) return;
    if (!connected) {
        // The clip exists from an earlier connect, so a disconnect before that makes no sound.
        if (m_disconnectClip) m_disconnectClip->Play(ClipVolume::kClick);
        return;
    }
    // In remote mode no clips are made here, and the sounds below are skipped unless a clip
    // already exists.
    if (!IsRemote()) MakeConnectClips();
    if (m_connectClip) m_connectClip->Play(ClipVolume::kClick);
    // Loads when no settings have been accepted yet or the latest load failed; otherwise a
    // reconnect keeps the style it has.
    if (!m_loaded && Load(GetScreenWidth(), GetScreenHeight())) screen->FlushCaches();
}

// Mixes the face half and half with the large button class's first colour; without a style the
// face comes back unchanged.
COLORREF GetDimColour(COLORREF face) {
    CSetServer* style = CSetServer::Get();
    return style ? MixColors(face, style->GetStyleColor(kClassLargeButton, 0), 0.5) : face;
}
