/*
 * Lays out a pump's filter, vacuum, priming and backwash settings as captioned combo boxes, built
 * from one table of groups. Each combo is created under a numeric id by which the logic can
 * address it. The constructor first creates all controls, then attaches m_logic and lets
 * OnInitDialog set the window up.
 */
#include "basinsetup/views/flowswindow.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <utility>
#include <vector>

CFlowsWindow::CFlowsWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model, int pump)
    : CDialogWindow(parent), m_logic(*this, std::move(model), pump) {
    // One framed box: its title, and a caption and control id for each combo in it.
    struct Group {
        const char* title;
        std::vector<std::pair<const char*, int>> lists;
    };
    const Group groups[] = {
        {"Filter Parameters", {{"Size", 1114}, {"Turn-Overs", 1115}, {"Manual Filter", 1116}}},
        {"Vacuum Parameters", {{"Flow", 1117}, {"Time", 1118}}},
        {"Priming Parameters", {{"Max Prime Flow", 1119}, {"Max Prime Time", 1120}, {"System Max Time", 1121}}},
        {"Backwash Parameters",
         {{"Max Pres. Increase", 1122}, {"Backwash Flow", 1123}, {"Backwash Time", 1124}, {"Rinse Time", 1125}}},
    };
    auto* grid = new QGridLayout;
    int at = 0;
    for (const Group& group : groups) {
        auto* box = new QGroupBox(group.title);
        auto* form = new QFormLayout(box);
        for (const auto& [caption, id] : group.lists) form->addRow(caption, Combo(id));
        // Fills two columns row by row: the fourth group has at = 3, so it lands in row 1, column
        // 1.
        grid->addWidget(box, at / 2, at % 2);
        ++at;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ButtonRow({{IDC_OK, "Done"}}));
    // Both calls come after the layout, so that the controls exist before m_logic is set to work
    // on them.
    Attach(&m_logic);
    m_logic.OnInitDialog();
}
