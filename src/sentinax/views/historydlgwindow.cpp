/*
 * Shows one system's history in a sortable list, with a menu to delete entries or export them to
 * CSV. Menu actions and selection changes go to the logic, which answers through the view methods
 * at the end. The constructor connects everything before it loads the records, and sizes the
 * columns only after that.
 */
#include "sentinax/views/historydlgwindow.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

#include "qttext/qttext.h"
#include "sentinax/model/system.h"
#include "sentinax/views/dialogparts.h"
#include "sentinax/views/errorsdlgwindow.h"
#include "sentinax/views/sortlistwidget.h"

CHistoryDlgWindow::CHistoryDlgWindow(CSystem& system)
    : m_logic(std::make_unique<CHistoryDlg>(system, *this)),
      m_list(std::make_unique<CSortListWidget>(m_logic->List())),
      m_notice(new QLabel) {
    auto* menuBar = new QMenuBar;
    QMenu* menu = menuBar->addMenu("System Log");
    m_delete = menu->addAction("Delete Entries");
    // Stays off until the logic turns it on through EnableDeleteEntries.
    m_delete->setEnabled(false);
    QAction* exportCsv = menu->addAction("Export to CSV...");
    connect(m_delete, &QAction::triggered, this, [this] { m_logic->OnDeleteEntries(); });
    connect(exportCsv, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, QString(), QString(), "CSV Files (*.CSV);;All Files (*)");
        // A cancelled file dialog gives an empty path and nothing is exported. The path goes on as
        // UTF-8, unlike the CP1252 texts shown here.
        if (!path.isEmpty()) m_logic->ExportCsv(WithExtension(path, ".CSV").toStdString());
    });
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->setContentsMargins(4, 4, 4, 4);
    m_notice->setWordWrap(true);
    m_notice->setTextInteractionFlags(Qt::TextSelectableByMouse);  // a path the user may copy
    m_notice->hide();
    layout->addWidget(m_notice);
    // The layout makes the list a child of this window, yet m_list still owns it: it is deleted
    // before the QWidget base, and leaves its parent then, so it is not deleted twice.
    layout->addWidget(m_list.get());
    m_list->SetSelectionHandler([this] { m_logic->OnItemChanged(); });
    m_list->SetErrorsHandler([this](CSystem& record) { CErrorsDlgWindow(this, record).exec(); });
    setWindowTitle(qttext::FromCp1252(m_logic->GetTitle()));
    // The menu action and the notice label exist by now, so the logic may use the view while
    // loading.
    m_logic->LoadHistory();
    // Measured once the records are in.
    m_logic->List().SetDefaultWidths();
    m_list->Header()->FitColumns();
    resize(870, 440);
    setWindowState(Qt::WindowMaximized);
}

// The list goes before the logic whose rows it shows (the members' order).
CHistoryDlgWindow::~CHistoryDlgWindow() = default;

void CHistoryDlgWindow::EnableDeleteEntries(bool on) { m_delete->setEnabled(on); }

// An empty text hides the label, so it takes no room in the layout.
void CHistoryDlgWindow::ShowNotice(const std::string& text) {
    m_notice->setText(qttext::FromCp1252(text));
    m_notice->setVisible(!text.empty());
}

void CHistoryDlgWindow::ShowMessage(const std::string& text) {
    QMessageBox::warning(this, windowTitle(), qttext::FromCp1252(text));
}
