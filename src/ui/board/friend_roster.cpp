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
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

using TC = ThemeColors;

RosterPortrait::RosterPortrait(SeatRecord seat, int side, QWidget* parent)
    : QWidget(parent), _seat(std::move(seat)), _side(side) {
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    for (const std::string& path :
         {CharacterDefs::face_path(_seat.animal_id), CharacterDefs::token_path(_seat.animal_id)}) {
        _picture = FaceArt::picture(path);
        if (!_picture.isNull()) {
            _picture_path = path;
            break;
        }
    }
}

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

    const QRectF inset = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (_picture.isNull()) {
        FaceArt::paint_face(p, inset, _seat.animal_id);
    } else {
        p.drawPixmap(FaceArt::fitted(_picture.size(), inset), _picture, QRectF(_picture.rect()));
    }

    if (!_seat.placed) return;
    QFont font = AppTheme::face(true, tick_size(), p.font());
    font.setBold(true);
    const QString tick = QStringLiteral("\u2713");
    const QFontMetricsF metrics(font);
    // The tick's text box ends 1 pixel inside the right edge and 1 pixel below the bottom.
    const QRectF box(_side - 1 - metrics.horizontalAdvance(tick), _side + 1 - metrics.height(),
                     metrics.horizontalAdvance(tick), metrics.height());
    QPainterPath glyph;
    glyph.addText(box.left(), box.top() + metrics.ascent(), font, tick);
    // A white badge under the tick keeps it legible on the mint ring and over any face.
    const QRectF mark = glyph.boundingRect();
    const double badge = std::max(mark.width(), mark.height()) / 2 + 1.5;
    const double limit = _side - badge - 0.5;
    const QPointF centre(std::min(mark.center().x(), limit), std::min(mark.center().y(), limit));
    p.setPen(QPen(TC::MINT, 1));
    p.setBrush(TC::WHITE);
    p.drawEllipse(centre, badge, badge);
    // Stroked as well as filled: the glyph alone is hairline-thin at these sizes.
    p.setPen(QPen(TC::MINT, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(TC::MINT);
    p.drawPath(glyph);
}

// --- FriendRoster -------------------------------------------------------------------------

FriendRoster::FriendRoster(const GameState& game, QWidget* parent) : QWidget(parent), _game(game) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setAlignment(Qt::AlignCenter);
}

int FriendRoster::side_for(int seats) {
    if (seats <= 6) return 36;
    if (seats == 7) return 32;
    if (seats <= 9) return 28;
    return 24;
}

int FriendRoster::spacing_for(int seats) {
    return seats <= 7 ? 4 : 2;
}

void FriendRoster::_clear() {
    for (RosterPortrait* portrait : _portraits)
        delete portrait;
    _portraits.clear();
    delete _count;
    _count = nullptr;
}

void FriendRoster::refresh() {
    _clear();
    const std::vector<SeatRecord> seats = RosterProgress::seats(_game);
    if (seats.empty()) {
        hide();
        setMinimumSize(0, 0);
        return;
    }
    show();
    const int n = static_cast<int>(seats.size());
    const int side = side_for(n);
    setMinimumHeight(side + 2);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->setSpacing(spacing_for(n));
    int placed = 0;
    for (const SeatRecord& seat : seats) {
        placed += seat.placed ? 1 : 0;
        auto* portrait = new RosterPortrait(seat, side, this);
        row->addWidget(portrait, 0, Qt::AlignVCenter);
        _portraits.push_back(portrait);
    }
    if (n <= MAX_COUNTED) {
        _count = UiFactory::caption_label(QString::asprintf("%d/%d", placed, n), COUNT_FONT_PX);
        _count->setParent(this);
        _count->setMinimumWidth(COUNT_MIN_WIDTH);
        _count->setFixedHeight(side);
        _count->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(_count, 0, Qt::AlignVCenter);
    }
    update();
}

void FriendRoster::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const RosterPortrait* portrait : _portraits) {
        paint_panel_shadow(p, QRectF(portrait->geometry()), portrait->look());
    }
}

}  // namespace tw
