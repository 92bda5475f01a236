/*
 * Declares the table that is at once a Qt widget and the view a list calls back. The list calls
 * the public overrides, Qt calls the protected event handlers, and the two private methods carry
 * the selection one way or the other.
 */
#pragma once
// The Qt face of a CSystemList: a table under a CZVHeaderView whose cells
// are painted as the list says.
#include <QTableView>
#include <functional>

#include "sentinax/model/systemlist.h"
#include "sentinax/views/sortlistdelegate.h"
#include "sentinax/views/sortlistmodel.h"
#include "sentinax/views/zvheaderview.h"

class CSortListWidget : public QTableView, public CSortListView {
public:
    explicit CSortListWidget(CSystemList& list);
    ~CSortListWidget() override;

    CZVHeaderView* Header() { return m_header; }
    // Called after the user changed the selection.
    void SetSelectionHandler(std::function<void()> handler) { m_onSelection = std::move(handler); }
    void SetErrorsHandler(std::function<void(CSystem&)> handler) { m_onErrors = std::move(handler); }
    void RedrawRow(int row) { m_model.RowChanged(row); }

    void OnListChanged() override;
    void ScrollToRow(int row) override;
    void ShowSystemErrors(CSystem& system) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend struct CSortListWidgetTestPeer;

    void TakeSelection();
    void ShowSelection();

    CSystemList& m_list;
    // Model and delegate are members because setModel and setItemDelegate take no ownership; the
    // header is a pointer because the table becomes its parent and deletes it.
    CSortListModel m_model;
    CSortListDelegate m_delegate;
    CZVHeaderView* m_header;
    // True while the widget sets the selection itself; TakeSelection then returns at once.
    bool m_syncing = false;
    std::function<void()> m_onSelection;
    std::function<void(CSystem&)> m_onErrors;
};
