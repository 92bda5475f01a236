#pragma once
// CZoomButton: a cell of the zoom bar's time axes, or a row's caption; touched, the bar shows the
// window of time the cell stands for.
#include "core/zvtime.h"
#include "widgets/buttons/zv3dbutton.h"

class CZoomButton : public CZV3DButton {
public:
    // What a cell asks of the bar it stands in.
    class Bar {
    public:
        // Shows the window that ends at `end`, of the kind and (for a custom kind) the span.
        virtual void SetTimeWindow(const CZVTime& end, int kind, int span, bool redraw) = 0;

    protected:
        ~Bar() = default;
    };

    CZoomButton(CZVWindow* parent, Bar* bar, CZVRect rect, const CZVString& text, const CZVTime& targetEnd, int kind,
                int span);
    void DrawFace(CZVDC* dc, bool pressed) override;
    // The label's room: clear of the division lines at the cell's sides, wherever its format puts
    // it, so that a label fits a cell only where it stands apart from both lines.
    void GetInnerRect(CZVRect* out) override;
    int OnCommand(int id) override;

private:
    CZVTime m_targetEnd;
    Bar* m_bar;
    int m_kind;
    int m_span;
};
