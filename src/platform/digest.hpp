// Port: a SHA-256 digest of text (its bytes as given, UTF-8 for the game's texts) written as
// 64 lowercase hexadecimal characters.
#pragma once

#include <string>
#include <string_view>

namespace tw {

class Digest {
  public:
    virtual ~Digest() = default;
    virtual std::string sha256_hex(std::string_view text) const = 0;
};

}  // namespace tw
