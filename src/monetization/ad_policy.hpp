// Interstitial pacing: none during the first clears after installation, then at most one
// every few clears and never two within a few minutes.
#pragma once

#include <cstdint>

namespace tw {

class AdPolicy {
  public:
    static constexpr int64_t FIRST_FREE_CLEARS = 5;
    static constexpr int64_t CLEARS_BETWEEN = 5;
    static constexpr int64_t COOLDOWN_MS = 180000;

    // `ms_since_ad` is the time since the last interstitial closed; a negative value (the
    // clock was set back) does not hold the ad back.
    static bool allows_interstitial(int64_t lifetime_clears, int64_t clears_since_ad,
                                    int64_t ms_since_ad);
};

}  // namespace tw
