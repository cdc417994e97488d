// The game's identity: the names and version shown to players and given to the platform.
#pragma once

namespace tw {

struct Brand {
    static constexpr const char* PUBLIC_NAME = "Tumblewick";
    static constexpr const char* SUBTITLE = "Deza Ruviru Vazozar";
    static constexpr const char* STUDIO = "Pindlebar Studio";
    static constexpr const char* VERSION = "0.1.32";
    static constexpr int VERSION_CODE = 35;
    // The reverse-domain identifier of the Android and iOS packages; it never changes.
    static constexpr const char* APP_ID = "com.pindlebar.tumblewick";
};

}  // namespace tw
