/*
 * Collects bytes up to "\r\n"; a buffer that filled without one is dropped when the next byte
 * comes.
 */
#include "sentinax/model/smtplinereader.h"

CSmtpLineReader::Result CSmtpLineReader::Add(char byte) {
    if (m_buffer.size() >= kMaxLineBytes) m_buffer.clear();
    m_buffer += byte;
    if (m_buffer.size() >= 2 && m_buffer.compare(m_buffer.size() - 2, 2, "\r\n") == 0) {
        m_line.assign(m_buffer, 0, m_buffer.size() - 2);
        m_buffer.clear();
        return kLine;
    }
    return m_buffer.size() >= kMaxLineBytes ? kOverflow : kMore;
}
