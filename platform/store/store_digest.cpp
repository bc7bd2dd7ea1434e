// FNV-1a 64 over the store's pairs: length (4 bytes, little-endian), key bytes, value (4 bytes,
// little-endian two's complement).
#include "platform/store/store_digest.h"

namespace platform {

namespace {

// The hash state starts at fnv_offset and passes through mix one byte at a time, with mix_u32
// splitting lengths and values into bytes first. An empty map therefore digests to fnv_offset
// itself.
constexpr std::uint64_t fnv_offset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

void mix(std::uint64_t& h, unsigned char byte) {
    h ^= byte;
    h *= fnv_prime;
}

void mix_u32(std::uint64_t& h, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        // Shifting fixes the byte order on every machine: 0x0102 is mixed as 02, 01, 00, 00.
        mix(h, static_cast<unsigned char>(v >> (8 * i)));
    }
}

} // namespace

std::uint64_t store_digest(const std::map<std::string, std::int32_t, std::less<>>& values) {
    std::uint64_t h = fnv_offset;
    for (const auto& [key, value] : values) {
        // Key "ab" enters as 02 00 00 00 61 62, followed by its value.
        mix_u32(h, static_cast<std::uint32_t>(key.size()));
        for (const char c : key) {
            mix(h, static_cast<unsigned char>(c));
        }
        mix_u32(h, static_cast<std::uint32_t>(value));
    }
    return h;
}

std::string digest_text(std::uint64_t digest) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i) {
        // Filled from the right, lowest digit first: 0x1f puts 'f' at index 15 and '1' at 14.
        text[static_cast<std::size_t>(i)] = hex[digest & 0xf];
        digest >>= 4;
    }
    return text;
}

} // namespace platform
