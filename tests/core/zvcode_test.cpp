/*
 * Checks a Rijndael cipher and its text helpers against published vectors, against a slow second
 * implementation built here, and by round trips. A test gives MakeKey a key and a chain block,
 * then sends single blocks through EncryptBlock and DecryptBlock or longer data through Encrypt
 * and Decrypt. The cipher object carries the chain from call to call, so a chained decrypt has to
 * start with MakeKey again, using the same chain. Calls answer 1 for success and 0 for refusal,
 * and the later tests cover password blocks, padding, hex and URL decoding.
 */
#include "core/zvcode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<uint8_t> Hex(const char* text) { return HexToBytes(text); }

// Neighbouring bytes differ, so a byte that lands in the wrong place shows in the comparison. The
// cast wraps past 255; Counting(32, 0xA7) runs from 0xA7 to 0xC6 without wrapping.
std::vector<uint8_t> Counting(size_t count, uint8_t start = 0) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(start + i);
    return bytes;
}

// A plain byte-by-byte Rijndael from its definition, written apart from the
// table-driven cipher, as the reference for the block lengths above 16.
class ReferenceRijndael {
public:
    // Derives the substitution table instead of listing it: each byte's inverse under Mul is found
    // by trying all candidates, then its bits are mixed and 0x63 is folded in. Zero has no
    // inverse, so the inner loop does not run for it and m_sbox[0] stays 0x63.
    ReferenceRijndael() {
        for (int x = 0; x < 256; ++x) {
            uint8_t inverse = 0;
            for (int y = 1; x && y < 256; ++y)
                if (Mul(static_cast<uint8_t>(x), static_cast<uint8_t>(y)) == 1) inverse = static_cast<uint8_t>(y);
            uint8_t s = 0x63;
            for (int bit = 0; bit < 8; ++bit) {
                // Each output bit is the parity of five bits of the inverse, with positions
                // wrapping at 8. For x = 1 the inverse is 1, which sets bits 0 to 4, so 0x1F ^
                // 0x63 gives 0x7C.
                int b = ((inverse >> bit) ^ (inverse >> ((bit + 4) % 8)) ^ (inverse >> ((bit + 5) % 8)) ^
                         (inverse >> ((bit + 6) % 8)) ^ (inverse >> ((bit + 7) % 8))) &
                        1;
                s ^= static_cast<uint8_t>(b << bit);
            }
            m_sbox[x] = s;
        }
    }

    // Encrypts one block without any chaining. Sizes are counted in whole 4-byte words, so callers
    // pass multiples of four; a refused length comes back as an empty vector, which callers must
    // check for.
    std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& key, const std::vector<uint8_t>& plain) const {
        const int nk = static_cast<int>(key.size() / 4), nb = static_cast<int>(plain.size() / 4);
        // Rijndael's keys and blocks are 4 to 8 words long: nothing else has a key schedule.
        if (nk < 4 || nk > 8 || nb < 4 || nb > 8) return {};
        // The longer of key and block sets the round count: 16 and 16 bytes give 10 rounds, a
        // 16-byte key with a 32-byte block gives 14.
        const int rounds = std::max(nk, nb) + 6;
        // Key schedule as columns of four bytes.
        std::vector<std::array<uint8_t, 4>> w(static_cast<size_t>(nb * (rounds + 1)));
        // Doubled in the field, not as an integer, so 0x80 is followed by 0x1B and not by 0. Long
        // blocks need many of these: a 16-byte key with a 32-byte block fills 120 words and uses
        // 29 constants.
        uint8_t rcon = 1;
        for (int i = 0; i < static_cast<int>(w.size()); ++i) {
            if (i < nk) {
                for (int b = 0; b < 4; ++b) w[i][b] = key[4 * i + b];
                continue;
            }
            std::array<uint8_t, 4> t = w[i - 1];
            if (i % nk == 0) {
                // Rotates the word by one byte, substitutes it and adds the constant to its first
                // byte. The right side is built completely before t is assigned, so t[0] is still
                // the old value when it is read last.
                t = {static_cast<uint8_t>(m_sbox[t[1]] ^ rcon), m_sbox[t[2]], m_sbox[t[3]], m_sbox[t[0]]};
                rcon = Mul(rcon, 2);
            } else if (nk > 6 && i % nk == 4) {
                // Long keys get an extra substitution halfway through each group: with a 32-byte
                // key these are words 12, 20, 28 and so on.
                for (uint8_t& b : t) b = m_sbox[b];
            }
            for (int b = 0; b < 4; ++b) w[i][b] = w[i - nk][b] ^ t[b];
        }
        std::vector<uint8_t> s = plain;  // byte 4 * column + row
        // Each round takes the next nb words of the schedule; with a 24-byte block, round 1 uses
        // w[6] to w[11].
        auto addKey = [&](int round) {
            for (int c = 0; c < nb; ++c)
                for (int r = 0; r < 4; ++r) s[4 * c + r] ^= w[round * nb + c][r];
        };
        // Column offsets for the four rows, picked by nb / 2 - 2: blocks of 16, 24 and 32 bytes
        // take entries 0, 1 and 2. The 32-byte block moves its last two rows one column further
        // than the others do.
        const int shift[3][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 3, 4}};
        addKey(0);
        for (int round = 1; round <= rounds; ++round) {
            for (uint8_t& b : s) b = m_sbox[b];
            // The rows are rotated from s into a copy, because in place a column would be
            // overwritten before a later column reads it. With nb = 4, row 1 of column 3 comes
            // from column 0.
            std::vector<uint8_t> shifted = s;
            for (int c = 0; c < nb; ++c)
                for (int r = 0; r < 4; ++r) shifted[4 * c + r] = s[4 * ((c + shift[nb / 2 - 2][r]) % nb) + r];
            s = shifted;
            // The last round leaves out the column mixing.
            if (round < rounds)
                for (int c = 0; c < nb; ++c) {
                    uint8_t* col = &s[4 * c];
                    // All four old values are needed for each new one, so they are saved before
                    // col is overwritten.
                    const uint8_t a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
                    col[0] = Mul(a0, 2) ^ Mul(a1, 3) ^ a2 ^ a3;
                    col[1] = a0 ^ Mul(a1, 2) ^ Mul(a2, 3) ^ a3;
                    col[2] = a0 ^ a1 ^ Mul(a2, 2) ^ Mul(a3, 3);
                    col[3] = Mul(a0, 3) ^ a1 ^ a2 ^ Mul(a3, 2);
                }
            addKey(round);
        }
        return s;
    }

private:
    // Multiplies in the field of 256 elements: a is added by XOR for each set bit of b, and
    // doubled in between. When doubling pushes out the top bit, 0x1B is folded back in, so
    // Mul(0x80, 2) is 0x1B.
    static uint8_t Mul(uint8_t a, uint8_t b) {
        uint8_t p = 0;
        for (int i = 0; i < 8; ++i, b >>= 1) {
            if (b & 1) p ^= a;
            a = static_cast<uint8_t>((a << 1) ^ ((a & 0x80) ? 0x1B : 0));
        }
        return p;
    }

    uint8_t m_sbox[256];
};

// Long enough for the largest block. MakeKey refuses a null chain, so tests of single blocks pass
// this one.
const uint8_t kZeroChain[32] = {};

TEST(CZVCode, MatchesThePublishedAesVectors) {
    struct Case {
        const char* key;
        const char* plain;
        // Uppercase, because it is compared with the text BytesToHex produces; key and plain are
        // parsed by HexToBytes, which takes either case.
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff", "69C4E0D86A7B0430D8CDB78070B4C55A"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
         "DDA97CA4864CDFE06EAF70A0EC0D7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8EA2B7CA516745BFEAFC49904B496089"},
        {"2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841D02DC09FBDC118597196A0B32"},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> key = Hex(c.key);
        const std::vector<uint8_t> plain = Hex(c.plain);
        CZVCode code;
        ASSERT_EQ(code.MakeKey(key.data(), kZeroChain, static_cast<int>(key.size()), 16), 1);
        uint8_t out[16];
        ASSERT_EQ(code.EncryptBlock(plain.data(), out), 1);
        EXPECT_EQ(BytesToHex(out, 16), c.cipher) << c.key;
        uint8_t back[16];
        ASSERT_EQ(code.DecryptBlock(out, back), 1);
        EXPECT_EQ(BytesToHex(back, 16), BytesToHex(plain.data(), 16));
    }
}

// NIST SP 800-38A, F.2 and F.3: four blocks in CBC and in CFB with a 128-bit feedback, encrypted
// in two calls (the chain carries over) and decrypted in place.
TEST(CZVCode, ChainingModesMatchThePublishedVectors) {
    const std::vector<uint8_t> plain =
        Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::vector<uint8_t> chain = Hex("000102030405060708090a0b0c0d0e0f");
    struct Case {
        const char* key;
        int mode;
        const char* cipher;
    };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", CZVCode::kModeCBC,
         "7649ABAC8119B246CEE98E9B12E9197D5086CB9B507219EE95DB113A917678B2"
         "73BED6B8E3C1743B7116E69E222295163FF1CAA1681FAC09120ECA307586E1A7"},
        {"2b7e151628aed2a6abf7158809cf4f3c", CZVCode::kModeCFB,
         "3B3FD92EB72DAD20333449F8E83CFB4AC8A64537A0B3A93FCDE3CDAD9F1CE58B"
         "26751F67A3CBB140B1808CF187A4F4DFC04B05357C5D1C0EEAC4C66F9FF7F2E6"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", CZVCode::kModeCBC,
         "F58C4C04D6E5F1BA779EABFB5F7BFBD69CFC4E967EDB808D679F777BC6702C7D"
         "39F23369A9D9BACFA530E26304231461B2EB05E2C39BE9FCDA6C19078C6A9D1B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " mode " << c.mode);
        const std::vector<uint8_t> key = Hex(c.key);
        CZVCode code;
        ASSERT_EQ(code.MakeKey(key.data(), chain.data(), static_cast<int>(key.size()), 16), 1);
        std::vector<uint8_t> data(plain.size());
        ASSERT_EQ(code.Encrypt(plain.data(), data.data(), 32, c.mode), 1);
        // Continues from the last ciphertext block of the call above. If each call began again
        // from the initial chain, the third block would not match the vector.
        ASSERT_EQ(code.Encrypt(plain.data() + 32, data.data() + 32, 32, c.mode), 1);
        EXPECT_EQ(BytesToHex(data.data(), data.size()), c.cipher);
        // Puts the chain back to its start; otherwise decryption would begin with the chain that
        // encryption left behind.
        ASSERT_EQ(code.MakeKey(key.data(), chain.data(), static_cast<int>(key.size()), 16), 1);
        // In CBC each ciphertext block is also needed to decrypt the next one, so working in place
        // requires keeping it before it is overwritten.
        ASSERT_EQ(code.Decrypt(data.data(), data.data(), data.size(), c.mode), 1);
        EXPECT_EQ(data, plain);
    }
}

TEST(CZVCode, EveryKeyAndBlockLengthMatchesTheReferenceAndRoundTrips) {
    // Built once outside the loops, since its constructor tries about 65000 products.
    const ReferenceRijndael reference;
    for (int keyLength : {16, 24, 32})
        for (int blockLength : {16, 24, 32}) {
            SCOPED_TRACE(testing::Message() << "key " << keyLength << " block " << blockLength);
            const std::vector<uint8_t> key = Counting(static_cast<size_t>(keyLength), 0x40);
            const std::vector<uint8_t> plain = Counting(static_cast<size_t>(blockLength), 0xA7);
            CZVCode code;
            ASSERT_EQ(code.MakeKey(key.data(), kZeroChain, keyLength, blockLength), 1);
            uint8_t out[32] = {};
            ASSERT_EQ(code.EncryptBlock(plain.data(), out), 1);
            const std::vector<uint8_t> expected = reference.Encrypt(key, plain);
            // The reference answers a refused length with an empty vector. Without this check the
            // hex comparison below would compare two empty texts and pass.
            ASSERT_EQ(expected.size(), plain.size());
            EXPECT_EQ(BytesToHex(out, expected.size()), BytesToHex(expected.data(), expected.size()));
            uint8_t back[32] = {};
            ASSERT_EQ(code.DecryptBlock(out, back), 1);
            EXPECT_EQ(0, std::memcmp(back, plain.data(), plain.size()));
        }
}

TEST(CZVCode, RefusesBadLengthsAndWorkBeforeAKey) {
    const std::vector<uint8_t> key = Counting(32);
    uint8_t block[32] = {};
    // The first byte is a marker that must survive every refused call up to the check below.
    uint8_t out[32] = {0x55};
    CZVCode code;
    EXPECT_EQ(code.EncryptBlock(block, out), 0);
    EXPECT_EQ(code.DecryptBlock(block, out), 0);
    EXPECT_EQ(code.Encrypt(block, out, 16, CZVCode::kModeECB), 0);
    EXPECT_EQ(code.MakeKey(key.data(), kZeroChain, 20, 16), 0);
    EXPECT_EQ(code.MakeKey(key.data(), kZeroChain, 16, 8), 0);
    EXPECT_EQ(code.MakeKey(nullptr, kZeroChain, 16, 16), 0);
    EXPECT_EQ(code.MakeKey(key.data(), nullptr, 16, 16), 0);
    // The failed MakeKey calls must not leave a half-made key that would let this through.
    EXPECT_EQ(code.EncryptBlock(block, out), 0);
    EXPECT_EQ(out[0], 0x55);

    ASSERT_EQ(code.MakeKey(key.data(), kZeroChain, 16, 16), 1);
    uint8_t buffer[20] = {};
    // 20 bytes are not a whole number of 16-byte blocks. The 16-byte call at the end succeeds, so
    // the refusals in between do not cost the object its key.
    EXPECT_EQ(code.Encrypt(buffer, buffer, 20, CZVCode::kModeCBC), 0);
    EXPECT_EQ(code.Decrypt(buffer, buffer, 0, CZVCode::kModeECB), 0);
    EXPECT_EQ(code.Encrypt(buffer, buffer, 16, CZVCode::kModeECB), 1);
}

TEST(CZVCode, ChainingModesRoundTripInPlaceAcrossCalls) {
    const std::vector<uint8_t> key = Counting(24, 3);
    const std::vector<uint8_t> chain = Counting(32, 0x90);
    for (int mode : {0, 1, 2, 7})  // ECB, CBC, CFB, and another value meaning ECB
        for (int blockLength : {16, 32}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " block " << blockLength);
            const size_t n = static_cast<size_t>(blockLength);
            std::vector<uint8_t> plain(4 * n, 0x21);  // four equal blocks
            CZVCode code;
            ASSERT_EQ(code.MakeKey(key.data(), chain.data(), 24, blockLength), 1);
            std::vector<uint8_t> data = plain;
            // Two calls: the chain carries over.
            ASSERT_EQ(code.Encrypt(data.data(), data.data(), 2 * n, mode), 1);
            ASSERT_EQ(code.Encrypt(data.data() + 2 * n, data.data() + 2 * n, 2 * n, mode), 1);
            const bool chained = mode == CZVCode::kModeCBC || mode == CZVCode::kModeCFB;
            // Equal plaintext blocks show whether chaining happens: they stay equal in ECB and
            // differ otherwise. Block 2 opens the second call, so a chain restarted there would
            // make it equal to block 0.
            for (size_t b = 1; b < 4; ++b)
                EXPECT_EQ(std::memcmp(data.data(), data.data() + b * n, n) != 0, chained) << b;
            // A new key resets the chain; decrypt in place, one block at a time.
            ASSERT_EQ(code.MakeKey(key.data(), chain.data(), 24, blockLength), 1);
            // Encryption took two blocks per call and decryption takes one, so the result may not
            // depend on how the data is split.
            for (size_t b = 0; b < 4; ++b)
                ASSERT_EQ(code.Decrypt(data.data() + b * n, data.data() + b * n, n, mode), 1);
            EXPECT_EQ(data, plain);
        }
}

TEST(CZVCode, PasswordBlockIsAes128WithZeroFill) {
    // Key and text both exactly 16 bytes: no padding at all.
    const std::vector<uint8_t> key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    const std::vector<uint8_t> text = Hex("3243f6a8885a308d313198a2e0370734");
    // The length is given because the bytes have no terminator after them.
    const std::string_view keyText(reinterpret_cast<const char*>(key.data()), 16);
    const std::string_view plainText(reinterpret_cast<const char*>(text.data()), 16);
    std::array<uint8_t, 16> out = EncryptPasswordBlock(keyText, plainText);
    EXPECT_EQ(BytesToHex(out.data(), 16), "3925841D02DC09FBDC118597196A0B32");
    // Longer ones are cut to 16 bytes.
    // Appended in place: GCC 12 misreads the moved string of `std::string(...) + "..."` as
    // written past its end (-Warray-bounds).
    std::string longKey(keyText), longText(plainText);
    longKey += "more";
    longText += "tail";
    out = EncryptPasswordBlock(longKey, longText);
    EXPECT_EQ(BytesToHex(out.data(), 16), "3925841D02DC09FBDC118597196A0B32");

    // Short ones are zero-filled: the same as a 16-byte block with zeros.
    CZVCode code;
    uint8_t keyBlock[16] = {'p', 'o', 'o', 'l'};
    uint8_t challenge[16] = {1, 2, 3};
    ASSERT_EQ(code.MakeKey(keyBlock, kZeroChain, 16, 16), 1);
    uint8_t expected[16];
    ASSERT_EQ(code.EncryptBlock(challenge, expected), 1);
    out = EncryptPasswordBlock("pool", std::string_view("\x01\x02\x03", 3));
    EXPECT_EQ(BytesToHex(out.data(), 16), BytesToHex(expected, 16));

    // An empty password is the all-zero key.
    uint8_t zeroKey[16] = {};
    ASSERT_EQ(code.MakeKey(zeroKey, kZeroChain, 16, 16), 1);
    ASSERT_EQ(code.EncryptBlock(challenge, expected), 1);
    out = EncryptPasswordBlock("", std::string_view("\x01\x02\x03", 3));
    EXPECT_EQ(BytesToHex(out.data(), 16), BytesToHex(expected, 16));
}

TEST(CZVCodeText, PaddingAndHex) {
    // An empty text still yields one full block of fill, whereas exactly 16 characters get no
    // extra block.
    EXPECT_EQ(PadTo16("", 0xAA), std::vector<uint8_t>(16, 0xAA));
    EXPECT_EQ(PadTo16(std::string(16, 'x'), 0).size(), 16u);
    std::vector<uint8_t> padded = PadTo16(std::string(17, 'x'), 0);
    ASSERT_EQ(padded.size(), 32u);
    EXPECT_EQ(padded[16], 'x');
    EXPECT_EQ(padded[17], 0);

    const uint8_t bytes[] = {0x0A, 0xFF};
    EXPECT_EQ(BytesToHex(bytes, 2), "0AFF");
    // A digit left over at the end becomes a byte of its own, 0x07 and not 0x70.
    EXPECT_EQ(HexToBytes("0aFF7"), (std::vector<uint8_t>{0x0A, 0xFF, 0x07}));
    // A pair counts up to its first character that is not a hex digit: "4G" gives 4, while "G4"
    // and "zz" give 0.
    EXPECT_EQ(HexToBytes("4GG4zz"), (std::vector<uint8_t>{0x04, 0x00, 0x00}));
    EXPECT_TRUE(HexToBytes("").empty());
}

TEST(CZVCodeText, UrlDecodeStaysInsideItsText) {
    struct Case {
        std::string_view text;
        std::string_view decoded;
    };
    // An escape takes the two characters after the percent sign, and stays as it is when fewer
    // remain. In "%%41" the first sign takes "%4", which gives a zero byte, and the 1 is copied.
    // That expected text is split in two because "\01" would be a single octal escape.
    const Case cases[] = {
        {"a+b%41%7e", "a bA~"},
        {"100%", "100%"},
        {"x%4", "x%4"},
        {"%4", "%4"},
        {"%%41", std::string_view("\0"
                                  "1",
                                  2)},
        {"", ""},
    };
    for (const Case& c : cases) {
        // A copy without a terminator, so that a read past the end shows.
        std::vector<char> exact(c.text.begin(), c.text.end());
        EXPECT_EQ(UrlDecode(std::string_view(exact.data(), exact.size())), c.decoded) << c.text;
    }
}

}  // namespace
