// The game's texts are UTF-8 in the standard library's strings; Qt wants QString.
#pragma once

#include <QString>
#include <string_view>

namespace tw {

inline QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tw
