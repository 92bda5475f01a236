/*
 * Fills a history list with one CSystem for each stored record and deletes or exports its rows;
 * two free functions give the title and the sorted texts of a system's errors. Loading reads the
 * file under the history lock into m_records, which owns the objects the list's rows point to, so
 * the rows are removed before the records are freed. Deleting does not write back what the list
 * holds: it filters the file as it is at that moment, matching records by their stored bytes, and
 * then loads it again.
 */
#include "sentinax/model/historydlg.h"

#include <algorithm>
#include <set>

#include "core/memoryfile.h"
#include "core/zvfile.h"
#include "sentinax/model/csvexport.h"
#include "sentinax/model/replacefile.h"
#include "sentinax/model/system.h"

std::string GetErrorsTitle(const CSystem& system) {
    CGuardLock lock(system.Mutex());
    return system.Record().name + " Errors";
}

std::vector<std::string> GetErrorLines(const CSystem& system) {
    std::vector<std::string> lines;
    // The braced list holds both copies until the loop ends, so the references into them stay
    // valid.
    for (const auto& list : {system.CopyAlarms(), system.CopyWarnings()}) {
        for (const CSystemError& entry : list) lines.push_back(entry.GetName());
    }
    // Texts that differ in nothing but case compare equal and keep their order, an alarm before a
    // warning.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    return lines;
}

namespace {

// A record as it is stored: two records are the same when these match.
std::string RecordBytes(const CSystemRecord& record) {
    // The record's own report time is passed, not the current one, so that the same record gives
    // the same bytes when the window's copy and the file's are compared.
    CMemoryFile image(ZVVariant::Monitor);
    if (!WriteHistoryRecord(image, record, record.reportTime)) return std::string();
    return std::string(reinterpret_cast<const char*>(image.GetData()), static_cast<size_t>(image.GetDataLength()));
}

// Names the damaged copies of the history file; empty when there are none.
std::string KeptCopiesNotice(const std::vector<std::string>& copies) {
    if (copies.empty()) return std::string();
    std::string names;
    for (const std::string& copy : copies) names += (names.empty() ? "" : ", ") + copy;
    return "This history was damaged: the records that followed the damage are kept in " + names + ".";
}

std::string ExportFailedText(const std::string& path) {
    return "ERROR: The history could not be exported to " + path + ".";
}

}  // namespace

CHistoryDlg::CHistoryDlg(CSystem& system, CHistoryView& view) : m_system(system), m_view(view), m_list(nullptr, true) {}

CHistoryDlg::~CHistoryDlg() {
    m_list.DeleteAllRows();
    FreeRecords();
}

std::string CHistoryDlg::GetTitle() const {
    CGuardLock lock(m_system.Mutex());
    return "System History: " + m_system.Record().name;
}

void CHistoryDlg::LoadHistory() {
    m_list.DeleteAllRows();
    FreeRecords();
    // The records keep neither the controller's unit nor the customer's name: they show the
    // system's, also in the errors dialog a record opens.
    int32_t celsius = 0;
    std::string name;
    std::string unreadable;
    {
        // Copied out first, so that the system's mutex is not held while the file is read.
        CGuardLock lock(m_system.Mutex());
        celsius = m_system.Record().celsius;
        name = m_system.Record().name;
    }
    {
        auto historyLock = m_system.LockHistory();
        CZVFile file(m_system.GetHistoryFileName(false), ZVVariant::Monitor);
        // A missing file leaves `unreadable` empty: the list is then empty and no message is
        // shown.
        if (OpenToRead(file, unreadable)) {
            for (;;) {
                auto record = std::make_unique<CSystem>();
                // The first record that does not load ends the loop, at the end of the file or at
                // damage; what was read before it is still shown.
                if (!record->LoadHistoryRecord(file)) break;
                {
                    CGuardLock recordLock(record->Mutex());
                    record->Record().celsius = celsius;
                    record->Record().name = name;
                }
                // Inserting at the front turns the file's order round: records stored as A, B, C
                // become rows C, B, A.
                m_records.insert(m_records.begin(), std::move(record));
            }
        }
    }
    std::vector<CSystem*> rows;
    for (const auto& record : m_records) rows.push_back(record.get());
    m_list.Fill(rows);
    // Called on each load, also with an empty text, so that a notice from an earlier load does not
    // stay.
    m_view.ShowNotice(KeptCopiesNotice(KeptDamagedCopies(m_system.GetHistoryFileName(false))));
    if (!unreadable.empty())
        m_view.ShowMessage("The history file " + m_system.GetHistoryFileName(false) +
                           " could not be read: " + unreadable + ".");
}

void CHistoryDlg::OnItemChanged() { m_view.EnableDeleteEntries(!m_list.GetSelectedRows().empty()); }

int CHistoryDlg::OnDeleteEntries() {
    const std::string logName = m_system.GetHistoryFileName(false);
    const std::string tmpName = m_system.GetHistoryFileName(true);
    if (logName.empty()) return 0;
    // A multiset, as equal records can be stored more than once: with two equal records and one of
    // them selected, it holds one entry, so one record is dropped and the other is written back.
    std::multiset<std::string> chosen;
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        if (m_list.IsSelected(row)) chosen.insert(RecordBytes(m_list.GetRowData(row)->Snapshot()));
    }
    HistoryRewrite rewrite;
    {
        // The poll thread's append waits. The file is read again as it is
        // now, so that a record appended since the window was filled stays;
        // the old file stays until the new one is whole.
        auto historyLock = m_system.LockHistory();
        rewrite = RewriteHistoryFile(
            logName, tmpName,
            [&](const CSystemRecord& record) {
                const auto match = chosen.find(RecordBytes(record));
                if (match == chosen.end()) return HistoryKeep::kWrite;
                // Erased by iterator, which takes out this one entry; erasing by value would take
                // out all equal ones.
                chosen.erase(match);
                return HistoryKeep::kDrop;
            },
            [](CZVFile&) { return true; });
    }
    // Told whether or not the file was written, and after the history lock is released, so that an
    // append does not wait for the user.
    const std::string notice = HistoryRewriteNotice(logName, rewrite);
    if (!notice.empty()) m_view.ShowMessage(notice);
    if (!rewrite.written) return 0;
    // LoadHistory takes the history lock itself; the block above has let it go by now.
    LoadHistory();
    return 1;
}

bool CHistoryDlg::ExportCsv(const std::string& path) const {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        std::vector<std::string>& fields = rows.emplace_back();
        // The qualified name calls the base list's count even if CSystemList has a function of the
        // same name.
        for (int column = 0; column < m_list.CSortListCtrl::GetColumnCount(); ++column)
            fields.push_back(m_list.GetCellText(m_list.GetRowData(row), column));
    }
    if (WriteCsvFile(path, m_list.GetColumnTitles(), rows)) return true;
    m_view.ShowMessage(ExportFailedText(path));
    return false;
}

void CHistoryDlg::FreeRecords() { m_records.clear(); }
