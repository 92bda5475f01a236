#pragma once
// CZVLabel: the tablet's static text. It draws its caption in the window's
// font size and text format, optionally inside a bevelled frame, greys
// itself when disabled, wraps its text to its width when asked to, and
// repaints only when the text really changes. With it the text helpers that
// the layouts share.
#include "widgets/window/zvwindow.h"

class CZVLabel : public CZVWindow {
public:
    CZVLabel(CZVWindow* parent, CZVRect rect, const CZVString& text, int styleClass);

    void SetText(CZVString text, bool redraw) override;
    void SetFlag(WindowFlag flag, bool on) override;
    void OnPaint(CZVDC* dc) override;
    // The area the text is fitted to: the width inside the frame, less a gap on each side. A
    // caption fitter measures the label's text against it, as FitTextToWidth and Wrap do.
    void GetInnerRect(CZVRect* out) override;

    // Cuts the text with "..." to the width inside the frame.
    void FitTextToWidth();
    FontKind GetTextFont() const override { return m_smooth ? kFontSmooth : kFontPlain; }
    void SetSmooth(bool smooth) { m_smooth = smooth; }

private:
    int TextInset() const;
    // The text broken into lines that fit the width inside the frame.
    CZVString Wrap(CZVString text);

    bool m_smooth;
};

// 1 + the number of line breaks ("\r\n", "\n" or "\r").
int CountLines(CZVString text);
// Line `index` without its break, of the lines that CountLines counts; ""
// beyond the last line.
void GetTextLine(CZVString* out, int index, CZVString text);
// The next even number for an odd value.
int RoundUpEven(int v);
