// SHA-256 (FIPS 180-4) on the standard library alone, so the core and its tests can compare
// ad identifiers by digest without the toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/digest.hpp"

namespace tw {

// The 32-byte digest of `bytes`.
std::array<uint8_t, 32> sha256(std::string_view bytes);

// The digest as 64 lowercase hexadecimal characters.
std::string sha256_hex(std::string_view bytes);

class Sha256Digest : public Digest {
  public:
    std::string sha256_hex(std::string_view text) const override { return tw::sha256_hex(text); }
};

}  // namespace tw
