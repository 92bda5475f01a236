/*
 * Keeps a stroke as two parallel arrays, x and y, under one count and one capacity, and moves it
 * to and from a message. Points added singly go through Reserve, which grows both arrays together;
 * Read fills arrays of its own and moves them in only once the whole block has arrived.
 */
#include "core/pline.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/zvmsg.h"
#include "platform/report.h"

namespace {

constexpr int kPointBytes = 4;

std::unique_ptr<int16_t[]> NewArray(int size) { return std::unique_ptr<int16_t[]>(new (std::nothrow) int16_t[size]); }

// The cast restores the sign: bytes FF FF combine to 65535 and become -1.
int16_t Little16(const uint8_t* bytes) { return static_cast<int16_t>(bytes[0] | bytes[1] << 8); }

}  // namespace

int CPLine::Reserve(int n) {
    if (n <= m_capacity) return 1;
    if (n > kMaxPoints) return 0;
    // 65 points give (1 + 1) * 64 = 128; 65535 would give 65536, which the 16-bit m_capacity
    // cannot hold, hence the cap.
    const int capacity = std::min((n / 64 + 1) * 64, kMaxPoints);
    auto xs = NewArray(capacity);
    auto ys = NewArray(capacity);
    if (!xs || !ys) return 0;
    std::copy_n(m_xs.get(), m_count, xs.get());
    std::copy_n(m_ys.get(), m_count, ys.get());
    m_xs = std::move(xs);
    m_ys = std::move(ys);
    m_capacity = static_cast<uint16_t>(capacity);
    return 1;
}

int CPLine::AddPoint(int16_t x, int16_t y) {
    // The sum is an int, so on a full line it is 65536 and is refused before m_count could wrap to
    // 0.
    if (!Reserve(m_count + 1)) return 0;
    m_xs[m_count] = x;
    m_ys[m_count] = y;
    ++m_count;
    return 1;
}

int16_t CPLine::GetX(int index) const {
    if (index < 0 || index >= m_count) {
        ReportAssert("pline", 45, AssertReach::kGateway);
        return 0;
    }
    return m_xs[index];
}

int16_t CPLine::GetY(int index) const {
    if (index < 0 || index >= m_count) {
        ReportAssert("pline", 53, AssertReach::kGateway);
        return 0;
    }
    return m_ys[index];
}

int CPLine::Write(CZVMSG* msg) const {
    if (!msg->WriteInt(m_count)) return 0;
    for (int i = 0; i < m_count; ++i) {
        if (!msg->WriteShort(m_xs[i]) || !msg->WriteShort(m_ys[i])) return 0;
    }
    return 1;
}

int CPLine::Read(CZVMSG* msg) {
    // Cleared before anything is read, so each early return below already leaves the line empty.
    m_xs.reset();
    m_ys.reset();
    m_count = m_capacity = 0;
    int32_t count = 0;
    if (!msg->ReadInt(count) || count < 0 || count > kMaxPoints) return 0;
    if (count == 0) return 1;
    // The points are read in one block, which fails when the message holds
    // fewer than the count says.
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[count * kPointBytes]);
    auto xs = NewArray(count);
    auto ys = NewArray(count);
    if (!bytes || !xs || !ys || !msg->ReadBytes(bytes.get(), count * kPointBytes)) return 0;
    for (int i = 0; i < count; ++i) {
        xs[i] = Little16(&bytes[i * kPointBytes]);
        ys[i] = Little16(&bytes[i * kPointBytes + 2]);
    }
    m_xs = std::move(xs);
    m_ys = std::move(ys);
    // No spare room is kept: after reading 10 points, the next AddPoint reallocates to 64.
    m_count = m_capacity = static_cast<uint16_t>(count);
    return 1;
}
