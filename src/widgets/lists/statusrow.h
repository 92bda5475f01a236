#pragma once
// CStatusRow: a status list's row, which owns its status record.
#include <memory>

#include "widgets/lists/columnlistitem.h"
#include "widgets/lists/statusrecord.h"

class CStatusRow : public CColumnListItem {
public:
    CStatusRow(int index, int columns, std::unique_ptr<CStatusRecord> record);

    CStatusRecord* GetRecord() const { return m_record.get(); }

private:
    std::unique_ptr<CStatusRecord> m_record;
};
