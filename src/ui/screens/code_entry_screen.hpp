// "Play a code": a board code typed or pasted in opens that board. Works offline; a code
// that is mistyped or names a board without exactly one solution is refused, saying why.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/kit/ui_factory.hpp"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace tw {

class Services;

class CodeEntryScreen : public QWidget {
    Q_OBJECT

  public:
    static inline const QString TITLE = QStringLiteral("Play a code");
    static inline const QString PLAY_TEXT = QStringLiteral("Play this board");
    static inline const QString MAKE_TEXT = QStringLiteral("Make a board");
    static inline const QString MADE_CAPTION = QStringLiteral("Your boards");
    static constexpr int MADE_SHOWN = 4;
    static inline const QString INTRO_TEXT =
        QStringLiteral("Type or paste a board code. Capitals, small letters and spaces all work.");

    // Every reference must outlive the screen; `ui.game` is `services.game`.
    CodeEntryScreen(Services& services, const UiContext& ui, QWidget* parent = nullptr);

    // `on_play` runs once the board has started; `on_back` leaves without playing.
    void set_on_play(std::function<void()> on_play) { _on_play = std::move(on_play); }
    void set_on_back(std::function<void()> on_back) { _on_back = std::move(on_back); }
    void set_on_make(std::function<void()> on_make) { _on_make = std::move(on_make); }
    // "Play  ·  6×6  ·  7DT4 DXYY …" for a kept made board.
    static QString made_text(const std::string& code);

    // Opens the typed code: starts the board and calls on_play, or shows why not.
    void play();

    QLineEdit* code_field() const { return _field; }
    QLabel* message_label() const { return _message; }
    KitButton* play_button() const { return _play_btn; }
    KitButton* back_button() const { return _back_btn; }
    KitButton* make_button() const { return _make_btn; }
    // The kept made boards, newest first, at most MADE_SHOWN.
    const std::vector<KitButton*>& made_buttons() const { return _made_btns; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Services& _services;
    UiContext _ui;
    std::function<void()> _on_play;
    std::function<void()> _on_back;
    std::function<void()> _on_make;
    KitButton* _make_btn = nullptr;
    std::vector<KitButton*> _made_btns;
    void _add_made_boards(QVBoxLayout* column);
    QLineEdit* _field = nullptr;
    QLabel* _message = nullptr;
    KitButton* _play_btn = nullptr;
    KitButton* _back_btn = nullptr;
};

}  // namespace tw
