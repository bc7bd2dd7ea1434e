// A digest of a whole store's values: 64-bit FNV-1a over the (key, value) pairs in key order,
// each key preceded by its length, so two different stores never read as one by accident of
// framing. Used by the driver's commit log and the tests that check a store against it; a pure
// function, not a cryptographic hash.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace platform {

std::uint64_t store_digest(const std::map<std::string, std::int32_t, std::less<>>& values);

// The digest as 16 lower-case hexadecimal digits.
std::string digest_text(std::uint64_t digest);

} // namespace platform
