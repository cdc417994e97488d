// The card's content and its place over the home screen.
#include "ui/screens/save_notice_card.hpp"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <algorithm>

#include "ui/kit/app_theme.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

using TC = ThemeColors;

// Puts up a card over the host that reports trouble with the save and leaves the rest usable.
// show_on picks the texts for the notice and returns null when there is nothing to tell. The
// constructor builds the labels and button, watches the host and the widget above through event
// filters, then places and shows the card. From then on eventFilter calls _place whenever either
// one moves or resizes, until OK removes the card.
SaveNoticeCard* SaveNoticeCard::show_on(const UiContext& ui, QWidget* host, QWidget* under,
                                        SaveManager::Notice notice) {
    switch (notice) {
        case SaveManager::Notice::SET_ASIDE:
            return new SaveNoticeCard(ui, host, under, SET_ASIDE_TITLE, SET_ASIDE_BODY);
        case SaveManager::Notice::CANNOT_WRITE:
            return new SaveNoticeCard(ui, host, under, CANNOT_WRITE_TITLE, CANNOT_WRITE_BODY);
        case SaveManager::Notice::NONE:
            break;
    }
    return nullptr;
}

SaveNoticeCard::SaveNoticeCard(const UiContext& ui, QWidget* host, QWidget* under,
                               const QString& title, const QString& body)
    : Panel(AppTheme::pill_style(TC::CREAM_CARD, 18), host), _under(under) {
    setObjectName(QStringLiteral("save_notice"));
    PanelStyle look = panel_style();
    look.set_content_margins(QMargins(16, 12, 16, 12));
    set_panel_style(look);
    QVBoxLayout* column = this->column(6);

    _title = UiFactory::title_label(ui, title, 15);
    _title->setObjectName(QStringLiteral("save_notice_title"));
    AppTheme::apply_label(ui, _title, 15, TC::COCOA, true);
    _title->setWordWrap(true);
    column->addWidget(_title);

    _body = UiFactory::body_label(ui, body, 13);
    _body->setObjectName(QStringLiteral("save_notice_body"));
    _body->setWordWrap(true);
    column->addWidget(_body);

    _ok = UiFactory::white_pill_button(ui, OK_TEXT);
    _ok->setObjectName(QStringLiteral("save_notice_ok"));
    _ok->setAccessibleName(QStringLiteral("OK, close this notice"));
    _ok->setMinimumWidth(96);
    column->addWidget(_ok, 0, Qt::AlignRight);
    // The button is a child of the card and is still handling its click, so deletion waits for the
    // event loop. Pointers kept from show_on are invalid after that.
    connect(_ok, &QAbstractButton::clicked, this, [this] {
        hide();
        deleteLater();
    });

    host->installEventFilter(this);
    if (under) under->installEventFilter(this);
    // Placed before it is shown, so it does not first appear at a default position.
    _place();
    raise();
    show();
}

bool SaveNoticeCard::eventFilter(QObject* watched, QEvent* event) {
    const bool moved = event->type() == QEvent::Resize || event->type() == QEvent::Move;
    if (moved && (watched == parentWidget() || watched == _under)) _place();
    return Panel::eventFilter(watched, event);
}

// With a host 360 wide the card is 360 - 32 = 328 wide. If the widget above starts at y = 40 and
// is 60 high, the card's top is 100 + 8 = 108. With no such widget, or once it is deleted and the
// QPointer turns null, the top is SIDE. A layout without a height for the width falls back to the
// size hint.
void SaveNoticeCard::_place() {
    const int width = std::max(0, parentWidget()->width() - 2 * SIDE);
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    const int top =
        _under ? _under->mapTo(parentWidget(), QPoint(0, _under->height())).y() + GAP : SIDE;
    setGeometry(SIDE, top, width, height);
    raise();
}

}  // namespace tw
