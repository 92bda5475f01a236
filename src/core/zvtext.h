#pragma once
// Stored text is either 8-bit (Windows-1252) or, where a count says so,
// UTF-16LE; these put either form into the caller's kind of string.
#include <cstdint>
#include <span>
#include <string>

#include "core/zvvariant.h"

void AssignText(std::string& out, std::span<const uint8_t> bytes, bool wide);
void AssignText(std::u16string& out, std::span<const uint8_t> bytes, bool wide);

// A string's count as stored, unsigned: for the monitor, the top bit says
// the text is UTF-16LE and the rest is its size in bytes; for the others the
// whole count is the size.
struct CTextCount {
    bool wide;
    int64_t size;
};
CTextCount SplitTextCount(int32_t count, ZVVariant variant);
