// The window's content: exactly one screen at a time. Showing a screen replaces the one
// before it entirely; the old screen is destroyed, so nothing of it lingers or listens on.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tw {

class ScreenHost : public QWidget {
    Q_OBJECT

  public:
    explicit ScreenHost(QWidget* parent = nullptr);

    // Takes the screen and fills the host with it. The previous screen disappears at once
    // and is deleted when control returns to the event loop, so a screen may replace itself
    // from inside one of its own handlers. Returns the screen now on show.
    QWidget* show_screen(std::unique_ptr<QWidget> screen);

    QWidget* current_screen() const { return _current; }

    // Android's Back (and Esc) that no screen took: `on_back` says whether it went somewhere.
    // One it declines stays unhandled, which on Android leaves the app.
    void set_on_back(std::function<bool()> on_back) { _on_back = std::move(on_back); }

  Q_SIGNALS:
    void screen_changed(QWidget* screen);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab runs over the screen's own buttons, in their order, round and round; a screen's
    // first focus (its focus proxy) is never a stop of its own.
    bool focusNextPrevChild(bool next) override;

  private:
    QPointer<QWidget> _current;
    std::function<bool()> _on_back;
};

}  // namespace tw
