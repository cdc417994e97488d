// NativeShare: the one-line text a daily result is shared as, and handing it to the Android
// share sheet or, where that is missing or fails, to the clipboard.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

class AndroidBridge;
class PlatformInfo;

struct NativeShare {
    static constexpr const char* SHARED = "shared";
    static constexpr const char* COPIED = "copied";
    static constexpr const char* UNAVAILABLE = "unavailable";
    static constexpr const char* CHOOSER_TITLE = "Share";

    static std::string daily_blurb(int score, int stars, int64_t elapsed_ms);
    // The result of a board played from a code, an endless board or a made one, with its
    // code so a friend can play the same board, and the assists that were on, if any.
    static std::string board_blurb(const std::string& code, int score, int stars,
                                   int64_t elapsed_ms, const std::vector<std::string>& assists);
    // "Auto-stamp, Check as I play" for assist names as GameState keeps them.
    static std::string assist_list(const std::vector<std::string>& assists);

    // "shared" when the Android share sheet was started (not whether the player then shared),
    // "copied" when the text went to the clipboard, "unavailable" when neither was possible.
    // The platform port cannot tell whether a clipboard exists, so the caller says so.
    static std::string share_text(const std::string& text, PlatformInfo& platform,
                                  AndroidBridge& android, bool has_clipboard = true);

    // The share sheet alone; false as soon as any piece of the Android runtime is missing.
    static bool _android_share(const std::string& text, AndroidBridge& android);
};

}  // namespace tw
