#pragma once
// What the window base needs of the style object: the tables from which
// every window takes its look by its style class at construction, the
// style's switches and skin picture, the gateway connection, and the screen it
// serves. The style object implements CWindowStyle; while there is none,
// windows take the built-in tables.
#include "gfx/colour.h"
#include "widgets/window/styleclass.h"

class CDibDC;
class CStyleScreen;
class CZVDC;
class CZVServer;

// Columns of a style row.
enum : int {
    kStyleWidth,
    kStyleHeight,
    kStyleInset,
    kStyleRadius,
    kStyleSpacing,
    kStyleBevel,
    kStyleMargin,
    kStyleFontSize,
    kStyleTextFormat,
};

// The style and colour tables; the colour 0x010101 means unset.
struct CStyleTables {
    static constexpr int kClasses = kStyleClassCount;
    static constexpr int kValues = 9;
    static constexpr int kColors = 2;
    static constexpr COLORREF kUnsetColor = 0x010101;

    int style[kClasses][kValues];
    COLORREF colors[kClasses][kColors];

    // The values the program starts with.
    static const CStyleTables& BuiltIn();
};

class CWindowStyle {
public:
    CWindowStyle(const CWindowStyle&) = delete;
    CWindowStyle& operator=(const CWindowStyle&) = delete;

    // The style object, or null while none exists.
    static CWindowStyle* Get();
    // The tables of the style object, or the built-in ones while none exists.
    static const CStyleTables& CurrentTables();

    // The inset of a bevel type's frame: 2 for types 1 and 3, 3 for 2 and 4.
    static int GetBevelInset(int bevelType);
    // Types 3 and 4 are sunken, 1 and 2 raised.
    static bool IsSunkenBevel(int bevelType) { return bevelType == 3 || bevelType == 4; }

    virtual const CStyleTables& GetTables() const = 0;
    // The highlight fades out in steps (else it is a single flash).
    virtual bool AnimatesHighlights() const = 0;
    // A click starts the highlight.
    virtual bool FlashesOnClick() const = 0;
    // Skins are laid over the surfaces that stand on the base surface.
    virtual bool SkinsOn() const = 0;
    virtual int GetSkinLevel() const = 0;
    // The texture picture's luminance map is ready.
    virtual bool IsTextureReady() = 0;
    // The skin picture at the main window's size; null when there is none.
    virtual CDibDC* GetSkinImage() = 0;
    // Paints a piece of background in the skin; 0 when it did not.
    virtual int DrawSkinPiece(CZVDC* dc, COLORREF colour, int x, int y, int w, int h, int level, int flags) = 0;
    // The gateway connection the style comes through; null when none.
    virtual CZVServer* GetConnection() const = 0;

    // The screen the style serves, or null while none is attached.
    CStyleScreen* GetScreen() const { return m_screen; }
    // The size of that screen; 0 x 0 while none is attached.
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    // The main window attaches itself, with its size, while it stands: the style serves its screen.
    void AttachScreen(CStyleScreen& screen, int width, int height);
    // Lets the screen go, should it be the one attached.
    void DetachScreen(const CStyleScreen& screen);

protected:
    // The style object of the program until it is destroyed.
    CWindowStyle();
    virtual ~CWindowStyle();

private:
    CStyleScreen* m_screen = nullptr;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};
