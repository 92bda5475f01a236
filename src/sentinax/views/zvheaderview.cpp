/*
 * Draws the column titles, flat or turned to run downwards, and passes column drags and menu
 * choices on to the list it refers to. The list holds the wanted widths: a drag writes one of them
 * back, and FitColumns then sizes the sections from them. The m_fitting flag keeps the two
 * directions apart, since section changes are neither stored nor fitted while it is set. The list
 * is held by reference and must outlive the header.
 */
#include "sentinax/views/zvheaderview.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionHeader>

#include "qttext/qttext.h"

namespace {

// Narrower items leave their downward title out.
constexpr int kMinVerticalTitle = 17;
constexpr int kTitleFontPixels = 14;

}  // namespace

QFont CZVHeaderView::TitleFont() {
    QFont font("Arial");
    font.setPixelSize(kTitleFontPixels);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

CZVHeaderView::CZVHeaderView(CSystemList& list) : QHeaderView(Qt::Horizontal), m_list(list) {
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    // A minimum of 0 lets resizeSection make a column as narrow as the fitting asks; a larger one
    // could widen it again and push the sections past the header's edge.
    setMinimumSectionSize(0);
    setFixedHeight(kHeight);
    // A divider the user drags sets that column's width; the others are
    // fitted around it.
    connect(this, &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // The resizeSection calls in FitColumns emit this signal too; without the test the fitted
        // widths would overwrite the wanted ones in the list.
        if (m_fitting) return;
        m_list.SetColumnWidth(section, size);
        FitColumns();
    });
}

// The list keeps the widths wanted (defaults, stored or dragged); the header
// shows them fitted to its width, so that a narrow moment never squeezes
// what a wider window shows again.
void CZVHeaderView::FitColumns() {
    // The widths are indexed by section below, so nothing is fitted while the model and the list
    // disagree on the number of columns.
    if (m_fitting || count() != m_list.CSortListCtrl::GetColumnCount()) return;
    m_fitting = true;
    std::vector<int> widths = m_list.GetColumnWidths();
    // Until it shows, the header's width is no measure of the window's.
    if (isVisible()) FitColumnWidths(widths, width(), m_list.GetReadableWidths(), m_list.GetTitleWidths());
    for (int i = 0; i < count(); ++i) resizeSection(i, widths[static_cast<size_t>(i)]);
    m_fitting = false;
}

// A sort needs a column: the menu passes -1 when the click hit none that can be sorted, and a sort
// command is then ignored. Column and direction are both set before Sort runs.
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
    style()->drawControl(QStyle::CE_HeaderSection, &frame, painter, this);

    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const bool vertical = m_list.IsVerticalColumn(logicalIndex);
    const QFont font = TitleFont();
    painter->setFont(font);
    painter->setPen(palette().color(QPalette::ButtonText));
    const QRect inner = rect.adjusted(CSortListCtrl::kTitleMargin, CSortListCtrl::kTitleMargin,
                                      -CSortListCtrl::kTitleMargin, -CSortListCtrl::kTitleMargin);
    const QSize measured = QFontMetrics(font).boundingRect(QRect(0, 0, 4096, 4096), Qt::AlignLeft, text).size();
    // A turned title takes its text height across and its length down. A text of 80 x 16 in an
    // inner area of 24 x 140 gets a box of 16 x 80, placed 4 from the left and 30 from the top.
    const int across = vertical ? measured.height() : measured.width();
    const int down = vertical ? measured.width() : measured.height();
    const QSize size(std::min(across, inner.width()), std::min(down, inner.height()));
    const QRect box(inner.left() + (inner.width() - size.width()) / 2,
                    inner.top() + (inner.height() - size.height()) / 2, size.width(), size.height());
    painter->setClipRect(inner);
    if (!vertical) {
        // TextSingleLine would draw a line break as a space, so a title with breaks goes without
        // it.
        const int lines = text.contains('\n') ? 0 : static_cast<int>(Qt::TextSingleLine);
        painter->drawText(box, Qt::AlignCenter | lines, text);
    } else if (rect.width() > kMinVerticalTitle) {
        // Running downwards: the text's top faces the right.
        painter->translate(box.left() + measured.height(), box.top());
        // After the clockwise quarter turn x runs down and y runs left, so the origin has to lie
        // at the right edge of the text: with a box at 4 and a height of 16 it is 20, and the text
        // covers 20 back to 4.
        painter->rotate(90);
        painter->drawText(QRect(0, 0, measured.width(), measured.height()), Qt::AlignLeft | Qt::AlignTop, text);
    }
    painter->restore();
}

void CZVHeaderView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction("Set Default Column Widths")->setData(ID_DEFAULT_WIDTHS);
    int section = -1;
    if (!m_list.IsHistory()) {
        const int x = event->pos().x();
        const int at = logicalIndexAt(x);
        const int left = sectionViewportPosition(at);
        // The left edge itself does not count: a section at 100 that is 50 wide offers sorting for
        // x from 101 to 149. Outside the sections the index is -1.
        if (at >= 0 && x > left && x < left + sectionSize(at) && m_list.IsSortableColumn(at)) {
            section = at;
            menu.addAction("Sort Ascending")->setData(ID_SORT_ASCENDING);
            menu.addAction("Sort Descending")->setData(ID_SORT_DESCENDING);
        }
    }
    if (QAction* chosen = menu.exec(event->globalPos())) RunCommand(chosen->data().toInt(), section);
}

void CZVHeaderView::resizeEvent(QResizeEvent* event) {
    QHeaderView::resizeEvent(event);
    FitColumns();
}
