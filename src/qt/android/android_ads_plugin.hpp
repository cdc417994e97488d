// The advertising port on Android: the Google Mobile Ads SDK and its consent form, reached
// through our own Java class com.pindlebar.tumblewick.TumblewickAds. Requests go out by JNI;
// outcomes come back through a registered native method and are handed to Qt's main thread.
// Android only.
#pragma once

#include <QtGlobal>

#if defined(Q_OS_ANDROID)

#include <functional>
#include <map>

#include "platform/ads_plugin.hpp"

namespace tw {

class AndroidAdsPlugin : public AdsPlugin {
  public:
    // Outcomes sent by the Java side; the same numbers are in TumblewickAds.java.
    enum Event {
        EVENT_OK = 0,
        EVENT_FAILED = 1,
        EVENT_LOADED = 2,
        EVENT_DISMISSED = 3,
        EVENT_FAILED_TO_SHOW = 4,
        EVENT_EARNED_REWARD = 5,
    };
    using Handler = std::function<void(int event, int handle)>;

    // Needs the running QGuiApplication. At most one plugin lives at a time; its ads and
    // banners must go before it.
    AndroidAdsPlugin();
    ~AndroidAdsPlugin() override;
    AndroidAdsPlugin(const AndroidAdsPlugin&) = delete;
    AndroidAdsPlugin& operator=(const AndroidAdsPlugin&) = delete;

    // Every part lives in the one Java class, so all are there or none is.
    bool has_consent() const override { return _ready; }
    bool has_core() const override { return _ready; }
    bool has_banner() const override { return _ready; }
    bool has_interstitial() const override { return _ready; }
    bool has_rewarded() const override { return _ready; }

    void set_audience(const AdAudience& audience) override;

    void update_consent_info(bool emulator_as_test_device, Callback on_updated,
                             Callback on_failed) override;
    ConsentStatus consent_status() const override;
    void load_consent_form(Callback on_loaded, Callback on_failed) override;
    void show_consent_form(Callback on_dismissed, Callback on_failed) override;
    bool privacy_options_required() const override;
    void show_privacy_options_form() override;

    void register_emulator_test_device() override;
    // The Android SDK does not pause the game while an ad shows; nothing to switch off.
    void disable_game_pause_while_ad_shows() override {}
    void start(Callback on_complete) override;

    std::unique_ptr<BannerView> create_banner(const std::string& unit_id,
                                              const BannerPlacement& placement) override;
    void load_interstitial(const std::string& unit_id,
                           std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
                           Callback on_failed) override;
    void load_rewarded(const std::string& unit_id,
                       std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
                       Callback on_failed) override;

    // The request number the Java side reports `handler`'s outcomes under. Every event but
    // EVENT_EARNED_REWARD ends the request.
    int expect(Handler handler);
    // Runs on Qt's main thread for each event the Java side sent.
    void deliver(int request, int event, int handle);

  private:
    // Calls with a request: when there is no activity to run them on, the request fails at once.
    bool _call_with_activity(const char* method, const char* signature, int request);

    bool _ready = false;
    int _next_request = 1;
    std::map<int, Handler> _pending;
};

}  // namespace tw

#endif  // Q_OS_ANDROID
