/*
 * Answers Qt's table questions straight from a CSystemList and keeps no copy of rows, texts or
 * colours. Reset makes attached views read everything anew, while RowChanged has them repaint one
 * row across its columns. Cell texts and column titles are turned from CP1252 into QString on the
 * way out.
 */
#include "sentinax/views/sortlistmodel.h"

#include "qttext/qttext.h"
#include "sentinax/views/qtcolor.h"

int CSortListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_list.GetRowCount(); }

int CSortListModel::columnCount(const QModelIndex& parent) const {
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
    return qttext::FromCp1252(m_list.GetColumnTitles()[static_cast<size_t>(section)]);
}

void CSortListModel::Reset() {
    beginResetModel();
    endResetModel();
}

// A row outside the list is ignored: -1, or a row number equal to the row count, emits nothing.
void CSortListModel::RowChanged(int row) {
    if (row >= 0 && row < rowCount()) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}
