/*
 * Creates a dialog's controls on request and keeps them in a map by id, the key for traffic in
 * both directions. Each control that takes input reports the user's action to the attached
 * CDialogLogic under its id; the logic's calls look the id up again and act by the kind of widget
 * found, so an unknown id changes nothing. Changes made by the logic must not come back as user
 * actions, so the code listens to user-only signals or blocks signals during the change. A derived
 * window creates its controls, attaches its logic and then lets it initialise; actions before that
 * are dropped.
 */
#include "basinsetup/views/dialogwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "basinsetup/model/setupitems.h"
#include "basinsetup/views/controlname.h"
#include "basinsetup/views/topmostmessage.h"
#include "qttext/qttext.h"

namespace {

// Empty fields are kept, so "A\t\tB" gives three columns with the middle one blank.
QStringList Columns(const std::string& text) { return qttext::FromCp1252(text).split('\t'); }

}  // namespace

CDialogWindow::CDialogWindow(QWidget* parent) : QDialog(parent) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_logic) m_logic->OnTimer();
    });
}

// Returns the widget in its own type, so the factories can go on configuring it. Ids must be
// unique within a window: a second widget under the same id takes over the map entry, and the
// first can no longer be reached. The map does not own the widgets; the caller has to place them
// in a layout.
template <class W>
W* CDialogWindow::Register(int id, W* widget) {
    m_controls[id] = widget;
    widget->setObjectName(ControlName(id));
    return widget;
}

QWidget* CDialogWindow::Control(int id) const {
    auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

QComboBox* CDialogWindow::Combo(int id) {
    auto* combo = Register(id, new QComboBox);
    // Sized by FitComboWidth, never by what it holds at the moment.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // activated comes only from the user, also when the same row is chosen again; setCurrentIndex
    // does not raise it.
    connect(combo, &QComboBox::activated, this, [this, id](int row) {
        if (m_logic) m_logic->Pick(id, row);
    });
    return combo;
}

QTreeWidget* CDialogWindow::List(int id, const QStringList& headers, bool severalRows) {
    auto* list = Register(id, new QTreeWidget);
    list->setRootIsDecorated(false);
    // A list without headers still needs one column for its text: no headers give 1, three headers
    // give 3.
    list->setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
    list->setHeaderHidden(headers.isEmpty());
    if (!headers.isEmpty()) list->setHeaderLabels(headers);
    list->setSelectionMode(severalRows ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    // This signal also follows selection changes made in code, which is why ShowItems and
    // ShowSelection block signals.
    connect(list, &QTreeWidget::itemSelectionChanged, this, [this, id, list, severalRows] {
        if (!m_logic) return;
        std::vector<int> rows;
        for (QTreeWidgetItem* item : list->selectedItems()) rows.push_back(list->indexOfTopLevelItem(item));
        if (severalRows)
            m_logic->PickRows(id, rows);
        else
            m_logic->Pick(id, rows.empty() ? -1 : rows.front());
    });
    return list;
}

QTabBar* CDialogWindow::Tabs(int id) {
    auto* tabs = Register(id, new QTabBar);
    tabs->setExpanding(false);
    // currentChanged is raised by code too, even by adding the first tab, so changes to the tabs
    // must run with signals blocked.
    connect(tabs, &QTabBar::currentChanged, this, [this, id](int row) {
        if (m_logic) m_logic->Pick(id, row);
    });
    return tabs;
}

QAbstractButton* CDialogWindow::CheckBox(int id, const QString& text) {
    auto* box = Register(id, new QCheckBox(text));
    connect(box, &QCheckBox::clicked, this, [this, id](bool on) {
        if (m_logic) m_logic->Check(id, on);
    });
    return box;
}

// The logic keeps a radio group's choice, so that it can also show none.
QAbstractButton* CDialogWindow::Radio(int id, const QString& text) {
    auto* radio = Register(id, new QRadioButton(text));
    radio->setAutoExclusive(false);
    // Reports true whatever state the click left: without auto-exclusion, clicking a marked radio
    // button unmarks it. The marks of the group are therefore right only after the logic has set
    // them through ShowChecked.
    connect(radio, &QRadioButton::clicked, this, [this, id] {
        if (m_logic) m_logic->Check(id, true);
    });
    return radio;
}

QPushButton* CDialogWindow::Button(int id, const QString& text) {
    auto* button = Register(id, new QPushButton(text));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] {
        if (m_logic) m_logic->Click(id);
    });
    return button;
}

QLabel* CDialogWindow::Label(int id, const QString& text) { return Register(id, new QLabel(text)); }

QLineEdit* CDialogWindow::Edit(int id, int maxLength) {
    auto* edit = Register(id, new QLineEdit);
    edit->setMaxLength(maxLength);
    // textEdited follows typing but not setText, so text set by the logic is not reported back.
    connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
        if (m_logic) m_logic->Edit(id, qttext::ToCp1252(text));
    });
    return edit;
}

// Replaces all items and leaves nothing selected; the logic picks a row afterwards with
// ShowSelection. Only a combo box keeps each item's data, while lists and tabs take the text
// alone.
void CDialogWindow::ShowItems(int id, const std::vector<CListItem>& items) {
    QWidget* control = Control(id);
    // QSignalBlocker accepts null, so an unknown id passes through here and matches none of the
    // casts below.
    const QSignalBlocker blocker(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->clear();
        for (const CListItem& item : items) combo->addItem(qttext::FromCp1252(item.text), item.data);
        // Qt selects the first item added to an empty combo box; this undoes it.
        combo->setCurrentIndex(-1);
        FitComboWidth(*combo);
    } else if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        list->clear();
        for (const CListItem& item : items) list->addTopLevelItem(new QTreeWidgetItem(Columns(item.text)));
        for (int column = 0; column < list->columnCount(); ++column) list->resizeColumnToContents(column);
    } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        while (tabs->count() > 0) tabs->removeTab(0);
        for (const CListItem& item : items) tabs->addTab(qttext::FromCp1252(item.text));
        tabs->setCurrentIndex(-1);
    }
}

// One width per box, wide enough for the longest text it has held: the box,
// and the layout around it, keep their places as its items change.
void CDialogWindow::FitComboWidth(QComboBox& combo) {
    int text = 0;
    for (int i = 0; i < combo.count(); ++i)
        text = std::max(text, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const QSize content(text, combo.fontMetrics().height());
    // The style adds the room for the frame and arrow around the bare text size.
    const int width = combo.style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, &combo).width();
    // The width only grows: with a minimum of 180, items needing 120 leave it at 180, and items
    // needing 210 raise it to 210.
    if (width > combo.minimumWidth()) combo.setMinimumWidth(width);
}

void CDialogWindow::ShowItemText(int id, int row, const std::string& text) {
    QWidget* control = Control(id);
    const QSignalBlocker blocker(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setItemText(row, qttext::FromCp1252(text));
    } else if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        // A row out of range gives null and is ignored. Text with fewer fields than the list has
        // columns leaves the remaining columns as they were.
        if (QTreeWidgetItem* item = list->topLevelItem(row)) {
            const QStringList columns = Columns(text);
            for (int column = 0; column < columns.size(); ++column) item->setText(column, columns[column]);
        }
    }
}

// Row -1 clears the selection: a combo box or tab bar takes it as "none", and a list finds no such
// item after its old selection was cleared.
void CDialogWindow::ShowSelection(int id, int row) {
    QWidget* control = Control(id);
    const QSignalBlocker blocker(control);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(row);
    } else if (auto* list = qobject_cast<QTreeWidget*>(control)) {
        list->clearSelection();
        if (QTreeWidgetItem* item = list->topLevelItem(row)) {
            item->setSelected(true);
            list->setCurrentItem(item);
        }
    } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        tabs->setCurrentIndex(row);
    }
}

void CDialogWindow::ShowChecked(int id, bool on) {
    if (auto* button = qobject_cast<QAbstractButton*>(Control(id))) {
        const QSignalBlocker blocker(button);
        button->setChecked(on);
    }
}

void CDialogWindow::ShowText(int id, const std::string& text) {
    // kTitleId stands for the window's own title and is tested first, as it is no control in the
    // map.
    if (id == kTitleId) {
        setWindowTitle(qttext::FromCp1252(text));
    } else if (auto* label = qobject_cast<QLabel*>(Control(id))) {
        label->setText(qttext::FromCp1252(text));
    } else if (auto* edit = qobject_cast<QLineEdit*>(Control(id))) {
        const QSignalBlocker blocker(edit);
        edit->setText(qttext::FromCp1252(text));
    }
}

void CDialogWindow::EnableControl(int id, bool on) {
    if (QWidget* control = Control(id)) control->setEnabled(on);
}

void CDialogWindow::ShowControl(int id, bool shown) {
    if (QWidget* control = Control(id)) control->setVisible(shown);
}

void CDialogWindow::SetDefaultButton(int id) {
    if (auto* button = qobject_cast<QPushButton*>(Control(id))) button->setDefault(true);
}

void CDialogWindow::ShowMessage(const std::string& text) { ShowTopmostMessage(this, text); }

// The timer stops first, so no tick reaches the logic of a closed dialog. Results other than OK
// and Cancel go through done() unchanged, and exec() returns them to the caller.
void CDialogWindow::EndDialog(int result) {
    m_timer.stop();
    if (result == kDialogOk)
        accept();
    else if (result == kDialogCancel)
        reject();
    else
        done(result);
}

void CDialogWindow::StartTimer(uint32_t intervalMs) { m_timer.start(static_cast<int>(intervalMs)); }

void CDialogWindow::StopTimer() { m_timer.stop(); }

void CDialogWindow::ShowWaiting(bool waiting) { ShowWaitingOn(*this, waiting); }

void CDialogWindow::CallSoon(std::function<void()> call) { m_soon.Post(std::move(call)); }

QLayout* CDialogWindow::ButtonRow(std::initializer_list<std::pair<int, QString>> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (const auto& [id, text] : buttons) row->addWidget(Button(id, text));
    return row;
}

QLayout* CDialogWindow::WizardButtons(bool withNext, int finishId) {
    // "Next >>" carries IDC_OK, the same id keyPressEvent clicks, so a plain Enter reports the
    // same click as this button.
    if (withNext) return ButtonRow({{IDC_STEP_BACK, "<< Back"}, {IDC_OK, "Next >>"}, {finishId, "Finish"}});
    return ButtonRow({{IDC_STEP_BACK, "<< Back"}, {finishId, "Finish"}});
}

QLayout* CDialogWindow::Captioned(const QString& caption, QWidget* control) {
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(caption));
    column->addWidget(control);
    return column;
}

// Buttons from Button() are not auto-default, so even with one of them focused, Enter arrives
// here. If a visible button was made the default through SetDefaultButton, QDialog handles the key
// and presses that one; a hidden default does not count, and Enter goes to the logic as IDC_OK.
// Other keys, such as Escape, keep their usual QDialog meaning.
void CDialogWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    const bool otherDefault =
        std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) { return b->isDefault() && b->isVisible(); });
    if (enter && !otherDefault && m_logic) {
        m_logic->Click(IDC_OK);
        return;
    }
    QDialog::keyPressEvent(event);
}
