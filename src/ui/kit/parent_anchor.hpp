// ParentAnchor: keeps a widget where a rule puts it for its parent's size, as the parent
// resizes; fill_parent is the rule "cover the whole parent".
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>

namespace tw {

// Keeps a child where `place` puts it for its parent's size, as the parent resizes. Owned
// by the child, so it goes away with it.
class ParentAnchor : public QObject {
  public:
    ParentAnchor(QWidget* child, std::function<QRect(QSize)> place);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QWidget> _child;
    std::function<QRect(QSize)> _place;
};

// Keeps `child` covering its parent as the parent resizes.
void fill_parent(QWidget* child);

}  // namespace tw
