/*
 * Fills a printf format in two passes: the first only measures the length, the second writes into
 * a string of that size.
 */
#include "core/formatted.h"

#include <cstdarg>
#include <cstdio>

std::string Formatted(const char* format, ...) {
    va_list values;
    va_start(values, format);
    // Measuring uses up its va_list, so it works on a copy and leaves the values for the second
    // pass.
    va_list measured;
    va_copy(measured, values);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);
    std::string text;
    if (length > 0) {
        // The string's own terminator takes the library's closing zero.
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, values);
    }
    va_end(values);
    return text;
}
