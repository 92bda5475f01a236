/*
 * Holds a text as 8-bit or 16-bit units and rewrites its buffer when an operation needs the other
 * form. New contents are built in fresh memory and then handed to Take, which frees the old buffer
 * and records form and byte size; this order lets a source point into the old text. The byte size
 * is the sole record of the length, so embedded zero units count as text. Empty strings normally
 * point at one of two static buffers, which must not reach free(). After GetBuffer the length
 * covers the whole room until ReleaseBuffer sets it.
 */
#include "gfx/zvstring.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp1252.h"
#include "platform/report.h"

namespace {

// The shared empty texts. Writable, because a caller may write the
// terminator through GetBuffer(0); they never hold anything else.
char g_empty8[1];
char16_t g_empty16[1];

// Format tries a stack buffer of 255 characters, then heap buffers that start
// at `first` bytes and grow by `step`, up to kMaxBytes; the longest text it
// can hold is the largest of those buffers less the terminator.
constexpr int LongestFormat(int unitBytes, int first, int step) {
    // For 8-bit text 37 steps of 256 fit above 512, giving 9,984 bytes and 9,983 characters; for
    // 16-bit text 17 steps of 512 above 1,024 give 9,728 bytes and 4,863 units.
    int largest = first + (CZVString::kMaxBytes - first) / step * step;
    return largest / unitBytes - 1;
}
constexpr int kLongestFormatAnsi = LongestFormat(1, 512, 256);   // 9,983
constexpr int kLongestFormatWide = LongestFormat(2, 1024, 512);  // 4,863

size_t WideLength(const char16_t* text) { return std::char_traits<char16_t>::length(text); }

// 8-bit units are read as unsigned char, so bytes from 0x80 up give 128 to 255 and sort after
// ASCII instead of turning negative.
unsigned UnitAt(int kind, const void* units, size_t i) {
    return kind == CZVString::kAnsi ? static_cast<const unsigned char*>(units)[i]
                                    : static_cast<const char16_t*>(units)[i];
}

unsigned FoldCase(unsigned c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The first differing unit decides; when one text is a prefix of the other, the shorter sorts
// first. Folding touches only A to Z, so accented letters still differ by case.
int CompareUnits(int kind, const void* a, size_t aLength, const void* b, size_t bLength, bool noCase) {
    size_t common = std::min(aLength, bLength);
    for (size_t i = 0; i < common; ++i) {
        unsigned ca = UnitAt(kind, a, i);
        unsigned cb = UnitAt(kind, b, i);
        if (noCase) {
            ca = FoldCase(ca);
            cb = FoldCase(cb);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

// strchr also finds the set's own terminator, so without the first test a zero character would
// count as a member of every set.
bool InSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace

void* CZVString::SharedEmpty(int kind) {
    return kind == kAnsi ? static_cast<void*>(g_empty8) : static_cast<void*>(g_empty16);
}

// Both static buffers are tested whatever m_kind says, so the answer does not depend on the form
// being up to date.
bool CZVString::IsShared() const { return m_buffer == g_empty8 || m_buffer == g_empty16; }

void* CZVString::Join(int kind, const void* a, size_t aUnits, const void* b, size_t bUnits, int* bytes) {
    const size_t unit = UnitBytes(kind);
    // Two empty inputs need no memory, so this case cannot fail; the size is still one unit, for
    // the terminator.
    if (aUnits + bUnits == 0) {
        *bytes = static_cast<int>(unit);
        return SharedEmpty(kind);
    }
    // Each count is checked alone first so that the sum below cannot wrap. The limit admits 9,999
    // characters of 8-bit text or 4,999 units of 16-bit text, plus the terminator.
    if (aUnits > kMaxBytes || bUnits > kMaxBytes || (aUnits + bUnits + 1) * unit > kMaxBytes) return nullptr;
    size_t total = (aUnits + bUnits + 1) * unit;
    auto* buffer = static_cast<unsigned char*>(std::malloc(total));
    if (!buffer) return nullptr;
    // A source with no units may be a null pointer, as SetRaw's default for b is, and memcpy must
    // not be given one.
    if (aUnits) std::memcpy(buffer, a, aUnits * unit);
    if (bUnits) std::memcpy(buffer + aUnits * unit, b, bUnits * unit);
    std::memset(buffer + total - unit, 0, unit);
    *bytes = static_cast<int>(total);
    return buffer;
}

// Leaves the buffer null and m_size stale, so a living object needs InitEmpty or new values
// straight afterwards. m_kind survives, which Empty relies on.
void CZVString::FreeBuffer() {
    if (m_buffer && !IsShared()) std::free(m_buffer);  // NOLINT(clang-analyzer-unix.Malloc): never a shared empty
    m_buffer = nullptr;
}

// Does not free what m_buffer held; outside the constructors, FreeBuffer has to run first.
void CZVString::InitEmpty(int kind) {
    m_kind = kind;
    m_buffer = SharedEmpty(kind);
    m_size = UnitBytes(kind);
}

// Takes ownership of a malloc'ed buffer or a shared empty one. The old text dies here, so anything
// still needed from it must have been copied, and `buffer` must not be the current one.
void CZVString::Take(int kind, void* buffer, int bytes) {
    FreeBuffer();
    m_kind = kind;
    m_buffer = buffer;
    m_size = bytes;
}

int CZVString::SetRaw(int kind, const void* a, size_t aUnits, const void* b, size_t bUnits) {
    int bytes = 0;
    // Joining before the old buffer is freed lets a or b point into this string's own text.
    void* joined = Join(kind, a, aUnits, b, bUnits, &bytes);
    if (!joined) {
        FreeBuffer();
        InitEmpty(kind);
        return 0;
    }
    Take(kind, joined, bytes);
    return 1;
}

// The count must not be negative, since the cast would turn it into a huge one; callers clamp it
// first. If the copy is refused, the result is an empty string of that form.
CZVString CZVString::Make(int kind, const void* units, int count) {
    CZVString result(kind);
    result.SetRaw(kind, units, static_cast<size_t>(count));
    return result;
}

CZVString::CZVString() { InitEmpty(kAnsi); }

CZVString::CZVString(int kind) {
    if (kind != kAnsi && kind != kWide) {
        ReportAssert("zvstring", 120, AssertReach::kGateway);
        kind = kAnsi;
    }
    InitEmpty(kind);
}

CZVString::CZVString(const char* text) {
    // The assignment reads m_kind, and for a null text it calls Empty, which reports a string
    // without a buffer; hence the valid empty state first.
    InitEmpty(kAnsi);
    *this = text;
}

CZVString::CZVString(const char* a, const char* b) {
    InitEmpty(kAnsi);
    if (!a || !b) {
        ReportAssert("zvstring", 134, AssertReach::kGateway);
        return;
    }
    SetRaw(kAnsi, a, std::strlen(a), b, std::strlen(b));
}

CZVString::CZVString(const char16_t* a, const char16_t* b) {
    InitEmpty(kWide);
    if (!a || !b) {
        ReportAssert("zvstring", 143, AssertReach::kGateway);
        return;
    }
    SetRaw(kWide, a, WideLength(a), b, WideLength(b));
}

// Copies by stored length, not up to the first zero unit. When memory runs out the copy is empty,
// in the other's form.
CZVString::CZVString(const CZVString& other) {
    InitEmpty(other.m_kind);
    SetRaw(other.m_kind, other.m_buffer, other.GetLength());
}

CZVString::~CZVString() { FreeBuffer(); }

// The target keeps its own form: a source in the other form is converted in a temporary copy, so
// the source is untouched. If that conversion fails, the target ends up empty.
CZVString& CZVString::operator=(const CZVString& other) {
    // Emptying the target first would otherwise destroy the source in a self-assignment.
    if (this == &other) return *this;
    Empty();
    if (other.m_kind == m_kind) {
        SetRaw(m_kind, other.m_buffer, other.GetLength());
        return *this;
    }
    CZVString converted(other);
    if (converted.ConvertTo(m_kind)) Append(m_kind, converted.m_buffer, converted.GetLength());
    return *this;
}

CZVString& CZVString::operator=(const char* text) {
    if (!text) {
        ReportAssert("zvstring", 170, AssertReach::kGateway);
        Empty();
        return *this;
    }
    if (m_kind == kAnsi) {
        SetRaw(kAnsi, text, std::strlen(text));
        return *this;
    }
    // The temporary is 8-bit, so its constructor takes the direct branch above; the other
    // assignment then widens it into this string.
    return *this = CZVString(text);
}

int CZVString::GetLength() const {
    if (!m_buffer || m_size <= 0) {
        ReportAssert("zvstring", 183, AssertReach::kGateway);
        return 0;
    }
    // A 16-bit string of 12 bytes has 12 / 2 - 1 = 5 units.
    return m_size / UnitBytes(m_kind) - 1;
}

bool CZVString::IsEmpty() const { return m_size == UnitBytes(m_kind); }

// The new buffer is completed before Take frees the old one, so a failure midway leaves the string
// as it was.
int CZVString::ToAnsi() {
    if (m_kind == kAnsi) return 1;
    int length = GetLength();
    // An empty string only swaps to the other shared buffer, so it changes form without
    // allocating.
    if (length == 0) {
        FreeBuffer();
        InitEmpty(kAnsi);
        return 1;
    }
    auto* converted = static_cast<uint8_t*>(std::malloc(length + 1));
    if (!converted) return 0;
    const auto* units = static_cast<const char16_t*>(m_buffer);
    for (int i = 0; i < length; ++i) {
        // One character without an 8-bit counterpart rejects the whole text; nothing is replaced
        // or dropped.
        if (!platform::Utf16CharToCp1252(units[i], &converted[i])) {
            std::free(converted);
            return 0;
        }
    }
    converted[length] = 0;
    Take(kAnsi, converted, length + 1);
    return 1;
}

// Each byte becomes exactly one unit, so the length stays the same and the only failure is a
// refused allocation.
int CZVString::ToWide() {
    if (m_kind == kWide) return 1;
    int length = GetLength();
    if (length == 0) {
        FreeBuffer();
        InitEmpty(kWide);
        return 1;
    }
    auto* converted = static_cast<char16_t*>(std::malloc((length + 1) * sizeof(char16_t)));
    if (!converted) return 0;
    const auto* bytes = static_cast<const uint8_t*>(m_buffer);
    for (int i = 0; i < length; ++i) converted[i] = platform::Cp1252CharToUtf16(bytes[i]);
    converted[length] = 0;
    Take(kWide, converted, (length + 1) * 2);
    return 1;
}

void CZVString::WideInto(std::u16string& out) const {
    // For a string between GetBuffer and ReleaseBuffer this length includes the zero-filled room,
    // which the cut at the end removes.
    const int length = GetLength();
    if (m_kind == kWide) {
        out.assign(static_cast<const char16_t*>(m_buffer), static_cast<size_t>(length));
    } else {
        platform::Cp1252ToUtf16(std::string_view(static_cast<const char*>(m_buffer), static_cast<size_t>(length)), out);
    }
    // The text ends at its terminator, as a C string of it does.
    if (const size_t end = out.find(u'\0'); end != std::u16string::npos) out.resize(end);
}

// The pointer leads into the string's own buffer: a later change, or a GetWide that converts, may
// free it.
const char* CZVString::GetAnsi() { return ToAnsi() ? static_cast<const char*>(m_buffer) : ""; }

const char16_t* CZVString::GetWide() { return ToWide() ? static_cast<const char16_t*>(m_buffer) : u""; }

void* CZVString::GrowBuffer(int chars) {
    if (chars < 0) {
        ReportAssert("zvstring", 236, AssertReach::kGateway);
        return nullptr;
    }
    const int unit = UnitBytes(m_kind);
    // The long long sum keeps a very large `chars` from overflowing. A buffer that is already big
    // enough is returned as it is, which for GetBuffer(0) on an empty string is the shared one.
    if (m_size >= (chars + 1LL) * unit) return m_buffer;
    // Refuses from 10,000 characters of 8-bit text, so at most 9,999 and a terminator fit.
    if (chars >= kMaxBytes / unit) return nullptr;
    const int bytes = (chars + 1) * unit;
    auto* grown = static_cast<unsigned char*>(std::malloc(bytes));
    if (!grown) return nullptr;
    std::memcpy(grown, m_buffer, m_size);
    std::memset(grown + m_size, 0, bytes - m_size);
    // m_size now spans the whole allocation, so GetLength reports `chars` until ReleaseBuffer sets
    // the real length.
    Take(m_kind, grown, bytes);
    return grown;
}

char* CZVString::GetBuffer(int chars) {
    if (!ToAnsi()) return nullptr;
    return static_cast<char*>(GrowBuffer(chars));
}

void CZVString::ReleaseBuffer(int length) {
    // Here the length is the room handed out by GetBuffer, the furthest place where a terminator
    // still fits.
    const int room = GetLength();
    if (length < -1) {
        ReportAssert("zvstring", 259, AssertReach::kGateway);
        length = -1;
    }
    if (length > room) {
        ReportAssert("zvstring", 263, AssertReach::kGateway);
        length = room;
    }
    if (length == -1) {
        // Measuring stops at the end of the room, so text written without a terminator is not read
        // past the buffer.
        length = 0;
        while (length < room && UnitAt(m_kind, m_buffer, length) != 0) ++length;
    }
    const int unit = UnitBytes(m_kind);
    std::memset(static_cast<unsigned char*>(m_buffer) + length * unit, 0, unit);
    // Only the recorded size shrinks, not the allocation. After GetBuffer(100) and
    // ReleaseBuffer(5) the string counts as 6 bytes, and a later GetBuffer(50) allocates anew.
    m_size = (length + 1) * unit;
}

void CZVString::Empty() {
    if (!m_buffer || m_size <= 0) ReportAssert("zvstring", 276, AssertReach::kGateway);
    FreeBuffer();
    InitEmpty(m_kind);
}

// The string takes the form of the added units, even when there are none to add. The units may lie
// in this string's own buffer only if no conversion is needed, because a conversion frees that
// buffer before Join reads them.
void CZVString::Append(int kind, const void* units, size_t count) {
    if (!ConvertTo(kind) || count == 0) return;
    int bytes = 0;
    void* joined = Join(kind, m_buffer, GetLength(), units, count, &bytes);
    if (joined) Take(kind, joined, bytes);
}

void CZVString::AppendAnsi(const char* text) {
    if (!text) {
        ReportAssert("zvstring", 290, AssertReach::kGateway);
        return;
    }
    Append(kAnsi, text, std::strlen(text));
}

// An 8-bit string becomes 16-bit here and stays so.
void CZVString::AppendWide(const char16_t* text) {
    if (!text) {
        ReportAssert("zvstring", 298, AssertReach::kGateway);
        return;
    }
    Append(kWide, text, WideLength(text));
}

int CZVString::Format(const char* fmt, ...) {
    // Remembered because the formatted text is first stored as 8-bit, which overwrites m_kind.
    const int kind = m_kind;
    if (!fmt) {
        ReportAssert("zvstring", 307, AssertReach::kGateway);
        Empty();
        return 0;
    }
    // The old text stays until the new one is made: an argument may be it.
    va_list args;
    va_start(args, fmt);
    va_list measure;
    // vsnprintf uses up its argument list, so measuring runs on a copy and `args` stays fresh for
    // the heap pass.
    va_copy(measure, args);
    char stack[256];
    const int length = std::vsnprintf(stack, sizeof stack, fmt, measure);
    va_end(measure);

    const int longest = kind == kAnsi ? kLongestFormatAnsi : kLongestFormatWide;
    bool held = false;
    // The length is that of the full text even when the stack buffer cut it short; a negative
    // value means a formatting error. Errors, empty results and overlong texts all end in the
    // clearing step below.
    if (length > 0 && length <= longest) {
        // 255 characters and the terminator just fill the stack buffer; 256 go to the heap.
        if (length < static_cast<int>(sizeof stack)) {
            held = SetRaw(kAnsi, stack, length);
        } else if (auto* heap = static_cast<char*>(std::malloc(length + 1))) {
            std::vsnprintf(heap, length + 1, fmt, args);
            Take(kAnsi, heap, length + 1);
            held = true;
        }
    }
    va_end(args);
    // Brings the 8-bit result back to the form the string had on entry. If that fails, the string
    // is left empty in that form.
    if (!held || !ConvertTo(kind)) {
        FreeBuffer();
        InitEmpty(kind);
    }
    return GetLength();
}

// A null set returns before the conversion, so the string then keeps its form.
void CZVString::TrimLeft(const char* set) {
    if (!set || !ToAnsi()) return;
    char* text = static_cast<char*>(m_buffer);
    const int length = GetLength();
    int removed = 0;
    while (removed < length && InSet(set, text[removed])) ++removed;
    if (removed == 0) return;
    // The extra byte moves the terminator along. Trimming spaces from "  ab" removes 2, moves 3
    // bytes and takes m_size from 5 to 3.
    std::memmove(text, text + removed, length - removed + 1);
    m_size -= removed;
}

void CZVString::TrimRight(const char* set) {
    if (!set || !ToAnsi()) return;
    char* text = static_cast<char*>(m_buffer);
    int kept = GetLength();
    const int length = kept;
    while (kept > 0 && InSet(set, text[kept - 1])) --kept;
    // Leaving here when nothing was trimmed also means that the shared empty buffer is not written
    // to.
    if (kept == length) return;
    text[kept] = '\0';
    m_size = kept + 1;
}

CZVString CZVString::Left(int n) const {
    if (n < 0) {
        ReportAssert("zvstring", 363, AssertReach::kGateway);
        return CZVString(m_kind);
    }
    return Make(m_kind, m_buffer, std::min(n, GetLength()));
}

CZVString CZVString::Right(int n) const {
    if (n < 0) {
        ReportAssert("zvstring", 371, AssertReach::kGateway);
        return CZVString(m_kind);
    }
    const int length = GetLength();
    n = std::min(n, length);
    // The offset is in bytes: the last 2 of 5 units in 16-bit text start at byte 6.
    return Make(m_kind, static_cast<const unsigned char*>(m_buffer) + (length - n) * UnitBytes(m_kind), n);
}

CZVString CZVString::Mid(int start, int count) const {
    if (count < 0) {
        ReportAssert("zvstring", 381, AssertReach::kGateway);
        return CZVString();
    }
    const int length = GetLength();
    if (count == 0 || start < 0 || start >= length) return CZVString();
    // Subtracting avoids the overflow that start + count could have. With length 5, start 3 and
    // count 10, 2 characters remain.
    count = std::min(count, length - start);
    return Make(m_kind, static_cast<const unsigned char*>(m_buffer) + start * UnitBytes(m_kind), count);
}

int CZVString::Find(int ch, int start) const {
    const int length = GetLength();
    // An empty string answers before the range check, so searching it from position 0 is not
    // reported.
    if (length == 0) return -1;
    start = std::max(start, 0);
    if (start >= length) {
        ReportAssert("zvstring", 395, AssertReach::kGateway);
        return -1;
    }
    // UnitAt yields 0 to 255 for 8-bit text, so a negative char is moved into that range: -23
    // becomes 233.
    const unsigned target = m_kind == kAnsi && ch < 0 ? ch + 256 : ch;
    for (int i = start; i < length; ++i) {
        if (UnitAt(m_kind, m_buffer, i) == target) return i;
    }
    return -1;
}

int CZVString::ReverseFind(int ch) const {
    const unsigned target = m_kind == kAnsi && ch < 0 ? ch + 256 : ch;
    for (int i = GetLength() - 1; i >= 0; --i) {
        if (UnitAt(m_kind, m_buffer, i) == target) return i;
    }
    return -1;
}

bool CZVString::operator==(const CZVString& other) {
    // A failed conversion counts as unequal. A successful one stays, so comparing can change this
    // string's form and invalidate pointers into it.
    if (!ConvertTo(other.m_kind)) return false;
    return m_size == other.m_size &&
           CompareUnits(m_kind, m_buffer, GetLength(), other.m_buffer, other.GetLength(), false) == 0;
}

int CZVString::CompareWith(const CZVString& other, bool noCase) const {
    if (other.m_kind == m_kind)
        return CompareUnits(m_kind, m_buffer, GetLength(), other.m_buffer, other.GetLength(), noCase);
    // Works on a copy so that neither operand changes form; the call below then finds matching
    // forms and does not recurse further.
    CZVString converted(other);
    if (converted.ConvertTo(m_kind)) return CompareWith(converted, noCase);
    // The other text has a character that 8-bit text cannot hold: compare both
    // as 16-bit text, so that the answer is never "equal".
    CZVString wide(*this);
    return wide.ToWide() ? wide.CompareWith(other, noCase) : -1;
}

int CZVString::Compare(const CZVString& other) const { return CompareWith(other, false); }

int CZVString::CompareNoCase(const CZVString& other) const { return CompareWith(other, true); }

int CZVString::Compare(const char* text) const {
    if (!text) {
        ReportAssert("zvstring", 436, AssertReach::kGateway);
        return -1;
    }
    if (m_kind == kAnsi) return CompareUnits(kAnsi, m_buffer, GetLength(), text, std::strlen(text), false);
    // Unlike CompareNoCase with the same argument, which converts this string in place, this
    // converts a copy. Text that does not fit 8 bits gives -1 in both.
    CZVString ansi(*this);
    return ansi.ToAnsi() ? ansi.Compare(text) : -1;
}

int CZVString::CompareNoCase(const char* text) {
    if (!text) {
        ReportAssert("zvstring", 446, AssertReach::kGateway);
        return -1;
    }
    if (!ToAnsi()) return -1;
    return CompareUnits(kAnsi, m_buffer, GetLength(), text, std::strlen(text), true);
}

// The left operand itself is converted to b's form and stays converted. If it cannot be, as with a
// 16-bit a holding characters outside Windows-1252 and an 8-bit b, the copy of b is widened
// instead. The result is empty when that fails or the joined text exceeds kMaxBytes.
CZVString operator+(CZVString& a, const CZVString& b) {
    a.ConvertTo(b.m_kind);  // a keeps its form when b's cannot hold its text
    CZVString tail(b);
    CZVString result(a.m_kind);
    if (tail.ConvertTo(a.m_kind)) result.SetRaw(a.m_kind, a.m_buffer, a.GetLength(), tail.m_buffer, tail.GetLength());
    return result;
}

CZVString operator+(const char* a, const CZVString& b) {
    if (!a) {
        ReportAssert("zvstring", 463, AssertReach::kGateway);
        return CZVString(b);
    }
    if (b.m_kind != CZVString::kAnsi) ReportAssert("zvstring", 466, AssertReach::kGateway);
    // A named string is needed because the other operator+ takes its left operand by non-const
    // reference and may convert it, as it does for a 16-bit b.
    CZVString head(a);
    return head + b;
}
