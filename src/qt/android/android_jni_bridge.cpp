// Android's Vibrator, VibrationEffect, View.performHapticFeedback and the ACTION_SEND chooser,
// reached through QJniObject. Each method does one Java call and says whether it was accepted;
// calls into a View run on Android's UI thread.
#include "qt/android/android_jni_bridge.hpp"

#if defined(Q_OS_ANDROID)

#include <QCoreApplication>
#include <QJniEnvironment>
#include <QString>

namespace tw {
namespace {

// Binds Java objects and method IDs, then uses them to vibrate, give haptic feedback and open the
// share chooser. The activity has to be bound first: bind_vibrator, bind_decor_view and share_text
// refuse without it. The effect calls need both the vibrator and a factory method found by
// bind_effect_class, while vibrate_duration needs the vibrator alone. Failures come back as false
// or an invalid object, so a caller can try another path.
constexpr auto SILENT = QJniEnvironment::OutputMode::Silent;

// True when the last Java call returned normally; a thrown exception is cleared.
bool call_went_through() {
    QJniEnvironment env;
    return !env.checkAndClearExceptions(SILENT);
}

QJniObject java_string(const char* text) {
    return QJniObject::fromString(QString::fromUtf8(text));
}

// A throw and an unknown service both end as an invalid object, so callers need only test
// isValid().
QJniObject system_service(const QJniObject& activity, const QJniObject& name) {
    if (!name.isValid()) return {};
    QJniObject service = activity.callObjectMethod(
        "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;", name.object<jstring>());
    if (!call_went_through()) return {};
    return service;
}

}  // namespace

bool AndroidJniBridge::has_bridge() const {
    return QJniEnvironment::javaVM() != nullptr;
}

bool AndroidJniBridge::bind_runtime() {
    QJniEnvironment env;
    return env.isValid();
}

bool AndroidJniBridge::bind_activity() {
    // The application context can also be a service, which has no window for bind_decor_view to
    // ask for; only an activity is stored.
    if (!QNativeInterface::QAndroidApplication::isActivityContext()) return false;
    QJniObject context = QNativeInterface::QAndroidApplication::context();
    if (!context.isValid()) return false;
    _activity = context;
    return true;
}

bool AndroidJniBridge::bind_effect_class() {
    QJniEnvironment env;
    if (!env.isValid()) return false;
    // VibrationEffect arrived in API 26 and createPredefined in API 29; a missing method only
    // closes its own path.
    _effect_class = env.findClass("android/os/VibrationEffect");
    env.checkAndClearExceptions(SILENT);
    if (_effect_class == nullptr) return false;
    _create_predefined =
        env.findStaticMethod(_effect_class, "createPredefined", "(I)Landroid/os/VibrationEffect;");
    env.checkAndClearExceptions(SILENT);
    _create_one_shot =
        env.findStaticMethod(_effect_class, "createOneShot", "(JI)Landroid/os/VibrationEffect;");
    env.checkAndClearExceptions(SILENT);
    // True says only that the class was found. Either method ID may still be null, which
    // has_create_predefined() and has_create_one_shot() tell apart.
    return true;
}

// Tries just the lookup it is given, with no fallback to another. The member is assigned last, so
// a failed try keeps a vibrator bound earlier.
bool AndroidJniBridge::bind_vibrator(VibratorLookup lookup) {
    if (!_activity.isValid()) return false;
    QJniObject vibrator;
    switch (lookup) {
        case VibratorLookup::VIBRATOR_MANAGER: {
            // API 31 and later; older systems answer null for the name.
            const QJniObject manager = system_service(_activity, java_string("vibrator_manager"));
            if (!manager.isValid()) return false;
            vibrator = manager.callObjectMethod("getDefaultVibrator", "()Landroid/os/Vibrator;");
            if (!call_went_through()) return false;
            break;
        }
        case VibratorLookup::VIBRATOR_NAME:
            vibrator = system_service(_activity, java_string("vibrator"));
            break;
        case VibratorLookup::CONTEXT_CONSTANT: {
            const QJniObject name = QJniObject::getStaticObjectField(
                "android/content/Context", "VIBRATOR_SERVICE", "Ljava/lang/String;");
            if (!call_went_through()) return false;
            vibrator = system_service(_activity, name);
            break;
        }
    }
    if (!vibrator.isValid()) return false;
    _vibrator = vibrator;
    return true;
}

bool AndroidJniBridge::bind_decor_view() {
    if (!_activity.isValid()) return false;
    const QJniObject window = _activity.callObjectMethod("getWindow", "()Landroid/view/Window;");
    if (!call_went_through() || !window.isValid()) return false;
    const QJniObject view = window.callObjectMethod("getDecorView", "()Landroid/view/View;");
    if (!call_went_through() || !view.isValid()) return false;
    QJniEnvironment env;
    // GetObjectClass returns a raw local reference that no QJniObject owns, so it is deleted by
    // hand once the method has been looked up.
    jclass view_class = env->GetObjectClass(view.object());
    _perform_feedback = env.findMethod(view_class, "performHapticFeedback", "(II)Z");
    env.checkAndClearExceptions(SILENT);
    env->DeleteLocalRef(view_class);
    // Stored even if the method was not found: the safe area reading also uses this view, and
    // perform_haptic_feedback tests the method ID separately.
    _view = view;
    return true;
}

// The effect is built by the caller's factory call, so the exception check comes first: testing
// isValid() before it would return early and skip the clearing.
bool AndroidJniBridge::_vibrate_with(const QJniObject& effect) {
    if (!call_went_through() || !effect.isValid() || !_vibrator.isValid()) return false;
    _vibrator.callMethod<void>("vibrate", "(Landroid/os/VibrationEffect;)V", effect.object());
    return call_went_through();
}

bool AndroidJniBridge::vibrate_predefined(int effect_id) {
    if (_create_predefined == nullptr) return false;
    return _vibrate_with(
        QJniObject::callStaticObjectMethod(_effect_class, _create_predefined, jint(effect_id)));
}

// The duration is in milliseconds and the amplitude goes to Java unchanged. vibrate_handheld
// scales to 1..255 beforehand, so its 0.5 arrives here as 128.
bool AndroidJniBridge::vibrate_one_shot(int duration_ms, int amplitude) {
    if (_create_one_shot == nullptr) return false;
    return _vibrate_with(QJniObject::callStaticObjectMethod(_effect_class, _create_one_shot,
                                                            jlong(duration_ms), jint(amplitude)));
}

bool AndroidJniBridge::vibrate_duration(int duration_ms) {
    if (!_vibrator.isValid()) return false;
    // The J in the signature is a 64-bit Java long, so the int is widened to match it.
    _vibrator.callMethod<void>("vibrate", "(J)V", jlong(duration_ms));
    return call_went_through();
}

// A View belongs to Android's UI thread, not Qt's: the feedback is posted there and counts as
// accepted once posted (the pulse is not waited for).
bool AndroidJniBridge::perform_haptic_feedback(int constant, int flags) {
    if (!_view.isValid() || _perform_feedback == nullptr) return false;
    // The posted task holds its own copy, which keeps the Java view referenced until it has run,
    // whatever happens to the bridge meanwhile.
    const QJniObject view = _view;
    QNativeInterface::QAndroidApplication::runOnAndroidMainThread([view, constant, flags] {
        view.callMethod<jboolean>("performHapticFeedback", "(II)Z", jint(constant), jint(flags));
        // A pending exception belongs to the thread it was thrown on, so it has to be cleared
        // inside the task. Java's own yes or no is dropped.
        call_went_through();
    });
    return true;
}

bool AndroidJniBridge::share_text(const std::string& text) {
    if (!_activity.isValid() || !QJniObject::isClassAvailable("android/content/Intent")) {
        return false;
    }
    QJniObject intent("android/content/Intent");
    if (!call_went_through() || !intent.isValid()) return false;
    const char* returns_intent = "(Ljava/lang/String;)Landroid/content/Intent;";
    // Each setter changes this same Intent and returns it, so the results can be ignored. The
    // temporary strings live until the end of the statement, long enough for the call.
    intent.callObjectMethod("setAction", returns_intent,
                            java_string("android.intent.action.SEND").object<jstring>());
    intent.callObjectMethod("setType", returns_intent, java_string("text/plain").object<jstring>());
    intent.callObjectMethod("putExtra",
                            "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                            java_string("android.intent.extra.TEXT").object<jstring>(),
                            QJniObject::fromString(QString::fromStdString(text)).object<jstring>());
    if (!call_went_through()) return false;
    const QJniObject chooser = QJniObject::callStaticObjectMethod(
        "android/content/Intent", "createChooser",
        "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;",
        intent.object(), java_string("Share").object<jstring>());
    if (!call_went_through() || !chooser.isValid()) return false;
    _activity.callMethod<void>("startActivity", "(Landroid/content/Intent;)V", chooser.object());
    // True means the chooser was started; whether the user then shares anything is not reported.
    return call_went_through();
}

}  // namespace tw

#endif  // Q_OS_ANDROID
