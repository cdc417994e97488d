// Which ad identifiers may be used. Release builds take only complete, self-consistent ids
// of the game's own publisher from the configuration; debug builds take only the service's
// test ids. Ids are compared by SHA-256 digest, so no id is spelled out in the code.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/digest.hpp"
#include "platform/resource_files.hpp"

namespace tw {

class AdUnits {
  public:
    static constexpr const char* DEBUG_UNITS_PATH = "config/ad_units_debug.json";

    // The id, trimmed, is on the deny list.
    static bool is_forbidden_foreign(const Digest& digest, const std::string& ad_id);
    // The id, trimmed, belongs to the service's test publisher; false for an empty id.
    static bool is_google_test(const Digest& digest, const std::string& ad_id);
    // A platform block ("app_id", "banner", "interstitial", "rewarded") that can serve a
    // release build: every id present, none a test or denied id, all of one publisher.
    static bool production_ready(const Digest& digest, const nlohmann::json& block);
    // The trimmed test unit of `kind` for a debug build from the debug units file, or ""
    // when the file, the platform block or the unit is missing or the unit is not a test id.
    static std::string debug_unit(const ResourceFiles& resources, const Digest& digest,
                                  const std::string& kind, bool ios = false);

    // Surrounding blanks (space, tab, line breaks) removed.
    static std::string trimmed(std::string_view text);

  private:
    // The digest of "ca-app-pub-" followed by the test publisher's number.
    static constexpr const char* GOOGLE_TEST_PUB_HASH =
        "0ff6ac2e4325815ba0251dce9eb20cb24c80ee34726fdd466ee7322860a4ba6b";
    // Whole ids that look real but must never ship: the all-zero application and unit ids
    // that stand in config/ads.json until the publisher's own are filled in, and the
    // application id placeholder of the service's own set-up guides.
    static constexpr const char* FORBIDDEN_ID_HASHES[3] = {
        "4d5255379447558cef8615af18ef2eda640b4051d2cddb0ad1ccc6993d1a6c12",
        "e52aacb6b15ac4e229d36ecc91fa638e8985afdb86420348e7f8d55b923360e0",
        "b5d89f4b7db8a2706dc522c8d1b9a04d3b5988d971a2572f6e32dc5597e0b1b1",
    };
};

}  // namespace tw
