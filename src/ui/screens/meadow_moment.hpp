// The celebration pieces after a clear: MeadowMoment, the card laid over the cleared board
// (the level's friends, the stars, a solving tip, an earned hint leaf, "Next Level"). The
// confetti over the completion screen is in ui/board/effects.hpp.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QLabel;

namespace tw {

class AnimalFace;
class FrameClient;
class FrameTicker;
class GameState;
class KitButton;
class KitLabel;
class Panel;
class Random;
class ConfettiBurst;
class Random;
class SaveManager;
class UiContext;

// A dim layer over its whole parent, taking every touch, with the card centred on it. Made
// by the gameplay screen once the clear wait is over; added above everything already there.
// Advanced through advance() by its owner (or a ticker given with attach_ticker); it asks for
// frames with frames_needed() and needs them while needs_frames() says so.
class MeadowMoment : public QWidget {
    Q_OBJECT

  public:
    static inline const QString TITLE = QStringLiteral("Meadow Moment");
    // The button names what follows in the mode played.
    static inline const QString NEXT_TEXT = QStringLiteral("Next Level");
    static inline const QString DAILY_NEXT_TEXT = QStringLiteral("See Today's Result");
    static inline const QString ENDLESS_NEXT_TEXT = QStringLiteral("Next Endless");
    static inline const QString CONTINUE_TEXT = QStringLiteral("Continue");
    static inline const QString LEAF_TEXT =
        QStringLiteral("Hint Leaf +1 — your next hint is on the house.");
    static inline const QColor DIM = QColor::fromRgbF(0.22f, 0.14f, 0.1f, 0.58f);
    static inline const QColor STAR_GOLD{0xE8, 0xB8, 0x4A};
    static constexpr int CARD_MIN_W = 300;
    static constexpr int CARD_MAX_W = 340;
    static constexpr int FACE_SIDE = 72;
    static constexpr size_t MAX_FACES = 3;
    static constexpr double POP_FROM = 0.92;
    static constexpr double POP_S = 0.18;
    static const std::array<const char*, 10> TIPS;

    // `ui` and `save` must outlive the card. Reads the play state's last clear now.
    MeadowMoment(const UiContext& ui, const SaveManager& save, QWidget* screen);
    ~MeadowMoment() override;

    // The tip for the clear on show.
    QString current_tip() const;
    // TIPS at (completed entries + level id) taken 0..9, also for negative sums.
    static QString tip_for(int64_t completed_count, int64_t level_id);
    // One to three faces: each friend of the board's seats once, in seat order.
    static std::vector<std::string> face_ids(const GameState& game);
    // What the button says after a clear of `game`'s board: "Next Level" only while a campaign
    // level follows (`next_level_open`), the daily's result, the next endless board, or
    // "Continue".
    static QString next_text_for(const GameState& game, bool next_level_open);
    void set_next_text(const QString& text);
    // A shower of confetti behind the card, unless motion is reduced. `random` (the program's
    // unseeded source) must outlive the card.
    void celebrate(Random& random);
    ConfettiBurst* confetti() const { return _confetti; }
    // "★" per star and "☆" for the rest, always three characters.
    static QString star_text(int stars);

    // "Next Level", or the cancel or accept key: dismissed(false), then the card goes.
    void close_moment();
    bool closing() const { return _closing; }

    void advance(double seconds);
    bool needs_frames() const;
    void attach_ticker(FrameTicker& ticker);

    // Views for the screen and tests.
    Panel* card() const { return _card; }
    QLabel* title() const { return _title; }
    QLabel* stars() const { return _stars; }
    KitLabel* tip() const { return _tip; }
    KitLabel* leaf_line() const { return _leaf; }  // null without an earned leaf
    KitButton* next_button() const { return _next; }
    const std::vector<AnimalFace*>& faces() const { return _faces; }
    // The card's scale about its top-left corner: POP_FROM up to 1 while it pops in.
    double card_scale() const { return _scale; }
    bool popping() const { return _popping; }

  Q_SIGNALS:
    // Always false: the card has no way to be skipped.
    void dismissed(bool skipped);
    void frames_needed();

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    ConfettiBurst* _confetti = nullptr;
    const GameState& _game;
    std::unique_ptr<FrameClient> _frames;
    Panel* _card = nullptr;
    QLabel* _title = nullptr;
    QLabel* _stars = nullptr;
    KitLabel* _tip = nullptr;
    KitLabel* _leaf = nullptr;
    KitButton* _next = nullptr;
    std::vector<AnimalFace*> _faces;
    QString _tip_text;

    bool _closing = false;
    bool _popping = false;
    bool _grabbing = false;
    double _pop_elapsed = 0.0;
    double _scale = 1.0;
    QRect _card_rect;    // where the card sits at full size
    QPixmap _card_shot;  // the card as painted while it pops in

    void _build(const UiContext& ui);
    void _place_card();
    void _take_shot();
};

}  // namespace tw
