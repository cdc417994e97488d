// The cast's pictures (from the resources, or drawn from the cast colours while the art is
// missing) and AnimalFace, the friend portrait that breathes, pops and shimmers.
#pragma once

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

#include "ui/kit/ui_context.hpp"

class QPainter;

namespace tw {

class FrameClient;
class FrameTicker;
class GameState;

// The drawn stand-in faces and the fitting rule shared by the board widgets.
struct FaceArt {
    // A friend's face drawn into the square centred in `box`, from the cast colours, with a
    // hint of the species. Reads down to about 20 pixels.
    static void paint_face(QPainter& p, const QRectF& box, std::string_view character_id);
    // `inner` fitted into `outer` with its aspect kept, centred.
    static QRectF fitted(const QSizeF& inner, const QRectF& outer);
};

// Takes no touches. Advanced by the frame ticker through advance(); it asks for frames with
// frames_needed() and needs them for as long as needs_frames() says so.
class AnimalFace : public QWidget {
    Q_OBJECT

  public:
    static constexpr double BREATH_STEP_S = 0.75;
    static constexpr double BREATH_WIDE = 1.05;
    static constexpr double BREATH_NARROW = 0.97;
    static constexpr double REACT_GROW_S = 0.12;
    static constexpr double REACT_SHRINK_S = 0.18;
    static constexpr double REACT_SCALE = 1.12;
    static constexpr double PULSE_RATE = 3.0;  // radians of shimmer per second
    static constexpr int DEFAULT_SIDE = 96;

    // `ui.game` supplies the reduced-motion setting; pictures come from `ui`.
    explicit AnimalFace(const UiContext& ui, QWidget* parent = nullptr);
    ~AnimalFace() override;

    // Settable before the face enters the screen.
    std::string character_id = "pip";
    bool celebrate = false;
    bool use_token = false;

    void set_character(const std::string& id);
    void do_react();

    void advance(double seconds);
    bool needs_frames() const;
    // Lets `ticker` call advance() while the face animates, instead of the owner. The ticker
    // may go away first.
    void attach_ticker(FrameTicker& ticker);

    double squash() const { return _squash; }
    double pulse() const { return _pulse; }
    double react_scale() const { return _react_scale; }
    double face_opacity() const;
    bool breathing() const { return _breathing; }
    bool reacting() const { return _reacting; }
    // The game path of the picture shown, or "" when the face is drawn.
    const std::string& picture_path() const { return _picture_path; }

  signals:
    void frames_needed();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

  private:
    UiContext _ui;
    const GameState& _game;
    std::unique_ptr<FrameClient> _frames;
    bool _entered = false;
    bool _chosen = false;
    std::string _picture_path;
    QPixmap _picture;

    double _squash = 1.0;
    double _pulse = 0.0;
    bool _breathing = false;
    double _breath_from = 1.0;
    double _breath_to = BREATH_WIDE;
    double _breath_elapsed = 0.0;

    bool _reacting = false;
    double _react_from = 1.0;
    double _react_elapsed = 0.0;
    double _react_scale = 1.0;

    void _choose_picture();
    void _advance_breath(double seconds);
    void _advance_react(double seconds);
};

}  // namespace tw
