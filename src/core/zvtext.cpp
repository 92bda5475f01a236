/*
 * Turns stored bytes into the caller's kind of string and splits a stored count into a wide flag
 * and a size. The flag from SplitTextCount is the one AssignText takes: wide bytes are decoded as
 * UTF-16LE, others are read as Windows-1252.
 */
#include "core/zvtext.h"

#include "platform/cp1252.h"

namespace {

// An odd trailing byte is not a character.
std::u16string DecodeUtf16Le(std::span<const uint8_t> bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    // Low byte first: 0x41 0x00 becomes U+0041. Surrogate halves are copied without pairing
    // checks.
    for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return text;
}

}  // namespace

void AssignText(std::string& out, std::span<const uint8_t> bytes, bool wide) {
    if (wide)
        out = platform::Utf16ToCp1252(DecodeUtf16Le(bytes));
    else
        out.assign(bytes.begin(), bytes.end());
}

void AssignText(std::u16string& out, std::span<const uint8_t> bytes, bool wide) {
    if (wide) {
        out = DecodeUtf16Le(bytes);
    } else {
        std::string narrow(bytes.begin(), bytes.end());
        out = platform::Cp1252ToUtf16(narrow);
    }
}

CTextCount SplitTextCount(int32_t count, ZVVariant variant) {
    constexpr uint32_t kWideFlag = 0x80000000u;
    const auto bits = static_cast<uint32_t>(count);
    // For the monitor 0x80000006 means wide, 6 bytes, so three UTF-16 units. For the others the
    // same bits are the size 2147483654, which int64_t holds without turning negative.
    if (variant == ZVVariant::Monitor && (bits & kWideFlag)) return {true, bits & ~kWideFlag};
    return {false, bits};
}
