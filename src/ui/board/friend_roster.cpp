// The roster's portraits and their row. The drop shadows are painted by the row, under the
// portraits, because they reach past each portrait's square.
#include "ui/board/friend_roster.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "characters/character_defs.hpp"
#include "services/game_state.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/spoken_name.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

using TC = ThemeColors;

// The seat is stored before the body runs, since both the picture and the spoken name are worked
// out from it.
RosterPortrait::RosterPortrait(const UiContext& ui, SeatRecord seat, int side, QWidget* parent)
    : QWidget(parent), _ui(ui), _seat(std::move(seat)), _side(side) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _load_picture();
    _speak();
}

void RosterPortrait::_speak() {
    const std::string_view name = CharacterDefs::by_id(_seat.animal_id).name;
    // The length is passed along because a string_view need not end in a null character.
    const QString who = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    set_spoken_name(this, _seat.placed ? translated("FriendRoster", "%1, seated").arg(who)
                                       : translated("FriendRoster", "%1, not seated yet").arg(who));
}

void RosterPortrait::_load_picture() {
    // Cleared first, so a change of animal cannot leave the former one's picture behind. The face
    // is tried before the token; if both are null the path stays empty and paintEvent() draws the
    // face itself.
    _picture = QPixmap();
    _picture_path.clear();
    for (const std::string& path :
         {CharacterDefs::face_path(_seat.animal_id), CharacterDefs::token_path(_seat.animal_id)}) {
        _picture = _ui.picture(path);
        if (!_picture.isNull()) {
            _picture_path = path;
            break;
        }
    }
}

void RosterPortrait::set_seat(SeatRecord seat) {
    // Both comparisons must come before the move below, which replaces the old seat and empties
    // the new one. Only another animal reloads the picture; a change of `placed` alone just
    // repaints.
    const bool new_face = seat.animal_id != _seat.animal_id;
    const bool new_look = new_face || seat.placed != _seat.placed;
    _seat = std::move(seat);
    if (new_face) _load_picture();
    if (new_look) update();
    _speak();
}

void RosterPortrait::set_side(int side) {
    if (side == _side) return;
    _side = side;
    setFixedSize(side, side);
    update();
}

// Used twice, by paintEvent() for the body and by the row for the shadow, so the two agree on
// whether the friend is seated.
PanelStyle RosterPortrait::look() const {
    PanelStyle style = AppTheme::circle_style(TC::WHITE);
    if (_seat.placed) {
        style.shadow_size = 3;
        style.shadow_color = TC::with_alpha(TC::MINT, 0.55);
        style.set_border_all(TC::MINT, 2);
    } else {
        style.shadow_size = 1;
        style.shadow_color = TC::SHADOW;
        style.set_border_all(TC::with_alpha(TC::COCOA, 0.12), 1);
    }
    return style;
}

void RosterPortrait::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_panel_body(p, QRectF(rect()), look());

    // Two pixels on each side match the thicker, seated border, so the picture keeps one size in
    // both states: 32 px in a 36 px portrait.
    const QRectF inset = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (_picture.isNull()) {
        FaceArt::paint_face(p, inset, _seat.animal_id);
    } else {
        draw_smooth(p, FaceArt::fitted(_picture.size(), inset), _picture);
    }

    // Painted last, so the badge lies over the picture.
    if (_seat.placed) _paint_tick(p);
}

// A whole-pixel disc of at least 11 px, flush with the bottom right corner: at 11 px on a 36 px
// portrait it starts at (25, 25).
QRectF RosterPortrait::tick_badge() const {
    const double d = std::max(11.0, std::round(_side * TICK_DISC_SHARE));
    return {_side - d, _side - d, d, d};
}

// A font's tick is a hairline speck at these sizes; a drawn stroke on a dark disc is not.
void RosterPortrait::_paint_tick(QPainter& p) const {
    const QRectF badge = tick_badge();
    p.setPen(QPen(TC::WHITE, 1.2));
    p.setBrush(TICK_DISC);
    // Half of the 1.2 px pen falls outside the ellipse, so the inset of 0.6 keeps the ring within
    // the badge.
    p.drawEllipse(badge.adjusted(0.6, 0.6, -0.6, -0.6));
    const double d = badge.width();
    QPainterPath tick;
    // The points are shares of the disc, so the tick grows with it. On an 11 px disc they fall
    // near (3, 5.7), (4.8, 7.5) and (8.1, 3.7), and the stroke takes its 2 px minimum because 0.16
    // of 11 is only 1.76.
    tick.moveTo(badge.topLeft() + QPointF(d * 0.27, d * 0.52));
    tick.lineTo(badge.topLeft() + QPointF(d * 0.44, d * 0.68));
    tick.lineTo(badge.topLeft() + QPointF(d * 0.74, d * 0.34));
    p.setPen(QPen(TICK_INK, std::max(2.0, d * 0.16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

// --- FriendRoster -------------------------------------------------------------------------

FriendRoster::FriendRoster(const UiContext& ui, QWidget* parent)
    : QWidget(parent), _ui(ui), _game(ui.game) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignCenter);
}

// Portraits shrink as seats are added, which with spacing_for() holds the row's width nearly
// steady: six take 6 * 36 + 5 * 4 = 236 px, seven 248, eight 238, nine 268 and ten 258, before the
// count.
int FriendRoster::side_for(int seats) {
    if (seats <= 6) return 36;
    if (seats == 7) return 32;
    if (seats <= 9) return 28;
    return 24;
}

int FriendRoster::spacing_for(int seats) {
    return seats <= 7 ? 4 : 2;
}

// Deleting a child widget also takes it out of its parent and layout. The emptied list makes the
// next refresh() with seats see a new number and build the row again.
void FriendRoster::_clear() {
    for (RosterPortrait* portrait : _portraits)
        delete portrait;
    _portraits.clear();
    delete _count;
    _count = nullptr;
}

void FriendRoster::_fit_portraits(const std::vector<SeatRecord>& seats, int side) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    const size_t n = seats.size();
    // Surplus portraits go from the back, so those kept still match the seats by index. Their own
    // seats are not touched here; refresh() sets them afterwards.
    while (_portraits.size() > n) {
        delete _portraits.back();
        _portraits.pop_back();
    }
    for (RosterPortrait* portrait : _portraits)
        portrait->set_side(side);
    while (_portraits.size() < n) {
        // The list's size serves as both the seat's index and the place in the row: growing from 3
        // to 5 adds seats 3 and 4 at those positions.
        auto* portrait = new RosterPortrait(_ui, seats[_portraits.size()], side, this);
        // Before the count, which stays last in the row.
        row->insertWidget(static_cast<int>(_portraits.size()), portrait, 0, Qt::AlignVCenter);
        _portraits.push_back(portrait);
    }
    const int spacing = spacing_for(static_cast<int>(n));
    if (row->spacing() != spacing) row->setSpacing(spacing);
}

// The label is made once and then kept, with only its height following the portraits. When
// unwanted it is deleted and the pointer nulled, which refresh() tests before writing the text.
void FriendRoster::_fit_count(bool wanted, int side) {
    if (!wanted) {
        delete _count;
        _count = nullptr;
        return;
    }
    if (!_count) {
        _count = UiFactory::caption_label(_ui, QString(), COUNT_FONT_PX);
        _count->setParent(this);
        _count->setMinimumWidth(COUNT_MIN_WIDTH);
        _count->setAttribute(Qt::WA_TransparentForMouseEvents);
        static_cast<QHBoxLayout*>(layout())->addWidget(_count, 0, Qt::AlignVCenter);
    }
    _count->setFixedHeight(side);
}

// Brings the row in line with the current board: portraits are added, dropped or resized only when
// the number of seats changes, while seat states and spoken names are set on each call that finds
// seats.
void FriendRoster::refresh() {
    const std::vector<SeatRecord> seats =
        RosterProgress::seats(_game.board() ? &*_game.board() : nullptr, _game.region_residents());
    if (seats.empty()) {
        _clear();
        hide();
        setMinimumSize(0, 0);
        return;
    }
    show();
    const int n = static_cast<int>(seats.size());
    const int side = side_for(n);
    setMinimumHeight(side + 2);
    // Side, spacing and the count's presence depend on the number of seats alone, so an equal
    // number needs no refitting.
    const bool new_count = static_cast<int>(_portraits.size()) != n;
    if (new_count) {
        _fit_portraits(seats, side);
        _fit_count(n <= MAX_COUNTED, side);
    }
    int placed = 0;
    bool changed = new_count;
    for (size_t k = 0; k < seats.size(); ++k) {
        const SeatRecord& was = _portraits[k]->seat();
        // Compared before set_seat() below overwrites the portrait's old state; afterwards no
        // difference could be found.
        changed = changed || was.placed != seats[k].placed || was.animal_id != seats[k].animal_id;
        placed += seats[k].placed ? 1 : 0;
        _portraits[k]->set_seat(seats[k]);
    }
    if (_count) {
        _count->setText(QString::asprintf("%d/%d", placed, n));
        // "2 slash 6" is not how a player would say it.
        set_spoken_name(_count, translated("FriendRoster", "%1 of %2 seated").arg(placed).arg(n));
    }
    // Set on the row too, so the totals are still spoken when there are too many seats for the
    // count label.
    set_spoken_name(this,
                    translated("FriendRoster", "Friends: %1 of %2 seated").arg(placed).arg(n));
    if (new_count) {
        // Shown and placed now, not on the next pass of the event loop, so the row can be
        // drawn straight away.
        for (RosterPortrait* portrait : _portraits)
            portrait->show();
        if (_count) _count->show();
        layout()->activate();
    }
    // The shadows under the portraits are this widget's own painting.
    if (changed) update();
}

void FriendRoster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const RosterPortrait* portrait : _portraits) {
        // The portraits are direct children, so their geometry is already in this widget's
        // coordinates.
        paint_panel_shadow(p, QRectF(portrait->geometry()), portrait->look());
    }
}

}  // namespace tw
