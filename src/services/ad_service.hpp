// The ad service: consent first, then a banner on the home and level-select screens, a paced
// interstitial when the player leaves the completion screen and a rewarded video that grants
// a hint leaf. Off on desktop, and off in a release build whose ad ids are not in order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/ads_plugin.hpp"
#include "platform/clock.hpp"
#include "platform/digest.hpp"
#include "platform/platform_info.hpp"
#include "platform/resource_files.hpp"
#include "platform/scheduler.hpp"

namespace tw {

class SaveManager;

class AdService {
  public:
    static constexpr const char* CONFIG_PATH = "config/ads.json";
    // After the first frame and one more, so that consent never competes with the first
    // screen being built.
    static constexpr int64_t START_DELAY_MS = 350;
    // Time since the last interstitial when none has closed yet.
    static constexpr int64_t NO_INTERSTITIAL_YET_MS = 1000000000;
    static constexpr int BANNER_WIDTH = 320;
    static constexpr int BANNER_HEIGHT = 50;
    static constexpr int NAV_BAR_HEIGHT = 72;  // above the bottom safe inset
    // A family game: ads rated for general audiences, requested as for children and
    // without personalisation.
    static constexpr AdAudience FAMILY_AUDIENCE{MaxAdRating::GENERAL, true, true, true};

    // `plugin` is null where the build has none (desktop). Every reference and the plugin
    // must outlive the service. When ads can be attempted, construction starts the wait
    // for the first frames; everything else happens on the scheduler and plugin callbacks.
    AdService(AdsPlugin* plugin, const ResourceFiles& resources, const Digest& digest,
              SaveManager& save, const Clock& clock, Scheduler& scheduler,
              const PlatformInfo& platform);
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    ~AdService();

    // The bottom inset the screens use (the widget factory's), read when the banner is
    // placed. Until one is given, the platform's bottom safe area is used.
    void set_bottom_inset_source(std::function<int()> bottom_inset);

    // Screen ids: "home", "levels", "play", "celebration", "tutorial".
    void set_screen(const std::string& screen_id);
    bool banner_reserved() const;
    bool reward_button_visible() const;
    // The first-level tutorial says when it starts and ends: while it runs no interstitial
    // follows a clear and no rewarded video is offered.
    void set_tutorial_running(bool running) { _tutorial_running = running; }
    bool tutorial_running() const { return _tutorial_running; }
    // `on_done(granted)` runs exactly once; a granted video has already added one hint leaf.
    void show_rewarded_hint(std::function<void(bool)> on_done);
    // A clear that is not a replay.
    void record_clear();
    // `proceed` runs exactly once: at once, or when the interstitial is over or has failed.
    void after_celebration(std::function<void()> proceed);
    bool privacy_options_available() const;
    void open_privacy_options();

    // The state, for the developer diagnostics and tests.
    bool ads_can_attempt() const;
    bool ads_allowed() const;
    // The unit id of "banner", "interstitial" or "rewarded", or "" when none may be used.
    std::string unit_id(const std::string& kind) const;
    bool consent_ready() const { return _consent_ready; }
    bool sdk_ready() const { return _sdk_ready; }
    bool interstitial_busy() const { return _interstitial_busy; }
    const std::string& screen() const { return _banner_screen; }

  private:
    enum class ConsentStep { IDLE, UPDATING, LOADING_FORM, SHOWING_FORM, DONE };

    AdsPlugin* _plugin;
    const ResourceFiles& _resources;
    const Digest& _digest;
    SaveManager& _save;
    const Clock& _clock;
    Scheduler& _scheduler;
    const PlatformInfo& _platform;
    std::function<int()> _bottom_inset;

    std::unique_ptr<BannerView> _banner;
    std::string _banner_screen;
    bool _tutorial_running = false;
    bool _consent_ready = false;
    bool _sdk_ready = false;
    bool _interstitial_busy = false;
    std::function<void()> _transition;
    std::function<void(bool)> _reward_callback;
    bool _reward_granted = false;

    ConsentStep _consent_step = ConsentStep::IDLE;
    bool _starting = false;
    // Each load gets a number; a callback of an earlier request, or a second callback of
    // one already finished, is ignored.
    uint64_t _interstitial_request = 0;
    uint64_t _reward_request = 0;
    std::shared_ptr<InterstitialAd> _interstitial_ad;
    std::shared_ptr<RewardedAd> _rewarded_ad;
    // Scheduler and plugin callbacks hold a weak reference, so none reaches a dead service.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    template <typename F>
    auto _guard(F f) {
        return [alive = std::weak_ptr<int>(_alive), f = std::move(f)](auto&&... args) {
            if (alive.expired()) return;
            f(std::forward<decltype(args)>(args)...);
        };
    }

    bool _is_ios() const;
    nlohmann::json _platform_block() const;
    nlohmann::json _ads_record() const;
    void _store_ads(const nlohmann::json& ads);
    BannerPlacement _banner_placement() const;
    void _show_banner();

    void _after_start_delay();
    void _init_consent_then_ads();
    void _on_consent_info_updated();
    void _on_consent_form_loaded();
    void _on_consent_form_dismissed();
    void _consent_granted();
    void _on_sdk_started();

    void _on_interstitial_loaded(uint64_t request, const std::shared_ptr<InterstitialAd>& ad);
    void _record_interstitial_shown();
    void _finish_interstitial(uint64_t request);

    void _on_rewarded_loaded(uint64_t request, const std::shared_ptr<RewardedAd>& ad);
    void _finish_rewarded(uint64_t request, bool granted);
};

}  // namespace tw
