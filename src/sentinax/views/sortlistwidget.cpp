/*
 * Ties the table to its CSystemList in both directions. The constructor sets up model, delegate
 * and header, gives the list its font measures and registers the widget as the list's view last.
 * From then on OnListChanged rebuilds what is shown from the list, and TakeSelection writes the
 * user's selection into the list before calling the handler. Both sides share m_syncing, which is
 * on while the widget itself changes Qt's selection.
 */
#include "sentinax/views/sortlistwidget.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "qttext/qttext.h"

CSortListWidget::CSortListWidget(CSystemList& list)
    : m_list(list), m_model(list), m_delegate(list), m_header(new CZVHeaderView(list)) {
    setModel(&m_model);
    setItemDelegate(&m_delegate);
    setHorizontalHeader(m_header);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    // Columns that do not fit a narrow window are scrolled to rather than cut.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    const QFontMetrics cells(font());
    // QFontMetrics rounds a text's advance to whole pixels; this one keeps the fraction, and the
    // list receives both.
    const QFontMetricsF cellsUnrounded(font());
    const QFontMetrics titles(CZVHeaderView::TitleFont());
    m_list.SetFontMeasure(
        {[cells](const std::string& text) { return cells.horizontalAdvance(qttext::FromCp1252(text)); },
         [titles](const std::string& text) { return titles.horizontalAdvance(qttext::FromCp1252(text)); },
         titles.height(),
         [cellsUnrounded](const std::string& text) {
             return cellsUnrounded.horizontalAdvance(qttext::FromCp1252(text));
         }});
    m_list.SetDefaultWidths();
    // The selection model exists since setModel above, and these connections belong to that one
    // object.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeSelection(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TakeSelection(); });
    m_list.SetView(this);
}

// Takes the list's pointer to this view back, as the list is held by reference and may outlive it.
CSortListWidget::~CSortListWidget() { m_list.SetView(nullptr); }

// The view stays where it was: only the list's own scrolling (a sort's
// selected row) moves it.
void CSortListWidget::OnListChanged() {
    m_syncing = true;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    // The reset rebuilds the header's sections. Held, the header neither fits them nor reports
    // their sizes to the list as wanted widths.
    m_header->Hold(true);
    m_model.Reset();
    m_header->Hold(false);
    m_header->FitColumns();
    ShowSelection();
    verticalScrollBar()->setValue(top);
    horizontalScrollBar()->setValue(left);
    m_syncing = false;
}

void CSortListWidget::ScrollToRow(int row) { scrollTo(m_model.index(row, 0)); }

void CSortListWidget::ShowSystemErrors(CSystem& system) {
    if (m_onErrors) m_onErrors(system);
}

void CSortListWidget::TakeSelection() {
    // Without this return, a restored selection would be read back before the focus is restored,
    // and the list would lose its focused row.
    if (m_syncing) return;
    for (int row = 0; row < m_list.GetRowCount(); ++row)
        m_list.SetSelected(row, selectionModel()->isRowSelected(row, QModelIndex()));
    m_list.SetFocused(currentIndex().isValid() ? currentIndex().row() : -1);
    if (m_onSelection) m_onSelection();
}

void CSortListWidget::ShowSelection() {
    QItemSelection selection;
    for (int row : m_list.GetSelectedRows())
        selection.select(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The focus mark comes back without scrolling to it.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    // The list is asked row by row for its focus. NoUpdate moves the current index and leaves the
    // selection just set untouched.
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        if (m_list.IsFocused(row))
            selectionModel()->setCurrentIndex(m_model.index(row, 0), QItemSelectionModel::NoUpdate);
    }
    setAutoScroll(scrolls);
}

void CSortListWidget::mousePressEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        m_list.ClearFocus();
        // Keeps the handler from running for the lost current index alone; the base class has yet
        // to treat the press.
        m_syncing = true;
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_syncing = false;
    }
    QTableView::mousePressEvent(event);
}

void CSortListWidget::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    // A right click beside the cells does nothing. The position is passed in screen coordinates.
    if (index.isValid())
        m_list.OnRightClick(index.row(), index.column(), event->globalPos().x(), event->globalPos().y());
}

void CSortListWidget::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    m_list.SetWindowWidth(viewport()->width());
}
