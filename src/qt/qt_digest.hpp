// SHA-256 of text through QCryptographicHash, as lowercase hexadecimal.
#pragma once

#include "platform/digest.hpp"

namespace tw {

class QtDigest : public Digest {
  public:
    std::string sha256_hex(std::string_view text) const override;
};

}  // namespace tw
