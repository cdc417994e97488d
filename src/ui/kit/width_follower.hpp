// WidthFollower: keeps a scrolled column at least as wide as the part of the scroller that
// shows it, so its rows fill the width while it scrolls only up and down.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace tw {

class WidthFollower : public QObject {
  public:
    // Owned by `scroller`. A width of 0 (a scroller not laid out yet) is not followed.
    WidthFollower(QWidget* scroller, QWidget* content);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> _content;
};

}  // namespace tw
