#include "sentinax/views/emaillogdlgwindow.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <memory>
#include <utility>

#include "qttext/qttext.h"

CEmailLogDlgWindow::CEmailLogDlgWindow(QWidget* parent, CEmailServer& server, std::function<void()> close)
    : QDialog(parent), m_logic(server, *this, std::move(close)), m_lines(new QListWidget) {
    setWindowTitle("Email Log");
    m_lines->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    resize(600, 440);
}

int CEmailLogDlgWindow::GetLineCount() { return m_lines->count(); }

void CEmailLogDlgWindow::DeleteFirstLine() {
    // The list hands a taken item to the caller, whose it is to delete.
    const std::unique_ptr<QListWidgetItem> taken(m_lines->takeItem(0));
}

void CEmailLogDlgWindow::AddLine(const std::string& line) {
    // The tab stands where the list box's tab stop was.
    m_lines->addItem(qttext::FromCp1252(line).replace('\t', "    "));
}

void CEmailLogDlgWindow::SelectLastLine() {
    m_lines->setCurrentRow(m_lines->count() - 1);
    m_lines->scrollToBottom();
}

void CEmailLogDlgWindow::reject() { m_logic.OnCancel(); }
