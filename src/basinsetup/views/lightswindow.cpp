/*
 * Shows the circuits for All On and All Off as twelve combo boxes in two framed halves. Their ids
 * come from kLightSlots, and m_logic works on them once OnInitDialog runs.
 */
#include "basinsetup/views/lightswindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <iterator>
#include <utility>

CLightsWindow::CLightsWindow(QWidget* parent, std::shared_ptr<CBasinSetup> model)
    : CDialogWindow(parent), m_logic(*this, std::move(model)) {
    setWindowTitle("Special Lights");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Lights Assigned to All On and All Off"));
    auto* halves = new QHBoxLayout;
    for (int half = 0; half < 2; ++half) {
        auto* group = new QGroupBox(half == 0 ? "First Six" : "Second Six");
        auto* grid = new QGridLayout(group);
        // Slots run down each column of three. Slot 4 of the second half uses kLightSlots[6 * 1 +
        // 4], entry 10, at row 1, column 1.
        for (int slot = 0; slot < 6; ++slot) grid->addWidget(Combo(kLightSlots[6 * half + slot]), slot % 3, slot / 3);
        halves->addWidget(group);
    }
    layout->addLayout(halves);
    layout->addLayout(ButtonRow({{IDC_OK, "Done"}}));
    Attach(&m_logic);
    m_logic.OnInitDialog();
}
