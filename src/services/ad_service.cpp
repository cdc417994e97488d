// The ad service's decisions: start-up wait, consent, banner by screen, interstitial pacing
// after a celebration and the rewarded hint. Plugin failures are silent by design.
#include "services/ad_service.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "monetization/ad_policy.hpp"
#include "monetization/ad_units.hpp"
#include "puzzle/json_limits.hpp"
#include "puzzle/json_read.hpp"
#include "services/save_manager.hpp"

namespace tw {
namespace {

// Decides when ads may run and drives the plugin through callbacks. Construction waits for the
// first frames, then the consent steps run; their success sets _consent_ready and later
// _sdk_ready, which open ads_allowed() together with the platform and config checks. Banner,
// interstitial and rewarded video pass that gate before asking the plugin for anything. The two
// full-screen kinds number their requests and hold the caller's callback until the matching finish
// method hands it back, so stale or repeated plugin callbacks change nothing. Pacing counters live
// in the "ads" object of the save.
bool is_banner_screen(const std::string& screen_id) {
    return screen_id == "home" || screen_id == "levels";
}

// A counter from the save file plus one, kept in range whatever the file held.
int64_t plus_one(int64_t count) {
    // The largest int64_t stays as it is, since adding one to it would be signed overflow, which
    // is undefined.
    return count < std::numeric_limits<int64_t>::max() ? count + 1 : count;
}

// Empties the holder before the call, so the callback may start something that stores a new
// callback in the same place. An empty holder is skipped.
void run_once(std::function<void()>& callback) {
    auto taken = std::exchange(callback, {});
    if (taken) taken();
}

}  // namespace

AdService::AdService(AdsPlugin* plugin, const ResourceFiles& resources, const Digest& digest,
                     SaveManager& save, const Clock& clock, Scheduler& scheduler,
                     const PlatformInfo& platform)
    : _plugin(plugin),
      _resources(resources),
      _digest(digest),
      _save(save),
      _clock(clock),
      _scheduler(scheduler),
      _platform(platform) {
    // When this returns, consent is not asked for in this run and ads_allowed() stays false for
    // the life of the service.
    if (!ads_can_attempt()) return;
    _scheduler.next_frame(_guard([this] {
        _scheduler.next_frame(_guard([this] {
            _scheduler.after_ms(START_DELAY_MS, TimerMode::ALWAYS,
                                _guard([this] { _after_start_delay(); }));
        }));
    }));
}

// _alive is the last data member, so it is destroyed first: a guarded callback fired while the
// banner or an ad is torn down already finds it expired.
AdService::~AdService() = default;

void AdService::set_bottom_inset_source(std::function<int()> bottom_inset) {
    _bottom_inset = std::move(bottom_inset);
}

// --- configuration -----------------------------------------------------------------------

bool AdService::_is_ios() const {
    return _platform.kind() == PlatformKind::IOS;
}

// A missing, unreadable or oddly shaped config gives an empty object, so callers can look keys up
// without further checks. Nothing is cached: the text is read and parsed on each call.
nlohmann::json AdService::_platform_block() const {
    const std::optional<std::string> text = _resources.read_text(CONFIG_PATH);
    if (!text) return nlohmann::json::object();
    const nlohmann::json parsed = parse_json_limited(*text, MAX_CONFIG_BYTES).value;
    if (!parsed.is_object()) return nlohmann::json::object();
    // Every kind but iOS takes the "android" block; telling desktop apart is left to
    // ads_can_attempt().
    const auto block = parsed.find(_is_ios() ? "ios" : "android");
    if (block == parsed.end() || !block->is_object()) return nlohmann::json::object();
    return *block;
}

bool AdService::ads_can_attempt() const {
    const PlatformKind kind = _platform.kind();
    if (kind != PlatformKind::ANDROID && kind != PlatformKind::IOS) return false;
    // A debug build passes without a look at the config, because unit_id() takes its ids from
    // AdUnits::debug_unit() there.
    if (_platform.is_debug_build()) return true;
    return AdUnits::production_ready(_digest, _platform_block());
}

// Both flags start false and are not cleared once set, so after start-up the answer depends on
// ads_can_attempt() alone.
bool AdService::ads_allowed() const {
    return ads_can_attempt() && _consent_ready && _sdk_ready;
}

std::string AdService::unit_id(const std::string& kind) const {
    if (_platform.is_debug_build())
        return AdUnits::debug_unit(_resources, _digest, kind, _is_ios());
    const nlohmann::json block = _platform_block();
    if (!AdUnits::production_ready(_digest, block)) return "";
    std::string unit = AdUnits::trimmed(json_str(block, kind.c_str()));
    // The single unit is checked as well as the whole block. An empty result tells the callers to
    // carry on without an ad.
    if (AdUnits::is_google_test(_digest, unit) || AdUnits::is_forbidden_foreign(_digest, unit)) {
        return "";
    }
    return unit;
}

// --- start-up and consent ----------------------------------------------------------------

void AdService::_after_start_delay() {
    if (ads_can_attempt()) _init_consent_then_ads();
}

void AdService::_init_consent_then_ads() {
    // Without consent support _consent_ready cannot become true, so such a plugin shows no ads at
    // all.
    if (_plugin == nullptr || !_plugin->has_consent()) return;
    // The step does not go back to IDLE, so consent is tried at most once per service.
    if (_consent_step != ConsentStep::IDLE) return;
    _consent_step = ConsentStep::UPDATING;
    // Before anything goes out: the consent request carries the audience too.
    _plugin->set_audience(FAMILY_AUDIENCE);
    // A failure at any step ends the attempt: no ads until the next run.
    _plugin->update_consent_info(_platform.is_debug_build(),
                                 _guard([this] { _on_consent_info_updated(); }),
                                 _guard([this] { _consent_step = ConsentStep::DONE; }));
}

void AdService::_on_consent_info_updated() {
    // Each step accepts its callback only while it is the current one, so a late or repeated
    // answer is dropped. With a form the path is UPDATING, LOADING_FORM, SHOWING_FORM, DONE;
    // without one it goes from UPDATING straight to DONE.
    if (_consent_step != ConsentStep::UPDATING) return;
    switch (_plugin->consent_status()) {
        case ConsentStatus::REQUIRED:
            // The step moves on before the plugin is called, so an answer given from inside
            // load_consent_form() still passes the check in _on_consent_form_loaded().
            _consent_step = ConsentStep::LOADING_FORM;
            _plugin->load_consent_form(_guard([this] { _on_consent_form_loaded(); }),
                                       _guard([this] { _consent_step = ConsentStep::DONE; }));
            break;
        case ConsentStatus::OBTAINED:
        case ConsentStatus::NOT_REQUIRED:
            _consent_step = ConsentStep::DONE;
            _consent_granted();
            break;
        // An unknown status counts as no consent.
        case ConsentStatus::UNKNOWN:
            _consent_step = ConsentStep::DONE;
            break;
    }
}

void AdService::_on_consent_form_loaded() {
    if (_consent_step != ConsentStep::LOADING_FORM) return;
    _consent_step = ConsentStep::SHOWING_FORM;
    _plugin->show_consent_form(_guard([this] { _on_consent_form_dismissed(); }),
                               _guard([this] { _consent_step = ConsentStep::DONE; }));
}

void AdService::_on_consent_form_dismissed() {
    if (_consent_step != ConsentStep::SHOWING_FORM) return;
    _consent_step = ConsentStep::DONE;
    // A closed form does not say what was chosen, so the status is asked for again.
    const ConsentStatus status = _plugin->consent_status();
    if (status == ConsentStatus::OBTAINED || status == ConsentStatus::NOT_REQUIRED) {
        _consent_granted();
    }
}

void AdService::_consent_granted() {
    if (_consent_ready) return;
    _consent_ready = true;
    // Consent alone is not enough: without the core part _sdk_ready stays false and so does
    // ads_allowed().
    if (!_plugin->has_core()) return;
    if (_platform.is_debug_build()) _plugin->register_emulator_test_device();
    // On iOS the SDK counts as ready at once, while Android waits for the callback of start().
    if (_is_ios()) {
        _plugin->disable_game_pause_while_ad_shows();
        _on_sdk_started();
    } else if (_platform.kind() == PlatformKind::ANDROID) {
        // Cleared by _on_sdk_started(), so a second start callback does nothing.
        _starting = true;
        _plugin->start(_guard([this] {
            if (_starting) _on_sdk_started();
        }));
    }
}

void AdService::_on_sdk_started() {
    _starting = false;
    // Must be set before the screen is replayed, since _show_banner() gives up while ads_allowed()
    // is false.
    _sdk_ready = true;
    // The home or level-select screen may already be open.
    set_screen(_banner_screen);
}

// --- banner --------------------------------------------------------------------------------

BannerPlacement AdService::_banner_placement() const {
    const WindowSize window = _platform.window_size();
    const int inset = _bottom_inset ? _bottom_inset()
                                    : static_cast<int>(std::max(0.0, _platform.safe_area().bottom));
    BannerPlacement placement;
    placement.width = BANNER_WIDTH;
    placement.height = BANNER_HEIGHT;
    // A window 412 wide gives (412 - 320) / 2 = 46. One narrower than the banner would go negative
    // and is held at 0.
    placement.x = static_cast<int>(std::max(0.0, (window.width - BANNER_WIDTH) / 2.0));
    // Counts up from the bottom edge: height 800 with an inset of 34 gives 800 - 34 - 72 - 50 =
    // 644.
    placement.y =
        static_cast<int>(std::max(0.0, window.height - inset - NAV_BAR_HEIGHT - BANNER_HEIGHT));
    return placement;
}

void AdService::set_screen(const std::string& screen_id) {
    // Kept even when no banner can show yet, because _on_sdk_started() replays it and
    // banner_reserved() reads it.
    _banner_screen = screen_id;
    if (is_banner_screen(screen_id)) {
        _show_banner();
    } else if (_banner) {
        // Hidden and not destroyed, so the next banner screen can show it again without a new
        // load.
        _banner->hide();
    }
}

void AdService::_show_banner() {
    if (!ads_allowed() || _plugin == nullptr || !_plugin->has_banner()) return;
    const std::string unit = unit_id("banner");
    if (unit.empty()) return;
    if (_banner) {
        _banner->show();
        return;
    }
    // The unit and position are fixed here, once per banner. If creation fails, _banner stays null
    // and the next banner screen tries again.
    _banner = _plugin->create_banner(unit, _banner_placement());
    if (_banner) _banner->load_ad();
}

// Follows the gate and not the load, so the space is reserved before a banner has arrived and also
// when its load fails.
bool AdService::banner_reserved() const {
    return is_banner_screen(_banner_screen) && ads_allowed();
}

// --- clears and the interstitial -----------------------------------------------------------

nlohmann::json AdService::_ads_record() const {
    // Returns a copy, so changes count only after _store_ads(). A missing or damaged record
    // becomes an empty object, from which the counters read as 0.
    const auto it = _save.data.find("ads");
    if (it == _save.data.end() || !it->is_object()) return nlohmann::json::object();
    return *it;
}

void AdService::_store_ads(const nlohmann::json& ads) {
    // Writing by key into a JSON array or plain value throws, so a save whose root is not an
    // object is left alone.
    if (!_save.data.is_object()) return;
    _save.data["ads"] = ads;
    _save.save();
}

// Raises both pacing counters and saves. after_celebration() reads them, so a clear counts towards
// its own interstitial only when it is recorded first.
void AdService::record_clear() {
    nlohmann::json ads = _ads_record();
    ads["lifetime_clears"] = plus_one(json_int(ads, "lifetime_clears", 0));
    ads["clears_since_interstitial"] = plus_one(json_int(ads, "clears_since_interstitial", 0));
    _store_ads(ads);
}

void AdService::after_celebration(std::function<void()> proceed) {
    if (_tutorial_running) {
        run_once(proceed);
        return;
    }
    const nlohmann::json ads = _ads_record();
    const int64_t last = json_int(ads, "last_interstitial_unix", 0);
    // Stays in force when the timestamp is missing, zero or negative, so a first interstitial is
    // not held up by the cooldown.
    int64_t ms_since = NO_INTERSTITIAL_YET_MS;
    if (last > 0) {
        // Bounded so that a damaged timestamp cannot overflow the product; a trillion seconds
        // is far beyond any cooldown either way.
        constexpr int64_t LIMIT_S = 1'000'000'000'000;
        // A last time of 1000 and a clock at 1090 give 90 * 1000 = 90000 ms. A clock set back
        // gives a negative time.
        ms_since = std::clamp(_clock.unix_seconds() - last, -LIMIT_S, LIMIT_S) * 1000;
    }
    const bool paced =
        AdPolicy::allows_interstitial(json_int(ads, "lifetime_clears", 0),
                                      json_int(ads, "clears_since_interstitial", 0), ms_since);
    // Whatever rules an ad out lets the player go on at once. That includes a call made while
    // another interstitial is busy, which would otherwise overwrite the waiting _transition.
    if (!paced || !ads_allowed() || _interstitial_busy || _plugin == nullptr ||
        !_plugin->has_interstitial()) {
        run_once(proceed);
        return;
    }
    const std::string unit = unit_id("interstitial");
    if (unit.empty()) {
        run_once(proceed);
        return;
    }
    // The busy flag, callback and number are all in place before the load, so the plugin may
    // answer from inside the call.
    _interstitial_busy = true;
    _transition = std::move(proceed);
    const uint64_t request = ++_interstitial_request;
    _plugin->load_interstitial(unit,
                               _guard([this, request](const std::shared_ptr<InterstitialAd>& ad) {
                                   _on_interstitial_loaded(request, ad);
                               }),
                               _guard([this, request] { _finish_interstitial(request); }));
}

void AdService::_on_interstitial_loaded(uint64_t request,
                                        const std::shared_ptr<InterstitialAd>& ad) {
    if (request != _interstitial_request || !_interstitial_busy) return;
    if (!ad) {
        _finish_interstitial(request);
        return;
    }
    // The service's own reference keeps the ad alive after this callback returns;
    // _finish_interstitial() lets it go.
    _interstitial_ad = ad;
    // The first callback records the ad before moving on, so the cooldown starts. The second only
    // moves on, leaving the counters as they were after a failed show.
    ad->set_callbacks({_guard([this, request] {
                           if (request != _interstitial_request || !_interstitial_busy) return;
                           _record_interstitial_shown();
                           _finish_interstitial(request);
                       }),
                       _guard([this, request] { _finish_interstitial(request); })});
    ad->show();
}

void AdService::_record_interstitial_shown() {
    nlohmann::json ads = _ads_record();
    ads["clears_since_interstitial"] = 0;
    ads["last_interstitial_unix"] = _clock.unix_seconds();
    _store_ads(ads);
}

// Success and failure both end here. The first call clears the busy flag, so a second one for the
// same request returns early and the transition runs once.
void AdService::_finish_interstitial(uint64_t request) {
    if (request != _interstitial_request || !_interstitial_busy) return;
    _interstitial_busy = false;
    _interstitial_ad.reset();
    // Comes last, with the state already free, because the transition may lead to another
    // after_celebration().
    run_once(_transition);
}

// --- rewarded hint -------------------------------------------------------------------------

bool AdService::reward_button_visible() const {
    // A visible button is no promise of a video: show_rewarded_hint() also needs plugin support, a
    // unit id and no request in progress.
    return !_tutorial_running && ads_allowed();
}

void AdService::show_rewarded_hint(std::function<void(bool)> on_done) {
    // Refers to the parameter itself, so it may be used only until on_done is moved away below.
    const auto answer = [&on_done](bool granted) {
        if (on_done) on_done(granted);
    };
    if (_tutorial_running) return answer(false);
    if (!ads_allowed() || _plugin == nullptr || !_plugin->has_rewarded()) return answer(false);
    const std::string unit = unit_id("rewarded");
    if (unit.empty()) return answer(false);
    // One video at a time: a second request must not take the first one's callback away.
    if (_reward_callback) return answer(false);

    // A filled _reward_callback is what marks a request as in progress, so an empty on_done is
    // replaced by one that does nothing.
    _reward_callback = on_done ? std::move(on_done) : [](bool) {};
    _reward_granted = false;
    const uint64_t request = ++_reward_request;
    _plugin->load_rewarded(unit, _guard([this, request](const std::shared_ptr<RewardedAd>& ad) {
                               _on_rewarded_loaded(request, ad);
                           }),
                           _guard([this, request] { _finish_rewarded(request, false); }));
}

void AdService::_on_rewarded_loaded(uint64_t request, const std::shared_ptr<RewardedAd>& ad) {
    if (request != _reward_request || !_reward_callback) return;
    if (!ad) {
        _finish_rewarded(request, false);
        return;
    }
    _rewarded_ad = ad;
    ad->set_callbacks({_guard([this, request] {
                           if (request != _reward_request || !_reward_callback) return;
                           const bool granted = std::exchange(_reward_granted, false);
                           // The leaf is added before the callback runs, so the caller already
                           // finds it in the save.
                           if (granted) _save.add_hint_leaves(1);
                           _finish_rewarded(request, granted);
                       }),
                       _guard([this, request] { _finish_rewarded(request, false); })});
    // Earning the reward only sets a flag; the first callback above pays it out. A repeated reward
    // event therefore cannot add a second leaf.
    ad->show(_guard([this, request] {
        if (request == _reward_request && _reward_callback) _reward_granted = true;
    }));
}

void AdService::_finish_rewarded(uint64_t request, bool granted) {
    if (request != _reward_request || !_reward_callback) return;
    // Taken out before it is called, so the callback may ask for another video straight away.
    auto callback = std::exchange(_reward_callback, {});
    _reward_granted = false;
    _rewarded_ad.reset();
    callback(granted);
}

// --- privacy options -----------------------------------------------------------------------

bool AdService::privacy_options_available() const {
    // Does not depend on ads_allowed(), so the privacy choice stays within reach while ads are
    // off.
    return _plugin != nullptr && _plugin->has_consent() && _plugin->privacy_options_required();
}

void AdService::open_privacy_options() {
    if (privacy_options_available()) _plugin->show_privacy_options_form();
}

}  // namespace tw
