/*
 * Keeps list rows and the records behind them together. The list owns the records and each row
 * holds a plain pointer to its own, which the lookups by index or selection hand back, so such a
 * pointer is good only until ClearRows.
 */
#include "vistrel/media/tuner/tunerlist.h"

#include "gfx/icon.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/style/setserver.h"

CTunerStationList::CTunerStationList(CZVWindow* parent, CZVRect rect, int commandId, CZVServer& server, int fontSize,
                                     int rowHeight)
    : CAudioLibListBase(parent, rect, commandId, kNoCommand, server, nullptr) {
    SetFontSize(fontSize);
    SetRowFontSize(fontSize);
    SetRowHeights(rowHeight);
    SetUniformRowHeight(true);
    SetEmptyText("", fontSize);
}

CTunerStationList::~CTunerStationList() { ClearRows(); }

void CTunerStationList::SetRowHeights(int height) {
    SetRowHeight(height);
    SetSelectedRowHeight(height);
}

void CTunerStationList::SetTuneButton(int commandId, int width, COLORREF colour) {
    m_tuneCommand = commandId;
    // Stored in a member before the button is added, since the button is given its address.
    m_tuneColour = colour;
    m_rowButtonWidth = width;
    DeleteAllRowButtons();
    AddRowButtonIcon(kStockPlay, kIconCentred, "", commandId, false, &m_tuneColour, RowButtonLayout::kSideBySide, 1);
}

void CTunerStationList::AddStation(const std::string& text, CStationRecord record) {
    // Each record has its own allocation, so its address in the row stays valid when the vector
    // grows.
    m_records.push_back(std::make_unique<CStationRecord>(std::move(record)));
    auto row = std::make_unique<CLBAudioItem>(this, 0, 0, 0, GetCount(), 0);
    row->FillText(text);
    row->m_data = m_records.back().get();
    AddItem(std::move(row));
}

void CTunerStationList::ClearRows() {
    // Rows go first, as they point at the records.
    RemoveAll(false);
    m_records.clear();
}

const CStationRecord* CTunerStationList::RecordAt(int index) {
    return static_cast<const CStationRecord*>(GetItemData(index));
}

const CStationRecord* CTunerStationList::SelectedRecord() {
    return static_cast<const CStationRecord*>(GetSelectedData());
}

void TextureByStyle(CZVWindow* window) {
    if (CSetServer::CurrentFlags() & kStyleTextures) window->SetTexture(true);
}
