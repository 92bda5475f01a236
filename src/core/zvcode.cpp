/*
 * Encrypts and decrypts with Rijndael, whose 16-byte block form is AES, and converts text to and
 * from padded, hexadecimal and URL forms. MakeKey must succeed first: it sets up OpenSSL contexts
 * for 16-byte blocks, or expands the key for the table-driven rounds used with 24- and 32-byte
 * blocks. Encrypt and Decrypt then pass whole blocks through Cipher and InverseCipher. In the
 * chained modes both advance the same chain, which carries over between calls until MakeKey sets
 * it again.
 */
#include "core/zvcode.h"

#include <openssl/evp.h>

#include <bit>
#include <cstring>

namespace {

constexpr int kAesBlockLength = 16;

// AES in ECB over single blocks, without padding: the chaining modes are this class's own.
EVP_CIPHER_CTX* MakeAesContext(const uint8_t* key, int keyLength, bool encrypt) {
    // MakeKey has already limited the length to 16, 24 or 32, so the last choice means 32.
    const EVP_CIPHER* cipher = keyLength == 16   ? EVP_aes_128_ecb()
                               : keyLength == 24 ? EVP_aes_192_ecb()
                                                 : EVP_aes_256_ecb();
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // With padding on, OpenSSL would hold back the last block when decrypting, and RunAes would
    // see no output.
    if (context && EVP_CipherInit_ex(context, cipher, nullptr, key, nullptr, encrypt ? 1 : 0) == 1 &&
        EVP_CIPHER_CTX_set_padding(context, 0) == 1)
        return context;
    // Accepts null, so this covers a failed allocation as well as a failed setup.
    EVP_CIPHER_CTX_free(context);
    return nullptr;
}

bool RunAes(EVP_CIPHER_CTX* context, const uint8_t* in, uint8_t* out) {
    int written = 0;
    return EVP_CipherUpdate(context, out, &written, in, kAesBlockLength) == 1 && written == kAesBlockLength;
}

// ---- tables, built at compile time from the field GF(2^8)

constexpr uint8_t XTime(uint8_t x) { return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Multiplies in the field by shift and add, where adding is XOR: for 3 times 3, product becomes 3,
// a becomes 6, and 3 ^ 6 gives 5.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
    uint8_t product = 0;
    for (; b; b >>= 1, a = XTime(a))
        if (b & 1) product ^= a;
    return product;
}

// The first byte goes to the top: 1, 2, 3, 4 give 0x01020304. Load, Store and Byte rely on this
// order, in which byte 0 is row 0 of a column.
constexpr uint32_t Word(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3) {
    return uint32_t{b0} << 24 | uint32_t{b1} << 16 | uint32_t{b2} << 8 | b3;
}

struct Tables {
    uint8_t sbox[256] = {};
    uint8_t inverseSbox[256] = {};
    // Each round's SubBytes and MixColumns for one byte, in the four rotations.
    uint32_t encrypt[4][256] = {};
    uint32_t decrypt[4][256] = {};
};

// Builds everything from field arithmetic in three steps: powers and logarithms, then the S-box
// and its inverse, then the round tables, which need both boxes complete.
constexpr Tables MakeTables() {
    Tables t;
    // Powers of the generator 3 give the multiplicative inverses.
    uint8_t power[255] = {};
    uint8_t logarithm[256] = {};
    uint8_t x = 1;
    // The 255 powers of 3 visit each nonzero byte exactly once, so every nonzero value gets a
    // logarithm.
    for (int i = 0; i < 255; ++i) {
        power[i] = x;
        logarithm[x] = static_cast<uint8_t>(i);
        x = Multiply(x, 3);
    }
    for (int i = 0; i < 256; ++i) {
        // The inverse of 3^n is 3^(255-n). The remainder matters for 1, whose logarithm 0 would
        // otherwise index power[255], past the end; 0 has no inverse and maps to 0.
        const uint8_t inverse = i == 0 ? 0 : power[(255 - logarithm[i]) % 255];
        // For i = 1 the inverse is 1, the rotations combine to 0x1F, and 0x1F ^ 0x63 gives 0x7C.
        const uint8_t s = inverse ^ std::rotl(inverse, 1) ^ std::rotl(inverse, 2) ^ std::rotl(inverse, 3) ^
                          std::rotl(inverse, 4) ^ 0x63;
        t.sbox[i] = s;
        t.inverseSbox[s] = static_cast<uint8_t>(i);
    }
    for (int i = 0; i < 256; ++i) {
        const uint8_t s = t.sbox[i];
        const uint8_t v = t.inverseSbox[i];
        // One column of the MixColumns matrix times the substituted byte: for i = 0, s is 0x63 and
        // e is 0xC66363A5.
        const uint32_t e = Word(Multiply(s, 2), s, s, Multiply(s, 3));
        const uint32_t d = Word(Multiply(v, 14), Multiply(v, 9), Multiply(v, 13), Multiply(v, 11));
        for (int k = 0; k < 4; ++k) {
            // Table k serves row k: the matrix columns are rotations of one another, one byte
            // further for each row.
            t.encrypt[k][i] = std::rotr(e, 8 * k);
            t.decrypt[k][i] = std::rotr(d, 8 * k);
        }
    }
    return t;
}

constexpr Tables kTables = MakeTables();

uint32_t Load(const uint8_t* p) { return Word(p[0], p[1], p[2], p[3]); }

void Store(uint32_t w, uint8_t* p) {
    p[0] = static_cast<uint8_t>(w >> 24);
    p[1] = static_cast<uint8_t>(w >> 16);
    p[2] = static_cast<uint8_t>(w >> 8);
    p[3] = static_cast<uint8_t>(w);
}

uint8_t Byte(uint32_t w, int index) { return static_cast<uint8_t>(w >> (24 - 8 * index)); }

uint32_t SubWord(uint32_t w) {
    return Word(kTables.sbox[Byte(w, 0)], kTables.sbox[Byte(w, 1)], kTables.sbox[Byte(w, 2)], kTables.sbox[Byte(w, 3)]);
}

// Needed only for the decryption round keys; data gets this step through the tables during the
// rounds.
uint32_t InverseMixColumn(uint32_t w) {
    // The decryption tables apply the inverse S-box first; the S-box undoes it.
    return kTables.decrypt[0][kTables.sbox[Byte(w, 0)]] ^ kTables.decrypt[1][kTables.sbox[Byte(w, 1)]] ^
           kTables.decrypt[2][kTables.sbox[Byte(w, 2)]] ^ kTables.decrypt[3][kTables.sbox[Byte(w, 3)]];
}

bool IsValidLength(int length) { return length == 16 || length == 24 || length == 32; }

// How far rows 1 to 3 of the state shift, by the block's column count.
struct Shifts {
    int row[4];
};

// Only blocks of 8 columns (32 bytes) use the wider shifts.
Shifts ShiftsFor(int columns) { return columns == 8 ? Shifts{{0, 1, 3, 4}} : Shifts{{0, 1, 2, 3}}; }

// One cipher pass over a block of `columns` words: a first key addition, the
// full rounds through `table`, and a last round through `box` alone. `step`
// is +1 for encryption (rows shift left) and -1 for decryption.
void RunRounds(const uint8_t* in, uint8_t* out, const uint32_t (*keys)[8], int rounds, int columns,
               const uint32_t (&table)[4][256], const uint8_t* box, int step) {
    const Shifts shifts = ShiftsFor(columns);
    // Adding `columns` keeps the left side of % from going negative: with 6 columns, decrypting
    // column 0, row 1 takes (0 - 1 + 6) % 6 = 5.
    auto source = [&](int column, int row) { return (column + step * shifts.row[row] + columns) % columns; };
    uint32_t state[8];
    uint32_t next[8];
    for (int j = 0; j < columns; ++j) state[j] = Load(in + 4 * j) ^ keys[0][j];
    for (int r = 1; r < rounds; ++r) {
        // Each new column draws on four old ones, so the results gather in `next` before they
        // replace the state.
        for (int j = 0; j < columns; ++j)
            next[j] = table[0][Byte(state[source(j, 0)], 0)] ^ table[1][Byte(state[source(j, 1)], 1)] ^
                      table[2][Byte(state[source(j, 2)], 2)] ^ table[3][Byte(state[source(j, 3)], 3)] ^ keys[r][j];
        std::memcpy(state, next, sizeof state);
    }
    // The last round has no MixColumns, hence the plain box. Output is first written here, after
    // the input was read whole, so both may be one buffer.
    for (int j = 0; j < columns; ++j) {
        next[j] = Word(box[Byte(state[source(j, 0)], 0)], box[Byte(state[source(j, 1)], 1)],
                       box[Byte(state[source(j, 2)], 2)], box[Byte(state[source(j, 3)], 3)]) ^
                  keys[rounds][j];
        Store(next[j], out + 4 * j);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One or two characters read as hexadecimal up to the first that is not a
// hex digit.
uint8_t HexPair(std::string_view pair) {
    // "a" gives 10, "4G" gives 4 and "G4" gives 0.
    int value = 0;
    for (char c : pair) {
        const int digit = HexDigit(c);
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

}  // namespace

void CZVCode::ContextFree::operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }

// Returns 0 for a null pointer or a length other than 16, 24 or 32. All that can fail comes before
// the first member is changed, so a failed call leaves an earlier key in use.
int CZVCode::MakeKey(const uint8_t* key, const uint8_t* chain, int keyLength, int blockLength) {
    if (!key || !chain || !IsValidLength(keyLength) || !IsValidLength(blockLength)) return 0;
    Context encrypt, decrypt;
    if (blockLength == kAesBlockLength) {
        encrypt.reset(MakeAesContext(key, keyLength, true));
        decrypt.reset(MakeAesContext(key, keyLength, false));
        if (!encrypt || !decrypt) return 0;
    }
    const int keyWords = keyLength / 4;
    const int columns = blockLength / 4;
    // For the larger blocks both are null, which also drops contexts from an earlier key; Cipher
    // and InverseCipher choose their path by this.
    m_encryptContext = std::move(encrypt);
    m_decryptContext = std::move(decrypt);
    m_keyLength = keyLength;
    m_blockLength = blockLength;
    // The longer of key and block decides: 16 and 16 bytes give 4 + 6 = 10 rounds, a 16-byte key
    // with a 24-byte block gives 12.
    m_rounds = (keyWords > columns ? keyWords : columns) + 6;
    std::memcpy(m_initialChain.data(), chain, static_cast<size_t>(blockLength));
    m_chain = m_initialChain;
    // Must follow the assignments above, because ExpandKey reads the lengths and the round count
    // from the members.
    if (blockLength != kAesBlockLength) ExpandKey(key);
    m_initialised = true;
    return 1;
}

// Stretches the key into one block-sized round key for each round plus the first key addition,
// then derives the decryption keys from them.
void CZVCode::ExpandKey(const uint8_t* key) {
    const int keyWords = m_keyLength / 4;
    const int columns = m_blockLength / 4;
    // Room for the largest case: 14 rounds plus one, times 8 columns, is 120 words.
    uint32_t words[15 * 8] = {};
    const int total = columns * (m_rounds + 1);
    uint8_t roundConstant = 1;
    for (int i = 0; i < total; ++i) {
        if (i < keyWords) {
            words[i] = Load(key + 4 * i);
            continue;
        }
        uint32_t temp = words[i - 1];
        if (i % keyWords == 0) {
            // Rotating right by 24 is a rotation left by one byte.
            temp = SubWord(std::rotr(temp, 24)) ^ (uint32_t{roundConstant} << 24);
            // Doubled in the field, not by plain shifts: a 4-word key stretched to 120 words uses
            // 29 constants, and after 0x80 comes 0x1B.
            roundConstant = XTime(roundConstant);
        } else if (keyWords > 6 && i % keyWords == 4) {
            // Only 32-byte keys get here, at words 12, 20 and so on, halfway between two round
            // constants.
            temp = SubWord(temp);
        }
        words[i] = words[i - keyWords] ^ temp;
    }
    for (int r = 0; r <= m_rounds; ++r)
        for (int j = 0; j < columns; ++j) {
            const uint32_t w = words[r * columns + j];
            m_encryptKeys[r][j] = w;
            const int d = m_rounds - r;  // the decryption keys run in reverse
            // The inner keys are transformed so that decryption can run the same sequence of steps
            // as encryption. The first and last are added where no column mixing takes place and
            // stay as they are.
            m_decryptKeys[d][j] = d == 0 || d == m_rounds ? w : InverseMixColumn(w);
        }
}

bool CZVCode::Cipher(const uint8_t* in, uint8_t* out) const {
    if (m_encryptContext) return RunAes(m_encryptContext.get(), in, out);
    RunRounds(in, out, m_encryptKeys, m_rounds, m_blockLength / 4, kTables.encrypt, kTables.sbox, 1);
    return true;
}

bool CZVCode::InverseCipher(const uint8_t* in, uint8_t* out) const {
    if (m_decryptContext) return RunAes(m_decryptContext.get(), in, out);
    RunRounds(in, out, m_decryptKeys, m_rounds, m_blockLength / 4, kTables.decrypt, kTables.inverseSbox, -1);
    return true;
}

// Handles exactly one block of the length given to MakeKey and neither uses nor moves the chain.
int CZVCode::EncryptBlock(const uint8_t* in, uint8_t* out) { return m_initialised && Cipher(in, out) ? 1 : 0; }

int CZVCode::DecryptBlock(const uint8_t* in, uint8_t* out) { return m_initialised && InverseCipher(in, out) ? 1 : 0; }

// Nothing is padded here, so callers bring whole blocks: with 24-byte blocks 48 is accepted, 40
// and 0 are not.
bool CZVCode::AcceptsCount(size_t count) const {
    return m_initialised && count > 0 && count % static_cast<size_t>(m_blockLength) == 0;
}

// Returns 0 with nothing written when the count is refused. Any mode other than CBC and CFB
// encrypts each block on its own.
int CZVCode::Encrypt(const uint8_t* in, uint8_t* out, size_t count, int mode) {
    if (!AcceptsCount(count)) return 0;
    const size_t n = static_cast<size_t>(m_blockLength);
    for (size_t offset = 0; offset < count; offset += n) {
        const uint8_t* plain = in + offset;
        uint8_t* cipher = out + offset;
        Block block;
        if (mode == kModeCBC) {
            // The chain doubles as the work buffer: it takes in the plain block, is encrypted, and
            // then becomes the cipher block just produced.
            for (size_t i = 0; i < n; ++i) m_chain[i] ^= plain[i];
            if (!Cipher(m_chain.data(), cipher)) return 0;
            std::memcpy(m_chain.data(), cipher, n);
        } else if (mode == kModeCFB) {
            // CFB encrypts the chain, not the data, and XORs the result over the plain block.
            if (!Cipher(m_chain.data(), block.data())) return 0;
            for (size_t i = 0; i < n; ++i) cipher[i] = block[i] ^ plain[i];
            std::memcpy(m_chain.data(), cipher, n);
        } else if (!Cipher(plain, cipher)) {
            return 0;
        }
    }
    return 1;
}

// Mirrors Encrypt and must start from the same chain value; with this object's own chain already
// advanced by Encrypt, call MakeKey again first.
int CZVCode::Decrypt(const uint8_t* in, uint8_t* out, size_t count, int mode) {
    if (!AcceptsCount(count)) return 0;
    const size_t n = static_cast<size_t>(m_blockLength);
    for (size_t offset = 0; offset < count; offset += n) {
        // The cipher block becomes the chain; keep it before the output, which
        // may be the same buffer, is written.
        Block cipher;
        std::memcpy(cipher.data(), in + offset, n);
        uint8_t* plain = out + offset;
        Block block;
        if (mode == kModeCBC) {
            if (!InverseCipher(cipher.data(), block.data())) return 0;
            for (size_t i = 0; i < n; ++i) plain[i] = block[i] ^ m_chain[i];
            m_chain = cipher;
        } else if (mode == kModeCFB) {
            // The forward cipher is right here too: the same key stream block as in encryption
            // cancels itself out under XOR.
            if (!Cipher(m_chain.data(), block.data())) return 0;
            for (size_t i = 0; i < n; ++i) plain[i] = block[i] ^ cipher[i];
            m_chain = cipher;
        } else if (!InverseCipher(cipher.data(), plain)) {
            return 0;
        }
    }
    return 1;
}

std::vector<uint8_t> PadTo16(std::string_view text, uint8_t fill) {
    // Rounds up to a multiple of 16: 16 characters stay 16, 17 become 32, and an empty text still
    // yields one full block of fill.
    const size_t size = text.empty() ? 16 : (text.size() + 15) / 16 * 16;
    std::vector<uint8_t> buffer(size, fill);
    std::memcpy(buffer.data(), text.data(), text.size());
    return buffer;
}

std::string BytesToHex(const uint8_t* bytes, size_t count) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(2 * count);
    for (size_t i = 0; i < count; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 15];
    }
    return text;
}

// An odd last digit becomes a byte of its own: "ABC" gives AB and 0C.
std::vector<uint8_t> HexToBytes(std::string_view text) {
    std::vector<uint8_t> bytes;
    bytes.reserve((text.size() + 1) / 2);
    for (size_t i = 0; i < text.size(); i += 2) bytes.push_back(HexPair(text.substr(i, 2)));
    return bytes;
}

std::string UrlDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the percent sign; a shorter one at the end of the
        // text is copied as it stands.
        if (text[i] == '%' && text.size() - i > 2) {
            decoded += static_cast<char>(HexPair(text.substr(i + 1, 2)));
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

// Uses the first 16 bytes of the padded password as key and the first 16 of the padded text as
// data; anything longer has no effect on the result.
std::array<uint8_t, 16> EncryptPasswordBlock(std::string_view password, std::string_view text) {
    static constexpr uint8_t kZeroChain[16] = {};
    const std::vector<uint8_t> key = PadTo16(password, 0);
    const std::vector<uint8_t> data = PadTo16(text, 0);
    std::array<uint8_t, 16> block{};
    CZVCode code;
    // The chain is passed only because MakeKey refuses null; EncryptBlock does not use it.
    code.MakeKey(key.data(), kZeroChain, 16, 16);
    code.EncryptBlock(data.data(), block.data());
    return block;
}
