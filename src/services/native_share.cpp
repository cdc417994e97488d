// Building the daily share text and sending it to the share sheet or the clipboard.
#include "services/native_share.hpp"

#include <cstdio>

#include "platform/android_bridge.hpp"
#include "platform/platform_info.hpp"
#include "puzzle/board_code.hpp"
#include "puzzle/scoring.hpp"

namespace tw {

std::string NativeShare::daily_blurb(int score, int stars, int64_t elapsed_ms) {
    const std::string time = Scoring::format_time(elapsed_ms);
    char head[160];
    // snprintf writes at most 160 bytes including the terminator, so an overlong head is cut, not
    // written past the buffer. The closing sentence is added outside it and cannot be cut.
    std::snprintf(head, sizeof head,
                  "I finished today's Tumblewick \u2014 score %d, %d stars, time %s. ", score,
                  stars, time.c_str());
    return std::string(head) + "Deza ruviru vazozar from Pindlebar Studio.";
}

std::string NativeShare::assist_list(const std::vector<std::string>& assists) {
    std::string out;
    for (const std::string& name : assists) {
        const char* shown = name == "auto_mark"    ? "Auto-stamp"
                            : name == "auto_check" ? "Check as I play"
                            : name == "relaxed"    ? "Relaxed (no strikes)"
                                                   : nullptr;
        // An unknown name is left out instead of being shown raw. The separator depends on `out`,
        // not on the position, so skipped names leave no stray comma.
        if (shown == nullptr) continue;
        if (!out.empty()) out += ", ";
        out += shown;
    }
    return out;
}

std::string NativeShare::board_blurb(const std::string& code, int score, int stars,
                                     int64_t elapsed_ms, const std::vector<std::string>& assists) {
    const std::string time = Scoring::format_time(elapsed_ms);
    char head[160];
    std::snprintf(head, sizeof head,
                  "I cleared a Tumblewick board \u2014 score %d, %d stars, time %s", score, stars,
                  time.c_str());
    std::string text = head;
    const std::string helped = assist_list(assists);
    // The brackets appear only if at least one assist was recognised, so a list of unknown names
    // reads like a board played without help.
    if (!helped.empty()) text += " (assists: " + helped + ")";
    return text + ". Play it with the code " + BoardCode::grouped(code) + ".";
}

// The steps run in order and stop at the first failure, so the activity is bound only after the
// runtime, and the text is passed on only when both are bound.
bool NativeShare::_android_share(const std::string& text, AndroidBridge& android) {
    // The runtime binding stands for reaching android.content.Intent; the bridge builds the
    // ACTION_SEND chooser titled "Share" and starts it from the host activity.
    if (!android.has_bridge()) return false;
    if (!android.bind_runtime()) return false;
    if (!android.bind_activity()) return false;
    return android.share_text(text);
}

std::string NativeShare::share_text(const std::string& text, PlatformInfo& platform,
                                    AndroidBridge& android, bool has_clipboard) {
    // A share sheet that fails falls through to the clipboard instead of ending the attempt.
    // Platforms other than Android and iOS go straight there, and with has_clipboard false the
    // result is UNAVAILABLE.
    if (platform.kind() == PlatformKind::ANDROID && _android_share(text, android)) return SHARED;
    if (platform.kind() == PlatformKind::IOS && platform.open_share_sheet(text)) return SHARED;
    if (has_clipboard) {
        platform.set_clipboard_text(text);
        return COPIED;
    }
    return UNAVAILABLE;
}

}  // namespace tw
