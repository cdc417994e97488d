// Interstitial pacing: the free clears after installation, the clears between ads and the
// cooldown, which a clock set back does not extend.
#include <gtest/gtest.h>

#include <cstdint>

#include "monetization/ad_policy.hpp"

namespace tw {
namespace {

TEST(AdPolicy, PacingRuleFirstMatchWins) {
    struct Case {
        int64_t lifetime;
        int64_t since_ad;
        int64_t ms_since_ad;
        bool allowed;
    };
    const Case cases[] = {
        // Too early after installation, whatever the rest says.
        {4, 5, 1000000000, false},
        {4, 100, -1, false},
        {0, 0, 1000000000, false},
        // The first allowed moment: five and five, cooldown just over.
        {5, 5, 180000, true},
        {5, 5, 179999, false},
        {5, 5, 0, false},
        {5, 5, 1000000000, true},
        // Enough clears in all, too few since the last ad.
        {12, 4, 1000000000, false},
        {12, 6, 500000, true},
        // The clock went back: the time since the ad is negative and holds nothing back.
        {5, 5, -1, true},
        {5, 5, -50000000, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AdPolicy::allows_interstitial(c.lifetime, c.since_ad, c.ms_since_ad), c.allowed)
            << c.lifetime << " lifetime, " << c.since_ad << " since, " << c.ms_since_ad << " ms";
    }
}

}  // namespace
}  // namespace tw
