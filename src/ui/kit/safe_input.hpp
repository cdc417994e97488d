// SafeInput: how an early input handler marks an event as handled. It only does so while the
// widget and its window are still on screen, so a handler that runs after its widget left
// the screen does nothing and reports nothing.
#pragma once

#include <QPointer>
#include <QWidget>

class QEvent;

namespace tw {

class SafeInput {
  public:
    // Whether `node` is a live widget that is shown, in a window that is shown.
    static bool on_screen(const QPointer<QWidget>& node);

    // Accepts `event` so that no further widget receives it, and returns true, only when
    // `node` is on screen; otherwise leaves the event alone and returns false. An event
    // filter returns the result to stop the event there.
    static bool mark_handled(const QPointer<QWidget>& node, QEvent* event);

    // Mouse, touch and wheel events: what a layer that covers the screen must swallow so
    // that nothing beneath it is touched or scrolled.
    static bool is_pointer_event(const QEvent* event);
    // The keys that close a card or skip a splash: Escape, Back, Return, Enter, Space, Select.
    static bool is_cancel_or_accept_key(int key);
};

}  // namespace tw
