#pragma once
class CSystem;

// What the list asks of the window that shows it.
class CSortListView {
public:
    virtual ~CSortListView() = default;
    // Columns, rows or their order changed: show them again.
    virtual void OnListChanged() = 0;
    virtual void ScrollToRow(int row) = 0;
    // The alarms of one row's system (the alarms column's right click).
    virtual void ShowSystemErrors(CSystem& system) = 0;
};
