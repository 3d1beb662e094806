#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ozlet {

// Rijndael with a 256-bit block and a 256-bit key (eight-word block and key, 14 rounds). AES
// fixes the block at 128 bits, so no maintained library offers this variant; the peers and the
// server speak it, so we carry our own. The state is filled column by column: bytes 0 to 3 form
// column 0.
class Rijndael256 {
public:
    static constexpr std::size_t BlockSize = 32;
    static constexpr std::size_t KeySize = 32;
    static constexpr int Rounds = 14;

    using Block = std::array<std::uint8_t, BlockSize>;
    using Key = std::array<std::uint8_t, KeySize>;

    explicit Rijndael256(const Key& key);

    Block encryptBlock(const Block& in) const;
    Block decryptBlock(const Block& in) const;

private:
    // Nb * (Rounds + 1) words of four bytes, word i at bytes 4i..4i+3.
    std::array<std::uint8_t, BlockSize*(Rounds + 1)> m_roundKeys{};
};

} // namespace ozlet
