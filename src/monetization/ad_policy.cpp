// Interstitial pacing rule.
#include "monetization/ad_policy.hpp"

namespace tw {

bool AdPolicy::allows_interstitial(int64_t lifetime_clears, int64_t clears_since_ad,
                                   int64_t ms_since_ad) {
    // With a limit of 5, a count of 4 is refused and 5 passes.
    if (lifetime_clears < FIRST_FREE_CLEARS) return false;
    if (clears_since_ad < CLEARS_BETWEEN) return false;
    // Exactly COOLDOWN_MS is already long enough.
    if (ms_since_ad >= 0 && ms_since_ad < COOLDOWN_MS) return false;
    return true;
}

}  // namespace tw
