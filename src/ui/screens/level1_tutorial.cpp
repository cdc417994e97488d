// The first-level tutorial: its step machine, the bubble, the highlight over the roster or the
// tiles, and the way it hands the screen back once finished or skipped.
#include "ui/screens/level1_tutorial.hpp"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QEvent>
#include <QHideEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "characters/character_defs.hpp"
#include "puzzle/meadow_residents.hpp"
#include "puzzle/puzzle_board.hpp"
#include "puzzle/puzzle_types.hpp"
#include "services/services.hpp"
#include "ui/board/animal_face.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/translated.hpp"

namespace tw {

namespace {

// TutorialScript's speech and buttons, by their English words, so the catalogue holds each.
[[maybe_unused]] constexpr const char* SCRIPT_LINES[] = {
    QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Let's make some paw prints!"),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Let's go!"),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Meet your meadow friend! Tap their smiling face."),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Tap once to leave a paw print — that tile is empty."),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Double-tap this cozy square to seat your friend."),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial",
                      "Swipe across empty tiles to stamp several paws at once."),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial",
                      // One sentence split to fit the line, not a missing comma.
                      // NOLINTNEXTLINE(bugprone-suspicious-missing-comma)
                      "Goal: one friend in every row, every column and every meadow. Friends "
                      "never touch — not even at corners!"),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial", "Got it"),
    QT_TRANSLATE_NOOP("tw::Level1Tutorial",
                      "You try! Seat the rest of your friends. Double-tap the glowing square."),
};

}  // namespace

namespace {

using T = PuzzleTypes;
using TC = ThemeColors;

// The friend's face in the bubble: its picture fitted into the square, or drawn.
class FaceBox : public QWidget {
  public:
    FaceBox(QPixmap picture, std::string id, QWidget* parent)
        : QWidget(parent), _picture(std::move(picture)), _id(std::move(id)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF area(rect());
        if (_picture.isNull()) {
            // A soft disc keeps the drawn face from floating on the white bubble.
            p.setPen(Qt::NoPen);
            p.setBrush(TC::CREAM);
            const double side = std::min(area.width(), area.height());
            p.drawEllipse(area.center(), side / 2, side / 2);
            FaceArt::paint_face(p, area.adjusted(3, 3, -3, -3), _id);
            return;
        }
        draw_smooth(p, FaceArt::fitted(QSizeF(_picture.size()), area), _picture);
    }

  private:
    QPixmap _picture;
    std::string _id;
};

// The breathing frame: a mint panel drawn scaled about its centre, inside a widget a little
// larger than the panel so the grown frame is not clipped.
class PulseFrame : public QWidget {
  public:
    explicit PulseFrame(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        _style.fill = TC::with_alpha(TC::MINT, 0.22);
        _style.set_border_all(TC::MINT, 3);
        _style.set_radius_all(14);
    }

    // `frame` in the parent's coordinates.
    void set_frame(const QRectF& frame) {
        _frame = frame;
        const double pad =
            std::ceil(std::max(frame.width(), frame.height()) * (PULSE_MAX - 1.0) / 2.0) + 2.0;
        setGeometry(frame.adjusted(-pad, -pad, pad, pad).toAlignedRect());
        update();
    }
    const QRectF& frame() const { return _frame; }

    void set_scale(double scale) {
        if (scale == _scale) return;
        _scale = scale;
        update();
    }

    static constexpr double PULSE_MAX = Level1Tutorial::PULSE_SCALE;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF local = _frame.translated(-QPointF(pos()));
        p.translate(local.center());
        p.scale(_scale, _scale);
        p.translate(-local.center());
        paint_panel_body(p, local, _style);
    }

  private:
    PanelStyle _style;
    QRectF _frame;
    double _scale = 1.0;
};

// The pointer: a fat arrow whose tip, at the widget's top-left corner, touches the target. It
// shares nothing with a stamp, so the tile beneath it never looks stamped.
class TapPointer : public QWidget {
  public:
    explicit TapPointer(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The arrow in a square of `side`, tip near the top-left corner, pointing up and left.
    static QPainterPath arrow(double side) {
        const double tip = side * 0.08;
        QPainterPath path;
        path.moveTo(tip, tip);
        path.lineTo(side * 0.62, side * 0.30);
        path.lineTo(side * 0.46, side * 0.46);
        path.lineTo(side * 0.86, side * 0.86);
        path.lineTo(side * 0.72, side * 0.96);
        path.lineTo(side * 0.34, side * 0.58);
        path.lineTo(side * 0.24, side * 0.74);
        path.closeSubpath();
        return path;
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(width(), height());
        const QPainterPath path = arrow(side);
        // A soft drop shadow, a white rim and the orange body: readable over every meadow.
        p.setPen(
            QPen(TC::with_alpha(TC::COCOA, 0.28), 7.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path.translated(1.5, 2.5));
        p.setPen(QPen(TC::WHITE, 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(TC::ORANGE);
        p.drawPath(path);
        p.setPen(QPen(TC::ORANGE_DEEP, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
};

// Up over the first half of a cycle and back over the second, eased on a sine both ways.
double there_and_back(double t, double half) {
    static const QEasingCurve sine(QEasingCurve::InOutSine);
    const double phase = std::fmod(t, 2 * half);
    return phase < half ? sine.valueForProgress(phase / half)
                        : 1.0 - sine.valueForProgress((phase - half) / half);
}

}  // namespace

Level1Tutorial::Level1Tutorial(Services& services, const UiContext& ui, Scheduler& scheduler,
                               FrameTicker& frames, QWidget* parent)
    : QWidget(parent),
      _services(services),
      _game(services.game),
      _ui(ui),
      _scheduler(scheduler),
      _frames(frames, [this](double seconds) { advance(seconds); }) {
    setObjectName(QStringLiteral("level1_tutorial"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    _build_layer();
}

Level1Tutorial::~Level1Tutorial() {
    _leave();
    // The bubble and the roster target live beside the layer, among the screen's children.
    delete _friend_target.data();
    delete _bubble.data();
}

void Level1Tutorial::configure(BoardView* board, FriendRoster* friends, int resume_step) {
    _board_view = board;
    _roster = friends;
    _step = std::clamp(resume_step, static_cast<int>(INTRO), static_cast<int>(FINISH));
}

// --- entering and leaving ----------------------------------------------------------------------

void Level1Tutorial::enter_screen() {
    if (_entered) return;
    _entered = true;
    _entry = _ui.enter_tutorial();
    _services.ads.set_tutorial_running(true);
    _services.ads.set_screen("tutorial");

    if (QWidget* host = parentWidget()) {
        setGeometry(host->rect());
        host->installEventFilter(this);
    }
    show();
    _build_bubble();
    _links.push_back(_game.board_changed.connect([this] { _on_board_changed(); }));
    _step = TutorialScript::snap_forward(_board(), _step);
    bring_to_front();

    QPointer<Level1Tutorial> self(this);
    _scheduler.end_of_frame([self] {
        if (self) self->_apply_step();
    });
}

void Level1Tutorial::_leave() {
    if (_left || !_entered) return;
    _left = true;
    _links.clear();
    _clear_highlight();
    if (!_ui.is_latest_tutorial(_entry)) return;
    _services.ads.set_tutorial_running(false);
    // Another screen that has reported itself since keeps its report.
    if (_services.ads.screen() == "tutorial") _services.ads.set_screen("play");
}

void Level1Tutorial::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The screen host hides a screen the moment it is replaced; a minimised window is not a
    // way out.
    if (!event->spontaneous()) _leave();
}

bool Level1Tutorial::_on_screen() const {
    return _entered && !_left && isVisibleTo(window());
}

void Level1Tutorial::bring_to_front() {
    raise();
    if (_bubble) _bubble->raise();
    if (_friend_target) _friend_target->raise();
}

bool Level1Tutorial::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && !_left) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
            _place_bubble();
            if (_aim) {
                const Aim aim = *_aim;
                _clear_highlight();
                _highlight(aim);
            }
        } else if (event->type() == QEvent::ChildAdded) {
            // A card or the goose opened later would cover the tutorial; it stays on top.
            QPointer<Level1Tutorial> self(this);
            QMetaObject::invokeMethod(
                this,
                [self] {
                    if (self && !self->_left) self->bring_to_front();
                },
                Qt::QueuedConnection);
        }
    } else if (watched == _bubble.data() && event->type() == QEvent::LayoutRequest) {
        _place_bubble();
    }
    return QWidget::eventFilter(watched, event);
}

// --- building ----------------------------------------------------------------------------------

void Level1Tutorial::_build_layer() {
    _pulse = new PulseFrame(this);
    _pulse->setObjectName(QStringLiteral("tutorial_pulse"));
    _pulse->hide();

    _pointer = new TapPointer(this);
    _pointer->setObjectName(QStringLiteral("tutorial_pointer"));
    _pointer->resize(POINTER_SIDE, POINTER_SIDE);
    _pointer->hide();
}

void Level1Tutorial::_build_bubble() {
    QWidget* host = parentWidget() ? parentWidget() : this;

    PanelStyle look = AppTheme::pill_style(TC::WHITE, 22);
    look.set_content_margins(QMargins(14, 12, 14, 12));
    auto* bubble = new Panel(look, host);
    _bubble = bubble;
    bubble->setObjectName(QStringLiteral("tutorial_bubble"));
    QHBoxLayout* row = bubble->row(10);

    const std::string id = friend_id();
    QPixmap picture;
    for (const std::string& path : {CharacterDefs::face_path(id), CharacterDefs::token_path(id)}) {
        picture = _ui.picture(path);
        if (picture.isNull()) continue;
        _face_source = QString::fromStdString(path);
        break;
    }
    _face = new FaceBox(picture, id, bubble);
    _face->setObjectName(QStringLiteral("tutorial_face"));
    _face->setFixedSize(FACE_SIDE, FACE_SIDE);
    row->addWidget(_face, 0, Qt::AlignCenter);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    row->addLayout(column, 1);

    _speech = UiFactory::body_label(_ui, QString(), 15);
    _speech->setObjectName(QStringLiteral("tutorial_speech"));
    _speech->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    column->addWidget(_speech);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    column->addLayout(buttons);

    _skip_btn = UiFactory::ghost_button(_ui, translated("tw::Level1Tutorial", SKIP_TEXT),
                                        tr("Skip the tutorial"));
    _skip_btn->setObjectName(QStringLiteral("tutorial_skip"));
    AppTheme::apply_font(_ui, _skip_btn, 14, true);
    set_pill_margins(_skip_btn, 16, 8);
    _skip_btn->setMinimumSize(64, 40);
    connect(_skip_btn, &QAbstractButton::clicked, this, [this] { _complete(true); });
    buttons->addWidget(_skip_btn);

    _continue_btn = UiFactory::white_pill_button(_ui, QString());
    _continue_btn->setObjectName(QStringLiteral("tutorial_continue"));
    AppTheme::apply_font(_ui, _continue_btn, 15, true);
    set_pill_margins(_continue_btn, 18, 8);
    _continue_btn->setMinimumSize(72, 40);
    _continue_btn->hide();
    connect(_continue_btn, &QAbstractButton::clicked, this, [this] { _on_continue(); });
    buttons->addWidget(_continue_btn);

    // Flat and clear: it only catches the press on the portrait beneath it.
    _friend_target = new KitButton(QString(), host);
    _friend_target->setObjectName(QStringLiteral("tutorial_friend_target"));
    // It lies over the friend's portrait; readers hear whom it stands for.
    const std::string_view name = CharacterDefs::by_id(friend_id()).name;
    _friend_target->setAccessibleName(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
        QStringLiteral(" in the roster"));
    _friend_target->setFocusPolicy(Qt::NoFocus);
    _friend_target->set_looks(
        {PanelStyle{}, PanelStyle{}, PanelStyle{}, std::nullopt, Qt::transparent, Qt::transparent});
    _friend_target->hide();
    connect(_friend_target, &QAbstractButton::clicked, this, [this] { _on_friend_pressed(); });

    _bubble->installEventFilter(this);
    _bubble->show();
    _place_bubble();
}

void Level1Tutorial::_place_bubble() {
    if (!_bubble) return;
    const QWidget* host = _bubble->parentWidget();
    const int width = std::max(0, host->width() - 2 * BUBBLE_INSET);
    if (QLayout* layout = _bubble->layout()) layout->invalidate();
    int height = _bubble->hasHeightForWidth() ? _bubble->heightForWidth(width)
                                              : _bubble->sizeHint().height();
    height = std::max(height, _bubble->minimumSizeHint().height());
    // At the foot of the screen, over the tool row: the header with its strike paws, the
    // roster, the rules strip and the board stay in sight for every step.
    const QRect where(BUBBLE_INSET, std::max(0, host->height() - BUBBLE_INSET - height), width,
                      height);
    if (_bubble->geometry() != where) _bubble->setGeometry(where);
}

// --- the board -----------------------------------------------------------------------------

const PuzzleBoard* Level1Tutorial::_board() const {
    return _game.board() ? &*_game.board() : nullptr;
}

std::string Level1Tutorial::friend_id() const {
    if (!_game.board() || _game.region_residents().empty()) return _game.selected_animal_id();
    return MeadowResidents::animal_id_for(_game.region_residents(), 0);
}

// --- the steps -----------------------------------------------------------------------------

void Level1Tutorial::_go_to(int step) {
    _step = step;
    _apply_step();
}

// Shows the step's row of the script: its speech, its continue button, its voice and its
// highlight. A last step that the board shows done completes at once.
void Level1Tutorial::_apply_step() {
    if (!_on_screen() || _step == DONE) return;
    _services.save.set_interactive_tutorial_progress("active", _step);
    _continue_btn->hide();
    _friend_target->hide();
    _clear_highlight();

    const TutorialScript::Row& row = TutorialScript::row(_step);
    // The script's lines are English; the catalogue holds each under SCRIPT_LINES.
    _speech->setText(translated("tw::Level1Tutorial", std::string(row.speech).c_str()));
    if (!row.button.empty()) {
        _continue_btn->setText(translated("tw::Level1Tutorial", std::string(row.button).c_str()));
        _continue_btn->show();
    }
    if (row.voice_on_entry) _services.audio.play_animal(friend_id());
    _swipe_seen.clear();
    if (row.step == FINISH && TutorialScript::all_seated(_board())) {
        _complete(false);
        return;
    }
    _aim_at(row);
    _place_bubble();
}

void Level1Tutorial::_aim_at(const TutorialScript::Row& row) {
    if (row.aim == TutorialScript::Aim::FRIEND) {
        _highlight(Aim{{}, true});
        return;
    }
    const std::vector<int> tiles = TutorialScript::aim_tiles(row, _board());
    if (!tiles.empty()) _highlight(Aim{tiles, false});
}

// A step that the board finishes moves on when its test holds; the last one completes.
void Level1Tutorial::_on_board_changed() {
    const PuzzleBoard* board = _board();
    if (_busy || !board || !_on_screen() || _step == DONE) return;
    const TutorialScript::Row& row = TutorialScript::row(_step);
    if (row.done == nullptr) return;
    if (!row.done(*board, _swipe_seen)) {
        _aim_at(row);
        return;
    }
    if (row.chime_when_done) _services.audio.play_button();
    if (row.step == FINISH) {
        _complete(false);
        return;
    }
    _go_to(row.step + 1);
}

void Level1Tutorial::_on_continue() {
    if (_busy || _step == DONE || TutorialScript::row(_step).button.empty()) return;
    _go_to(_step + 1);
}

void Level1Tutorial::_on_friend_pressed() {
    if (_step != MEET_FRIEND || _busy) return;
    _services.audio.play_animal(friend_id());
    _services.audio.play_button();
    _go_to(MARK_PAW);
}

void Level1Tutorial::_complete(bool skipped) {
    if (_step == DONE) return;
    _busy = true;
    _step = DONE;
    _clear_highlight();
    _services.ads.set_tutorial_running(false);

    if (skipped) {
        _services.save.set_interactive_tutorial_progress("skipped", DONE);
        _speech->setText(translated("tw::Level1Tutorial", SKIPPED_TEXT));
    } else {
        _services.save.set_interactive_tutorial_progress("done", DONE);
        _speech->setText(translated("tw::Level1Tutorial", DONE_TEXT));
        _services.audio.play_animal(friend_id());
    }
    _services.save.mark_tutorial_shown(1);
    _skip_btn->hide();
    _continue_btn->hide();
    _friend_target->hide();
    _place_bubble();

    QPointer<Level1Tutorial> self(this);
    Q_EMIT finished(skipped);
    if (!self) return;

    const int64_t delay = _game.settings().reduced_motion ? REDUCED_REMOVE_MS : REMOVE_MS;
    _scheduler.after_ms(delay, TimerMode::GAME, [self] {
        if (!self || !self->_on_screen()) return;
        if (self->_bubble) self->_bubble->hide();
        self->hide();
        self->deleteLater();
    });
}

// --- the highlight -------------------------------------------------------------------------

void Level1Tutorial::_highlight(Aim aim) {
    // Pointing at what is already pointed at keeps the animation where it is.
    if (_aim && _aim->tiles == aim.tiles && _aim->friend_portrait == aim.friend_portrait) return;
    _clear_highlight();
    _aim = std::move(aim);
    const uint64_t generation = _aim_generation;
    QPointer<Level1Tutorial> self(this);
    // Placed once the frame's layout has settled.
    _scheduler.end_of_frame([self, generation] {
        if (self) self->_place_aim(generation);
    });
}

void Level1Tutorial::_place_aim(uint64_t generation) {
    if (generation != _aim_generation || !_aim || !_on_screen()) return;
    if (_aim->friend_portrait) {
        QWidget* portrait = _friend_portrait();
        if (!portrait) {
            _aim.reset();
            if (_step == MEET_FRIEND) _go_to(MARK_PAW);
            return;
        }
        const QRectF rect(QPointF(mapFromGlobal(portrait->mapToGlobal(QPoint(0, 0)))),
                          QSizeF(portrait->size()));
        if (_friend_target) {
            _friend_target->setGeometry(rect.translated(QPointF(pos())).toAlignedRect());
            _friend_target->show();
            _friend_target->raise();
        }
        _show_target(rect);
        return;
    }

    if (!_board_view) return;
    QRectF united;
    for (int i : _aim->tiles) {
        const QRectF rect = _board_view->cell_global_rect(i);
        if (rect.isEmpty()) continue;
        united = united.isNull() ? rect : united.united(rect);
    }
    if (united.isEmpty()) return;
    const QPointF offset = QPointF(mapFromGlobal(QPoint(0, 0)));
    _show_target(united.translated(offset));
}

// The roster portrait of the friend in the bubble, so the face pointed at is the face that
// speaks; the first portrait when that friend has none.
QWidget* Level1Tutorial::_friend_portrait() const {
    if (!_roster) return nullptr;
    QWidget* first = nullptr;
    const std::string id = friend_id();
    for (QObject* child : _roster->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isHidden() || widget->minimumWidth() < MIN_PORTRAIT_WIDTH) continue;
        auto* portrait = qobject_cast<RosterPortrait*>(widget);
        if (portrait && portrait->seat().animal_id == id) return widget;
        if (!first) first = widget;
    }
    return first;
}

void Level1Tutorial::_show_target(const QRectF& rect) {
    _target = rect;
    _anim_t = 0.0;
    static_cast<PulseFrame*>(_pulse)->set_frame(
        rect.adjusted(-FRAME_GROW, -FRAME_GROW, FRAME_GROW, FRAME_GROW));
    _pose_animation();
    _pulse->show();
    _pointer->show();
    if (needs_frames()) _frames.request_frames();
}

QRectF Level1Tutorial::pulse_rect() const {
    return static_cast<const PulseFrame*>(_pulse)->frame();
}

void Level1Tutorial::_clear_highlight() {
    ++_aim_generation;
    _aim.reset();
    _target.reset();
    _frames.stop_frames();
    _anim_t = 0.0;
    _pulse_scale = 1.0;
    _bob = 0.0;
    static_cast<PulseFrame*>(_pulse)->set_scale(1.0);
    _pulse->hide();
    _pointer->hide();
}

bool Level1Tutorial::needs_frames() const {
    return _target.has_value() && !_left && !_game.settings().reduced_motion;
}

void Level1Tutorial::advance(double seconds) {
    if (!needs_frames()) {
        // Motion reduced meanwhile: the frame and the paw come to rest.
        _pose_animation();
        _frames.stop_frames();
        return;
    }
    _anim_t += std::max(0.0, seconds);
    _pose_animation();
}

void Level1Tutorial::_pose_animation() {
    if (!_target) return;
    const bool still = _game.settings().reduced_motion;
    _pulse_scale = still ? 1.0 : 1.0 + (PULSE_SCALE - 1.0) * there_and_back(_anim_t, PULSE_HALF_S);
    _bob = still ? 0.0 : BOB_PX * there_and_back(_anim_t, BOB_HALF_S);
    static_cast<PulseFrame*>(_pulse)->set_scale(_pulse_scale);
    const QPointF corner(_target->right() - POINTER_FROM_RIGHT,
                         _target->bottom() - POINTER_FROM_BOTTOM + _bob);
    const QPoint at(static_cast<int>(std::lround(corner.x())),
                    static_cast<int>(std::lround(corner.y())));
    if (_pointer->pos() != at) _pointer->move(at);
}

void Level1Tutorial::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.fillRect(event->rect(), DIM_COLOR);
}

}  // namespace tw
