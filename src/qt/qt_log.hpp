// The platform's error log: qCritical, which Qt sends to stderr, logcat or the system log.
#pragma once

#include "platform/log.hpp"

namespace tw {

class QtLog : public Log {
  public:
    void error(const std::string& line) override;
};

}  // namespace tw
