// Port: the program's general, unseeded source of uniform 32-bit draws.
#pragma once

#include <cstdint>

namespace tw {

class Random {
  public:
    virtual ~Random() = default;
    virtual uint32_t next_u32() = 0;
};

}  // namespace tw
