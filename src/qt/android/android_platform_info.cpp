// Window insets read through JNI on Android's UI thread and turned into the game window's safe
// area; the handheld vibration as a one-shot effect on the bound vibrator.
#include "qt/android/android_platform_info.hpp"

#if defined(Q_OS_ANDROID)

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QGuiApplication>
#include <QJniEnvironment>
#include <QJniObject>
#include <QRect>
#include <QVariant>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace tw {
namespace {

constexpr auto SILENT = QJniEnvironment::OutputMode::Silent;
// WindowInsets.Type and getInsets(int) arrived in API 30.
constexpr int API_INSETS_BY_TYPE = 30;
constexpr int MAX_AMPLITUDE = 255;

struct PixelInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

bool call_went_through() {
    QJniEnvironment env;
    return !env.checkAndClearExceptions(SILENT);
}

PixelInsets insets_by_type(const QJniObject& insets) {
    const char* type_class = "android/view/WindowInsets$Type";
    const jint types = QJniObject::callStaticMethod<jint>(type_class, "systemBars", "()I") |
                       QJniObject::callStaticMethod<jint>(type_class, "displayCutout", "()I");
    if (!call_went_through()) return {};
    const QJniObject in =
        insets.callObjectMethod("getInsets", "(I)Landroid/graphics/Insets;", types);
    if (!call_went_through() || !in.isValid()) return {};
    return {in.getField<jint>("left"), in.getField<jint>("top"), in.getField<jint>("right"),
            in.getField<jint>("bottom")};
}

// Before API 30: the system window insets, widened by the cutout's safe insets (API 28 on,
// which every Qt 6.8 device has).
PixelInsets insets_before_types(const QJniObject& insets) {
    PixelInsets px{insets.callMethod<jint>("getSystemWindowInsetLeft", "()I"),
                   insets.callMethod<jint>("getSystemWindowInsetTop", "()I"),
                   insets.callMethod<jint>("getSystemWindowInsetRight", "()I"),
                   insets.callMethod<jint>("getSystemWindowInsetBottom", "()I")};
    if (!call_went_through()) return {};
    const QJniObject cutout =
        insets.callObjectMethod("getDisplayCutout", "()Landroid/view/DisplayCutout;");
    if (call_went_through() && cutout.isValid()) {
        px.left = std::max(px.left, int(cutout.callMethod<jint>("getSafeInsetLeft", "()I")));
        px.top = std::max(px.top, int(cutout.callMethod<jint>("getSafeInsetTop", "()I")));
        px.right = std::max(px.right, int(cutout.callMethod<jint>("getSafeInsetRight", "()I")));
        px.bottom = std::max(px.bottom, int(cutout.callMethod<jint>("getSafeInsetBottom", "()I")));
        call_went_through();
    }
    return px;
}

// The decor view's rectangle on the screen, in device pixels.
QRect view_on_screen(const QJniObject& view) {
    QJniEnvironment env;
    jintArray where = env->NewIntArray(2);
    if (where == nullptr) return {};
    view.callMethod<void>("getLocationOnScreen", "([I)V", where);
    jint xy[2] = {0, 0};
    env->GetIntArrayRegion(where, 0, 2, xy);
    env->DeleteLocalRef(where);
    const jint width = view.callMethod<jint>("getWidth", "()I");
    const jint height = view.callMethod<jint>("getHeight", "()I");
    if (!call_went_through()) return {};
    return {xy[0], xy[1], width, height};
}

// The game's one window: the focused one, else the first shown.
QWindow* game_window() {
    if (QWindow* focused = QGuiApplication::focusWindow()) return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible()) return window;
    }
    return nullptr;
}

// The decor view's bars and place on the screen, read on Android's UI thread, where a View's
// methods must be called; nothing when the view has no insets yet.
struct DecorReading {
    PixelInsets bars;
    QRect decor;
};

std::optional<DecorReading> read_decor(const QJniObject& view) {
    const QJniObject insets =
        view.callObjectMethod("getRootWindowInsets", "()Landroid/view/WindowInsets;");
    if (!call_went_through() || !insets.isValid()) return std::nullopt;
    const PixelInsets bars =
        QNativeInterface::QAndroidApplication::sdkVersion() >= API_INSETS_BY_TYPE
            ? insets_by_type(insets)
            : insets_before_types(insets);
    const QRect decor = view_on_screen(view);
    if (decor.isEmpty()) return std::nullopt;
    return DecorReading{bars, decor};
}

// Waits this long for the UI thread; a busy one (a rotation, say) leaves Qt's own margins.
constexpr int UI_THREAD_WAIT_MS = 250;

std::optional<DecorReading> read_decor_on_ui_thread(const QJniObject& view) {
    auto reading = std::make_shared<std::optional<DecorReading>>();
    QFuture<QVariant> done = QNativeInterface::QAndroidApplication::runOnAndroidMainThread(
        [view, reading] {
            *reading = read_decor(view);
            return QVariant(reading->has_value());
        },
        QDeadlineTimer(UI_THREAD_WAIT_MS));
    done.waitForFinished();
    if (done.isCanceled() || !done.isResultReadyAt(0) || !done.result().toBool()) {
        return std::nullopt;
    }
    return *reading;
}

}  // namespace

SafeAreaInsets AndroidPlatformInfo::safe_area() const {
    const QJniObject& view = _bridge.decor_view();
    const QWindow* window = game_window();
    if (!view.isValid() || window == nullptr) return QtPlatformInfo::safe_area();
    const std::optional<DecorReading> reading = read_decor_on_ui_thread(view);
    if (!reading) return QtPlatformInfo::safe_area();
    const PixelInsets& bars = reading->bars;
    const QRect& decor = reading->decor;

    // The insets cover the edges of the decor view; only what overlaps the game window counts,
    // since Qt may already have laid the window out between the bars.
    const double ratio = window->devicePixelRatio();
    const QRect game = window->geometry();
    const double left = game.left() * ratio, top = game.top() * ratio;
    const double right = (game.left() + game.width()) * ratio;
    const double bottom = (game.top() + game.height()) * ratio;
    const auto covered = [ratio](double px) { return std::max(0.0, px) / ratio; };
    return {covered(decor.left() + bars.left - left), covered(decor.top() + bars.top - top),
            covered(right - (decor.left() + decor.width() - bars.right)),
            covered(bottom - (decor.top() + decor.height() - bars.bottom))};
}

bool AndroidPlatformInfo::vibrate_handheld(int duration_ms, double amplitude) {
    if (!_bridge.vibrator_bound()) return false;
    const int strength =
        std::clamp(static_cast<int>(std::lround(amplitude * MAX_AMPLITUDE)), 1, MAX_AMPLITUDE);
    if (_bridge.has_create_one_shot() && _bridge.vibrate_one_shot(duration_ms, strength)) {
        return true;
    }
    return _bridge.vibrate_duration(duration_ms);
}

}  // namespace tw

#endif  // Q_OS_ANDROID
