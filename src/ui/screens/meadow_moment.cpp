// The meadow moment card and the confetti burst, both moved on by frames.
#include "ui/screens/meadow_moment.hpp"

#include "ui/kit/safe_input.hpp"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "puzzle/meadow_residents.hpp"
#include "puzzle/roster_progress.hpp"
#include "services/audio_manager.hpp"
#include "services/game_state.hpp"
#include "services/save_manager.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/board/effects.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/frame_ticker.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {

namespace {

using TC = ThemeColors;

// The card is kept out of sight while its picture pops in, so nothing shows twice.
constexpr int OFF_SCREEN = -100000;

// In C++ `%` takes the sign of the dividend, so a negative remainder is lifted by one `mod`: -3 by
// 10 gives -3, then 7. `mod` must be positive for the result to be a valid index.
int64_t non_negative_mod(int64_t value, int64_t mod) {
    const int64_t r = value % mod;
    return r < 0 ? r + mod : r;
}

}  // namespace

// tip_for() picks from this table by remainder, so reordering the entries changes which tip a
// given clear shows. The dashes are not ASCII, so the text has to be read as UTF-8.
const std::array<const char*, 10> MeadowMoment::TIPS = {
    "Start with the smallest meadow — fewer tiles means fewer seats.",
    "If a row already has a friend, stamp the rest of that row.",
    "Friends need a free corner. Stamp every diagonal that would touch.",
    "A meadow with one open tile is ready for its friend.",
    "When two meadows share a row, one friend must sit outside that row.",
    "Stamp first, place second. Marks are free; a wrong seat is a slip.",
    "Look for a column that only one meadow can still use.",
    "If two friends would touch, one of those tiles is a paw stamp.",
    "A finished column is a gift — stamp it so you stop second-guessing.",
    "On big meadows, place the obvious seats before you hunt for tricks.",
};

// --- MeadowMoment ----------------------------------------------------------------------------

MeadowMoment::MeadowMoment(const UiContext& ui, const SaveManager& save, QWidget* screen)
    : QWidget(screen), _game(ui.game) {
    setObjectName(QStringLiteral("meadow_moment"));
    // Qt delivers touch events only to widgets that ask for them, and event() has to receive them
    // to swallow them.
    setAttribute(Qt::WA_AcceptTouchEvents);
    setFocusPolicy(Qt::StrongFocus);

    // The count stays 0 when the save holds no "completed" object. Otherwise every key counts,
    // whatever its value.
    int64_t completed = 0;
    if (save.data.is_object() && save.data.contains("completed") &&
        save.data["completed"].is_object()) {
        completed = static_cast<int64_t>(save.data["completed"].size());
    }
    // Must be set before _build(), which copies it into the tip label.
    _tip_text = tip_for(completed, _game.current_level_id());

    _build(ui);
    // Comes after _build() because a resize of this layer runs _place_card(), which needs _card.
    UiFactory::fill_parent(this);

    // The first resident speaks for the meadow; with no residents, the selected animal does.
    if (_game.settings().sound_enabled) {
        const std::string voice = _game.region_residents().empty()
                                      ? _game.selected_animal_id()
                                      : MeadowResidents::animal_id_for(_game.region_residents(), 0);
        ui.audio.play_animal(voice);
    }
    // Set before _place_card(), which reads _popping to decide whether the real card is parked off
    // screen. With reduced motion the card starts at full size in its final place.
    if (!_game.settings().reduced_motion) {
        _popping = true;
        _scale = POP_FROM;
    }
    _place_card();
    show();
    raise();
    // paintEvent() draws only the dim while the picture is null, so the first one is taken here
    // and not left to the first advance().
    if (_popping) _take_shot();
}

// Defined here, where FrameClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
MeadowMoment::~MeadowMoment() = default;

void MeadowMoment::_build(const UiContext& ui) {
    _card = new Panel(AppTheme::card_style(), this);
    _card->setObjectName(QStringLiteral("moment_card"));
    _card->setMinimumWidth(CARD_MIN_W);
    QVBoxLayout* column = _card->column(8);

    _title = UiFactory::title_label(ui, TITLE, 24);
    _title->setObjectName(QStringLiteral("moment_title"));
    column->addWidget(_title);

    auto* faces = new QWidget(_card);
    faces->setObjectName(QStringLiteral("moment_faces"));
    auto* row = new QHBoxLayout(faces);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->setAlignment(Qt::AlignCenter);
    const bool lively = !_game.settings().reduced_motion;
    for (const std::string& id : face_ids(_game)) {
        auto* face = new AnimalFace(ui, faces);
        face->setObjectName(QStringLiteral("moment_face_") + QString::fromStdString(id));
        face->setFixedSize(FACE_SIDE, FACE_SIDE);
        face->set_character(id);
        face->celebrate = lively;
        // Passes a face's request on as the card's own signal, so the owner has one signal to
        // listen to. Connected before do_react() so that a request made there is forwarded too.
        connect(face, &AnimalFace::frames_needed, this, [this] { Q_EMIT frames_needed(); });
        face->do_react();
        row->addWidget(face);
        _faces.push_back(face);
    }
    column->addWidget(faces);

    // At least one star is shown: a recorded 0 reads as one filled and two hollow.
    _stars = UiFactory::title_label(ui, star_text(std::max(1, _game.last_clear().stars)), 32);
    _stars->setObjectName(QStringLiteral("moment_stars"));
    AppTheme::apply_label(ui, _stars, 32, STAR_GOLD, true);
    column->addWidget(_stars);

    auto* pill = new Panel(AppTheme::pill_style(TC::WHITE, 16), _card);
    pill->setObjectName(QStringLiteral("moment_tip_pill"));
    _tip = UiFactory::body_label(ui, _tip_text, 14);
    _tip->setObjectName(QStringLiteral("moment_tip"));
    _tip->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pill->column(0)->addWidget(_tip);
    column->addWidget(pill);

    if (_game.last_clear().hint_leaf_awarded) {
        _leaf = UiFactory::body_label(ui, LEAF_TEXT, 13);
        _leaf->setObjectName(QStringLiteral("moment_leaf"));
        column->addWidget(_leaf);
    }

    // Assumes a next level is open; set_next_text() can correct the label afterwards.
    _next = UiFactory::mint_button(ui, next_text_for(_game, true));
    _next->setObjectName(QStringLiteral("moment_next"));
    connect(_next, &QAbstractButton::clicked, this, [this] { close_moment(); });
    column->addWidget(_next);
}

QString MeadowMoment::tip_for(int64_t completed_count, int64_t level_id) {
    // For example, 12 completed entries and level 13 make 25, which leaves 5 and so picks the
    // sixth tip.
    const auto count = static_cast<int64_t>(TIPS.size());
    return QString::fromUtf8(
        TIPS[static_cast<size_t>(non_negative_mod(completed_count + level_id, count))]);
}

QString MeadowMoment::current_tip() const {
    return _tip_text;
}

std::vector<std::string> MeadowMoment::face_ids(const GameState& game) {
    std::vector<std::string> ids;
    for (const std::string& id : RosterProgress::animal_ids(game.board() ? &*game.board() : nullptr,
                                                            game.region_residents())) {
        // Several seats may share an animal; only its first appearance counts, which keeps seat
        // order.
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(id);
        if (ids.size() == MAX_FACES) break;
    }
    // A game that yields no animals still gets a full row of faces.
    if (ids.empty()) ids = {"pip", "mochi", "puddle"};
    return ids;
}

QString MeadowMoment::next_text_for(const GameState& game, bool next_level_open) {
    // The mode is tested first, so `next_level_open` matters only when the game is none of daily,
    // code or endless.
    if (game.is_daily()) return DAILY_NEXT_TEXT;
    if (game.is_code()) return CONTINUE_TEXT;
    if (game.is_endless()) return ENDLESS_NEXT_TEXT;
    return next_level_open ? NEXT_TEXT : CONTINUE_TEXT;
}

void MeadowMoment::set_next_text(const QString& text) {
    if (_next->text() == text) return;
    _next->setText(text);
    // A new label can change the card's size hint, so the card is measured again. During the pop
    // the picture still shows the old label and must be retaken as well.
    _place_card();
    if (_popping) _take_shot();
}

void MeadowMoment::celebrate(Random& random) {
    // One burst per card: further calls do nothing.
    if (_confetti || _game.settings().reduced_motion) return;
    _confetti = new ConfettiBurst(_game, random, this, ConfettiBurst::CHEER);
    _confetti->stackUnder(_card);
    Q_EMIT frames_needed();
}

QString MeadowMoment::star_text(int stars) {
    // Out-of-range counts are clamped so neither repeat length goes negative: 2 gives two filled
    // and one hollow, 5 gives three filled.
    const int filled = std::clamp(stars, 0, 3);
    return QString(filled, QChar(0x2605)) + QString(3 - filled, QChar(0x2606));
}

void MeadowMoment::close_moment() {
    // A second key press or click before the deferred deletion must not emit dismissed() again.
    if (_closing) return;
    _closing = true;
    _popping = false;
    if (_frames) _frames->stop_frames();
    hide();
    Q_EMIT dismissed(false);
    // Deletion waits for the event loop because this may be running inside the clicked signal of
    // the card's own button.
    deleteLater();
}

// --- frames ----------------------------------------------------------------------------------

void MeadowMoment::advance(double seconds) {
    if (_closing) return;
    // A negative step counts as no time, so the pop never runs backwards.
    const double dt = std::max(0.0, seconds);
    for (AnimalFace* face : _faces) {
        if (face->needs_frames()) face->advance(dt);
    }
    if (_confetti && _confetti->needs_frames()) _confetti->advance(dt);
    if (!_popping) return;
    const QRect before = rect();
    _pop_elapsed += dt;
    // Progress through the pop, capped at 1: 0.09 s of 0.18 s is 0.5. The OutBack curve
    // overshoots, giving about 1.088 there, so the scale is already near 1.007 before it settles
    // at 1.
    const double u = std::min(1.0, _pop_elapsed / POP_S);
    static const QEasingCurve back(QEasingCurve::OutBack);
    if (u >= 1.0) {
        // The pop is over: the picture is dropped and the real card moves in from off screen in
        // the same step, so there is no frame with both or neither.
        _popping = false;
        _scale = 1.0;
        _card_shot = QPixmap();
        _card->setGeometry(_card_rect);
    } else {
        _scale = POP_FROM + (1.0 - POP_FROM) * back.valueForProgress(u);
        // The faces were advanced above, so the picture is retaken each frame to keep them moving
        // during the pop.
        _take_shot();
    }
    update(before);
}

bool MeadowMoment::needs_frames() const {
    if (_closing) return false;
    if (_popping) return true;
    if (_confetti && _confetti->needs_frames()) return true;
    return std::any_of(_faces.begin(), _faces.end(),
                       [](const AnimalFace* face) { return face->needs_frames(); });
}

void MeadowMoment::attach_ticker(FrameTicker& ticker) {
    // The client stops itself once nothing moves; a later frames_needed() starts it again.
    _frames = std::make_unique<FrameClient>(ticker, [this](double seconds) {
        advance(seconds);
        if (!needs_frames()) _frames->stop_frames();
    });
    connect(this, &MeadowMoment::frames_needed, this, [this] {
        if (_frames && needs_frames()) _frames->request_frames();
    });
    // The pop and the faces' reactions began in the constructor, before this connection existed,
    // so the first request is made here.
    if (needs_frames()) _frames->request_frames();
}

// --- layout and painting ---------------------------------------------------------------------

void MeadowMoment::_place_card() {
    // Leaves 16 pixels on each side within the limits: a layer 360 wide gives 328, 400 gives 340,
    // and 320 gives 300, where the minimum wins over the margin.
    const int w = std::max(CARD_MIN_W, std::min(CARD_MAX_W, width() - 32));
    // Applies pending layout changes first, so the height below is measured from the current text.
    if (QLayout* layout = _card->layout()) layout->activate();
    int h = _card->hasHeightForWidth() ? _card->heightForWidth(w) : _card->sizeHint().height();
    h = std::max(h, _card->minimumSizeHint().height());
    _card_rect = QRect((width() - w) / 2, (height() - h) / 2, w, h);
    if (_popping) {
        // Only the position differs while popping; the size is the final one, so the picture
        // matches the card that replaces it.
        _card->setGeometry(_card_rect.translated(OFF_SCREEN, 0));
    } else {
        _card->setGeometry(_card_rect);
    }
}

void MeadowMoment::_take_shot() {
    // Grabbing lays the card out, which may resize this layer and ask for another grab.
    if (_grabbing) return;
    _grabbing = true;
    // Without the window background, so the rounded corners stay clear.
    const qreal dpr = devicePixelRatioF();
    // Sized in device pixels to stay sharp: at a ratio of 2, a card 340 wide gives a picture 680
    // wide.
    QPixmap shot(_card->size() * dpr);
    shot.setDevicePixelRatio(dpr);
    shot.fill(Qt::transparent);
    _card->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    _card_shot = shot;
    _grabbing = false;
}

void MeadowMoment::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), DIM);
    if (!_popping || _card_shot.isNull()) return;
    // The card grows from its top-left corner, its shadow with it.
    const QRectF target(QPointF(_card_rect.topLeft()), QSizeF(_card_rect.size()) * _scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_panel_shadow(painter, target, _card->panel_style());
    painter.drawPixmap(target, _card_shot, QRectF(_card_shot.rect()));
}

void MeadowMoment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _place_card();
}

void MeadowMoment::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without focus the closing keys would not reach keyPressEvent().
    setFocus(Qt::OtherFocusReason);
}

bool MeadowMoment::event(QEvent* event) {
    // Nothing beneath the dim may be touched while the card is up.
    if (SafeInput::is_pointer_event(event)) {
        // An ignored pointer event would travel on to the parent screen, so it is accepted even
        // though nothing is done with it.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void MeadowMoment::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Back:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Select:
            // Accepted so that the same press does not also act on the screen underneath, such as
            // Back leaving it.
            event->accept();
            close_moment();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace tw
