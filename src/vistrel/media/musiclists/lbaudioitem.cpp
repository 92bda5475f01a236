#include "vistrel/media/musiclists/lbaudioitem.h"

#include <utility>

#include "core/formatted.h"
#include "core/messages/mediamessages.h"
#include "core/msgreader.h"
#include "gfx/cutonpurpose.h"
#include "gfx/cuttext.h"
#include "gfx/zvdc.h"
#include "vistrel/media/musiclists/audiorowowner.h"
#include "widgets/lists/ellipsisfit.h"

namespace {

// Text and answer of a row's request: {kind, a, b, row, source}.
std::unique_ptr<CZVMSG> RowRequest(uint16_t sink, std::initializer_list<int32_t> values) {
    auto message = std::make_unique<CZVMSG>(sink, ZVM_AUDIO_GETITEMTEXTQ);
    for (int32_t value : values) message->WriteInt(value);
    return message;
}

// Up to `columns` parts of the text, split at TABs from the left; text past
// the last expected TAB stays in the last column, and missing TABs leave the
// later columns empty.
std::array<std::string, CLBAudioItem::kMaxColumns> SplitColumns(const std::string& text, int columns) {
    std::array<std::string, CLBAudioItem::kMaxColumns> parts;
    size_t start = 0;
    for (int c = 0; c < columns; ++c) {
        const size_t tab = c + 1 < columns ? text.find('\t', start) : std::string::npos;
        parts[static_cast<size_t>(c)] = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return parts;
}

// How a music list shortens a column's text: three characters or fewer stay whole; otherwise the
// dots replace at least three characters, so the shortened text never runs past the column's own
// characters, and "..." shows alone where nothing else fits.
constexpr ShortenRule kColumnRule{3, 3, true};

// A column's text fitted to its width.
std::string FitColumn(const std::string& text, CTextMeasure& measure, int width) {
    const CCutOnPurpose libraryName(CCutText::Purpose::kLibraryName);
    return FitTextWithEllipsis(text.c_str(), measure, width, measure.GetTextSize(kEllipsis).cx, kColumnRule).GetAnsi();
}

}  // namespace

std::string FitLibraryName(const std::string& text, CTextMeasure& measure, int width) {
    const CCutOnPurpose libraryName(CCutText::Purpose::kLibraryName);
    return FitTextWithEllipsis(text.c_str(), measure, width, measure.GetTextSize(kEllipsis).cx).GetAnsi();
}

CLBAudioItem::CLBAudioItem(CAudioRowOwner* owner, int kind, int valueA, int valueB, int index, char letter)
    : CTextItem(index, nullptr, 0, nullptr),
      CSocketSink(*owner->GetListServer()),
      m_owner(owner),
      m_kind(kind),
      m_valueA(valueA),
      m_valueB(valueB) {
    if (letter) {
        m_placeholder = Formatted("%c...", letter);
    } else {
        m_placeholder = kSearching;
    }
    CTextItem::SetText(m_placeholder.c_str());
}

CLBAudioItem::~CLBAudioItem() {
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
}

std::string CLBAudioItem::GetColumnText(int column) {
    if (column < 0 || column >= CLBAudioItem::kMaxColumns) return {};
    if (m_loaded) return m_columns[static_cast<size_t>(column)];
    if (!m_pending) RequestText();
    return column == 0 ? m_placeholder : std::string();
}

std::string CLBAudioItem::GetFittedText(CZVDC* dc, int width) {
    if (!m_loaded) return GetColumnText(0);
    if (!m_fitted) m_fitted = FitLibraryName(m_columns[0], dc->Measure(), width);
    return *m_fitted;
}

std::string CLBAudioItem::GetFullText() const { return m_fullFirst.empty() ? m_columns[0] : m_fullFirst; }

void CLBAudioItem::RequestText() {
    CZVServer* server = CSocketSink::GetServer();
    if (!server) return;
    if (!m_pending) {
        // A fresh id for every request, so that rows of lists rebuilt often
        // never hold the ids of live sinks.
        RenewId();
        server->RegisterSink(this);
    }
    m_pending = true;
    m_reask = false;
    m_owner->SendRowRequest(
        this, RowRequest(CSocketSink::GetId(), {m_kind, m_valueA, m_valueB, m_index, m_owner->GetSourceId()}));
}

void CLBAudioItem::DropRequest() {
    m_pending = false;
    if (CZVServer* server = CSocketSink::GetServer()) server->UnregisterSink(this);
}

void CLBAudioItem::SetRowText(const std::string& text) {
    m_columns[0] = text;
    m_fullFirst.clear();
    m_fitted.reset();
    CTextItem::SetText(text.c_str());
}

void CLBAudioItem::FillText(const std::string& text) {
    m_loaded = true;
    TakeText(text);
}

void CLBAudioItem::TakeText(const std::string& text) {
    const int columns = m_owner->GetColumnCount();
    m_columns = SplitColumns(text, columns);
    m_fullFirst.clear();
    m_fitted.reset();
    if (columns >= 2) {
        CZVWindow& window = m_owner->GetRowWindow();
        CTextMeasure measure(window.ToRootX(0), window.ToRootY(0));
        measure.SetFont(window.GetFontSize(), 0, 1);
        // Every column is shortened to its width, the last to the list's inner edge.
        for (int c = 0; c < columns; ++c) {
            std::string& column = m_columns[static_cast<size_t>(c)];
            const int end = c + 1 < columns ? m_owner->GetColumnX(c + 1) : window.GetWidth() - window.GetBevel();
            std::string fitted = FitColumn(column, measure, end - m_owner->GetColumnX(c));
            if (c == 0 && fitted != column) m_fullFirst = column;
            column = std::move(fitted);
        }
    }
    CTextItem::SetText(m_columns[0].c_str());
}

void CLBAudioItem::OnMessage(CZVMSG* message) {
    const uint16_t id = message->GetId();
    if (id != ZVM_AUDIO_GETITEMTEXTA && id != ZVM_AUDIO_ITEMTEXT) return;
    message->ResetPosition();
    CMsgReader reader(*message);
    std::array<int32_t, 3> ids = m_ids;
    if (id == ZVM_AUDIO_GETITEMTEXTA) reader.Int(ids[0]).Int(ids[1]).Int(ids[2]);
    std::string text;
    if (!reader.String(text)) return;
    m_ids = ids;
    m_loaded = true;
    DropRequest();
    TakeText(text);
    m_owner->OnItemLoaded(this);
}

void CLBAudioItem::OnConnect(bool connected) {
    if (!connected) {
        m_reask = true;
        return;
    }
    if (!m_loaded && m_pending && m_reask) RequestText();
}
