// What the game bundles beside its own work, with the licence each comes under: the "About"
// panel shows these, and the Debian copyright file is built from the same licence texts.
#pragma once

#include <array>

namespace tw {

struct Credit {
    const char* name;
    const char* holder;        // whose work it is, as its licence names them
    const char* licence;       // the licence's short name
    const char* licence_file;  // the whole text, a game path under packaging/licenses
};

inline constexpr std::array<Credit, 4> CREDITS = {{
    {"Tumblewick", "Copyright 2026 Pindlebar Studio", "Tumblewick licence",
     "packaging/licenses/Tumblewick.txt"},
    {"Qt 6", "The Qt Company Ltd. and other contributors", "GNU LGPL 3.0",
     "packaging/licenses/Qt-LGPL-3.0-notice.txt"},
    {"Quicksand font", "Copyright 2011 The Quicksand Project Authors", "SIL Open Font License 1.1",
     "packaging/licenses/OFL-1.1.txt"},
    {"JSON for Modern C++", "Copyright 2013-2022 Niels Lohmann", "MIT (Expat)",
     "packaging/licenses/Expat.txt"},
}};

}  // namespace tw
