// The overlay layer and the four gameplay cards built on it.
#include "ui/screens/gameplay_overlays.hpp"

#include "ui/kit/safe_input.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

#include "ui/kit/app_theme.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/focus_ring.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/rule_sheet.hpp"
#include "ui/screens/settings_panel.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Calls `on_resize` with the watched widget's new size, for as long as both live.
class ResizeWatcher : public QObject {
  public:
    // The watcher is made a child of the widget it watches, so it needs no owner: `new` without
    // keeping the pointer is enough, and it goes when the widget goes.
    ResizeWatcher(QWidget* watched, std::function<void(QSize)> on_resize)
        : QObject(watched), _on_resize(std::move(on_resize)) {
        watched->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget already has its new geometry when its resize event arrives, so size() gives the
        // new size here. The event is passed on through the base filter, and the widget still
        // handles it.
        if (event->type() == QEvent::Resize) _on_resize(static_cast<QWidget*>(watched)->size());
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void(QSize)> _on_resize;
};

// Word wrap lets a long translated title take a second line instead of forcing the card wider.
QLabel* card_title(const UiContext& ui, const QString& text, int size) {
    QLabel* title = UiFactory::title_label(ui, text, size);
    title->setObjectName(QStringLiteral("overlay_title"));
    title->setWordWrap(true);
    return title;
}

// Hands the same button back, so a factory call can be wrapped and named in one expression.
KitButton* named(KitButton* button, const char* name) {
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Runs `action` on a click; the button may be gone afterwards, so nothing of it is touched.
void on_click(KitButton* button, std::function<void()> action) {
    // The button is also the context object, so the connection ends with it. The lambda owns its
    // copy of the action, and an empty action makes the click do nothing.
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace

// --- OverlayLayer --------------------------------------------------------------------------

OverlayLayer::OverlayLayer(QWidget* screen, QSize card_min) : QWidget(screen) {
    // Without this attribute Qt would not deliver touch events to the layer as such, and event()
    // could not stop them.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setObjectName(QStringLiteral("overlay_layer"));
    _card = new Panel(AppTheme::card_style(), this);
    _card->setObjectName(QStringLiteral("overlay_card"));
    _card->setMinimumSize(card_min);
    _card->installEventFilter(this);
    UiFactory::fill_parent(this);
    // A child added to a parent that is already on show stays hidden until it is shown itself.
    // raise() also moves the layer to the end of the parent's child list, the order top_of()
    // reads.
    show();
    raise();
}

// Call this once the card's content is built, since the focus moves to `first` at once. A widget
// inside this layer is not remembered as the earlier focus, so a second call keeps the place
// outside the card that the first one stored.
void OverlayLayer::set_keys(QWidget* first, std::function<void()> on_cancel) {
    _on_cancel = std::move(on_cancel);
    QWidget* before = window()->focusWidget();
    if (before && !isAncestorOf(before)) _focus_before = before;
    _first = first;
    focus_first();
}

void OverlayLayer::focus_first() {
    // `_first` is a QPointer, so it reads as null once the named widget has been deleted.
    if (!_first) return;
    // Added to a card on show, it would be shown by a queued call; the focus needs it now.
    if (!_first->testAttribute(Qt::WA_WState_ExplicitShowHide)) _first->show();
    _first->setFocus(Qt::OtherFocusReason);
}

// The order matters. `_closing` is set first, so a second call returns and top_of() skips this
// layer. The focus is looked up before hide(), because hiding a widget that holds the focus can
// move it elsewhere.
void OverlayLayer::close_layer() {
    if (_closing) return;
    _closing = true;
    const bool had_focus = isAncestorOf(window()->focusWidget());
    hide();
    // Back to where the keyboard was before, or to the screen's own first focus.
    if (had_focus) {
        // The remembered widget may have been deleted or hidden while the card was up. The parent
        // then takes the focus and can pass it on in its own focusInEvent().
        if (_focus_before && _focus_before->isVisible()) {
            _focus_before->setFocus(Qt::OtherFocusReason);
        } else if (parentWidget()) {
            parentWidget()->setFocus(Qt::OtherFocusReason);
        }
    }
    Q_EMIT closed();
    // A close often starts from a click on a button inside this layer. Deleting later keeps that
    // button alive until its signal has returned.
    deleteLater();
}

// Later children lie above earlier ones, so the list is walked from its end. With the rules opened
// over the pause card, the rules layer is found first. A layer that is closing but not yet deleted
// is passed over.
OverlayLayer* OverlayLayer::top_of(const QWidget* screen) {
    if (!screen) return nullptr;
    const QObjectList& children = screen->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* layer = qobject_cast<OverlayLayer*>(*it);
        if (layer && !layer->closing() && layer->isVisible()) return layer;
    }
    return nullptr;
}

bool OverlayLayer::cancel() {
    // The result tells whether an action ran, not whether the layer closed; the action itself
    // decides that.
    if (!_on_cancel || _closing) return false;
    // The action may close and delete this layer; a copy outlives it.
    const std::function<void()> action = _on_cancel;
    action();
    return true;
}

// Returning true tells Qt that the focus move is dealt with, so it does not look for the next
// widget outside the layer.
bool OverlayLayer::focusNextPrevChild(bool next) {
    FocusRing::move_within(this, next);
    return true;
}

// Key presses that the focused button does not use travel up to the layer and end here. Any key
// other than Esc or Back is offered to the first scroller found in the card; on a card without one
// it is simply swallowed.
void OverlayLayer::keyPressEvent(QKeyEvent* event) {
    event->accept();  // nothing beneath a card hears the keyboard
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Back) {
        cancel();
        return;
    }
    if (auto* scroll = findChild<FingerScroll*>()) scroll->page_key(key);
}

// This also covers presses on the dim area around the card: they are taken and do nothing, so a
// stray tap does not close it. Other events, keys included, go on to QWidget.
bool OverlayLayer::event(QEvent* event) {
    // Whatever reaches the layer stops here: nothing beneath may be touched or scrolled.
    if (SafeInput::is_pointer_event(event)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool OverlayLayer::eventFilter(QObject* watched, QEvent* event) {
    // Content added to the card after it opened may need more room than its minimum.
    if (watched == _card && event->type() == QEvent::LayoutRequest) _place_card();
    return QWidget::eventFilter(watched, event);
}

void OverlayLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), UiFactory::DIM);
}

void OverlayLayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _place_card();
}

// The size starts at the card's minimum, grows to what the layout needs and is capped to the layer
// last. In a 393 by 852 layer, a 340 by 620 minimum and a layout needing 300 by 650 give 340 by
// 650, placed at 26, 101. The cap is skipped while the layer has no area, or it would shrink the
// size to nothing.
void OverlayLayer::_place_card() {
    QSize size = _card->minimumSize();
    if (_card->layout()) size = size.expandedTo(_card->layout()->minimumSize());
    if (width() > 0 && height() > 0) size = size.boundedTo(this->size());
    _card->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(),
                       size.height());
}

// --- the cards -----------------------------------------------------------------------------

QSize GameplayOverlays::rules_card_size(QSize screen) {
    // A 393 by 852 screen gives the full 340 by 620; a 320 by 568 one gives 296 by 520.
    return {std::min(screen.width() - 24, 340), std::min(screen.height() - 48, 620)};
}

QSize GameplayOverlays::pause_card_size(QSize screen) {
    // A 393 by 852 screen gives 360 by 680; a 320 by 568 one gives 304 by 552.
    return {std::min(screen.width() - 16, 360), std::min(screen.height() - 16, 680)};
}

QSize GameplayOverlays::tip_card_size(QSize screen) {
    return {std::min(screen.width() - 24, 320), TIP_CARD_H};
}

OverlayLayer* GameplayOverlays::rules(const UiContext& ui, QWidget* screen,
                                      std::function<void()> on_close) {
    // `on_close` serves both the button and Esc, so the button gets a copy and only the last use,
    // in set_keys(), moves it. Moving it earlier would leave Esc with an empty action.
    auto* layer = new OverlayLayer(screen, rules_card_size(screen->size()));
    QVBoxLayout* column = layer->card()->column(8);
    column->addWidget(card_title(ui, translated("GameplayOverlays", RULES_TITLE), 24));

    auto* scroll = new FingerScroll(layer->card());
    scroll->setObjectName(QStringLiteral("rules_scroll"));
    QWidget* sheet = RuleSheet::build_column(ui);
    scroll->set_content(sheet);
    // The stretch of 1 gives the scroller the height left between the title and the button, so
    // Close stays in view however long the sheet is.
    column->addWidget(scroll, 1);

    KitButton* close = named(UiFactory::primary_button(ui, translated("GameplayOverlays", "Close")),
                             "rules_close");
    on_click(close, on_close);
    column->addWidget(close);
    layer->set_keys(close, std::move(on_close));
    return layer;
}

OverlayLayer* GameplayOverlays::pause(const UiContext& ui, QWidget* screen, Services& services,
                                      std::function<void()> on_resume,
                                      std::function<void()> on_home, SettingChanged on_change,
                                      std::function<void()> open_gameplay) {
    // The panel is built before there is a card to hold it and has no parent yet; set_content()
    // below hands it to the scroller.
    auto* panel = new SettingsPanel(services, ui, std::move(open_gameplay), std::move(on_change));
    const QSize card = pause_card_size(screen->size());
    auto* layer = new OverlayLayer(screen, card);
    QVBoxLayout* column = layer->card()->column(8);
    column->addWidget(card_title(ui, translated("GameplayOverlays", PAUSE_TITLE), 26));

    KitButton* resume = named(
        UiFactory::primary_button(ui, translated("GameplayOverlays", "Resume")), "pause_resume");
    on_click(resume, on_resume);
    column->addWidget(resume);

    // The foot is taken out before the panel goes into the scroller, but joins the column after
    // it. From top to bottom the card reads title, Resume, list, foot, Home.
    QWidget* foot = panel->take_foot();
    foot->setObjectName(QStringLiteral("pause_foot"));
    auto* scroll = new FingerScroll(layer->card());
    scroll->setObjectName(QStringLiteral("pause_scroll"));
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A first width, before the scroller has been laid out: a card 360 wide gives 320, and narrow
    // cards stop at PAUSE_PANEL_MIN_W. The watcher below replaces it with the viewport's real
    // width.
    panel->setMinimumWidth(std::max(PAUSE_PANEL_MIN_W, card.width() - 40));
    scroll->set_content(panel);
    // What the scroller shows, which its bar narrows.
    new ResizeWatcher(scroll->viewport(), [panel = QPointer<QWidget>(panel)](QSize size) {
        // The watcher belongs to the viewport and may outlive the panel, hence the guarded
        // pointer. A width of zero is ignored and the last useful one stays.
        if (panel && size.width() > 0) panel->setMinimumWidth(size.width());
    });
    column->addWidget(scroll, 1);
    column->addWidget(foot);

    KitButton* home = named(UiFactory::secondary_button(ui, translated("GameplayOverlays", "Home")),
                            "pause_home");
    on_click(home, std::move(on_home));
    column->addWidget(home);
    // Esc does what Resume does here, not what Home does, so a stray press does not leave the
    // level.
    layer->set_keys(resume, std::move(on_resume));
    return layer;
}

OverlayLayer* GameplayOverlays::tip(const UiContext& ui, QWidget* screen, const QString& text,
                                    std::function<void()> on_ok) {
    auto* layer = new OverlayLayer(screen, tip_card_size(screen->size()));
    QVBoxLayout* column = layer->card()->column(10);
    column->addWidget(card_title(ui, translated("GameplayOverlays", TIP_TITLE), 22));
    KitLabel* body = UiFactory::body_label(ui, text, 15);
    body->setObjectName(QStringLiteral("overlay_text"));
    column->addWidget(body, 1);
    KitButton* ok =
        named(UiFactory::primary_button(ui, translated("GameplayOverlays", "OK")), "tip_ok");
    // Spoken alone, "OK" would not say what it does, so readers get a fuller name than the one on
    // show.
    ok->setAccessibleName(translated("GameplayOverlays", "OK, close the tip"));
    on_click(ok, on_ok);
    column->addWidget(ok);
    layer->set_keys(ok, std::move(on_ok));
    return layer;
}

OverlayLayer* GameplayOverlays::retry(const UiContext& ui, QWidget* screen,
                                      std::function<void()> on_try_again,
                                      std::function<void()> on_home) {
    auto* layer = new OverlayLayer(screen, RETRY_CARD);
    QVBoxLayout* column = layer->card()->column(10);
    column->addWidget(card_title(ui, translated("GameplayOverlays", RETRY_TITLE), 24));
    KitLabel* body = UiFactory::body_label(ui, translated("GameplayOverlays", RETRY_TEXT), 14);
    body->setObjectName(QStringLiteral("overlay_text"));
    column->addWidget(body, 1);
    KitButton* again =
        named(UiFactory::primary_button(ui, translated("GameplayOverlays", "Try again")),
              "retry_try_again");
    // Only this button uses `on_try_again`, so it can be moved here. `on_home` is copied for its
    // button below, because set_keys() still needs it.
    on_click(again, std::move(on_try_again));
    column->addWidget(again);
    KitButton* home = named(
        UiFactory::white_pill_button(ui, translated("GameplayOverlays", "Home")), "retry_home");
    on_click(home, on_home);
    column->addWidget(home);
    // Three slips leave no board to go back to: Esc leaves as "Home" does.
    layer->set_keys(again, std::move(on_home));
    return layer;
}

}  // namespace tw
