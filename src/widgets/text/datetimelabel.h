#pragma once
#include "widgets/text/zvlabel.h"

// Kinds of CDateTimeLabel, the page loader's control types.
enum : int {
    kDateTimeLabel = 107,
    kDateLabel = 108,
    kTimeLabel = 109,
};

// A label showing the local date, date and time, or time with seconds,
// refreshed by its own timer just after each whole second for the time, else
// just after each whole minute of the clock it shows.
class CDateTimeLabel : public CZVLabel {
public:
    CDateTimeLabel(CZVWindow* parent, CZVRect rect, int kind);

    void OnPaint(CZVDC* dc) override;
    void OnTimer() override;
    // Takes the current time's text; repaints only when it changed.
    void Update(bool redraw);

private:
    CZVString FormatNow() const;
    // Sets the timer to tick just after the clock's next whole second, for
    // the time, or next whole minute, for a date: when the text next changes.
    void ArmForNextChange();

    int m_kind;
    bool m_fontPending = true;
    int m_fitStartSize = 0;  // the font size before the first fit; 0 until then
};
