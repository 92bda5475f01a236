/*
 * Moves bytes between a file descriptor and one buffer that serves both directions: a writer keeps
 * its first m_fill bytes pending, a reader has the bytes from m_readPos up to m_fill still to hand
 * out. Typed values become little-endian bytes, which go out through WriteChecked, Write and Flush
 * and come in through ReadBlock or ReadText, both refilled by FillReadBuffer. The descriptor's own
 * offset therefore runs ahead of a reader and behind a writer, and Seek and GetPosition make up
 * the difference. A successful Open or OpenDescriptor has to come before any transfer. The file
 * times are taken by name and need no open file.
 */
#include "core/zvfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <new>

#include "core/zvbytes.h"
#include "core/zvtext.h"
#include "core/zvtimespan.h"
#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/report.h"

namespace {

// Lines under which the tablet reports its failed checks.
constexpr int kReportDestructorClose = 68;
constexpr int kReportOpenWhileOpen = 150;
constexpr int kReportBadMode = 168;
constexpr int kReportClose = 198;

// Each field of a time record is a 16-bit value, so the eight fields ReadTime unpacks take 16
// bytes.
constexpr int kTimeRecordSize = 2 * CZVTime::kRecordFields;
constexpr int kChecksumBlock = 1000;

// gmtime_r breaks the stamp down in UTC whatever the time zone of the machine, so the record holds
// UTC despite its type's name.
platform::LocalTime UtcRecord(const statx_timestamp& stamp) {
    const time_t seconds = static_cast<time_t>(stamp.tv_sec);
    tm parts{};
    gmtime_r(&seconds, &parts);
    return platform::ToLocalTime(parts, stamp.tv_nsec);
}

}  // namespace

// The buffer gets at least one byte even for a zero or negative capacity; with an empty one
// FillReadBuffer would ask for no bytes and take the answer for the end of the file.
CZVFile::CZVFile(std::string name, ZVVariant variant, int32_t bufferCapacity)
    : m_name(std::move(name)), m_variant(variant), m_buffer(std::max(bufferCapacity, 1)) {}

CZVFile::~CZVFile() { CloseFile(kReportDestructorClose); }

// Only the tablet variant reports. The caller carries on afterwards, so a reported check does not
// by itself stop the operation.
void CZVFile::ReportCheck(int line) const {
    if (m_variant == ZVVariant::Tablet) ReportAssert("zvfile", line, AssertReach::kGateway);
}

// Any stat failure counts as absent, and a directory of that name counts as present.
int CZVFile::Exists() const {
    struct stat status;
    return ::stat(m_name.c_str(), &status) == 0;
}

// The previous file is flushed and closed before the mode is looked at, so even an unknown mode
// leaves the object closed.
int CZVFile::Open(int mode) {
    if (IsOpen()) ReportCheck(kReportOpenWhileOpen);
    Close();
    int flags = 0;
    switch (mode) {
    case kRead: flags = O_RDONLY; break;
    case kCreate: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case kAppend: flags = O_WRONLY | O_CREAT; break;
    default: ReportCheck(kReportBadMode); return 0;
    }
    m_fd = platform::OpenFile(m_name, flags, 0666);
    // Append is a single move to the end, not O_APPEND, so a later Seek can still place writes
    // elsewhere in the file. If the move fails, the descriptor is given up and the open fails.
    if (m_fd >= 0 && mode == kAppend && ::lseek(m_fd, 0, SEEK_END) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd < 0) return 0;
    m_mode = mode;
    m_fill = m_readPos = 0;
    return 1;
}

int CZVFile::OpenDescriptor(int fd) {
    if (IsOpen()) ReportCheck(kReportOpenWhileOpen);
    Close();
    // The copy shares its file offset with the caller's descriptor, so bytes flushed here also
    // advance the caller's place. F_DUPFD_CLOEXEC keeps the copy from being inherited across exec.
    m_fd = fd >= 0 ? ::fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    if (m_fd < 0) return 0;
    // kCreate here only makes Writing() true; nothing is truncated.
    m_mode = kCreate;
    m_fill = m_readPos = 0;
    return 1;
}

int CZVFile::Close() { return CloseFile(kReportClose); }

// Closing a closed file succeeds. The buffer must be flushed while the descriptor is still open,
// and the descriptor is closed and forgotten even when the flush failed; the result is 1 only if
// both steps worked.
int CZVFile::CloseFile(int reportLine) {
    if (m_fd < 0) return 1;
    const bool flushed = Flush();
    const bool closed = ::close(m_fd) == 0;
    if (!closed) ReportCheck(reportLine);
    m_fd = -1;
    m_mode = kClosed;
    return flushed && closed;
}

bool CZVFile::IsOpen() const { return m_fd >= 0; }

int64_t CZVFile::GetLength() {
    struct stat status;
    const int result = m_fd >= 0 ? ::fstat(m_fd, &status) : ::stat(m_name.c_str(), &status);
    return result == 0 ? status.st_size : 0;
}

int CZVFile::Write(const void* bytes, int32_t count) {
    if (!Writing() || count < 0 || (!bytes && count > 0)) return 0;
    const auto capacity = static_cast<int32_t>(m_buffer.size());
    // The sum is taken in 64 bits so that a large count cannot overflow it. With a capacity of
    // 5000, 4000 bytes pending and 1000 more, the 4000 are flushed first and the 1000 are then
    // buffered.
    if (int64_t{m_fill} + count >= capacity) {
        if (!Flush()) return 0;
        if (count > capacity) return platform::WriteFully(m_fd, bytes, count);
    }
    if (count > 0) std::memcpy(m_buffer.data() + m_fill, bytes, count);
    m_fill += count;
    return 1;
}

// All typed writers pass through here, and both IsOpen and Write are virtual, so a subclass that
// overrides them receives the typed values too.
int CZVFile::WriteChecked(const void* bytes, int32_t count) { return IsOpen() && Write(bytes, count); }

int CZVFile::Flush() {
    if (!Writing()) {
        m_fill = m_readPos = 0;
        return 1;
    }
    const bool written = platform::WriteFully(m_fd, m_buffer.data(), m_fill);
    // The buffer is emptied even when the write failed, so a later flush does not send the same
    // bytes again.
    m_fill = 0;
    return written;
}

int CZVFile::Read(void* out, int32_t count) {
    if (m_mode != kRead || count < 0 || (!out && count > 0)) return 0;
    auto* bytes = static_cast<uint8_t*>(out);
    const int32_t buffered = std::min(count, m_fill - m_readPos);
    if (buffered > 0) std::memcpy(bytes, m_buffer.data() + m_readPos, buffered);
    m_readPos += buffered;
    // A rest above zero means the read-ahead is used up, so the descriptor's offset is exactly the
    // place where the remaining bytes start.
    const int32_t rest = count - buffered;
    return rest == 0 || platform::ReadFully(m_fd, bytes + buffered, rest) == rest;
}

bool CZVFile::FillReadBuffer() {
    if (m_readPos < m_fill) return true;
    const ssize_t got = platform::ReadFully(m_fd, m_buffer.data(), m_buffer.size());
    m_fill = m_readPos = 0;
    // The end of the file and a read error both end here, with the buffer left empty.
    if (got <= 0) return false;
    m_fill = static_cast<int32_t>(got);
    return true;
}

int CZVFile::ReadBlock(void* out, int32_t count) {
    if (m_mode != kRead || count < 0 || (!out && count > 0)) return 0;
    auto* bytes = static_cast<uint8_t*>(out);
    while (count > 0) {
        if (!FillReadBuffer()) return 0;
        const int32_t piece = std::min(count, m_fill - m_readPos);
        std::memcpy(bytes, m_buffer.data() + m_readPos, piece);
        m_readPos += piece;
        bytes += piece;
        count -= piece;
    }
    return 1;
}

int64_t CZVFile::Seek(int64_t distance, int method) {
    if (m_fd < 0) return -1;
    // The descriptor stands past the bytes read ahead, so a relative move is turned into an
    // absolute one. After a read-ahead of 5000 with 100 consumed, a distance of 10 leads to 110,
    // not 5010.
    if (m_mode == kRead && method == SEEK_CUR) {
        const int64_t position = GetPosition();
        if (position < 0) return -1;
        distance += position;
        method = SEEK_SET;
    }
    // Pending bytes belong at the old place and must be written before the offset moves.
    if (Writing() && !Flush()) return -1;
    const off_t position = ::lseek(m_fd, distance, method);
    if (position < 0) return -1;  // a reader keeps what it had read ahead, and its place
    m_fill = m_readPos = 0;
    return position;
}

int64_t CZVFile::GetPosition() const {
    const off_t position = m_fd >= 0 ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
    if (position < 0) return -1;
    // A reader at descriptor offset 5000 with 4900 bytes unread is at 100; a writer at offset 5000
    // with 20 bytes pending is at 5020.
    return m_mode == kRead ? position - (m_fill - m_readPos) : position + m_fill;
}

// --- Typed values ---

template <typename T>
int CZVFile::ReadValue(T& value) {
    // The value is assigned only once all its bytes have come, so a failed read leaves the
    // caller's variable as it was.
    uint8_t bytes[sizeof(T)];
    if (!ReadBlock(bytes, sizeof(T))) return 0;
    value = LoadLE<T>(bytes);
    return 1;
}

template <typename T>
int CZVFile::WriteValue(T value) {
    uint8_t bytes[sizeof(T)];
    StoreLE(bytes, value);
    return WriteChecked(bytes, sizeof(T));
}

int CZVFile::ReadByte(uint8_t& value) { return ReadValue(value); }
int CZVFile::ReadShort(uint16_t& value) { return ReadValue(value); }
int CZVFile::ReadInt(int32_t& value) { return ReadValue(value); }
int CZVFile::WriteByte(uint8_t value) { return WriteValue(value); }
int CZVFile::WriteShort(uint16_t value) { return WriteValue(value); }
int CZVFile::WriteInt(int32_t value) { return WriteValue(value); }

int CZVFile::ReadShorts4(uint16_t& a, uint16_t& b, uint16_t& c, uint16_t& d) {
    uint8_t bytes[8];
    // One read for all four values: either all of them are set or none.
    if (!ReadBlock(bytes, sizeof(bytes))) return 0;
    a = LoadLE<uint16_t>(bytes);
    b = LoadLE<uint16_t>(bytes + 2);
    c = LoadLE<uint16_t>(bytes + 4);
    d = LoadLE<uint16_t>(bytes + 6);
    return 1;
}

int CZVFile::WriteShorts4(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    uint8_t bytes[8];
    StoreLE(bytes, a);
    StoreLE(bytes + 2, b);
    StoreLE(bytes + 4, c);
    StoreLE(bytes + 6, d);
    return WriteChecked(bytes, sizeof(bytes));
}

bool CZVFile::ReadText(std::string& bytes, int64_t size) {
    bytes.clear();
    // The text grows by the bytes that really came, so that a damaged count costs no more
    // memory than the file holds.
    while (static_cast<int64_t>(bytes.size()) < size) {
        // The mode is tested inside the loop, so a size of zero succeeds without touching the
        // file.
        if (m_mode != kRead || !FillReadBuffer()) return false;
        const int64_t wanted = size - static_cast<int64_t>(bytes.size());
        const auto piece = static_cast<int32_t>(std::min<int64_t>(wanted, m_fill - m_readPos));
        bytes.append(reinterpret_cast<const char*>(m_buffer.data() + m_readPos), piece);
        m_readPos += piece;
    }
    return true;
}

int CZVFile::ReadString(std::string* text) {
    int32_t count = 0;
    if (!ReadInt(count)) return 0;
    const bool monitor = m_variant == ZVVariant::Monitor;
    const auto [wide, size] = SplitTextCount(count, m_variant);
    if (size < 0 || (!monitor && size > kMaxStringLength)) return 0;
    // A skipped string is read and converted into the scratch text, so the file position advances
    // just as for a wanted one.
    std::string scratch;
    std::string& out = text ? *text : scratch;
    std::string bytes;
    if (!ReadText(bytes, size)) {
        out.clear();
        return 0;
    }
    AssignText(out, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, wide);
    return 1;
}

int CZVFile::WriteString(std::string_view text) {
    // The monitor's count keeps its top bit clear: that bit marks UTF-16.
    const size_t limit = m_variant == ZVVariant::Monitor ? INT32_MAX : kMaxStringLength;
    if (text.size() > limit) return 0;
    const auto count = static_cast<int32_t>(text.size());
    return WriteInt(count) && (count == 0 || WriteChecked(text.data(), count));
}

int CZVFile::ReadTime(CZVTime* time) {
    uint8_t bytes[kTimeRecordSize];
    if (!ReadBlock(bytes, sizeof(bytes))) return 0;
    uint16_t f[CZVTime::kRecordFields];
    // The fields come in the order WriteTime lists them, day of week before day; the two methods
    // must change together.
    for (int i = 0; i < CZVTime::kRecordFields; ++i) f[i] = LoadLE<uint16_t>(bytes + 2 * i);
    if (time) time->SetSystemTime({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]});
    return 1;
}

int CZVFile::WriteTime(const CZVTime& time) {
    platform::LocalTime r;
    time.GetSystemTime(r);
    uint8_t bytes[kTimeRecordSize];
    int i = 0;
    for (uint16_t field : {r.year, r.month, r.dayOfWeek, r.day, r.hour, r.minute, r.second, r.milliseconds})
        StoreLE(bytes + 2 * i++, field);
    return WriteChecked(bytes, sizeof(bytes));
}

int CZVFile::ReadTimeSpan(CZVTimeSpan* span) {
    int64_t value = 0;
    if (!ReadValue(value)) return 0;
    if (span) span->SetValue(value);
    return 1;
}

int CZVFile::WriteTimeSpan(const CZVTimeSpan& span) {
    const uint64_t magnitude = span.GetValue();
    // The magnitude is negated in unsigned arithmetic, giving the two's complement pattern that
    // ReadTimeSpan takes back as signed: a negative span of 5 is stored as 0xFFFFFFFFFFFFFFFB and
    // read as -5.
    return WriteValue<uint64_t>(span.IsNegative() ? 0 - magnitude : magnitude);
}

// --- File information ---

bool CZVFile::FetchInformation() {
    // Only a success is remembered; after a failure the next call asks the system again.
    if (m_information) return true;
    struct statx status {};
    const unsigned wanted = STATX_ATIME | STATX_MTIME | STATX_CTIME | STATX_BTIME;
    if (::statx(AT_FDCWD, m_name.c_str(), 0, wanted, &status) != 0) return false;
    const unsigned basic = STATX_ATIME | STATX_MTIME | STATX_CTIME;
    if ((status.stx_mask & basic) != basic) return false;
    const statx_timestamp& creation = (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_ctime;
    m_information = Information{UtcRecord(creation), UtcRecord(status.stx_atime), UtcRecord(status.stx_mtime)};
    return true;
}

int CZVFile::GetCreationTime(CZVTime& time) {
    if (!FetchInformation()) return 0;
    time.SetSystemTime(m_information->creation);
    return 1;
}

int CZVFile::GetLastAccessTime(CZVTime& time) {
    if (!FetchInformation()) return 0;
    time.SetSystemTime(m_information->access);
    return 1;
}

int CZVFile::GetLastWriteTime(CZVTime& time) {
    if (!FetchInformation()) return 0;
    time.SetSystemTime(m_information->write);
    return 1;
}

int32_t CZVFile::GetChecksum() {
    const bool openedHere = !IsOpen();
    if (openedHere && !Open(kRead)) return 0;
    const int32_t sum = SumFromStart();
    if (openedHere) Close();
    return sum;
}

int32_t CZVFile::SumFromStart() {
    // Seek also drops the read-ahead, which the direct reads below would otherwise bypass. A file
    // open for writing gives 0.
    if (m_mode != kRead || Seek(0, SEEK_SET) != 0) return 0;
    // Unsigned, so that the sum wraps instead of overflowing.
    uint32_t sum = 0;
    uint8_t block[kChecksumBlock];
    ssize_t got = 0;
    while ((got = platform::ReadFully(m_fd, block, sizeof(block))) > 0) {
        for (ssize_t i = 0; i < got; ++i) sum += block[i];
    }
    Seek(0, SEEK_SET);
    return got < 0 ? 0 : static_cast<int32_t>(sum);
}

int CZVFile::GetExtensionType() const {
    const size_t dot = m_name.rfind('.');
    if (dot == std::string::npos) return 0;
    // Longer extensions are cut to three characters: "page.HTML" matches HTM and gives 2, while
    // "x.AUX" stays AUX and gives 0. A name ending in a dot yields an empty extension, which
    // matches nothing.
    const std::string extension = m_name.substr(dot + 1, 3);
    static const char* const kTypes[] = {"JPG", "HTM", "AU", "EXE", "GIF"};
    for (int i = 0; i < 5; ++i) {
        if (extension == kTypes[i]) return i + 1;
    }
    return 0;
}

namespace {

// The first differing field decides: {1, 2, 0} is at least {1, 1, 9} because 2 exceeds 1, and the
// last field is not looked at.
template <size_t N>
bool AtLeast(const std::array<uint16_t, N>& version, const std::array<uint16_t, N>& wanted) {
    // Lexicographic: equal versions count as at least.
    return !std::lexicographical_compare(version.begin(), version.end(), wanted.begin(), wanted.end());
}

}  // namespace

bool IsVersionAtLeast(const std::array<uint16_t, 5>& record, const std::array<uint16_t, 5>& wanted) {
    return AtLeast(record, wanted);
}

bool IsVersionAtLeast(const std::array<uint16_t, 3>& triple, const std::array<uint16_t, 3>& wanted) {
    return AtLeast(triple, wanted);
}
