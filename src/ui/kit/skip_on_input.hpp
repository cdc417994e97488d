// SkipOnInput: what lets a player skip a screen that plays by itself (the splashes): a touch,
// a mouse press or one of the cancel or accept keys on the watched widget runs `skip` and
// stops the event there; every other event goes on as usual.
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tw {

class SkipOnInput : public QObject {
  public:
    // Owned by `watched`, whose events it sees first. `skip` may run more than once (one
    // call a press); the screen decides whether a second press changes anything.
    SkipOnInput(QWidget* watched, std::function<void()> skip);

    // Whether `event` asks to skip: a touch beginning, a mouse press, or a press of Escape,
    // Back, Return, Enter, Space or Select.
    static bool is_skip(const QEvent* event);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> _skip;
};

}  // namespace tw
