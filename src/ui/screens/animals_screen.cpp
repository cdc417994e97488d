// Building the animals screen: the cards of the cast in cast order, their portraits with the
// token and drawn-face fallbacks, and the finger-scrolled list that holds them.
#include "ui/screens/animals_screen.hpp"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>

#include "platform/scheduler.hpp"
#include "puzzle/meadow_residents.hpp"
#include "services/services.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/message_words.hpp"
#include "ui/kit/qt_text.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// Builds a scrolling list with one card for each member of CharacterDefs::CAST, under a Back row
// and a note and above the navigation bar. A card takes its colours from the member's meadow, with
// theme colours standing in for empty or invalid ones, and its picture from PortraitBox, which
// draws a face when no picture loads. The screen passes the scroller's width on to the list
// through an event filter and hands paging keys to the scroller. Back and the navigation bar both
// end in _navigate, which calls the callback set from outside.
QColor colour_or(const std::string& hex, const QColor& fallback) {
    if (hex.empty()) return fallback;
    const QColor colour = TC::from_hex(hex);
    return colour.isValid() ? colour : fallback;
}

// A strip of the meadow's fill with softly rounded ends.
class Swatch : public QWidget {
  public:
    Swatch(const QColor& colour, QWidget* parent) : QWidget(parent), _colour(colour) {
        // Mouse events pass through to the widgets behind, so a drag that starts on the strip can
        // still scroll the list.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(AnimalCard::SWATCH_W, PortraitBox::SIDE);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_colour);
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }

  private:
    QColor _colour;
};

QLabel* card_label(const UiContext& ui, const QString& text, int size, const QColor& colour,
                   bool bold) {
    auto* label = new QLabel(text);
    // Plain text keeps Qt from guessing at rich text, so a name or meadow containing markup
    // characters is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AppTheme::apply_label(ui, label, size, colour, bold);
    return label;
}

}  // namespace

// --- PortraitBox -----------------------------------------------------------------------------

PortraitBox::PortraitBox(const UiContext& ui, std::string_view character_id, const QColor& backdrop,
                         QWidget* parent)
    : QWidget(parent), _character_id(character_id), _backdrop(backdrop) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(SIDE, SIDE);
    // The portrait is tried before the token, and the first picture that loads ends the search. If
    // neither does, the picture stays null and the path empty, which is the state paintEvent tests
    // to choose the drawn face.
    for (const std::string& path :
         {CharacterDefs::portrait_path(character_id), CharacterDefs::token_path(character_id)}) {
        const QString game_path = QString::fromStdString(path);
        _picture = ui.picture(game_path);
        if (_picture.isNull()) continue;
        _picture_path = game_path;
        break;
    }
}

void PortraitBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(rect());
    if (!_picture.isNull()) {
        // The picture's own size goes into the fit, so one that is not square keeps its
        // proportions inside the square box.
        draw_smooth(p, FaceArt::fitted(QSizeF(_picture.size()), box), _picture);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(TC::lightened(_backdrop, 0.78));
    // In the 108-pixel box the disc is inset by 4 on each side and is 100 across; the face is
    // inset by 12 and gets 84, which leaves a rim of 8 pixels around it.
    p.drawEllipse(box.adjusted(4, 4, -4, -4));
    FaceArt::paint_face(p, box.adjusted(12, 12, -12, -12), _character_id);
}

// --- AnimalCard ------------------------------------------------------------------------------

AnimalCard::AnimalCard(const UiContext& ui, const CastRecord& member, QWidget* parent)
    : Panel({}, parent), _character_id(member.id) {
    setObjectName(QStringLiteral("animal_card_") + qs(member.id));
    const Resident& meadow = MeadowResidents::meadow_for_animal(member.id);
    // The outline is settled before the style is built because it colours both the card's border
    // and the meadow label. The swatch colour likewise serves the strip and the portrait's
    // backdrop.
    _outline = colour_or(meadow.outline, TC::COCOA);
    _swatch_color = colour_or(meadow.color, TC::MINT);

    PanelStyle style = AppTheme::pill_style(TC::WHITE, 22);
    style.set_border_all(_outline, 3);
    style.margin_left = 12;
    style.margin_right = 14;
    style.margin_top = 10;
    style.margin_bottom = 10;
    set_panel_style(style);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(MIN_HEIGHT);
    // The card itself lets touches through as well, and with it its children, so the whole list
    // can be dragged.
    setAttribute(Qt::WA_TransparentForMouseEvents);

    QHBoxLayout* row = this->row(14);
    _swatch = new Swatch(_swatch_color, this);
    _swatch->setObjectName(QStringLiteral("swatch"));
    row->addWidget(_swatch, 0, Qt::AlignVCenter);

    _portrait = new PortraitBox(ui, member.id, _swatch_color, this);
    _portrait->setObjectName(QStringLiteral("portrait"));
    row->addWidget(_portrait, 0, Qt::AlignVCenter);

    auto* text = new QWidget(this);
    text->setObjectName(QStringLiteral("card_text"));
    auto* column = new QVBoxLayout(text);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    _name = card_label(ui, qs(member.name), 22, TC::COCOA, true);
    _name->setObjectName(QStringLiteral("name"));
    column->addWidget(_name);
    // The default is looked up under "tw::AnimalsScreen", although the constant belongs to
    // AnimalCard, because that is the context it is marked with for translation. A different
    // context here would miss its entry and show the English words.
    const QString home = member.meadow.empty() ? translated("tw::AnimalsScreen", DEFAULT_MEADOW)
                                               : MessageWords::fixed(std::string(member.meadow));
    _meadow = card_label(ui, home, 13, _outline, true);
    _meadow->setObjectName(QStringLiteral("meadow"));
    column->addWidget(_meadow);
    KitLabel* blurb = UiFactory::body_label(ui, MessageWords::fixed(std::string(member.blurb)), 14);
    blurb->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    blurb->setObjectName(QStringLiteral("blurb"));
    _blurb = blurb;
    column->addWidget(blurb);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The stretch of 1 gives the text all the width left over by the swatch and the portrait,
    // which have fixed sizes.
    row->addWidget(text, 1, Qt::AlignVCenter);
}

// --- the screen ------------------------------------------------------------------------------

AnimalsScreen::AnimalsScreen(Services& services, const UiContext& ui, Scheduler& scheduler,
                             QWidget* parent)
    : QWidget(parent), _services(services), _ui(ui) {
    setObjectName(QStringLiteral("animals_screen"));
    resize(393, 852);

    UiFactory::garden_background(_ui, this);
    // Not a banner screen: reporting it takes down a banner the level screen left on show,
    // which would otherwise sit over the lower cards.
    _services.ads.set_screen("animals");

    _margin = UiFactory::safe_margin(_ui, this);
    QMargins margins = _margin->margins();
    // The navigation bar is not part of this column, so the bottom margin reserves its height and
    // 16 pixels more: a bar of 70 gives 86. Starting from the current margins keeps the other
    // three sides as safe_margin set them.
    margins.setBottom(UiFactory::nav_height(_ui) + 16);
    _margin->set_margins(margins);

    auto* column_host = new QWidget;
    auto* column = new QVBoxLayout(column_host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(GAP);
    _margin->box()->addWidget(column_host, 1);

    column->addWidget(_build_top_row());

    _note = UiFactory::body_label(ui, translated("tw::AnimalsScreen", NOTE), 14);
    _note->setObjectName(QStringLiteral("note"));
    AppTheme::apply_label(ui, _note, 14, TC::COCOA, true);
    column->addWidget(_note);

    _scroll = new FingerScroll;
    _scroll->setObjectName(QStringLiteral("animals_scroll"));
    _scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _list = new QWidget;
    _list->setObjectName(QStringLiteral("animals_list"));
    auto* cards = new QVBoxLayout(_list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(CARD_GAP);
    // The cards are children of the list, which deletes them; _cards holds plain pointers in the
    // same order as the cast.
    for (const CastRecord& member : CharacterDefs::CAST) {
        auto* card = new AnimalCard(_ui, member, _list);
        cards->addWidget(card);
        _cards.push_back(card);
    }
    // Takes up spare height below the last card, so a tall window does not spread the cards apart.
    cards->addStretch(1);
    _scroll->set_content(_list);
    // Installed before the scroller joins the column, so the first size it is given there already
    // reaches eventFilter and sets the list's width.
    _scroll->installEventFilter(this);
    column->addWidget(_scroll, 1);

    if (_services.game.qa_force() == "animals_end") {
        // The screen may be replaced before the next frame comes; the guarded pointer then reads
        // null and the callback does nothing.
        QPointer<AnimalsScreen> self(this);
        scheduler.next_frame([self] {
            if (!self) return;
            // Pending layout requests are delivered now, the list's before the scroller's, because
            // max_scroll() depends on the content's height. Asked too early, it could give an end
            // that falls short of the last card.
            QCoreApplication::sendPostedEvents(self->_list, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(self->_scroll, QEvent::LayoutRequest);
            self->_scroll->set_scroll_offset(self->_scroll->max_scroll());
        });
    }

    _nav = UiFactory::bottom_nav(_ui, this, QStringLiteral("animals"),
                                 [this](const QString& id) { _navigate(id); });
}

QWidget* AnimalsScreen::_build_top_row() {
    const UiFactory::TitleRow top =
        UiFactory::back_title_row(_ui, translated("tw::AnimalsScreen", TITLE), GAP,
                                  [this] { _navigate(QStringLiteral("home")); });
    _back_btn = top.back;
    _title = top.title;
    // The cards hold no buttons: the keyboard starts on Back and pages the list from there.
    setFocusProxy(_back_btn);
    return top.row;
}

void AnimalsScreen::keyPressEvent(QKeyEvent* event) {
    // A key the scroller does not use goes to the base class, which ignores it, so it travels on
    // to the parent widget.
    if (_scroll->page_key(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AnimalsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scroll && event->type() == QEvent::Resize) {
        // The width comes from the scroller's content area and not from the event. A width of 0 is
        // skipped, so the list keeps its last useful minimum until there is a real one.
        const int width = _scroll->content_width();
        if (width > 0) _list->setMinimumWidth(width);
    }
    return QWidget::eventFilter(watched, event);
}

void AnimalsScreen::_navigate(const QString& id) {
    // The callback may replace this screen, so nothing after the call may touch a member. Until
    // one is set, Back and the navigation bar do nothing.
    if (_on_navigate) _on_navigate(id);
}

}  // namespace tw
