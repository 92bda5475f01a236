/*
 * Decodes a GIF held in memory to a 16-bit picture. ParseGif walks the blocks with a
 * bounds-checked reader and keeps the palette and raw codes of the latest image. After the walk
 * that image is decompressed to palette indices, and ToDib maps these through the palette to
 * pixels, with alpha when transparency is asked for. The decompressor pulls codes of growing width
 * from one helper and hands indices to another, which knows the row order.
 */
#include "gfx/gifdecode.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx/alphadibdc.h"
#include "gfx/colour.h"
#include "gfx/dibdc.h"
#include "gfx/picturelimits.h"
#include "platform/report.h"

namespace {

constexpr uint16_t kPureGreen565 = 0x07E0;
// The table holds 12-bit codes; once full it stays as it is until the next
// clear code, which an encoder may send as late as it likes.
constexpr int kLzwEntries = 4096;
constexpr int kMaxCodeWidth = 12;

using Palette = std::array<uint16_t, CGifFrame::kPaletteEntries>;

// Every read fails, without moving, when the data ends first.
class GifReader {
public:
    GifReader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool AtEnd() const { return m_position >= m_size; }
    bool Byte(uint8_t& value) { return Block(&value, 1); }
    bool Block(void* out, size_t n) {
        // Written as a subtraction because m_position + n could wrap; m_position never exceeds
        // m_size, so the difference cannot.
        if (n > m_size - m_position) return false;
        std::memcpy(out, m_data + m_position, n);
        m_position += n;
        return true;
    }
    bool Skip(size_t n) {
        if (n > m_size - m_position) return false;
        m_position += n;
        return true;
    }
    // The sub-blocks up to the zero length, concatenated; false when the data
    // ends inside them.
    bool SubBlocks(std::vector<uint8_t>* out) {
        // Two passes: the first checks the lengths against the data and sums them, so the second
        // can copy without bounds tests. The bytes 2 A B 1 C 0 give A B C with a total of 3, and
        // the position moves on by 6.
        size_t total = 0, at = m_position;
        for (;;) {
            if (at >= m_size) return false;
            size_t length = m_data[at++];
            if (length == 0) break;
            if (length > m_size - at) return false;
            total += length;
            at += length;
        }
        if (out) {
            out->clear();
            out->reserve(total);
            for (size_t p = m_position; m_data[p] != 0; p += m_data[p] + 1)
                out->insert(out->end(), m_data + p + 1, m_data + p + 1 + m_data[p]);
        }
        m_position = at;
        return true;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

bool ReadPalette(GifReader& in, uint16_t* palette, int entries) {
    uint8_t rgb[3 * CGifFrame::kPaletteEntries];
    if (!in.Block(rgb, static_cast<size_t>(entries) * 3)) return false;
    for (int i = 0; i < entries; ++i)
        palette[i] = kRedTo565[rgb[3 * i]] | kGreenTo565[rgb[3 * i + 1]] | kBlueTo565[rgb[3 * i + 2]];
    return true;
}

// Codes least significant bit first; a code that the data does not hold
// whole is not read.
class CodeReader {
public:
    CodeReader(const uint8_t* data, size_t size) : m_data(data), m_bits(uint64_t{size} * 8) {}

    bool Read(int width, int* code) {
        if (m_position + width > m_bits) return false;
        size_t at = m_position >> 3;
        uint32_t value = 0;
        // Three bytes suffice: a 12-bit code starting at bit 7 of a byte ends within 19 bits. Near
        // the end of the data the absent bytes count as 0; the test above ensures that no bit of
        // the code lies in them.
        for (int i = 0; i < 3 && at + i < m_bits / 8; ++i) value |= uint32_t{m_data[at + i]} << (8 * i);
        *code = static_cast<int>((value >> (m_position & 7)) & ((1u << width) - 1));
        m_position += width;
        return true;
    }

private:
    const uint8_t* m_data;
    uint64_t m_bits;
    uint64_t m_position = 0;
};

// Places pixels in reading order, rows in plain or interlaced order.
class RowPlacer {
public:
    RowPlacer(uint8_t* pixels, int stride, int width, int height, bool interlaced)
        : m_pixels(pixels),
          m_stride(stride),
          m_width(width),
          m_height(height),
          m_interlaced(interlaced),
          m_left(int64_t{width} * height) {}

    bool Done() const { return m_left == 0; }
    // Must not be called once Done: the row may then lie past the image.
    void Put(uint8_t index) {
        m_pixels[static_cast<size_t>(m_row) * m_stride + m_column] = index;
        --m_left;
        if (++m_column < m_width) return;
        m_column = 0;
        NextRow();
    }

private:
    void NextRow() {
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        // For a height of 10 the passes give rows 0 8, then 4, then 2 6, then 1 3 5 7 9. The loop
        // below skips passes without rows: with a height of 3, row 0 is followed by row 2, as 8
        // and 4 both lie outside.
        m_row += kStep[m_pass];
        while (m_row >= m_height && m_pass < 3) m_row = kStart[++m_pass];
    }

    uint8_t* m_pixels;
    int m_stride, m_width, m_height;
    bool m_interlaced;
    int64_t m_left;
    int m_row = 0, m_column = 0, m_pass = 0;
};

// One image of the file as read, before it is decoded.
struct ImageRecord {
    int width = 0;
    int height = 0;
    int bits = 0;
    int transparentIndex = -1;
    bool interlaced = false;
    uint8_t minCodeSize = 0;
    Palette palette{};
    std::vector<uint8_t> codes;
};

// Reads one image from its descriptor on into *image, without decoding it;
// false when the data ended inside it.
bool ReadImage(GifReader& in, Palette& global, int globalBits, bool transparency, int transparentIndex,
               ImageRecord* image) {
    uint8_t d[9];
    if (!in.Block(d, sizeof d)) return false;
    // Both sizes are 16-bit values, low byte first; the first four bytes, the image's offset, are
    // not used.
    const int width = d[4] | d[5] << 8, height = d[6] | d[7] << 8, packed = d[8];
    if (width < 1 || width > 1999) ReportAssert("gifdecode", 281, AssertReach::kGateway);
    if (height < 1 || height > 1999) ReportAssert("gifdecode", 282, AssertReach::kGateway);
    const bool local = packed & 0x80;
    const int bits = local ? (packed & 7) + 1 : globalBits;
    Palette& palette = image->palette;
    palette.fill(0);
    if (local) {
        if (!ReadPalette(in, palette.data(), 1 << bits)) return false;
        if (transparentIndex >= 0) palette[transparentIndex] = kPureGreen565;
    } else {
        // Changes the shared table itself, so later images that use it see the 0 too.
        if (transparency && transparentIndex >= 0) global[transparentIndex] = 0;
        std::copy(global.begin(), global.begin() + (1 << bits), palette.begin());
    }
    if (transparency && transparentIndex >= 0 && transparentIndex < (1 << bits)) palette[transparentIndex] = 0;
    // The codes are read out even if this image is never decoded, since the walk has to get past
    // them; the next image's codes replace them.
    if (!in.Byte(image->minCodeSize) || !in.SubBlocks(&image->codes)) return false;
    image->width = width;
    image->height = height;
    image->bits = bits;
    image->transparentIndex = transparentIndex;
    image->interlaced = packed & 0x40;
    return true;
}

// The image's pixels; null when they do not decode.
std::unique_ptr<CGifFrame> DecodeImage(const ImageRecord& image) {
    auto frame = std::make_unique<CGifFrame>();
    if (!frame->Allocate(image.width, image.height, image.bits)) return nullptr;
    frame->transparentIndex = image.transparentIndex;
    std::copy(image.palette.begin(), image.palette.end(), frame->palette.get());
    if (!DecodeGifLzw(image.codes.data(), image.codes.size(), frame->pixels.get(), image.minCodeSize, frame->stride,
                      image.width, image.height, image.interlaced))
        return nullptr;
    return frame;
}

}  // namespace

bool CGifFrame::Allocate(int w, int h, int b) {
    pixels.reset();
    palette.reset();
    transparentIndex = -1;
    width = w;
    height = h;
    bits = b;
    // Rounded up to a multiple of 4: a width of 5 gives a stride of 8.
    stride = (w + 3) & ~3;
    if (!WithinPictureLimits(stride, h)) return false;
    palette = std::make_unique<uint16_t[]>(kPaletteEntries);
    // Zeroed, so pixels that the codes do not reach, as when the end code comes early, keep index
    // 0.
    pixels.reset(static_cast<uint8_t*>(std::calloc(static_cast<size_t>(stride) * h, 1)));
    return pixels != nullptr;
}

std::unique_ptr<CDibDC> CGifFrame::ToDib(bool transparency) const {
    if (!pixels || !palette || width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<CDibDC> dib(transparency ? new CAlphaDibDC(width, height, 0, 0)
                                             : new CDibDC(width, height, 0, 0, false));
    if (!dib->GetBits()) return nullptr;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = pixels.get() + static_cast<size_t>(y) * stride;
        uint16_t* to = dib->GetPixelAddress(0, y);
        // A transparentIndex of -1 equals no byte, so the whole picture then becomes opaque.
        uint8_t* alpha = transparency ? dib->GetAlphaAt(0, y) : nullptr;
        for (int x = 0; x < width; ++x) {
            // The palette has 256 entries whatever the image's bits, so any byte is a valid index.
            to[x] = palette[from[x]];
            if (alpha) alpha[x] = from[x] == transparentIndex ? 0 : 255;
        }
    }
    return dib;
}

bool DecodeGifLzw(const uint8_t* codes, size_t size, uint8_t* pixels, int minCodeSize, int stride, int width,
                  int height, bool interlaced) {
    // Roots beyond 8 bits would not fit the byte indices.
    if (!codes || !pixels || width <= 0 || height <= 0 || stride < width || minCodeSize < 1 || minCodeSize > 8)
        return false;
    // Entry c stands for the string of entry prefix[c] followed by the byte suffix[c]. Following
    // the prefixes yields the string backwards, hence the stack.
    uint16_t prefix[kLzwEntries];
    uint8_t suffix[kLzwEntries];
    uint8_t stack[kLzwEntries];

    const int clear = 1 << minCodeSize, end = clear + 1;
    // While previous equals clear, no code has come since the last clear, so there is no string to
    // extend.
    int next = clear + 2, codeWidth = minCodeSize + 1, previous = clear;
    CodeReader in(codes, size);
    RowPlacer out(pixels, stride, width, height, interlaced);
    for (;;) {
        int code;
        if (!in.Read(codeWidth, &code)) return false;
        if (code == end) return true;
        if (code == clear) {
            codeWidth = minCodeSize + 1;
            next = clear + 2;
            previous = clear;
            continue;
        }
        // A code not yet in the table may only be the one about to be added.
        const bool repeatFirst = code >= next;
        // A code equal to next stands for the previous string plus that string's own first byte:
        // if previous stands for 5 7, it gives 5 7 5. It needs a previous string, so it cannot
        // come first after a clear.
        if (repeatFirst && (code > next || previous == clear)) return false;
        int depth = 0;
        for (int c = repeatFirst ? previous : code;; c = prefix[c]) {
            if (depth == kLzwEntries) return false;
            if (c < clear) {
                stack[depth++] = static_cast<uint8_t>(c);
                break;
            }
            stack[depth++] = suffix[c];
        }
        const uint8_t first = stack[depth - 1];
        if (repeatFirst && depth == kLzwEntries) return false;
        while (depth > 0 && !out.Done()) out.Put(stack[--depth]);
        if (repeatFirst && !out.Done()) out.Put(first);
        if (out.Done()) return true;
        // The first code after a clear adds no entry, and neither does any code once the table is
        // full.
        if (previous != clear && next < kLzwEntries) {
            prefix[next] = static_cast<uint16_t>(previous);
            suffix[next] = first;
            // The width grows as soon as next needs another bit. With minCodeSize 2, codes start 3
            // bits wide and next at 6; adding entries 6 and 7 brings next to 8 and the width to 4.
            if (++next == 1 << codeWidth && codeWidth < kMaxCodeWidth) ++codeWidth;
        }
        previous = code;
    }
}

std::unique_ptr<CGifFrame> ParseGif(const uint8_t* data, size_t size, bool transparency) {
    if (!data) return nullptr;
    GifReader in(data, size);
    uint8_t header[6], screen[7];
    if (!in.Block(header, sizeof header) || header[0] != 'G' || header[1] != 'I') return nullptr;
    if (!in.Block(screen, sizeof screen)) return nullptr;
    const int globalBits = (screen[4] & 7) + 1;
    Palette global{};
    if (screen[4] & 0x80) {
        if (!ReadPalette(in, global.data(), 1 << globalBits)) return nullptr;
    } else {
        for (int i = 0; i < 1 << globalBits; ++i) global[i] = kRedTo565[i] | kGreenTo565[i] | kBlueTo565[i];
    }

    // Only the last image is shown, so only the last one read whole is decoded: a file of many
    // large images costs one picture's memory and time.
    ImageRecord last;
    bool haveImage = false;
    int pendingTransparent = -1;  // of a pending graphic control extension
    bool controlPending = false;
    while (!in.AtEnd()) {
        uint8_t block = 0;
        in.Byte(block);
        if (block == 0x3B) break;
        if (block == 0x21) {
            uint8_t label = 0, control[5], terminator = 0;
            if (!in.Byte(label)) break;
            if (label != 0xF9) {
                if (!in.SubBlocks(nullptr)) break;
                continue;
            }
            // control[0] is the block's own length byte, so the flags are at 1 and the transparent
            // index at 4.
            if (!in.Block(control, sizeof control) || !in.Byte(terminator)) break;
            controlPending = true;
            pendingTransparent = (control[1] & 1) ? control[4] : -1;
        } else if (block == 0x2C) {
            haveImage =
                ReadImage(in, global, globalBits, transparency, controlPending ? pendingTransparent : -1, &last);
            // A control block applies to one image only, so the next image without its own has no
            // transparent index.
            controlPending = false;
            if (!haveImage) break;
        }
    }
    if (!haveImage) return nullptr;
    std::unique_ptr<CGifFrame> frame = DecodeImage(last);
    if (!frame) return nullptr;

    // The padding becomes part of the picture, as the width grows to the stride below: a width of
    // 5 gains three columns. They take the transparent index under transparency, so that they do
    // not show, and otherwise index 0.
    const uint8_t fill = transparency && frame->transparentIndex >= 0 ? frame->transparentIndex : 0;
    for (int y = 0; y < frame->height; ++y) {
        uint8_t* row = frame->pixels.get() + static_cast<size_t>(y) * frame->stride;
        std::memset(row + frame->width, fill, static_cast<size_t>(frame->stride - frame->width));
    }
    frame->width = frame->stride;
    return frame;
}

// The indexed frame lives only for the conversion; a null from either stage is passed on.
std::unique_ptr<CDibDC> DecodeGif(const uint8_t* data, size_t size, bool transparency) {
    const std::unique_ptr<CGifFrame> frame = ParseGif(data, size, transparency);
    return frame ? frame->ToDib(transparency) : nullptr;
}
