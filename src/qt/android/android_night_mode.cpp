// Configuration.uiMode through JNI: UI_MODE_NIGHT_MASK 0x30, UI_MODE_NIGHT_YES 0x20.
#include "qt/android/android_night_mode.hpp"

#if defined(Q_OS_ANDROID)

#include <QCoreApplication>
#include <QJniEnvironment>
#include <QJniObject>

namespace tw {

// Walks from the application context to its resources and their configuration, then tests the
// night bits of uiMode. Nothing is cached, so each call reads the configuration afresh.
bool android_night_mode() {
    constexpr jint NIGHT_MASK = 0x30;
    constexpr jint NIGHT_YES = 0x20;
    const QJniObject context = QNativeInterface::QAndroidApplication::context();
    if (!context.isValid()) return false;
    const QJniObject resources =
        context.callObjectMethod("getResources", "()Landroid/content/res/Resources;");
    const QJniObject config = resources.isValid()
                                  ? resources.callObjectMethod(
                                        "getConfiguration", "()Landroid/content/res/Configuration;")
                                  : QJniObject();
    QJniEnvironment env;
    if (env.checkAndClearExceptions(QJniEnvironment::OutputMode::Silent) || !config.isValid())
        return false;
    const jint mode = config.getField<jint>("uiMode");
    // The mask drops the other bits of uiMode: 0x21 gives 0x20 and is night, 0x11 gives 0x10 and
    // is not, and unset night bits give 0, also false.
    return (mode & NIGHT_MASK) == NIGHT_YES;
}

}  // namespace tw

#endif
