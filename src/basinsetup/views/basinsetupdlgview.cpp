/*
 * Builds the main window and connects it to the dialog logic, which makes the decisions. Clicks,
 * timer ticks, Enter and closing are passed to m_logic, and the logic answers through the methods
 * that change controls, run other dialogs or start the timer. Those forwards test m_logic, because
 * the window also exists before a logic is attached and after it is detached. Controls are
 * addressed by id through m_controls.
 */
#include "basinsetup/views/basinsetupdlgview.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "basinsetup/views/configwarningdlg.h"
#include "basinsetup/views/controlname.h"
#include "basinsetup/views/housecodedlg.h"
#include "basinsetup/views/searchingdlg.h"
#include "basinsetup/views/step1dlgview.h"
#include "basinsetup/views/step2view.h"
#include "basinsetup/views/step3view.h"
#include "basinsetup/views/step4view.h"
#include "basinsetup/views/step5view.h"
#include "basinsetup/views/topmostmessage.h"
#include "qttext/qttext.h"

namespace {

constexpr char kIconPath[] = ":/basinsetup/basinsetup.png";
// Between the longest item and the model column.
constexpr int kColumnGap = 16;

}  // namespace

// The resources live in a static library: nothing would pull them in unasked.
static void LoadIconResource() { Q_INIT_RESOURCE(basinsetup); }

CBasinSetupDlgView::CBasinSetupDlgView() : m_list(new QTreeWidget), m_countdown(new QLabel("Auto Start --:--")) {
    // Must come before the icon is loaded: a path starting with ":/" finds nothing until its
    // resource is registered.
    LoadIconResource();
    setWindowTitle("Marquel");
    setWindowIcon(QIcon(kIconPath));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({"Item", "Model"});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);

    // The list and the buttons start disabled; EnableControl turns them on by id.
    m_list->setEnabled(false);

    auto* group = new QGroupBox("Version Information");
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list);

    auto* configure = new QPushButton("Configure Marquel");
    auto* start = new QPushButton("Start Marquel Now");
    auto* house = new QPushButton("Synchronize House Address");
    auto* hint = new QLabel("Click Start Marquel to bring up the Marquel user interface.");
    for (QPushButton* button : {configure, start, house}) {
        button->setEnabled(false);
        // Otherwise Enter would click the button that has the focus; this way the key reaches
        // keyPressEvent and goes to the logic.
        button->setAutoDefault(false);
    }
    m_controls = {{IDC_VERSION_LIST, m_list}, {IDC_CONFIGURE, configure}, {IDC_START_VIEWER, start},
                  {IDC_SYNC_HOUSE, house},    {IDC_START_HINT, hint},     {IDC_COUNTDOWN, m_countdown}};
    NameControls(m_controls);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(configure);
    buttons->addWidget(start);
    buttons->addWidget(house);
    // The widgets were made without a parent. Setting the layout on the window makes it their
    // owner, so nothing here deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->addWidget(hint);
    layout->addWidget(m_countdown);
    resize(520, 340);

    connect(configure, &QPushButton::clicked, this, [this] {
        if (m_logic) m_logic->OnConfigure();
    });
    connect(start, &QPushButton::clicked, this, [this] {
        if (m_logic) m_logic->StartViewer();
    });
    connect(house, &QPushButton::clicked, this, [this] {
        if (m_logic) m_logic->OnSyncHouseAddress();
    });
    // The window's own: found by its name where the window's ticks are looked at.
    m_timer.setParent(this);
    // The timer is a member as well as a child. As a member it is destroyed before the window's
    // base class, and it leaves the list of children then, so it is not deleted twice.
    m_timer.setObjectName("tick");
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_logic) m_logic->OnTimer();
    });
}

// Null for an id the window does not have; EnableControl and ShowControl then do nothing.
QWidget* CBasinSetupDlgView::Control(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

// A row "item\tmodel" fills both columns, and the item column is as wide as its title and its
// longest item; a row without a tab is a message across the whole list, which leaves that width
// alone.
void CBasinSetupDlgView::ShowRows(const std::vector<std::string>& rows) {
    m_list->clear();
    // Starts from the width the title needs, so short items cannot make the column narrower than
    // its heading. With a title of 60 and a longest item of 180 the column becomes 180 plus the
    // gap of 16, or 196.
    int itemWidth = m_list->header()->sectionSizeHint(0);
    for (const std::string& row : rows) {
        const size_t tab = row.find('\t');
        // Without a tab the position is npos and substr takes the whole row.
        QStringList columns{qttext::FromCp1252(row.substr(0, tab))};
        if (tab != std::string::npos) columns << qttext::FromCp1252(row.substr(tab + 1));
        auto* item = new QTreeWidgetItem(columns);
        // The item has to be in the list first: spanning and the width hint both work through the
        // tree it belongs to.
        m_list->addTopLevelItem(item);
        if (tab == std::string::npos)
            item->setFirstColumnSpanned(true);
        else
            itemWidth = std::max(itemWidth, m_list->sizeHintForIndex(m_list->indexFromItem(item, 0)).width());
    }
    m_list->setColumnWidth(0, itemWidth + kColumnGap);
}

void CBasinSetupDlgView::EnableControl(int id, bool on) {
    if (QWidget* control = Control(id)) control->setEnabled(on);
}

void CBasinSetupDlgView::ShowControl(int id, bool shown) {
    if (QWidget* control = Control(id)) control->setVisible(shown);
}

void CBasinSetupDlgView::SetCountdownText(const std::string& text) { m_countdown->setText(qttext::FromCp1252(text)); }

void CBasinSetupDlgView::StartTimer(uint32_t intervalMs) { m_timer.start(static_cast<int>(intervalMs)); }

void CBasinSetupDlgView::StopTimer() { m_timer.stop(); }

void CBasinSetupDlgView::ShowWaiting(bool waiting) { ShowWaitingOn(*this, waiting); }

// The test for m_logic happens when the call runs, not when it is posted, so a call still waiting
// when the logic is detached does nothing.
void CBasinSetupDlgView::CallSoon(std::function<void()> call) {
    m_soon.Post([this, call = std::move(call)] {
        if (m_logic) call();
    });
}

void CBasinSetupDlgView::ShowMessage(const std::string& text) { ShowTopmostMessage(this, text); }

bool CBasinSetupDlgView::RunConfigWarning() { return CConfigWarningDlg(this).exec() == QDialog::Accepted; }

bool CBasinSetupDlgView::RunHouseCode() { return CHouseCodeDlg().exec() == QDialog::Accepted; }

// The index counts from 0, so index 0 is step 1. That step returns a wizard result from its own
// Run; the others are plain dialogs whose exec result is translated below.
int CBasinSetupDlgView::RunWizardStepDialog(int index, std::shared_ptr<CBasinSetup> model,
                                            const std::string& adapterName) {
    if (!m_logic) return kStepCancel;  // the steps ask the gateway through the dialog's server
    if (index == 0) return CStep1DlgView(this, m_logic->Server(), std::move(model), adapterName).Run();
    std::unique_ptr<QDialog> step;
    switch (index) {
    case 1: step = std::make_unique<CStep2Window>(this, std::move(model)); break;
    case 2: step = std::make_unique<CStep3Window>(this, m_logic->Server(), std::move(model)); break;
    case 3: step = std::make_unique<CStep4Window>(this, std::move(model)); break;
    case 4: step = std::make_unique<CStep5Window>(this, std::move(model)); break;
    default: return kStepCancel;  // no such step
    }
    // Accepted and Rejected have fixed meanings, next and cancel; any other result a step ends
    // with counts as back.
    switch (step->exec()) {
    case QDialog::Accepted: return kStepNext;
    case QDialog::Rejected: return kStepCancel;
    default: return kStepBack;
    }
}

// Shown without exec, so the caller goes on with its search while the window is up. The caller
// owns the window, which goes away with the pointer.
std::unique_ptr<CSearchProgress> CBasinSetupDlgView::OpenSearchProgress() {
    auto dialog = std::make_unique<CSearchingDlg>();
    dialog->show();
    return dialog;
}

// Does not call QDialog::accept, so Enter alone never closes the window; the logic decides what it
// does.
void CBasinSetupDlgView::accept() {
    if (m_logic) m_logic->OnEnter();
}

void CBasinSetupDlgView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries KeypadModifier, which is masked out so that both
    // keys work. Enter with Shift, Ctrl or Alt goes on to QDialog.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Escape and the window's close button both end up here. The base method is not called, so the
// window stays until the logic ends the run.
void CBasinSetupDlgView::reject() {
    if (m_logic) m_logic->OnCancel();
}
