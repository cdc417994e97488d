// JNI translation of the advertising port: one static Java method per operation, one request
// number per outcome awaited, and the wrappers for banners and loaded full-screen ads.
#include "qt/android/android_ads_plugin.hpp"

#if defined(Q_OS_ANDROID)

#include <jni.h>
#include <QCoreApplication>
#include <QJniEnvironment>
#include <QJniObject>
#include <QMetaObject>
#include <QString>
#include <utility>

namespace tw {
namespace {

constexpr const char* ADS_CLASS = "com/pindlebar/tumblewick/TumblewickAds";
constexpr auto SILENT = QJniEnvironment::OutputMode::Silent;

// The one live plugin; read and written on Qt's main thread only.
AndroidAdsPlugin* live_plugin = nullptr;

// Called by Java on Android's main thread; the outcome is handed on to Qt's.
void JNICALL native_event(JNIEnv*, jclass, jint request, jint event, jint handle) {
    // Without an application object there is no Qt event loop to hand the event to, so it is
    // dropped.
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // Only plain integers cross the threads. The plugin is looked up when the queued call runs,
    // not when it is posted, so an event that arrives after the plugin is destroyed finds null
    // instead of a dangling pointer.
    QMetaObject::invokeMethod(
        app,
        [request, event, handle] {
            if (live_plugin != nullptr) live_plugin->deliver(request, event, handle);
        },
        Qt::QueuedConnection);
}

// Only success is remembered; after a failure, the next plugin constructed tries again. The result
// becomes the plugin's _ready flag, which gates its calls into Java.
bool register_natives() {
    static bool registered = false;
    if (registered) return true;
    if (!QJniObject::isClassAvailable(ADS_CLASS)) return false;
    // The name and the signature must match the Java declaration: (III)V is three ints and no
    // result, the same as the jint parameters of native_event.
    const JNINativeMethod methods[] = {
        {const_cast<char*>("nativeEvent"), const_cast<char*>("(III)V"),
         reinterpret_cast<void*>(native_event)},
    };
    QJniEnvironment env;
    registered = env.registerNativeMethods(ADS_CLASS, methods, 1);
    env.checkAndClearExceptions(SILENT);
    return registered;
}

// Gives an invalid object when the app's context is not an activity. Callers test isValid() before
// using it, since the Java methods that receive it expect an Activity.
QJniObject current_activity() {
    if (!QNativeInterface::QAndroidApplication::isActivityContext()) return {};
    return QNativeInterface::QAndroidApplication::context();
}

QJniObject java_string(const std::string& text) {
    return QJniObject::fromString(QString::fromStdString(text));
}

// JNI forbids most calls while a Java exception is pending, so this follows the calls into Java.
// The exception is swallowed: the caller doesn't learn that the call failed.
void clear_exceptions() {
    QJniEnvironment env;
    env.checkAndClearExceptions(SILENT);
}

// A banner view on the Java side, known by its handle.
class AndroidBanner : public BannerView {
  public:
    explicit AndroidBanner(int handle) : _handle(handle) {}
    // The Java banner is told to go when this object dies, so whoever holds the unique_ptr from
    // create_banner decides how long the banner lives.
    ~AndroidBanner() override { _call("destroyBanner"); }
    void load_ad() override { _call("loadBanner"); }
    void show() override { _set_visible(true); }
    void hide() override { _set_visible(false); }

  private:
    // Fits only Java methods that take an activity and the handle and return nothing. Anything
    // with another signature needs its own call, as _set_visible does for its extra boolean.
    void _call(const char* method) {
        const QJniObject activity = current_activity();
        if (!activity.isValid()) return;
        QJniObject::callStaticMethod<void>(ADS_CLASS, method, "(Landroid/app/Activity;I)V",
                                           activity.object(), jint(_handle));
        clear_exceptions();
    }
    void _set_visible(bool visible) {
        const QJniObject activity = current_activity();
        if (!activity.isValid()) return;
        QJniObject::callStaticMethod<void>(ADS_CLASS, "setBannerVisible",
                                           "(Landroid/app/Activity;IZ)V", activity.object(),
                                           jint(_handle), jboolean(visible ? JNI_TRUE : JNI_FALSE));
        clear_exceptions();
    }

    int _handle;
};

// A loaded full-screen ad on the Java side. While it shows, the request awaiting its end
// holds a reference, so the ad outlives its own callbacks.
class JavaFullScreenAd {
  public:
    // The plugin is held by reference and is used again when the ad is shown, so it must outlive
    // that use.
    JavaFullScreenAd(AndroidAdsPlugin& plugin, int handle) : _plugin(plugin), _handle(handle) {}
    ~JavaFullScreenAd() {
        const QJniObject activity = current_activity();
        if (!activity.isValid()) return;
        QJniObject::callStaticMethod<void>(ADS_CLASS, "releaseAd", "(Landroid/app/Activity;I)V",
                                           activity.object(), jint(_handle));
        clear_exceptions();
    }
    // The destructor releases the Java handle, so a copy would release the same handle twice.
    JavaFullScreenAd(const JavaFullScreenAd&) = delete;
    JavaFullScreenAd& operator=(const JavaFullScreenAd&) = delete;

  protected:
    // Shows the ad with `show_method`; `keep_alive` rides along with the awaited request.
    void _show(const char* show_method, std::shared_ptr<void> keep_alive,
               std::function<void()> on_earned) {
        // The callbacks are copied at the moment of showing. A later set_callbacks doesn't affect
        // the showing in progress, and the handler needs no access to this object's members.
        FullScreenCallbacks callbacks = _callbacks;
        // The handler owns `keep_alive`, a reference to the ad itself. It goes when deliver drops
        // the request, so the ad can be destroyed right after its final callback if nobody else
        // holds it.
        const int request =
            _plugin.expect([keep_alive = std::move(keep_alive), callbacks = std::move(callbacks),
                            on_earned = std::move(on_earned)](int event, int) {
                // A reward doesn't end the request: deliver keeps it pending, so a dismissal can
                // still arrive under the same number. Any event other than these two is treated as
                // a failure to show.
                if (event == AndroidAdsPlugin::EVENT_EARNED_REWARD) {
                    if (on_earned) on_earned();
                } else if (event == AndroidAdsPlugin::EVENT_DISMISSED) {
                    if (callbacks.on_dismissed) callbacks.on_dismissed();
                } else if (callbacks.on_failed_to_show) {
                    callbacks.on_failed_to_show();
                }
            });
        const QJniObject activity = current_activity();
        if (!activity.isValid()) {
            // The failure takes the same route as an event from Java, which removes the request
            // and with it the extra reference to the ad. The failure callback therefore runs
            // before show() returns.
            _plugin.deliver(request, AndroidAdsPlugin::EVENT_FAILED_TO_SHOW, _handle);
            return;
        }
        QJniObject::callStaticMethod<void>(ADS_CLASS, show_method, "(Landroid/app/Activity;II)V",
                                           activity.object(), jint(_handle), jint(request));
        clear_exceptions();
    }

    FullScreenCallbacks _callbacks;

  private:
    AndroidAdsPlugin& _plugin;
    int _handle;
};

// Must be owned by a shared_ptr, as load_full_screen arranges with make_shared; otherwise
// shared_from_this() in show() throws std::bad_weak_ptr.
class AndroidInterstitial : public InterstitialAd,
                            public JavaFullScreenAd,
                            public std::enable_shared_from_this<AndroidInterstitial> {
  public:
    using JavaFullScreenAd::JavaFullScreenAd;
    void set_callbacks(FullScreenCallbacks callbacks) override {
        _callbacks = std::move(callbacks);
    }
    // An interstitial has no reward, so the reward callback is empty and the shared handler skips
    // it.
    void show() override { _show("showInterstitial", shared_from_this(), {}); }
};

class AndroidRewarded : public RewardedAd,
                        public JavaFullScreenAd,
                        public std::enable_shared_from_this<AndroidRewarded> {
  public:
    using JavaFullScreenAd::JavaFullScreenAd;
    void set_callbacks(FullScreenCallbacks callbacks) override {
        _callbacks = std::move(callbacks);
    }
    void show(std::function<void()> on_earned_reward) override {
        // Passing a shared reference to itself lets the caller drop its own pointer right after
        // show() without releasing the ad while it is on screen.
        _show("showRewarded", shared_from_this(), std::move(on_earned_reward));
    }
};

// A handler for a request whose outcome is plain success or failure.
AndroidAdsPlugin::Handler ok_or_failed(AdsPlugin::Callback on_ok, AdsPlugin::Callback on_failed,
                                       int ok_event = AndroidAdsPlugin::EVENT_OK) {
    // Exactly one event number means success and every other one means failure. Either callback
    // may be empty, in which case that outcome passes unreported.
    return [on_ok = std::move(on_ok), on_failed = std::move(on_failed), ok_event](int event, int) {
        const AdsPlugin::Callback& callback = event == ok_event ? on_ok : on_failed;
        if (callback) callback();
    };
}

// Loads an interstitial or a rewarded ad through the Java method of that name; `Ad` wraps
// the handle of the loaded ad.
template <typename Ad, typename Shown>
void load_full_screen(AndroidAdsPlugin& plugin, const char* java_method, const std::string& unit_id,
                      std::function<void(std::shared_ptr<Shown>)> on_loaded,
                      AdsPlugin::Callback on_failed) {
    // The request is registered first because its number has to travel with the Java call. The
    // reference to the plugin is sound here, as the plugin itself stores this handler.
    const int request = plugin.expect([&plugin, on_loaded = std::move(on_loaded),
                                       on_failed = std::move(on_failed)](int event, int handle) {
        if (event == AndroidAdsPlugin::EVENT_LOADED) {
            // Made even when nobody waits for it, so that the Java side lets go of it.
            auto ad = std::make_shared<Ad>(plugin, handle);
            if (on_loaded) on_loaded(std::move(ad));
        } else if (on_failed) {
            on_failed();
        }
    });
    const QJniObject activity = current_activity();
    if (!plugin.has_core() || !activity.isValid()) {
        // Delivered directly rather than queued, so on_failed can run before the load function
        // returns. Callers must have their own state in order before they ask for an ad.
        plugin.deliver(request, AndroidAdsPlugin::EVENT_FAILED, 0);
        return;
    }
    QJniObject::callStaticMethod<void>(
        ADS_CLASS, java_method, "(Landroid/app/Activity;Ljava/lang/String;I)V", activity.object(),
        java_string(unit_id).object<jstring>(), jint(request));
    clear_exceptions();
}

}  // namespace

// The most recently constructed plugin receives the events from Java; an earlier one still alive
// gets none from then on.
AndroidAdsPlugin::AndroidAdsPlugin() : _ready(register_natives()) {
    live_plugin = this;
}

AndroidAdsPlugin::~AndroidAdsPlugin() {
    // Clears the pointer only if it is still this plugin's, so destroying an old plugin doesn't
    // cut off a newer one.
    if (live_plugin == this) live_plugin = nullptr;
}

// Numbers only count up, so a late event for a finished request can't reach the handler of a newer
// one.
int AndroidAdsPlugin::expect(Handler handler) {
    const int request = _next_request++;
    _pending.emplace(request, std::move(handler));
    return request;
}

// An unknown number is ignored, which covers events that arrive after their request has ended. For
// a rewarded ad, the earned event runs the handler and leaves the entry, then the dismissal
// removes the entry and runs the handler a last time.
void AndroidAdsPlugin::deliver(int request, int event, int handle) {
    const auto it = _pending.find(request);
    if (it == _pending.end()) return;
    // The handler is copied out because its entry may be erased before it runs, and because a
    // callback may start another request and so change the map during the call.
    Handler handler = it->second;
    if (event != EVENT_EARNED_REWARD) _pending.erase(it);
    handler(event, handle);
}

// Expects `request` to be registered already and a signature of activity plus request number.
// False means the failure has been delivered and the request is gone, so callers have nothing left
// to report.
bool AndroidAdsPlugin::_call_with_activity(const char* method, const char* signature, int request) {
    const QJniObject activity = current_activity();
    if (!_ready || !activity.isValid()) {
        deliver(request, EVENT_FAILED, 0);
        return false;
    }
    QJniObject::callStaticMethod<void>(ADS_CLASS, method, signature, activity.object(),
                                       jint(request));
    clear_exceptions();
    return true;
}

void AndroidAdsPlugin::set_audience(const AdAudience& audience) {
    // Needs no activity, unlike most calls here, so only the registration is checked. When that
    // failed, the settings are dropped without a report.
    if (!_ready) return;
    const auto flag = [](bool on) { return jboolean(on ? JNI_TRUE : JNI_FALSE); };
    QJniObject::callStaticMethod<void>(
        ADS_CLASS, "setAudience", "(IZZZ)V", jint(static_cast<int>(audience.max_rating)),
        flag(audience.child_directed), flag(audience.under_age_of_consent),
        flag(audience.non_personalized));
    clear_exceptions();
}

void AndroidAdsPlugin::update_consent_info(bool emulator_as_test_device, Callback on_updated,
                                           Callback on_failed) {
    // Makes its own call instead of using _call_with_activity because the Java method takes a
    // boolean between the activity and the request number. The failure path is the same.
    const int request = expect(ok_or_failed(std::move(on_updated), std::move(on_failed)));
    const QJniObject activity = current_activity();
    if (!_ready || !activity.isValid()) {
        deliver(request, EVENT_FAILED, 0);
        return;
    }
    QJniObject::callStaticMethod<void>(
        ADS_CLASS, "updateConsentInfo", "(Landroid/app/Activity;ZI)V", activity.object(),
        jboolean(emulator_as_test_device ? JNI_TRUE : JNI_FALSE), jint(request));
    clear_exceptions();
}

// Asks Java each time and caches nothing. UNKNOWN stands both for being unable to ask and for any
// number outside 1 to 3.
ConsentStatus AndroidAdsPlugin::consent_status() const {
    const QJniObject activity = current_activity();
    if (!_ready || !activity.isValid()) return ConsentStatus::UNKNOWN;
    const jint status = QJniObject::callStaticMethod<jint>(
        ADS_CLASS, "consentStatus", "(Landroid/app/Activity;)I", activity.object());
    clear_exceptions();
    // UMP's ConsentInformation.ConsentStatus values.
    switch (status) {
        case 1:
            return ConsentStatus::NOT_REQUIRED;
        case 2:
            return ConsentStatus::REQUIRED;
        case 3:
            return ConsentStatus::OBTAINED;
        default:
            return ConsentStatus::UNKNOWN;
    }
}

void AndroidAdsPlugin::load_consent_form(Callback on_loaded, Callback on_failed) {
    const int request = expect(ok_or_failed(std::move(on_loaded), std::move(on_failed)));
    _call_with_activity("loadConsentForm", "(Landroid/app/Activity;I)V", request);
}

void AndroidAdsPlugin::show_consent_form(Callback on_dismissed, Callback on_failed) {
    // Here success is the form being closed, so EVENT_DISMISSED replaces the default; even
    // EVENT_OK would go to on_failed.
    const int request =
        expect(ok_or_failed(std::move(on_dismissed), std::move(on_failed), EVENT_DISMISSED));
    _call_with_activity("showConsentForm", "(Landroid/app/Activity;I)V", request);
}

bool AndroidAdsPlugin::privacy_options_required() const {
    const QJniObject activity = current_activity();
    // Being unable to ask reads as not required.
    if (!_ready || !activity.isValid()) return false;
    const jboolean required = QJniObject::callStaticMethod<jboolean>(
        ADS_CLASS, "privacyOptionsRequired", "(Landroid/app/Activity;)Z", activity.object());
    clear_exceptions();
    return required;
}

void AndroidAdsPlugin::show_privacy_options_form() {
    const QJniObject activity = current_activity();
    if (!_ready || !activity.isValid()) return;
    QJniObject::callStaticMethod<void>(ADS_CLASS, "showPrivacyOptionsForm",
                                       "(Landroid/app/Activity;)V", activity.object());
    clear_exceptions();
}

void AndroidAdsPlugin::register_emulator_test_device() {
    if (!_ready) return;
    QJniObject::callStaticMethod<void>(ADS_CLASS, "registerEmulatorTestDevice", "()V");
    clear_exceptions();
}

void AndroidAdsPlugin::start(Callback on_complete) {
    // Only completion is reported. On failure the handler finds an empty callback and the request
    // ends silently, so a caller can't wait on this callback alone.
    const int request = expect(ok_or_failed(std::move(on_complete), {}));
    _call_with_activity("start", "(Landroid/app/Activity;I)V", request);
}

// Returns null when Java can't be reached or creation throws, so callers must check before using
// the banner.
std::unique_ptr<BannerView> AndroidAdsPlugin::create_banner(const std::string& unit_id,
                                                            const BannerPlacement& placement) {
    const QJniObject activity = current_activity();
    if (!_ready || !activity.isValid()) return nullptr;
    const jint handle = QJniObject::callStaticMethod<jint>(
        ADS_CLASS, "createBanner", "(Landroid/app/Activity;Ljava/lang/String;IIII)I",
        activity.object(), java_string(unit_id).object<jstring>(), jint(placement.x),
        jint(placement.y), jint(placement.width), jint(placement.height));
    QJniEnvironment env;
    // Checked here rather than through clear_exceptions because the outcome matters: after an
    // exception the handle stands for no banner and must not be wrapped.
    if (env.checkAndClearExceptions(SILENT)) return nullptr;
    return std::make_unique<AndroidBanner>(handle);
}

void AndroidAdsPlugin::load_interstitial(
    const std::string& unit_id, std::function<void(std::shared_ptr<InterstitialAd>)> on_loaded,
    Callback on_failed) {
    // The wrapper type and the Java method name must agree, since the handle that comes back is
    // later shown through that wrapper's own show method.
    load_full_screen<AndroidInterstitial>(*this, "loadInterstitial", unit_id, std::move(on_loaded),
                                          std::move(on_failed));
}

void AndroidAdsPlugin::load_rewarded(const std::string& unit_id,
                                     std::function<void(std::shared_ptr<RewardedAd>)> on_loaded,
                                     Callback on_failed) {
    load_full_screen<AndroidRewarded>(*this, "loadRewarded", unit_id, std::move(on_loaded),
                                      std::move(on_failed));
}

}  // namespace tw

#endif  // Q_OS_ANDROID
