/*
 * Hands index and columns to the base and keeps the record.
 */
#include "widgets/lists/statusrow.h"

#include <utility>

CStatusRow::CStatusRow(int index, int columns, std::unique_ptr<CStatusRecord> record)
    : CColumnListItem(index, columns), m_record(std::move(record)) {}
