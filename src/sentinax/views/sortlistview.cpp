/*
 * Shows a CSystemList in Qt and carries the user's drags, menu choices and selection back to it.
 * The list holds the data, the wanted widths, the selection and the focus; model, delegate and
 * header read them when Qt asks. A change in the list arrives through OnListChanged, which resets
 * the model, refits the columns and restores selection and scroll position. The other way, Qt's
 * selection signals run TakeSelection and a dragged divider sets a wanted width. Two flags,
 * m_syncing in the widget and m_fitting in the header, keep one direction from echoing into the
 * other.
 */
#include "sentinax/views/sortlistview.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "qttext/qttext.h"

namespace {

// Narrower items leave their downward title out.
constexpr int kMinVerticalTitle = 17;
constexpr int kTitleFontPixels = 14;

QColor ToQColor(ColorRef color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

// The widget's constructor measures titles with this font and paintSection draws with it, so both
// must keep using it or the measures no longer match. A pixel size does not vary with the screen's
// DPI, and the style hint asks for a sans serif where Arial is missing.
QFont TitleFont() {
    QFont font("Arial");
    font.setPixelSize(kTitleFontPixels);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace

// --- Model ---

int CSortListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_list.GetRowCount(); }

int CSortListModel::columnCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a table have no children. The qualified call
    // takes CSortListCtrl's own count, whatever a derived class may define under that name.
    return parent.isValid() ? 0 : m_list.CSortListCtrl::GetColumnCount();
}

QVariant CSortListModel::data(const QModelIndex& index, int role) const {
    const CSystem* item = m_list.GetRowData(index.row());
    switch (role) {
    case Qt::DisplayRole: return qttext::FromCp1252(m_list.GetCellText(item, index.column()));
    case Qt::BackgroundRole: return ToQColor(m_list.GetCellBackColor(item, index.column()));
    case Qt::ForegroundRole: return ToQColor(m_list.GetCellTextColor(item, index.column()));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (m_list.IsColumnCentered(index.column()) ? Qt::AlignHCenter : Qt::AlignLeft));
    default: return QVariant();
    }
}

QVariant CSortListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_list.CSortListCtrl::GetColumnCount())
        return QVariant();
    // Indexing the titles is not bounds-checked, so the section has to pass the tests above first.
    return qttext::FromCp1252(m_list.GetColumnTitles()[static_cast<size_t>(section)]);
}

void CSortListModel::Reset() {
    beginResetModel();
    endResetModel();
}

void CSortListModel::RowChanged(int row) {
    if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// --- Cells ---

void CSortListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CSystem* item = m_list.GetRowData(index.row());
    const int column = index.column();
    ColorRef back = m_list.GetCellBackColor(item, column);
    // The selected shade is derived from the cell's own colour, not from Qt's highlight colour, so
    // cells that differ in colour are not all painted with one selection colour.
    if (option.state & QStyle::State_Selected) back = SelectedBackColor(back);
    const QFontMetrics metrics(option.font);
    const auto measure = [&](const std::string& text) { return metrics.horizontalAdvance(qttext::FromCp1252(text)); };
    // The cut is measured with option.font, the font the text is drawn with below; another font
    // here would cut too early or too late.
    const std::string fitted = FitCellText(m_list.GetCellText(item, column), option.rect.width(), measure);
    const QString text = qttext::FromCp1252(fitted);
    const int textWidth = metrics.horizontalAdvance(text);

    QRect place = option.rect;
    if (m_list.IsColumnCentered(column) && textWidth < place.width()) {
        // Half of the free space goes to either side, less the 2 pixels the text is moved right
        // when drawn. A text of 40 in a cell of 100 gives (100 - 40 - 2) / 2 = 29 and starts at
        // 31. A text just 1 narrower than the cell gives -1 / 2, which truncates to 0.
        const int inset = (place.width() - textWidth - 2) / 2;
        place.adjust(inset, 0, -inset, 0);
    }
    painter->save();
    // The whole cell is filled, not the narrowed place, or a centred text would leave its sides
    // unpainted.
    painter->fillRect(option.rect, ToQColor(back));
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(ToQColor(m_list.GetCellTextColor(item, column)));
    painter->drawText(place.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

// --- Header ---

CZVHeaderView::CZVHeaderView(CSystemList& list) : QHeaderView(Qt::Horizontal), m_list(list) {
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    // With no minimum, a section takes the width the fitting gives it, however small.
    setMinimumSectionSize(0);
    setFixedHeight(kHeight);
    // A divider the user drags sets that column's width; the others are
    // fitted around it.
    connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Resizes made by FitColumns, and those during Hold, arrive here as well; stored as wanted
        // widths, they would replace the user's own with fitted ones.
        if (m_fitting) return;
        m_list.SetColumnWidth(section, size);
        FitColumns();
    });
}

// The list keeps the widths wanted (defaults, stored or dragged); the header
// shows them fitted to its width, so that a narrow moment never squeezes
// what a wider window shows again.
void CZVHeaderView::FitColumns() {
    // The loop below runs to count() and indexes the list's widths, so a header whose sections do
    // not match the list's columns is left alone. The m_fitting test stops a fit from starting
    // another.
    if (m_fitting || count() != m_list.CSortListCtrl::GetColumnCount()) return;
    m_fitting = true;
    std::vector<int> widths = m_list.GetColumnWidths();
    // Until it shows, the header's width is no measure of the window's.
    if (isVisible()) FitColumnWidths(widths, width(), m_list.GetReadableWidths(), m_list.GetTitleWidths());
    for (int i = 0; i < count(); ++i) resizeSection(i, widths[static_cast<size_t>(i)]);
    m_fitting = false;
}

// A sort needs a section of 0 or more and is dropped otherwise; the default widths apply to the
// whole list and ignore the section. Column and direction are set before Sort so that it runs with
// both.
void CZVHeaderView::RunCommand(int command, int section) {
    if (command == ID_DEFAULT_WIDTHS) {
        m_list.SetDefaultWidths();
        FitColumns();
    } else if ((command == ID_SORT_ASCENDING || command == ID_SORT_DESCENDING) && section >= 0) {
        m_list.SetSortColumn(section);
        m_list.SetSortDescending(command == ID_SORT_DESCENDING);
        m_list.Sort();
    }
}

void CZVHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    QStyleOptionHeader frame;
    initStyleOption(&frame);
    frame.rect = rect;
    frame.section = logicalIndex;
    // The style draws just the section's frame and background; the title is drawn below, since it
    // may have to be turned.
    style()->drawControl(QStyle::CE_HeaderSection, &frame, painter, this);

    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const bool vertical = m_list.IsVerticalColumn(logicalIndex);
    const QFont font = TitleFont();
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    const QRect inner = rect.adjusted(CSortListCtrl::kTitleMargin, CSortListCtrl::kTitleMargin,
                                      -CSortListCtrl::kTitleMargin, -CSortListCtrl::kTitleMargin);
    // Without the single-line flag a title with line breaks is measured over its lines. The box is
    // large enough to leave the title its natural size.
    const QSize measured = QFontMetrics(font).boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft, text).size();
    const int across = vertical ? measured.height() : measured.width();
    const int down = vertical ? measured.width() : measured.height();
    // For a downward title the measured sides are swapped: a text 90 wide and 17 high takes 17
    // across and 90 down. In an inner width of 26 it then starts (26 - 17) / 2 = 4 pixels in. A
    // title larger than the inner area is limited to it, which keeps the offsets from going
    // negative.
    const QSize size(std::min(across, inner.width()), std::min(down, inner.height()));
    const QRect box(inner.left() + (inner.width() - size.width()) / 2,
                    inner.top() + (inner.height() - size.height()) / 2, size.width(), size.height());
    painter->setClipRect(inner);
    if (!vertical) {
        const int lines = text.contains('\n') ? 0 : static_cast<int>(Qt::TextSingleLine);
        painter->drawText(box, Qt::AlignCenter | lines, text);
    } else if (rect.width() > kMinVerticalTitle) {
        // Running downwards: the text's top faces the right.
        painter->translate(box.left() + measured.height(), box.top());
        // After the clockwise quarter turn, x runs down the section and y runs to the left. That
        // is why the origin was moved to the right by the text's height: the lines then grow back
        // into the box.
        painter->rotate(90);
        painter->drawText(QRect(0, 0, measured.width(), measured.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter->restore();
}

void CZVHeaderView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("Set Default Column Widths")->setData(ID_DEFAULT_WIDTHS);
    // Stays -1 unless the sort entries are offered, and RunCommand ignores a sort for -1.
    int section = -1;
    if (!m_list.IsHistory()) {
        const int x = event->pos().x();
        const int at = logicalIndexAt(x);
        const int left = sectionViewportPosition(at);
        // The click must lie strictly inside the section: with left 40 and a size of 30, x from 41
        // to 69 counts, and 40, on the divider, does not. The test of at comes first because a
        // click beside the sections gives -1.
        if (at >= 0 && x > left && x < left + sectionSize(at) && m_list.IsSortableColumn(at)) {
            section = at;
            menu.addAction("Sort Ascending")->setData(ID_SORT_ASCENDING);
            menu.addAction("Sort Descending")->setData(ID_SORT_DESCENDING);
        }
    }
    // A menu closed without a choice returns null, and nothing is run.
    if (QAction* chosen = menu.exec(event->globalPos())) RunCommand(chosen->data().toInt(), section);
}

void CZVHeaderView::resizeEvent(QResizeEvent* event) {
    QHeaderView::resizeEvent(event);
    FitColumns();
}

// --- List ---

CSortListWidget::CSortListWidget(CSystemList& list)
    : m_list(list), m_model(list), m_delegate(list), m_header(new CZVHeaderView(list)) {
    // The model is set before the selection signals are connected, because setting it gives the
    // view a new selection model; a later setModel would leave those connections on the old one.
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
    const QFontMetrics titles(TitleFont());
    // The lambdas hold copies of the metrics, so the list can go on measuring after this
    // constructor has returned. They keep to the fonts in use now.
    m_list.SetFontMeasure(
        {[cells](const std::string& text) { return cells.horizontalAdvance(qttext::FromCp1252(text)); },
         [titles](const std::string& text) { return titles.horizontalAdvance(qttext::FromCp1252(text)); },
         titles.height()});
    m_list.SetDefaultWidths();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TakeSelection(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TakeSelection(); });
    // Comes last, so that a call from the list finds model, header and connections in place.
    m_list.SetView(this);
}

// The list is held by reference and may live on; without this it would keep a pointer to a
// destroyed view.
CSortListWidget::~CSortListWidget() { m_list.SetView(nullptr); }

// m_syncing stays off here, so the signals run TakeSelection and the handler as after a click,
// once for the selection and once for the current row if both change. Empty rows clear the
// selection and leave the current row as it is.
void CSortListWidget::SelectRows(const std::vector<int>& rows) {
    QItemSelection selection;
    for (int row : rows) selection.select(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (!rows.empty()) selectionModel()->setCurrentIndex(m_model.index(rows.front(), 0), QItemSelectionModel::NoUpdate);
}

// The view stays where it was: only the list's own scrolling (a sort's
// selected row) moves it.
void CSortListWidget::OnListChanged() {
    // ShowSelection's select would otherwise run TakeSelection while no row is current after the
    // reset, and the list's focus would be overwritten with -1 before it is read back.
    m_syncing = true;
    const int top = verticalScrollBar()->value();
    const int left = horizontalScrollBar()->value();
    m_header->Hold(true);
    m_model.Reset();
    // The hold has to end before FitColumns, which returns at once while it lasts.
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

// Copies Qt's whole selection into the list, row by row, with -1 as the focus when there is no
// current row. The handler runs last and so finds the list up to date.
void CSortListWidget::TakeSelection() {
    if (m_syncing) return;
    for (int row = 0; row < m_list.GetRowCount(); ++row)
        m_list.SetSelected(row, selectionModel()->isRowSelected(row, QModelIndex()));
    m_list.SetFocused(currentIndex().isValid() ? currentIndex().row() : -1);
    if (m_onSelection) m_onSelection();
}

// The opposite of TakeSelection. Its changes emit selection signals, so the caller must have set
// m_syncing, as OnListChanged does.
void CSortListWidget::ShowSelection() {
    QItemSelection selection;
    for (int row : m_list.GetSelectedRows())
        selection.select(m_model.index(row, 0), m_model.index(row, m_model.columnCount() - 1));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // The focus mark comes back without scrolling to it.
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        if (m_list.IsFocused(row))
            selectionModel()->setCurrentIndex(m_model.index(row, 0), QItemSelectionModel::NoUpdate);
    }
    setAutoScroll(scrolls);
}

void CSortListWidget::mousePressEvent(QMouseEvent* event) {
    if (!indexAt(event->position().toPoint()).isValid()) {
        m_list.ClearFocus();
        // Dropping the current index emits currentChanged; the flag keeps that from calling the
        // selection handler halfway through the click. The base class then handles the press, and
        // a selection it changes is taken over as usual.
        m_syncing = true;
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        m_syncing = false;
    }
    QTableView::mousePressEvent(event);
}

void CSortListWidget::contextMenuEvent(QContextMenuEvent* event) {
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        m_list.OnRightClick(index.row(), index.column(), event->globalPos().x(), event->globalPos().y());
}

void CSortListWidget::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The viewport's width leaves out a vertical scroll bar, so it is the room the columns really
    // have.
    m_list.SetWindowWidth(viewport()->width());
}
