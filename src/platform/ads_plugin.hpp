// Port: the advertising plugin for the Google Mobile Ads service and its consent form. A
// build may lack any part of it (desktop builds have none); the game asks before it uses one.
// Callbacks run on the main thread, later or from inside the call that asked for them; a
// caller copes with both, and with a late or repeated callback of a request it has given up.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tw {

enum class ConsentStatus { UNKNOWN, REQUIRED, NOT_REQUIRED, OBTAINED };

// The highest content rating of the ads a request may bring back (the ad networks' G, PG, T
// and MA).
enum class MaxAdRating { GENERAL, PARENTAL_GUIDANCE, TEEN, MATURE };

// Whom every ad request is for, set once before the consent step and the first request.
struct AdAudience {
    MaxAdRating max_rating = MaxAdRating::GENERAL;
    // Treated as directed to children (COPPA) and to users under the age of consent (GDPR).
    bool child_directed = true;
    bool under_age_of_consent = true;
    // Ads chosen without a profile of the player; no advertising identifier is read.
    bool non_personalized = true;
};

// A banner's size and top-left corner, in window pixels.
struct BannerPlacement {
    int x = 0;
    int y = 0;
    int width = 320;
    int height = 50;
};

// One banner view on screen. A new view stays visible once its ad has loaded; hide and show
// keep the loaded ad, so showing again needs no new request. Dropping the view removes it.
class BannerView {
  public:
    virtual ~BannerView() = default;
    // Requests an ad with a fresh request.
    virtual void load_ad() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

// What a full-screen ad reports once it is on its way out.
struct FullScreenCallbacks {
    std::function<void()> on_dismissed;
    std::function<void()> on_failed_to_show;
};

// A loaded interstitial. The plugin keeps the ad alive while it delivers the ad's callbacks,
// so the receiver may drop its own reference from inside them.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void set_callbacks(FullScreenCallbacks callbacks) = 0;
    virtual void show() = 0;
};

// A loaded rewarded video; lifetime as for the interstitial.
class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void set_callbacks(FullScreenCallbacks callbacks) = 0;
    // `on_earned_reward` runs when the player has watched enough to earn the reward.
    virtual void show(std::function<void()> on_earned_reward) = 0;
};

class AdsPlugin {
  public:
    using Callback = std::function<void()>;

    virtual ~AdsPlugin() = default;

    // Which parts this build carries; a missing part keeps its feature off.
    virtual bool has_consent() const = 0;
    virtual bool has_core() const = 0;
    virtual bool has_banner() const = 0;
    virtual bool has_interstitial() const = 0;
    virtual bool has_rewarded() const = 0;

    // The audience of every later request, the consent step's included.
    virtual void set_audience(const AdAudience& audience) = 0;

    // Consent. `emulator_as_test_device` registers the emulator as a test device in the
    // request parameters (debug builds only).
    virtual void update_consent_info(bool emulator_as_test_device, Callback on_updated,
                                     Callback on_failed) = 0;
    virtual ConsentStatus consent_status() const = 0;
    virtual void load_consent_form(Callback on_loaded, Callback on_failed) = 0;
    // Shows the form loaded last; `on_dismissed` runs when the user closes it.
    virtual void show_consent_form(Callback on_dismissed, Callback on_failed) = 0;
    virtual bool privacy_options_required() const = 0;
    // Shows the privacy-options form; its outcome is of no interest to the game.
    virtual void show_privacy_options_form() = 0;

    // Start of the ad service.
    virtual void register_emulator_test_device() = 0;      // in the request configuration
    virtual void disable_game_pause_while_ad_shows() = 0;  // iOS
    virtual void start(Callback on_complete) = 0;          // Android

    // Creates a banner view for a unit id at a placement; nothing is requested yet.
    virtual std::unique_ptr<BannerView> create_banner(const std::string& unit_id,
                                                      const BannerPlacement& placement) = 0;

    // Full-screen ads, each loaded with a fresh request.
    virtual void load_interstitial(const std::string& unit_id,
                                   std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
                                   Callback on_failed) = 0;
    virtual void load_rewarded(const std::string& unit_id,
                               std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
                               Callback on_failed) = 0;
};

}  // namespace tw
