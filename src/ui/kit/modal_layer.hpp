// ModalLayer: the dim layer of a modal dialog with its card, and the dialog's actions.
#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/kit/panel_style.hpp"

namespace tw {

// One button of a modal dialog. Kind "secondary" or "mint"; anything else is primary.
struct ModalAction {
    QString label = QCoreApplication::translate("ModalLayer", "OK");
    QString kind = QStringLiteral("primary");
    std::function<void()> cb;
};

// The dim layer of a modal dialog, covering its parent and taking every press. A press
// outside the panel closes the dialog without running any action, and so does Esc (Back on
// Android). While it is open Tab cycles the dialog's own buttons and no key reaches the
// screen beneath; closing hands the focus back to where it was.
class ModalLayer : public QWidget {
    Q_OBJECT

  public:
    ModalLayer(QWidget* parent, QSize panel_size);
    Panel* panel() const { return _panel; }
    // Gives `first` the focus (the panel's first button when null), remembering where it was.
    void take_focus(QWidget* first = nullptr);
    // Removes the layer and everything in it.
    void close_modal();
    bool closing() const { return _closing; }

  Q_SIGNALS:
    void closed();

  protected:
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _press_at(const QPointF& pos);
    void _centre_panel();

    Panel* _panel;
    bool _closing = false;
    QPointer<QWidget> _focus_before;
};

}  // namespace tw
