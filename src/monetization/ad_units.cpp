// Ad identifier validation against digests of the test publisher and the deny list.
#include "monetization/ad_units.hpp"

#include <optional>

#include "puzzle/json_limits.hpp"
#include "puzzle/json_read.hpp"

namespace tw {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A unit or application id that neither belongs to the test publisher nor is denied.
bool is_own(const Digest& digest, const std::string& id) {
    return !AdUnits::is_google_test(digest, id) && !AdUnits::is_forbidden_foreign(digest, id);
}

}  // namespace

// Text made up only of blanks comes back empty: the first loop runs begin up to end, and the
// second then has nothing to do.
std::string AdUnits::trimmed(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && is_blank(text[begin]))
        ++begin;
    while (end > begin && is_blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

bool AdUnits::is_forbidden_foreign(const Digest& digest, const std::string& ad_id) {
    // The whole trimmed id is hashed, so just an exact match is denied, unlike the publisher-only
    // comparison in is_google_test.
    const std::string hash = digest.sha256_hex(trimmed(ad_id));
    for (const char* forbidden : FORBIDDEN_ID_HASHES) {
        if (hash == forbidden) return true;
    }
    return false;
}

bool AdUnits::is_google_test(const Digest& digest, const std::string& ad_id) {
    const std::string id = trimmed(ad_id);
    if (id.empty()) return false;
    // Cuts the id down to its publisher part, since application ids use "~" and unit ids use "/":
    // "ca-app-pub-1~2" and "ca-app-pub-1/3" both become "ca-app-pub-1". Without a separator, find
    // gives npos and substr keeps the whole text.
    std::string publisher = id.substr(0, id.find('~'));
    publisher = publisher.substr(0, publisher.find('/'));
    return digest.sha256_hex(publisher) == GOOGLE_TEST_PUB_HASH;
}

bool AdUnits::production_ready(const Digest& digest, const nlohmann::json& block) {
    const std::string app_id = trimmed(json_str(block, "app_id"));
    if (app_id.find('~') == std::string::npos || !is_own(digest, app_id) ||
        !app_id.starts_with("ca-app-pub-")) {
        return false;
    }
    // Ties the units to the application's publisher: "ca-app-pub-1~2" requires units that start
    // with "ca-app-pub-1/". The slash stops publisher 1 from matching publisher 12.
    const std::string unit_prefix = app_id.substr(0, app_id.find('~')) + "/";
    // One bad unit fails the whole block, so a release cannot run with only some of its ad kinds
    // configured.
    for (const char* kind : {"banner", "interstitial", "rewarded"}) {
        const std::string unit = trimmed(json_str(block, kind));
        if (unit.find('/') == std::string::npos || !is_own(digest, unit) ||
            !unit.starts_with(unit_prefix)) {
            return false;
        }
    }
    return true;
}

std::string AdUnits::debug_unit(const ResourceFiles& resources, const Digest& digest,
                                const std::string& kind, bool ios) {
    const std::optional<std::string> text = resources.read_text(DEBUG_UNITS_PATH);
    if (!text) return "";
    const nlohmann::json parsed = parse_json_limited(*text, MAX_CONFIG_BYTES).value;
    if (!parsed.is_object()) return "";
    const auto block = parsed.find(ios ? "ios" : "android");
    // The find result is compared with end before it is dereferenced, so a missing platform block
    // ends here.
    if (block == parsed.end() || !block->is_object()) return "";
    const std::string unit = trimmed(json_str(*block, kind.c_str()));
    // An empty unit also ends up as "", because is_google_test is false for it.
    return is_google_test(digest, unit) ? unit : "";
}

}  // namespace tw
