#pragma once
// The drawing context through which every widget paints: a movable origin,
// a current colour and font, a stack of clip rectangles and a queue of text
// that waits until the context has a target. A context made for a window
// draws into the screen surface that the window layer shows; a CDibDC draws
// into its own pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gfx/colour.h"
#include "gfx/enclosingdc.h"
#include "gfx/fontserver.h"
#include "gfx/gdicache.h"
#include "gfx/paintwindow.h"
#include "gfx/textmeasure.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"
#include "platform/surface16.h"

// Text formats carried by every widget: bits 0-2 place the text across
// (anything but centre and right is left), bits 3-5 down (0 top).
enum TextFormat : int {
    kTextLeft = 1,
    kTextCentre = 2,
    kTextRight = 4,
    kTextBottom = 0x08,
    kTextVCentre = 0x10,
    kTextLeftCentred = kTextLeft | kTextVCentre,  // the window's default
    kTextCentred = kTextCentre | kTextVCentre,
    kTextRightCentred = kTextRight | kTextVCentre,
    kTextOnTexture = 0x100,  // marks text over a textured face; drawing reads only bits 0-5
};

// Layout flags of DrawTextFlags, the values the format maps to.
enum : unsigned {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};

unsigned ToDrawTextFlags(int format);

// Where a context made for a window draws: into what the window's parent lends for its drawing (a
// video window takes what a child draws as its mask over the picture), or straight onto the screen,
// for a picture of the window's place finished beforehand (the paint step's, with all that stands
// over the place in it), which no lender is to take in again.
enum class WindowTarget { kLent, kScreen };

class CZVDC {
public:
    CZVDC();
    explicit CZVDC(CPaintWindow* window, WindowTarget target = WindowTarget::kLent);
    virtual ~CZVDC();
    CZVDC(const CZVDC&) = delete;
    CZVDC& operator=(const CZVDC&) = delete;

    // The origin in the target's own pixels, and in screen coordinates (the two differ on a
    // surface that stands away from the screen's corner). SetOrigin takes screen coordinates, so
    // an origin moved for a while is moved back with OffsetOrigin, never set to what GetOrigin read.
    virtual void GetOrigin(int* x, int* y);
    virtual void GetDeviceOrigin(int* x, int* y);
    virtual void SetOrigin(int x, int y);
    // smooth: a FontKind.
    virtual void SetFont(int size, int reserved, int smooth);
    virtual void DrawText(const CZVString& text, CZVRect rect, int format);
    virtual void TextOut(const char* text, int count, int x, int y);
    virtual void TextOutString(const CZVString& text, int x, int y);
    // Fills the rectangle with the colour; a themed fill lets the style's skin fill it instead where
    // the style has one and the context allows it (AllowsThemedFills).
    virtual void FillRect(COLORREF colour, int x, int y, int w, int h, bool themed);
    virtual void FillRectRect(COLORREF colour, CZVRect rect, bool themed);
    // The target pixels, bound on first use; null when there is none.
    virtual platform::Surface16* GetHDC();
    virtual void RoundRect(COLORREF colour, int x, int y, int w, int h, int radius);
    virtual void SetColor(COLORREF colour);
    virtual void Line(COLORREF colour, int x1, int y1, int x2, int y2);
    virtual void TransparentBlt(int x, int y, CZVDC* src, int sx, int sy, int w, int h, uint16_t key565);
    virtual void BitBlt(int x, int y, CZVDC* src, int sx, int sy, int w, int h);
    // Copies the whole of the source's pixels with their top-left at (x, y).
    virtual void BitBltAll(CZVDC* src, int x, int y);
    virtual void PushClip(const CZVRect* rect);
    virtual void PopClip();
    virtual void SelectClip(const CZVRect* rect);

    void SetOriginFromWindow(CPaintWindow* window);
    void OffsetOrigin(int dx, int dy);
    // A window painted through this context that reaches beyond the context's own window (a
    // child over its parent's edge) names its area in root coordinates: a context bound to the
    // screen then shows that area too on the next present.
    void NoteDrawnBeyond(const CZVRect& rootArea);
    // Shows the areas (this context's coordinates) of the screen at once, in one present, cut to
    // what the context may draw there: a blocking animation shows each frame it draws through a
    // context bound to the screen so. A context that draws elsewhere (a surface, or a parent's
    // lent one) shows nothing.
    void PresentNow(std::span<const CZVRect> areas);
    void PresentNow(const CZVRect& area) { PresentNow(std::span<const CZVRect>(&area, 1)); }
    void SetInvert(bool on);
    void SetClipRect(const CZVRect* rect);
    // The newest clip with the fixed clip, in window coordinates.
    std::optional<CZVRect> GetClipRect();
    CZVRect ClipRectToDC(CZVRect rect);
    void PushClipXYWH(int x, int y, int w, int h);
    void PushClipBounds(int x1, int y1, int x2, int y2);

    // The measure of text in the context's font (CTextMeasure), which tells a shortened text at the
    // context's origin. Text measured through a context of a window binds it as drawing does; a
    // window that only lays out text measures through a CTextMeasure of its own.
    CTextMeasure& Measure();
    // An empty text measures nothing and binds nothing.
    CTextSize GetTextSize(const CZVString& text) { return text.IsEmpty() ? CTextSize{} : Measure().GetTextSize(text); }
    CTextSize GetTextExtent(const char* text, int count) { return Measure().GetTextExtent(text, count); }
    CZVString EllipsizeText(const CZVString& text, int maxWidth) { return Measure().EllipsizeText(text, maxWidth); }
    int FitChars(const CZVString& text, int width, int lookback) { return Measure().FitChars(text, width, lookback); }
    CZVString WrapText(CZVString& text, int width, int lookback, int* lines) {
        return Measure().WrapText(text, width, lookback, lines);
    }
    CZVString WrapTextCopy(const CZVString& text, int width, int lookback, int* lines) {
        return Measure().WrapTextCopy(text, width, lookback, lines);
    }
    // Draws the text still waiting for the surface (see DrawText); nothing to do costs one test.
    void FlushDeferredText() {
        if (!m_deferred.empty()) DrawDeferredText();
    }

    void FrameRect(COLORREF colour, int x, int y, int w, int h);
    void FillRects(COLORREF colour, std::span<const CZVRect> rects);
    void DrawBevel(CZVRect rect, int width, COLORREF colour, bool raised);
    void FillBevelBox(COLORREF fill, COLORREF edge, bool raised, int x1, int y1, int x2, int y2, int width,
                      float strength);
    void FillBevelBoxStd(COLORREF fill, COLORREF edge, bool raised, int x1, int y1, int x2, int y2, int width);
    void BevelBox(COLORREF colour, bool raised, int x1, int y1, int x2, int y2, int width);
    void BltFromDC(int x, int y, CZVDC* src, int sx, int sy, int w, int h);
    // Copies this context's pixels from (x, y) into the whole of dst (CaptureTo) or into
    // dst's w x h area at (dx, dy).
    void CaptureTo(CZVDC* dst, int x, int y);
    void CaptureRectTo(CZVDC* dst, int x, int y, int dx, int dy, int w, int h);
    void ScrollArea(int x, int y, int w, int h, int dx, int dy);

    COLORREF GetColor() const { return m_colour; }
    int GetFontSize() const { return m_measure.GetFontSize(); }
    bool IsPixelSurface() const { return m_pixelSurface; }
    // Themed fills may be offered to the style object.
    bool AllowsThemedFills() const { return m_themedFills; }

protected:
    // The pixels that drawing writes; a surface gives its own without binding
    // its text target.
    virtual platform::Surface16* PixelTarget() { return GetHDC(); }
    // (0, 0) and the size of those pixels; empty when there are none.
    CZVRect PixelBounds();
    void MarkHDC() { m_hasHDC = true; }
    // The area drawing may touch on the target: its bounds and the selected clip.
    platform::ClipBox DrawClip(const platform::Surface16& target) const;
    // Fills a box of target pixels (clipped), honouring the invert mode.
    void FillBox(int left, int top, int right, int bottom, uint16_t pixel);
    void FillRoundPixels(uint16_t pixel, int x, int y, int w, int h, int radius, int flags);
    void FillSpanPixels(platform::Surface16& target, uint16_t pixel, int x1, int x2, int y, bool clipToDC);
    void DrawTextNow(std::u16string_view text, CZVRect rect, int format);
    // Records the size and kind (a FontKind) of the font that text takes from now on.
    void ChooseFont(int size, int kind) { m_measure.ChooseFont(size, kind); }
    const platform::Font* EnsureFont() { return m_measure.Font(); }
    // Copies from any context, the source position in its pixels; key >= 0
    // skips source pixels equal to it.
    void CopyPixels(int x, int y, CZVDC* src, int sx, int sy, int w, int h, int key);
    void DrawNestedFrames(int x, int y, int w, int h, int width, COLORREF topLeft, COLORREF bottomRight);

    platform::Surface16 m_target{};
    bool m_pixelSurface = false;
    bool m_themedFills = true;
    int m_originX = 0;
    int m_originY = 0;
    COLORREF m_colour = 0;

private:
    friend struct CZVDCTestPeer;

    void DrawDeferredText();

    struct DeferredText {
        CZVRect rect;
        CZVString text;
        int format;
        int fontSize;
        int fontKind;
        COLORREF colour;
        int originX;
        int originY;
    };

    void RenderLines(std::u16string_view text, platform::ClipBox box, unsigned flags);
    // The text in its 16-bit form, in a buffer that the next call reuses.
    const std::u16string& WideText(const CZVString& text);
    // The fixed clip (which must be set) in the coordinates of the clip stack.
    CZVRect FixedClipOnSurface();
    // What a context bound to the screen may draw: its window's visible area,
    // or the whole screen for a context of no window.
    CZVRect ScreenArea();

    CPaintWindow* m_window = nullptr;
    std::unique_ptr<CEnclosingDC> m_enclosing;
    bool m_hasHDC = false;
    std::optional<CZVRect> m_screenArea;  // set once bound to the screen
    bool m_colourSelected = false;
    CZVPen m_pen;
    CZVBrush m_brush;
    CTextMeasure m_measure;  // the font that text takes, and its measure
    bool m_invert = false;
    std::vector<std::optional<CZVRect>> m_clips;  // surface coordinates, newest last
    std::optional<CZVRect> m_fixedClip;
    std::optional<platform::ClipBox> m_selected;
    std::vector<DeferredText> m_deferred;
    std::u16string m_wide;  // WideText's buffer
};
