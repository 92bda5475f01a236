#pragma once
// The rows and columns of a CSystemList, as a Qt table model.
#include <QAbstractTableModel>

#include "sentinax/model/systemlist.h"

class CSortListModel : public QAbstractTableModel {
public:
    explicit CSortListModel(CSystemList& list) : m_list(list) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void Reset();
    void RowChanged(int row);

private:
    CSystemList& m_list;
};
