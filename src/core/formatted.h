#pragma once
// Text made by a printf format, as long as the values make it.
#include <string>

// The format filled with the values, whole however long; empty where the C library cannot
// write it (an invalid multibyte sequence).
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
