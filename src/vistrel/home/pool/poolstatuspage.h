#pragma once
// The pool control of type 117: a table of temperatures, set points, heat
// modes and states, spa-side remotes and freeze mode.
#include <memory>
#include <string>
#include <vector>

#include "vistrel/home/pool/poolstatuscontrol.h"
#include "widgets/window/zvwindow.h"

class CZVLabel;

class CPoolStatusPage : public CPoolStatusControl {
public:
    CPoolStatusPage(CZVWindow* parent, CZVRect rect, CZVServer& server, COLORREF textColour, int fontSize,
                    int bevelType);

    // The row's value, cut with "..." to its width; nothing without the row.
    void SetRowValue(int key, const std::string& text);

protected:
    void BuildFace() override;
    void ShowStatus() override;

private:
    friend struct CPoolStatusPageTestPeer;

    struct Row {
        int key;
        CZVLabel* caption;
        CZVLabel* value;
    };
    int m_fontSize;
    std::vector<Row> m_rows;
};

// The factory's maker of this control.
struct CPageControlArgs;
std::unique_ptr<CZVWindow> MakePoolStatusTable(CPageControlArgs& args);
