#include "samplegateway/common/gif.h"

#include <algorithm>
#include <cstddef>

namespace samplegateway {
namespace {

constexpr int kMinCodeSize = 8;
constexpr int kCodeWidth = kMinCodeSize + 1;
constexpr uint16_t kClear = 1 << kMinCodeSize;
constexpr uint16_t kEnd = kClear + 1;
// Codes sent between two clear codes: each after the first adds a table entry, and the table must
// stay below the 512 entries that would widen the codes.
constexpr int kCodesPerClear = 250;

void PutLittleEndian16(Bytes* out, int value) {
    out->push_back(static_cast<uint8_t>(value));
    out->push_back(static_cast<uint8_t>(value >> 8));
}

// Codes packed from the lowest bit up.
class CodeWriter {
public:
    void Put(uint16_t code) {
        m_bits |= static_cast<uint32_t>(code) << m_count;
        m_count += kCodeWidth;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<uint8_t>(m_bits));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    Bytes Finish() {
        if (m_count > 0) m_bytes.push_back(static_cast<uint8_t>(m_bits));
        m_bits = 0;
        m_count = 0;
        return m_bytes;
    }

private:
    Bytes m_bytes;
    uint32_t m_bits = 0;
    int m_count = 0;
};

// The data in sub-blocks of at most 255 bytes, then the terminator.
void PutSubBlocks(Bytes* out, const Bytes& data) {
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out->push_back(static_cast<uint8_t>(n));
        out->insert(out->end(), data.begin() + static_cast<ptrdiff_t>(at),
                    data.begin() + static_cast<ptrdiff_t>(at + n));
    }
    out->push_back(0);
}

}  // namespace

Bytes MakeGif(int width, int height, const std::vector<Rgb>& palette,
              const std::function<uint8_t(int x, int y)>& index) {
    Bytes gif = {'G', 'I', 'F', '8', '9', 'a'};
    PutLittleEndian16(&gif, width);
    PutLittleEndian16(&gif, height);
    gif.insert(gif.end(), {0xF7, 0, 0});  // a global table of 256 colours
    for (size_t i = 0; i < 256; ++i) {
        const Rgb colour = i < palette.size() ? palette[i] : Rgb{0, 0, 0};
        gif.insert(gif.end(), colour.begin(), colour.end());
    }
    gif.push_back(0x2C);  // the image, over the whole screen, without a table of its own
    PutLittleEndian16(&gif, 0);
    PutLittleEndian16(&gif, 0);
    PutLittleEndian16(&gif, width);
    PutLittleEndian16(&gif, height);
    gif.push_back(0);
    gif.push_back(kMinCodeSize);
    CodeWriter codes;
    int sinceClear = kCodesPerClear;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (sinceClear == kCodesPerClear) {
                codes.Put(kClear);
                sinceClear = 0;
            }
            const uint8_t i = index(x, y);
            codes.Put(i < palette.size() ? i : 0);
            ++sinceClear;
        }
    codes.Put(kEnd);
    PutSubBlocks(&gif, codes.Finish());
    gif.push_back(0x3B);
    return gif;
}

}  // namespace samplegateway
