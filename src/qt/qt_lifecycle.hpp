// The application's lifecycle notifications that must save the board in play: a pause
// (sent to the background, hidden or no longer active) and a requested close of the window.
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

    // Watches a top-level window for close requests.
    void watch_window(QWidget* window);

    // What the application's state changes lead to; public so that tests can drive it.
    void application_state_changed(Qt::ApplicationState state);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> _on_pause_or_close;
    QPointer<QWidget> _window;
};

}  // namespace tw
