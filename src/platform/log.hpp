// Port: the platform's error log. Only the texts the game documents are fixed.
#pragma once

#include <string>

namespace tw {

class Log {
  public:
    virtual ~Log() = default;
    virtual void error(const std::string& line) = 0;
};

}  // namespace tw
