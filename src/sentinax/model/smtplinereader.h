#pragma once
// Gathers an SMTP reply line from the bytes as they arrive.
#include <cstddef>
#include <string>

class CSmtpLineReader {
public:
    // A line and its "\r\n" fill at most this many bytes.
    static constexpr size_t kMaxLineBytes = 1000;
    enum Result { kMore, kLine, kOverflow };

    // kLine when the byte ended a line, which Line() then holds without its
    // "\r\n"; the next byte starts a new one. kOverflow when the buffer is
    // full without a line end.
    Result Add(char byte);
    const std::string& Line() const { return m_line; }

private:
    std::string m_buffer;
    std::string m_line;
};
