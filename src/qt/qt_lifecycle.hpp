// The application's lifecycle notifications that must save the board in play: a pause
// (sent to the background, hidden or no longer active) and a requested close of the window;
// and its return to the foreground.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace tw {

class QtLifecycle : public QObject {
    Q_OBJECT

  public:
    // `on_pause_or_close` runs on the main thread, once for each notification.
    explicit QtLifecycle(std::function<void()> on_pause_or_close, QObject* parent = nullptr);

    // Runs on the main thread whenever the application becomes the active one again.
    void set_on_active(std::function<void()> on_active) { _on_active = std::move(on_active); }

    // Watches a top-level window for close requests.
    void watch_window(QWidget* window);

    // What the application's state changes lead to; public so that tests can drive it.
    void application_state_changed(Qt::ApplicationState state);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> _on_pause_or_close;
    std::function<void()> _on_active;
    QPointer<QWidget> _window;
};

}  // namespace tw
