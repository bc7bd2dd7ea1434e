// A 64-bit digest of a frame's or an item's drawing state (a multiply-rotate mix): it only has
// to tell a state from the one before, not stand up to an adversary. Used by the renderer's
// frame signature and its partial redraw's marks.
#pragma once

#include "platform/core/math.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace platform::gl {

class Digest {
public:
    // One multiply per value: a frame holds a few thousand of them, and the digest only has to
    // tell a frame from the one before, not stand up to an adversary.
    void add(std::uint64_t v) {
        h_ = ((h_ << 5) | (h_ >> 59)) ^ v;
        h_ *= 0x9E3779B97F4A7C15ull;
    }

    void add(float f) { add(bits(f)); }

    void add(int i) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(i))); }

    void add(bool b) { add(static_cast<std::uint64_t>(b)); }

    void add(Vec2 v) { add(pair(v.x, v.y)); }

    void add(Vec3 v) {
        add(pair(v.x, v.y));
        add(v.z);
    }

    void add(const Color& c) {
        add(pair(c.r, c.g));
        add(pair(c.b, c.a));
    }

    void add(const Mat4& m) {
        for (int c = 0; c < 4; ++c) {
            add(pair(m[c][0], m[c][1]));
            add(pair(m[c][2], m[c][3]));
        }
    }

    void add(const std::string& s) {
        add(static_cast<std::uint64_t>(s.size()));
        for (unsigned char ch : s) {
            add(static_cast<std::uint64_t>(ch));
        }
    }

    std::uint64_t value() const { return h_; }

    static std::uint64_t bits(float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    }

    static std::uint64_t pair(float a, float b) { return bits(a) << 32 | bits(b); }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

} // namespace platform::gl
