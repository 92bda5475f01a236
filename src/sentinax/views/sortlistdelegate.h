#pragma once
#include <QStyledItemDelegate>

#include "sentinax/model/systemlist.h"

// Paints a cell as the list says: its colours (darker when selected), its
// text cut to fit, centred where the column asks.
class CSortListDelegate : public QStyledItemDelegate {
public:
    explicit CSortListDelegate(CSystemList& list) : m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CSystemList& m_list;
};
