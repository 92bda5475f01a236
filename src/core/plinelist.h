#pragma once
// Hand-drawn strokes: the lines of one drawing, carried inside gateway
// messages as a line count, then every line (CPLine).
#include <memory>
#include <vector>

#include "core/pline.h"

class CZVMSG;

class CPLineList {
public:
    // Lines in one message; more are refused by Read.
    static constexpr int kMaxLines = 65535;

    CPLineList() = default;
    virtual ~CPLineList() = default;
    CPLineList(const CPLineList&) = delete;
    CPLineList& operator=(const CPLineList&) = delete;

    // A new empty line at the end, owned by the list; null without memory.
    CPLine* AddNew();
    int GetCount() const { return static_cast<int>(m_lines.size()); }
    // An index outside 0..count-1 is reported and gives null.
    CPLine* GetAt(int index) const;
    void RemoveAll();

    int Write(CZVMSG* msg) const;
    // Replaces the lines with those of the message; 0 and an empty list when
    // any count is out of bounds or the message ends early.
    int Read(CZVMSG* msg);

private:
    std::vector<std::unique_ptr<CPLine>> m_lines;
};
