/*
 * Paints one list cell from the list's own answers for text, colours and centring, so the view
 * decides only the rectangle, the font and the selected state. The text is cut to the cell's width
 * before its place is worked out.
 */
#include "sentinax/views/sortlistdelegate.h"

#include <QPainter>

#include "qttext/qttext.h"
#include "sentinax/views/qtcolor.h"

void CSortListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CSystem* item = m_list.GetRowData(index.row());
    const int column = index.column();
    ColorRef back = m_list.GetCellBackColor(item, column);
    if (option.state & QStyle::State_Selected) back = SelectedBackColor(back);
    // The list measures in the font the view draws its cells with, and keeps each text's width.
    const auto measure = [this](const std::string& text) { return m_list.MeasureCellText(text); };
    const std::string fitted = FitCellText(m_list.GetCellText(item, column), option.rect.width(), measure);
    const QString text = qttext::FromCp1252(fitted);
    const int textWidth = measure(fitted);

    QRect place = option.rect;
    if (m_list.IsColumnCentered(column) && textWidth < place.width()) {
        // The 2 matches the left padding in drawText. In a cell 100 wide, a text of 40 gets an
        // inset of 29 and starts at 31; a text of 99 gives -1 / 2, which is 0, so the inset is
        // never negative.
        const int inset = (place.width() - textWidth - 2) / 2;
        place.adjust(inset, 0, -inset, 0);
    }
    // The painter is shared with other cells, so clip, font and pen are put back afterwards.
    painter->save();
    painter->fillRect(option.rect, ToQColor(back));
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(ToQColor(m_list.GetCellTextColor(item, column)));
    painter->drawText(place.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}
