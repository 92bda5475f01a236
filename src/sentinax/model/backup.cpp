/*
 * Packs the configuration file and, when asked, the history files into one archive, and unpacks it
 * again. CreateBackup writes a table of names and sizes from ListBackupFiles, then the bodies in
 * the same order. RestoreBackup checks that table with ReadTable, writes each wanted body to a
 * temporary file, offers the configuration to acceptConfig and then puts the files in place.
 * Nothing marks where a body begins, so reading depends on the table's order and sizes.
 */
#include "sentinax/model/backup.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "core/zvfile.h"
#include "platform/fileio.h"
#include "platform/program.h"
#include "sentinax/model/configfile.h"
#include "sentinax/model/replacefile.h"

namespace {

constexpr int32_t kCopyPiece = 64 * 1024;
constexpr char kHistoryEnding[] = ".LOG";
// One less than sizeof, which also counts the closing zero.
constexpr size_t kHistoryEndingLength = sizeof kHistoryEnding - 1;
// The header, and the least an entry of the table takes: an empty name's
// count and the size.
constexpr int64_t kHeaderBytes = 8;
constexpr int64_t kLeastEntryBytes = 8;

bool IsConfigName(const std::string& name) { return strcasecmp(name.c_str(), kConfigFileName) == 0; }

bool EndsInHistory(const std::string& name) {
    // A name that is nothing but the ending does not count; something must stand before it.
    return name.size() > kHistoryEndingLength &&
           strcasecmp(name.c_str() + name.size() - kHistoryEndingLength, kHistoryEnding) == 0;
}

// What a restore writes: the configuration and history files, nothing else
// (a file such as the discovery override would redirect the program).
bool IsRestored(const CArchiveEntry& entry) { return entry.name == kConfigFileName || EndsInHistory(entry.name); }

bool IsPlainFileName(const std::string& name) {
    // The explicit length of 3 brings the zero byte into the set. A name holding one would
    // otherwise pass here and be cut short where it is used as a C string.
    return !name.empty() && name[0] != '.' && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Exactly `size` bytes from one open file to the other.
bool CopyBytes(CZVFile& from, CZVFile& to, uint32_t size) {
    std::vector<uint8_t> piece(static_cast<size_t>(std::min<uint32_t>(size, kCopyPiece)));
    for (uint32_t left = size; left > 0;) {
        // A body of 70,000 bytes goes over as 65,536 and then 4,464; an empty one skips the loop.
        const int32_t count = static_cast<int32_t>(std::min<uint32_t>(left, kCopyPiece));
        if (!from.Read(piece.data(), count) || !to.WriteChecked(piece.data(), count)) return false;
        left -= static_cast<uint32_t>(count);
    }
    return true;
}

bool ReadTable(CZVFile& archive, std::vector<CArchiveEntry>& entries) {
    int32_t version = 0, count = 0;
    if (!archive.ReadInt(version) || !archive.ReadInt(count)) return false;
    const int64_t length = archive.GetLength();
    // Bounds the count before any entry is read: an archive of 100 bytes can hold at most (100 -
    // 8) / 8 = 11 entries.
    if (count < 0 || count > (length - kHeaderBytes) / kLeastEntryBytes) return false;
    int64_t bodies = 0;
    std::set<std::string> names;
    for (int32_t i = 0; i < count; ++i) {
        CArchiveEntry entry;
        int32_t size = 0;
        if (!archive.ReadString(&entry.name) || !archive.ReadInt(size)) return false;
        // The name is unified before the duplicate test, so "config.dat" beside "CONFIG.DAT"
        // counts as a repeated name and fails the archive.
        if (IsConfigName(entry.name)) entry.name = kConfigFileName;
        if (!IsPlainFileName(entry.name) || !names.insert(entry.name).second) return false;
        // Sizes from 2 GiB up are read as negative numbers; the cast brings back the unsigned size
        // that was written.
        entry.size = static_cast<uint32_t>(size);
        bodies += entry.size;
        entries.push_back(std::move(entry));
    }
    // The position is now that of the first body. The sum is kept in 64 bits because several sizes
    // together can pass 32 bits.
    return archive.GetPosition() + bodies <= length;
}

void RemoveTemporaries(const std::string& folder, const std::vector<CArchiveEntry>& entries) {
    // An entry whose temporary was not created just makes unlink fail, so the whole list can be
    // passed after an early failure.
    for (const CArchiveEntry& entry : entries) ::unlink(TemporaryNameFor(folder + "/" + entry.name).c_str());
}

}  // namespace

bool ListBackupFiles(const std::string& folder, bool withHistory, std::vector<CArchiveEntry>& entries) {
    entries.clear();
    DIR* listing = ::opendir(folder.c_str());
    if (!listing) return false;
    bool fits = true;
    const std::string prefix = folder + "/";
    while (const dirent* item = ::readdir(listing)) {
        const std::string name = item->d_name;
        if (name[0] == '.' || !(IsConfigName(name) || (withHistory && EndsInHistory(name)))) continue;
        struct stat status {};
        // lstat does not follow links, so a symbolic link with a fitting name is left out of the
        // backup.
        if (::lstat((prefix + name).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) continue;
        // The size stored below is cut to 32 bits in this case; the false result tells the caller
        // not to use the list.
        if (status.st_size > static_cast<off_t>(UINT32_MAX)) fits = false;
        entries.push_back({name, static_cast<uint32_t>(status.st_size)});
    }
    ::closedir(listing);
    // readdir promises no order; sorting gives the same folder the same archive order.
    std::sort(entries.begin(), entries.end(),
              [](const CArchiveEntry& a, const CArchiveEntry& b) { return a.name < b.name; });
    return fits;
}

bool CreateBackup(const std::string& folder, const std::string& archivePath, bool withHistory) {
    std::vector<CArchiveEntry> entries;
    if (!ListBackupFiles(folder, withHistory, entries)) return false;
    return WriteFileReplacing(archivePath, true, [&](CZVFile& archive) {
        bool ok = archive.WriteInt(kArchiveVersion) && archive.WriteInt(static_cast<int32_t>(entries.size()));
        for (const CArchiveEntry& entry : entries)
            ok = ok && archive.WriteString(entry.name) && archive.WriteInt(static_cast<int32_t>(entry.size));
        // A history file may grow while it is copied; the archive takes the
        // size listed. One that shrank fails the backup.
        for (const CArchiveEntry& entry : entries) {
            CZVFile file(folder + "/" + entry.name, ZVVariant::Monitor);
            ok = ok && file.Open(CZVFile::kRead) && CopyBytes(file, archive, entry.size);
        }
        return ok;
    });
}

bool RestoreBackup(const std::string& archivePath, const std::string& folder,
                   const std::function<bool(const std::string& stagedConfig)>& acceptConfig) {
    CZVFile archive(archivePath, ZVVariant::Monitor);
    std::vector<CArchiveEntry> entries;
    if (!archive.Open(CZVFile::kRead) || !ReadTable(archive, entries)) return false;
    std::vector<CArchiveEntry> restored;
    for (const CArchiveEntry& entry : entries) {
        if (!IsRestored(entry)) {
            // The body of an entry that is not wanted must be stepped over, or the next file would
            // be filled from the wrong place.
            if (archive.Seek(entry.size, SEEK_CUR) < 0) {
                RemoveTemporaries(folder, restored);
                return false;
            }
            continue;
        }
        // Noted before the write, so that a failure also removes this entry's half-written
        // temporary.
        restored.push_back(entry);
        const std::string path = folder + "/" + entry.name;
        // The configuration holds passwords: its file is made private before a byte goes in.
        bool written = entry.name != kConfigFileName || platform::CreatePrivateFile(TemporaryNameFor(path));
        {
            CZVFile out(TemporaryNameFor(path), ZVVariant::Monitor);
            written = written && out.Open(CZVFile::kCreate) && CopyBytes(archive, out, entry.size);
            // Close stands first so that it runs even after a failed copy, and its own failure
            // counts too.
            written = out.Close() && written;
        }
        if (!written) {
            RemoveTemporaries(folder, restored);
            return false;
        }
    }
    const bool withConfig = std::any_of(restored.begin(), restored.end(),
                                        [](const CArchiveEntry& entry) { return entry.name == kConfigFileName; });
    // Asked once all bodies are staged and before the first file is replaced, so a refusal leaves
    // the folder's files as they were. An archive without a configuration skips the question.
    if (withConfig && acceptConfig && !acceptConfig(TemporaryNameFor(folder + "/" + kConfigFileName))) {
        RemoveTemporaries(folder, restored);
        return false;
    }
    bool committed = true;
    for (const CArchiveEntry& entry : restored) {
        const std::string path = folder + "/" + entry.name;
        // The commit stands left of && so that one failure does not keep the remaining files from
        // being replaced; the result is still false.
        committed = platform::CommitReplacement(TemporaryNameFor(path), path) && committed;
    }
    return committed;
}
