// The program's unseeded random source: Qt's global, securely seeded generator.
#pragma once

#include <QRandomGenerator>

#include "platform/random.hpp"

namespace tw {

class QtRandom : public Random {
  public:
    uint32_t next_u32() override { return QRandomGenerator::global()->generate(); }
};

}  // namespace tw
