#pragma once
// CSetServer: the tablet's one UI style object. It holds a row of style
// values and two colours for each of 38 widget classes, the style flags, the
// names of the two skin pictures and of four sounds, and a few colours; the
// gateway supplies them (ZVM_UI_GETSETTINGSQ) on top of built-in values.
// Every window takes its size, shape, font size, text format and colours from
// it at construction. It listens on the connection for the notice that the
// settings changed and plays the connect and disconnect sounds.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/messages/toolkitmessages.h"
#include "core/zvserver.h"
#include "gfx/colour.h"
#include "gfx/skinservices.h"
#include "gfx/zvstring.h"
#include "widgets/style/styleart.h"
#include "widgets/window/windowstyle.h"

class CDibDC;
class CSoundClip;
class CZVDC;
class CZVWindow;

// Style flags (outlines and skins are shared with the drawing engine).
enum : int {
    kStyleBlend = 0x1,
    kStyleGloss = 0x6,
    kStyleOutlineCorners = 0x8,
    kStyleLayoutMask = 0xF00,
    kStyleAnimate = 0x1000,
    kStyleTextures = 0x2000,
    kStyleCurve5000 = 0x4000,
    kStyleCurve2500 = 0x8000,
    kStyleGlossVariant = 0x10000,
    kStyleClickFlash = 0x20000,
    kStyleSunkenSections = 0x80000,  // page sections look sunken, in the group panel's style
    kStyleGradualFade = 0x100000,    // a skinned list fades to its plain look in steps
    kStyleBold = 0x200000,
    kStyleDropDownTabRows = 0x400000,  // a tab row too long for the page drops down
    // The most sources an audio zone shows in a row of options; a zone of more lists them in a
    // bar with a drop-down list (the first of these flags set counts, the largest first).
    kStyleSourceRowOfNone = 0x800000,
    kStyleSourceRowOf2 = 0x1000000,
    kStyleSourceRowOf4 = 0x2000000,
    kStyleSourceRowOf6 = 0x4000000,
    kStyleSourceRowOf8 = 0x8000000,
};

// Layouts: the values of the layout bits (kStyleLayoutMask). They place the
// main menu's tab icons and captions, and the compact ones put a page's tabs
// at its side.
enum : int {
    kStyleLayoutUprightCaption = 0x100,    // the caption drawn upright
    kStyleLayoutIconAboveUpright = 0x200,  // an icon band across the top, the caption upright below
    kStyleLayoutTabColumn = 0x300,         // compact: the tabs in a column left of the content
    kStyleLayoutIconOnly = 0x400,          // the icon alone, centred
    kStyleLayoutFloatingTabs = 0x500,      // compact: the tabs float over the content
    kStyleLayoutIconAbove = 0x800,         // an icon band across the top, the caption centred below
};

// The style flags until the gateway's style arrives: blended drawing and
// shaded outlines on pressed corners.
constexpr int kDefaultStyleFlags = kStyleBlend | static_cast<int>(kStyleOutlines);
// The selection colour until the gateway's style names one, and where no style is installed.
constexpr COLORREF kDefaultSelectionColor = 0x64FFFF;

class CSetServer : public CSocketSink, public CWindowStyle {
public:
    // Registers with the connection manager; the one style object of the
    // program until it is destroyed.
    explicit CSetServer(CZVServer& server);
    ~CSetServer() override;

    // The style object, or null while none exists.
    static CSetServer* Get();
    // The style flags of the style object, or the default flags while none exists.
    static int CurrentFlags();
    // A style value of the style object, or 0 while none exists.
    static int CurrentStyle(int styleClass, int index);
    // A style colour of the style object, or black while none exists.
    static COLORREF CurrentStyleColor(int styleClass, int index);
    // SkinsOn and IsCompactLayout of the style object; false while none exists.
    static bool CurrentSkinsOn();
    static bool CurrentCompactLayout();
    // The layout bits of the style flags (kStyleLayoutMask), 0 while none exists.
    static int CurrentLayout();

    void SetFlags(int flags);
    int GetFlags() const { return m_flags; }
    int GetStyle(int styleClass, int index);
    void SetStyle(int styleClass, int index, int value);
    COLORREF GetStyleColor(int styleClass, int index);
    void SetStyleColor(int styleClass, int index, COLORREF colour);
    static COLORREF GetPressedShade(COLORREF colour);
    // Skins are laid over the surfaces that stand on the base surface.
    bool SkinsOn() const override { return SkinsOnIn(static_cast<uint32_t>(m_flags)); }
    bool HasSkinTexture();
    bool IsSkinColor(COLORREF colour, int level) const;
    void ReleaseSkins();
    void ApplyStyle(CZVWindow* window) const;

    // The clip of that name (the case of its letters aside), made on first use.
    CSoundClip* GetSound(const CZVString& name);

    // Asks the gateway for the settings (5000 ms at most) and takes them.
    // The layout type comes from the size of the screen attached, or from
    // this size while there is none. 1 when settings were taken.
    int Load(int width, int height);
    // Takes a ZVM_UI_GETSETTINGSA answer. A malformed answer changes nothing
    // and gives 0.
    int ParseSettings(CZVMSG* reply);

    // ---- CWindowStyle
    const CStyleTables& GetTables() const override { return m_tables; }
    bool AnimatesHighlights() const override { return (m_flags & kStyleAnimate) != 0; }
    bool FlashesOnClick() const override { return (m_flags & kStyleClickFlash) != 0; }
    CZVServer* GetConnection() const override { return GetServer(); }

    void OnMessage(CZVMSG* message) override;
    void OnConnect(bool connected) override;

    void SetArt(std::unique_ptr<CStyleArt> art);
    CStyleArt* GetArt() const { return m_art.get(); }
    bool IsTextureReady() override { return m_art && m_art->IsTextureReady(); }
    CDibDC* GetSkinImage() override { return m_art ? m_art->GetSkinImage() : nullptr; }
    int DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level, int flags) override;

    bool IsThemed() const { return m_themed; }
    bool IsSpecial() const { return m_special; }
    int GetTabIconCap() const { return m_tabIconCap; }
    int GetSkinLevel() const override { return m_skinLevel; }
    const CZVString& GetPressSound() const { return m_pressSound; }
    const CZVString& GetClickSound() const { return m_clickSound; }
    COLORREF GetSelectionColor() const { return m_selectionColor; }
    COLORREF GetSelectionTextColor() const { return m_selectionTextColor; }
    COLORREF GetTabPressColor() const { return m_tabPressColor; }
    void SetExtraReservedColor(COLORREF colour) { m_extraReservedColor = colour; }

private:
    friend struct CSetServerTestPeer;

    // The tabs stand in a column or float over the content.
    bool IsCompactLayout() const;
    // The clip of that name already made, or null.
    CSoundClip* FindSound(const CZVString& name);
    bool IsRemote() const;
    void MakeConnectClips();
    // Runs the refresh that a settings notice asks for.
    void Refresh(bool reload);

    bool m_loaded = false;
    bool m_themed = true;
    bool m_special = false;
    std::vector<std::unique_ptr<CSoundClip>> m_sounds;
    CSoundClip* m_connectClip = nullptr;
    CSoundClip* m_disconnectClip = nullptr;
    std::unique_ptr<CStyleArt> m_art;
    int m_flags = kDefaultStyleFlags;
    int m_tabIconCap = 32;
    CZVString m_textureName;
    CZVString m_skinName;
    int m_skinLevel = 1;
    CStyleTables m_tables;
    CZVString m_pressSound = "click1.wav";
    CZVString m_clickSound = "click2.wav";
    CZVString m_connectSound = "connect.wav";
    CZVString m_disconnectSound = "disconnect.wav";
    COLORREF m_selectionColor = kDefaultSelectionColor;
    COLORREF m_selectionTextColor = 0;
    COLORREF m_tabPressColor = 0;
    COLORREF m_extraReservedColor = 0;
    bool m_inMessage = false;
};

// Runs the rendering with the style flags changed, then puts them back.
template <typename F>
void WithStyleFlags(int set, int clear, F render) {
    CSetServer* style = CSetServer::Get();
    if (!style) return render();
    const int flags = style->GetFlags();
    style->SetFlags((flags | set) & ~clear);
    render();
    style->SetFlags(flags);
}

// The dimmed face of the lighting and audio level controls: the face colour
// blended half-way with the style colour of the button class (18, 0); the
// face itself while there is no style object.
COLORREF GetDimColour(COLORREF face);
