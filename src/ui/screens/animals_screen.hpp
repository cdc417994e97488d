// The animals screen, "Friends": the whole cast on finger-scrolled cards, each edged in the
// colours of that friend's meadow, with portrait, name, home meadow and blurb.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/ui_factory.hpp"

class QLabel;

namespace tw {

class FingerScroll;
class Scheduler;
class Services;

// A friend's picture fitted into its box with the aspect kept; while the art is missing, the
// friend's drawn face stands in. Takes no input.
class PortraitBox : public QWidget {
    Q_OBJECT

  public:
    static constexpr int SIDE = 108;

    // The portrait, else the token picture, read from `ui`'s resources. A drawn face sits on
    // a soft disc of `backdrop`.
    PortraitBox(const UiContext& ui, std::string_view character_id, const QColor& backdrop,
                QWidget* parent = nullptr);

    // The game path of the picture shown, or "" when the face is drawn.
    const QString& picture_path() const { return _picture_path; }
    const QPixmap& picture() const { return _picture; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string _character_id;
    QColor _backdrop;
    QString _picture_path;
    QPixmap _picture;
};

// One cast member's card. Takes no input: touches on it only scroll the list.
class AnimalCard : public Panel {
    Q_OBJECT

  public:
    static constexpr int MIN_HEIGHT = 132;
    static constexpr int SWATCH_W = 8;
    static inline const QString DEFAULT_MEADOW =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::AnimalsScreen", "cozy meadow"));

    AnimalCard(const UiContext& ui, const CastRecord& member, QWidget* parent = nullptr);

    const std::string& character_id() const { return _character_id; }
    QColor outline() const { return _outline; }
    QColor swatch_color() const { return _swatch_color; }
    QWidget* swatch() const { return _swatch; }
    PortraitBox* portrait() const { return _portrait; }
    QLabel* name_label() const { return _name; }
    QLabel* meadow_label() const { return _meadow; }
    QLabel* blurb_label() const { return _blurb; }

  private:
    std::string _character_id;
    QColor _outline;
    QColor _swatch_color;
    QWidget* _swatch = nullptr;
    PortraitBox* _portrait = nullptr;
    QLabel* _name = nullptr;
    QLabel* _meadow = nullptr;
    QLabel* _blurb = nullptr;
};

class AnimalsScreen : public QWidget {
    Q_OBJECT

  public:
    static constexpr int GAP = 10;
    static constexpr int CARD_GAP = 12;
    static inline const QString TITLE =
        QStringLiteral(QT_TRANSLATE_NOOP("tw::AnimalsScreen", "Friends"));
    static inline const QString NOTE = QStringLiteral(
        QT_TRANSLATE_NOOP("tw::AnimalsScreen", "Every friend plays by the same rules."));

    // Enters the screen. Every reference must outlive the screen; `ui.game` is
    // `services.game`. The QA hook's scroll waits for the next frame of `scheduler`.
    AnimalsScreen(Services& services, const UiContext& ui, Scheduler& scheduler,
                  QWidget* parent = nullptr);

    // The back button and the navigation pass "home", "levels" or "animals"; the call may
    // replace this screen from inside it.
    void set_on_navigate(std::function<void(const QString& id)> on_navigate) {
        _on_navigate = std::move(on_navigate);
    }

    // Read-only views for the shell and tests.
    const std::vector<AnimalCard*>& cards() const { return _cards; }
    FingerScroll* scroll() const { return _scroll; }
    QWidget* list() const { return _list; }
    QLabel* title_label() const { return _title; }
    QLabel* note_label() const { return _note; }
    KitButton* back_button() const { return _back_btn; }
    QWidget* nav() const { return _nav; }
    MarginBox* margin_box() const { return _margin; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Services& _services;
    UiContext _ui;
    std::function<void(const QString&)> _on_navigate;

    MarginBox* _margin = nullptr;
    QLabel* _title = nullptr;
    QLabel* _note = nullptr;
    KitButton* _back_btn = nullptr;
    FingerScroll* _scroll = nullptr;
    QWidget* _list = nullptr;
    QWidget* _nav = nullptr;
    std::vector<AnimalCard*> _cards;

    QWidget* _build_top_row();
    void _navigate(const QString& id);
};

}  // namespace tw
