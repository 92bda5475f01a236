#pragma once
// CTabButton: the tab itself, a bevelled button that asks its container
// whether it is the selected one (the selection lives in the container).
#include <array>
#include <cstdint>
#include <memory>

#include "widgets/buttons/zv3dbutton.h"
#include "widgets/tabs/tabcontainer.h"

class CShadeEdge;
class CShadeWnd;

class CTabButton : public CZV3DButton {
public:
    // ownFace: the tab draws its own face (columns); otherwise the strip draws
    // the outline and the tab only its caption and icon.
    CTabButton(CTabContainer* parent, CZVRect rect, int id, int styleClass, bool ownFace);
    ~CTabButton() override;

    void GetInnerRect(CZVRect* out) override;
    bool IsOnBaseSurface() override;
    void OnPaint(CZVDC* dc) override;
    int OnMouseMove(int x, int y, int keys) override;
    int OnLButtonDown(int x, int y, int keys) override;
    int OnLButtonUp(int x, int y, int keys) override;
    int DrawIcon(CZVDC* dc, COLORREF colour) override;
    void GetIconRect(CZVRect* out) override;
    COLORREF GetPressedColor() override;
    void DrawFace(CZVDC* dc, bool pressed) override;
    void DrawCaption(CZVDC* dc, bool pressed) override;
    // The caption as a panel that lists every tab draws it on the tab's cell, wherever the tab
    // stands in its strip (paged out of the run among them).
    void DrawCaptionAsOption(CZVDC* dc);
    // A button of its own that draws this tab's caption as a panel listing the tabs shows it:
    // the panel lays out and enables its options, and this tab stays as it stands in its strip.
    // It asks the tab's container as the tab does, but is none of its tabs.
    std::unique_ptr<CTabButton> MakeOption();
    void ApplySkin(CDibDC*) override {}
    void RenderFace(bool pressed) override;
    void DrawHighlight(CZVDC* dc) override;
    std::unique_ptr<CZV3DButton> CreateGlowButton() override;

    // Follows the finger while pressed, showing the caption pressed while it is on the tab.
    virtual int TrackPress(int x, int y);

    // Ends a press without a click (the strip was dragged).
    void CancelPress() { DropPress(); }
    // The face colour when selected, else the pressed colour: an unselected
    // tab looks pressed in.
    COLORREF GetNormalColor();
    CZVWindow* GetPage() override { return m_page; }
    int GetPositionKind() const { return m_positionKind; }
    void SetPositionKind(int kind) { m_positionKind = kind; }
    // The largest size from start down to 9 at which the text, every line
    // of it, fits the inner rectangle (a caption along the tab: left of the
    // columns a redraw leaves alone, RepaintedWidth); 8 when none does.
    int FitFontSize(int start, const CZVString& text);
    // The largest size from start down to smallest at which the text fits as FitFontSize measures
    // it; 0 when it fits at none.
    int LargestCaptionSize(int start, int smallest, const CZVString& text);
    // How many pixels the text at the size runs past the room FitFontSize measures it against,
    // along its lines and across them together; 0 when it fits.
    int CaptionOverrun(int size, const CZVString& text);
    // The size the caption is given (at first its style's) and drawn at; a strip that fits its
    // captions draws it smaller where it needs to, never larger.
    void SetCaptionSize(int size) {
        m_captionSize = size;
        SetFontSize(size);
    }
    int GetCaptionSize() const { return m_captionSize; }

private:
    friend struct CTabButtonTestPeer;

    bool IsSelected();
    // The main menu tab's outline, open on the right: edges and the two left
    // corners, shade depth 25.
    void BuildEdgePieces(CShadeWnd* builder);
    // The tint that a class-2 tab's icon takes at a highlight countdown (100 down to 0).
    static std::array<uint8_t, 3> IconHighlightTint(int countdown);
    // Whether the tab's glow shows as its icon's tint (a menu entry's in the column layout), not
    // over the whole tab.
    bool TintsIconForGlow();
    // The width from the left edge that a redraw paints: a class-2 tab keeps
    // its rightmost bevel + spacing columns, where it meets the page.
    int RepaintedWidth();
    // Beside its strip's run, a sliver or nothing: no room for a caption or an icon.
    bool IsOutsideTheRun() const { return m_positionKind >= kTabStackedBefore && m_positionKind <= kTabHidden; }
    // Whether the style lays the caption upright along the tab's height (a menu entry's, in the
    // layouts that turn its captions).
    bool CaptionIsUpright() const;
    // The room a caption has: along its lines (its width, or its height when upright) and across.
    struct CaptionRoom {
        int along;
        int across;
        FontKind font;  // the font it is measured in, as it is drawn
    };
    CaptionRoom GetCaptionRoom();
    void DrawCaptionText(CZVDC* dc, bool pressed);
    CTabContainer* Container() const { return static_cast<CTabContainer*>(m_parent); }
    void GetShapeRect(CZVRect* out);
    // A menu entry's icon is drawn within the entry: the style's cap, made smaller where the entry
    // has less room across it (a low screen, many entries). Below kSmallestMenuIcon an icon no
    // longer reads, and it is left out (0), its room going to the caption.
    static constexpr int kSmallestMenuIcon = 10;
    static int MenuIconSide(int cap, int room);
    bool IsInMainMenu();
    void PaintFaceAndIcon(CZVDC* dc);
    // The compact look, composed on a tab-sized surface: a selected tab is a
    // skin piece with its four edges, an unselected one shows what lies
    // behind it (and the first tab of a column a line along its top).
    void DrawCompactFace(CZVDC* dc);
    void DrawCompactEdges(CDibDC* face, COLORREF colour);
    // Whether a finger holds the tab: every paint draws its caption in the pressed shade then.
    bool IsCaptionHeld() const;

    // The compact face's edge pieces: left, right, top, bottom and the first
    // tab's top line, made on first use in the colour they were made for.
    enum : int { kEdgeLeft, kEdgeRight, kEdgeTop, kEdgeBottom, kEdgeFirstLine, kEdgePieces };
    std::array<std::unique_ptr<CShadeEdge>, kEdgePieces> m_edgePieces;
    // Colour and size the pieces were made for.
    struct EdgeKey {
        COLORREF colour;
        int width, height;
        bool operator==(const EdgeKey&) const = default;
    };
    EdgeKey m_edgeKey{};
    EdgeKey m_lineKey{};

    bool m_ownFace;
    int m_captionSize = GetFontSize();
    CZVWindow* m_page = nullptr;
    int m_positionKind = kTabVisible;
};
