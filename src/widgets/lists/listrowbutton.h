#pragma once
// CListRowButton: one of the small bevelled buttons at the right end of a
// touch list's selected row. One set serves every row; each is rendered up
// and down when it is made, and afterwards only blitted. A gateway icon that
// is still loading is rendered again once it has arrived: its arrival
// repaints the list.
#include <memory>

#include "gfx/colour.h"
#include "gfx/zvrect.h"
#include "gfx/zvstring.h"

class CDibDC;
class CPaintWindow;
class CZVDC;
class CZV3DButton;

// How a row button's face is made.
struct CRowButtonLook {
    CZVString caption;
    // A gateway icon by name, or a built-in icon of a kind (above 0).
    CZVString iconName;
    int iconKind = 0;
    int iconLayout = 1;
    // Built-in icons only; null: the face brightened, or darkened where the face is light and
    // the icon is not under the caption.
    const COLORREF* iconColour = nullptr;
};

class CListRowButton {
public:
    // rect: x is measured leftwards from the row's right edge (negative), y
    // from the row's top. list: the window that shows the faces, painted
    // again when the face's gateway icon arrives.
    CListRowButton(CPaintWindow* list, CZVRect rect, int commandId, bool autoRepeat, const CRowButtonLook& look);
    ~CListRowButton();
    CListRowButton(const CListRowButton&) = delete;
    CListRowButton& operator=(const CListRowButton&) = delete;

    // The button's place in a row with that rectangle.
    CZVRect GetRectInRow(CZVRect row) const;
    void DrawNormal(CZVDC* dc, CZVRect rect, CZVRect rows);
    void DrawPressed(CZVDC* dc, CZVRect rect, CZVRect rows);

    const CZVRect& GetRect() const { return m_rect; }
    int GetCommandId() const { return m_commandId; }
    bool IsAutoRepeat() const { return m_autoRepeat; }
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }

private:
    // Blits an image at rect, clipped to rows: the area of the list's rows,
    // inside its bevel and below its header.
    void Draw(CZVDC* dc, CZVRect rect, CDibDC* image, CZVRect rows);
    // As wide as the caption needs beside the icon at the button's font size, when that is wider
    // than the width given; the cell grows to the left.
    void WidenToCaption();
    // Both faces, painted by the face button.
    void RenderFaces();
    // Renders the faces again once the awaited icon is there.
    void RenderIfIconArrived();
    // A face of the button's size in that colour.
    std::unique_ptr<CDibDC> Render(COLORREF face);

    CZVRect m_rect;
    COLORREF m_upFace = 0;
    COLORREF m_downFace = 0;
    // The parentless button that paints the faces; kept while its gateway
    // icon is awaited.
    std::unique_ptr<CZV3DButton> m_faceButton;
    std::unique_ptr<CDibDC> m_normalImage;
    std::unique_ptr<CDibDC> m_pressedImage;
    bool m_pressed = false;
    bool m_autoRepeat;
    int m_commandId;
};
