#pragma once
// CAudioRowOwner: what a row of a music list (CLBAudioItem) asks of the list
// that holds it.
#include <memory>

class CLBAudioItem;
class CZVMSG;
class CZVServer;
class CZVWindow;

class CAudioRowOwner {
public:
    // The server the rows ask for their texts.
    virtual CZVServer* GetListServer() const = 0;
    // The source the row requests name.
    virtual int GetSourceId() = 0;
    // Sends the row's request, or queues it while too many are on their way.
    virtual void SendRowRequest(CLBAudioItem* row, std::unique_ptr<CZVMSG> message) = 0;
    // The row's text arrived.
    virtual void OnItemLoaded(CLBAudioItem* row) = 0;
    // The window the rows' columns are fitted to, the number of columns and
    // where each starts.
    virtual CZVWindow& GetRowWindow() = 0;
    virtual int GetColumnCount() const = 0;
    virtual int GetColumnX(int column) = 0;

protected:
    ~CAudioRowOwner() = default;
};
