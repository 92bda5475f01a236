#pragma once
// The mail exchangers named by a DNS MX answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The exchange names of the MX records in a DNS answer of `length` bytes,
// by preference (lowest first; equal ones in the answer's order); records of
// other types are passed over. False, with `hosts` empty, when
// the answer is not well formed.
bool ParseMxAnswer(const uint8_t* answer, size_t length, std::vector<std::string>& hosts);
