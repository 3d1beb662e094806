/*
 * Enciphers and deciphers single 32-byte blocks, using tables the compiler builds from arithmetic
 * in GF(2^8). The constructor expands the key once into 15 round keys of 32 bytes; encryptBlock
 * walks them from 0 to 14, and decryptBlock from 14 to 0, undoing the steps in reverse. Both work
 * on a copy of the input and change no member, so one object can serve many blocks. Chaining and
 * padding are up to the caller.
 */
#include "link/rijndael.h"

namespace ozlet {

namespace {

using Byte = std::uint8_t;

// Multiplies by x modulo the polynomial 0x11b. The cast drops the ninth bit and 0x1b makes up for
// it: 0x57 gives 0xae, while 0x80 gives 0x1b.
constexpr Byte xtime(Byte b) {
    return Byte((b << 1) ^ ((b & 0x80) ? 0x1b : 0x00));
}

constexpr Byte rotl8(Byte b, int n) {
    return Byte((b << n) | (b >> (8 - n)));
}

// Multiplies bit by bit: for each set bit of b, a is added (XOR) after being doubled that many
// times. With a = 2 and b = 9 that is 0x02 ^ 0x10 = 0x12.
constexpr Byte gmul(Byte a, Byte b) {
    Byte product = 0;
    while (b) {
        if (b & 1)
            product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

// The S-box from its definition (multiplicative inverse, then the affine map), so no table can
// carry a typo. 3 generates the multiplicative group; walking p = 3^k and q = 3^-k together
// gives every inverse pair.
constexpr std::array<Byte, 256> makeSbox() {
    std::array<Byte, 256> box{};
    Byte p = 1;
    Byte q = 1;
    do {
        // Multiplies p by 3, while the lines below divide q by 3. The first pass gives p = 0x03
        // and q = 0xf6, whose product is 1.
        p = Byte(p ^ xtime(p));
        q = Byte(q ^ (q << 1));
        q = Byte(q ^ (q << 2));
        q = Byte(q ^ (q << 4));
        if (q & 0x80)
            q ^= 0x09;
        box[p] = Byte(q ^ rotl8(q, 1) ^ rotl8(q, 2) ^ rotl8(q, 3) ^ rotl8(q, 4) ^ 0x63);
    } while (p != 1);
    // Zero has no inverse and the walk never reaches it, so its entry, the affine map of 0, is set
    // by hand.
    box[0] = 0x63;
    return box;
}

constexpr std::array<Byte, 256> makeInverse(const std::array<Byte, 256>& box) {
    std::array<Byte, 256> inv{};
    // The S-box is a permutation, so this loop fills each slot of the inverse exactly once.
    for (int i = 0; i < 256; ++i)
        inv[box[i]] = Byte(i);
    return inv;
}

constexpr std::array<Byte, 256> kSbox = makeSbox();
constexpr std::array<Byte, 256> kInvSbox = makeInverse(kSbox);
// Checked while compiling: a slip in the table arithmetic that alters one of these entries stops
// the build.
static_assert(kSbox[0x00] == 0x63 && kSbox[0x01] == 0x7c && kSbox[0x53] == 0xed);
static_assert(kInvSbox[0x63] == 0x00);

constexpr int Nb = 8; // columns of the state
constexpr int Nk = 8; // words of the key
// Row shifts for an eight-column state.
constexpr int kShift[4] = {0, 1, 3, 4};

using State = Rijndael256::Block;

void addRoundKey(State& s, const Byte* roundKey) {
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] ^= roundKey[i];
}

void subBytes(State& s, const std::array<Byte, 256>& box) {
    for (Byte& b : s)
        b = box[b];
}

// Reads from a copy because the bytes of a row move in a cycle. Row 2 shifts by 3, so column 0
// takes its byte from column 3: s[2] = old[14]. Row 0 stays.
void shiftRows(State& s) {
    const State old = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < Nb; ++c)
            s[4 * c + r] = old[4 * ((c + kShift[r]) % Nb) + r];
}

// Swaps the read and write places of shiftRows: old[2] goes back to s[14].
void invShiftRows(State& s) {
    const State old = s;
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < Nb; ++c)
            s[4 * ((c + kShift[r]) % Nb) + r] = old[4 * c + r];
}

// Each output byte weighs the column by 2, 3, 1 and 1, rotated by one place per row, with 3a
// formed as xtime(a) ^ a. The four inputs are saved first since the column is overwritten in
// place.
void mixColumns(State& s) {
    for (int c = 0; c < Nb; ++c) {
        Byte* col = &s[4 * c];
        const Byte a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Byte(xtime(a0) ^ (xtime(a1) ^ a1) ^ a2 ^ a3);
        col[1] = Byte(a0 ^ xtime(a1) ^ (xtime(a2) ^ a2) ^ a3);
        col[2] = Byte(a0 ^ a1 ^ xtime(a2) ^ (xtime(a3) ^ a3));
        col[3] = Byte((xtime(a0) ^ a0) ^ a1 ^ a2 ^ xtime(a3));
    }
}

// Products by the inverse mix's four factors, looked up rather than multiplied bit by bit:
// deciphering a long chat history spends most of its time here.
constexpr std::array<Byte, 256> makeProducts(Byte factor) {
    std::array<Byte, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = gmul(Byte(i), factor);
    return table;
}

constexpr std::array<Byte, 256> kTimes9 = makeProducts(9);
constexpr std::array<Byte, 256> kTimes11 = makeProducts(11);
constexpr std::array<Byte, 256> kTimes13 = makeProducts(13);
constexpr std::array<Byte, 256> kTimes14 = makeProducts(14);

// The factors 14, 11, 13 and 9 rotate in the same way and cancel mixColumns.
void invMixColumns(State& s) {
    for (int c = 0; c < Nb; ++c) {
        Byte* col = &s[4 * c];
        const Byte a0 = col[0], a1 = col[1], a2 = col[2], a3 = col[3];
        col[0] = Byte(kTimes14[a0] ^ kTimes11[a1] ^ kTimes13[a2] ^ kTimes9[a3]);
        col[1] = Byte(kTimes9[a0] ^ kTimes14[a1] ^ kTimes11[a2] ^ kTimes13[a3]);
        col[2] = Byte(kTimes13[a0] ^ kTimes9[a1] ^ kTimes14[a2] ^ kTimes11[a3]);
        col[3] = Byte(kTimes11[a0] ^ kTimes13[a1] ^ kTimes9[a2] ^ kTimes14[a3]);
    }
}

} // namespace

Rijndael256::Rijndael256(const Key& key) {
    constexpr int words = Nb * (Rounds + 1);
    for (std::size_t i = 0; i < KeySize; ++i)
        m_roundKeys[i] = key[i];
    // Round constants x^(j-1) in GF(2^8); a 120-word schedule with an eight-word key uses 14.
    Byte rcon = 1;
    // The first eight words are the key itself. Each later word is the word eight places back
    // XORed with t, which starts as the preceding word.
    for (int i = Nk; i < words; ++i) {
        Byte t[4] = {m_roundKeys[4 * (i - 1)], m_roundKeys[4 * (i - 1) + 1],
                     m_roundKeys[4 * (i - 1) + 2], m_roundKeys[4 * (i - 1) + 3]};
        if (i % Nk == 0) {
            // Kept aside because t[0] is overwritten before the rotation needs it for t[3].
            const Byte first = t[0];
            t[0] = Byte(kSbox[t[1]] ^ rcon);
            t[1] = kSbox[t[2]];
            t[2] = kSbox[t[3]];
            t[3] = kSbox[first];
            rcon = xtime(rcon);
        } else if (i % Nk == 4) {
            // The additional substitution halfway through each group of eight, at words 12, 20 and
            // so on, belongs to the schedule for keys longer than six words.
            for (Byte& b : t)
                b = kSbox[b];
        }
        for (int j = 0; j < 4; ++j)
            m_roundKeys[4 * i + j] = Byte(m_roundKeys[4 * (i - Nk) + j] ^ t[j]);
    }
}

Rijndael256::Block Rijndael256::encryptBlock(const Block& in) const {
    State s = in;
    addRoundKey(s, &m_roundKeys[0]);
    for (int round = 1; round < Rounds; ++round) {
        subBytes(s, kSbox);
        shiftRows(s);
        mixColumns(s);
        addRoundKey(s, &m_roundKeys[BlockSize * round]);
    }
    // The last round leaves out mixColumns, which is why it stands outside the loop.
    subBytes(s, kSbox);
    shiftRows(s);
    addRoundKey(s, &m_roundKeys[BlockSize * Rounds]);
    return s;
}

Rijndael256::Block Rijndael256::decryptBlock(const Block& in) const {
    State s = in;
    addRoundKey(s, &m_roundKeys[BlockSize * Rounds]);
    for (int round = Rounds - 1; round > 0; --round) {
        invShiftRows(s);
        subBytes(s, kInvSbox);
        // The round key comes off before the inverse mix because encryptBlock adds it after
        // mixing; swapping the two calls would need transformed round keys.
        addRoundKey(s, &m_roundKeys[BlockSize * round]);
        invMixColumns(s);
    }
    invShiftRows(s);
    subBytes(s, kInvSbox);
    addRoundKey(s, &m_roundKeys[0]);
    return s;
}

} // namespace ozlet
