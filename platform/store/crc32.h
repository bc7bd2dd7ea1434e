// CRC-32 (the polynomial of zlib and PNG, reflected, 0xedb88320): the checksum our own binary
// files carry, so that a flipped bit, a cut or a file made of zeros is told from the real one. A
// pure function, not a defence against a forger.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The CRC of `bytes`; pass an earlier result as `crc` to go on over a second part.
inline std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (const std::uint8_t b : bytes) {
        crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    }
    return ~crc;
}

} // namespace platform
