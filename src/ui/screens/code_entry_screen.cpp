// The "Play a code" screen: a field for the code, the reason a code is refused, and the
// button that opens the board.
#include "ui/screens/code_entry_screen.hpp"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "puzzle/board_code.hpp"
#include "puzzle/code_board.hpp"
#include "services/services.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/sheet_follower.hpp"
#include "ui/kit/theme.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

// Turns a typed code, or a press on one of the player's kept boards, into a running game. Both
// ways open the code through CodeBoards, start the board in the game service and only then call
// _on_play, so the owner finds the game ready. A refused code leaves the player here with the
// reason under the field. The callbacks are read when a button is pressed, so the owner can set
// them after construction.
CodeEntryScreen::CodeEntryScreen(Services& services, const UiContext& ui, QWidget* parent)
    : QWidget(parent), _services(services), _ui(ui) {
    setObjectName(QStringLiteral("code_entry_screen"));
    resize(393, 852);
    UiFactory::garden_background(_ui, this);
    MarginBox* margin = UiFactory::safe_margin(_ui, this);
    QVBoxLayout* column = margin->box();
    column->setSpacing(12);

    UiFactory::TitleRow top = UiFactory::back_title_row(_ui, TITLE, 8, [this] {
        if (_on_back) _on_back();
    });
    _back_btn = top.back;
    column->addWidget(top.row);

    KitLabel* intro = UiFactory::body_label(_ui, INTRO_TEXT, 14);
    intro->setObjectName(QStringLiteral("intro"));
    column->addWidget(intro);

    _field = new QLineEdit;
    _field->setObjectName(QStringLiteral("code_field"));
    _field->setAccessibleName(QStringLiteral("Board code"));
    _field->setPlaceholderText(QStringLiteral("for example  522W P9DX X2"));
    _field->setMinimumHeight(52);
    QFont font = _field->font();
    font.setPixelSize(20);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    _field->setFont(font);
    new SheetFollower(_field, Theme::of(_ui).mode(), [](ThemeMode mode) {
        // Built from the mode passed in rather than from one captured outside, so the same
        // function serves light and dark.
        return QStringLiteral(
                   "QLineEdit { background: %1; color: %2;"
                   " border: 2px solid %3; border-radius: 18px;"
                   " padding: 6px 14px; }")
            .arg(Theme::fill(mode, ThemeColors::WHITE).name(),
                 Theme::ink(mode, ThemeColors::COCOA).name(),
                 Theme::ink(mode, ThemeColors::LAVENDER).name());
    });
    connect(_field, &QLineEdit::returnPressed, this, [this] { play(); });
    // textEdited comes from the player's typing, not from setText(). A refusal is cleared at the
    // first edit because it no longer describes what the field holds.
    connect(_field, &QLineEdit::textEdited, this, [this] { _message->clear(); });
    column->addWidget(_field);

    _message = UiFactory::body_label(_ui, QString(), 14);
    _message->setObjectName(QStringLiteral("message"));
    _message->setWordWrap(true);
    AppTheme::apply_label(_ui, _message, 14, ThemeColors::ORANGE_DEEP, true);
    column->addWidget(_message);

    _play_btn = UiFactory::primary_button(_ui, PLAY_TEXT);
    _play_btn->setObjectName(QStringLiteral("play_button"));
    connect(_play_btn, &QAbstractButton::clicked, this, [this] { play(); });
    column->addWidget(_play_btn);

    _make_btn = UiFactory::white_pill_button(_ui, MAKE_TEXT);
    _make_btn->setObjectName(QStringLiteral("make_button"));
    connect(_make_btn, &QAbstractButton::clicked, this, [this] {
        if (_on_make) _on_make();
    });
    column->addWidget(_make_btn);
    _add_made_boards(column);
    column->addStretch(1);
    _field->setFocus();
}

// Grouped codes come in fours, so the first nine characters are two groups and the space between
// them, as in "7DT4 DXYY". The single size argument fills both places marked %1.
QString CodeEntryScreen::made_text(const std::string& code) {
    const DecodedBoard board = BoardCode::decode(code);
    const QString head = QString::fromStdString(BoardCode::grouped(code).substr(0, 9));
    return QStringLiteral("Play  ·  %1×%1  ·  %2 …").arg(board.size).arg(head);
}

void CodeEntryScreen::_add_made_boards(QVBoxLayout* column) {
    std::vector<std::string> codes = _services.save.made_boards();
    if (codes.empty()) return;
    // The order is turned before the list is cut, so the cut drops the oldest: of six kept boards
    // a to f, the buttons show f, e, d and c.
    std::reverse(codes.begin(), codes.end());
    if (codes.size() > static_cast<size_t>(MADE_SHOWN)) codes.resize(MADE_SHOWN);
    KitLabel* caption = UiFactory::caption_label(_ui, MADE_CAPTION, 12);
    caption->setObjectName(QStringLiteral("made_caption"));
    column->addWidget(caption);
    for (const std::string& code : codes) {
        KitButton* button = UiFactory::white_pill_button(_ui, made_text(code));
        button->setMinimumHeight(44);
        button->setAccessibleName(QStringLiteral("Play your board ") +
                                  QString::fromStdString(BoardCode::grouped(code)));
        // The code is captured by value, since the list it comes from is gone when this method
        // returns.
        connect(button, &QAbstractButton::clicked, this, [this, code] {
            _services.game.start_code_board(CodeBoards::open(code), "made");
            if (_on_play) _on_play();
        });
        column->addWidget(button);
        _made_btns.push_back(button);
    }
}

void CodeEntryScreen::play() {
    // Opened once, and the same result is both checked and handed to the game.
    const CodeBoard opened = CodeBoards::open(_field->text().toStdString());
    if (!opened.ok) {
        const QString why = QString::fromStdString(opened.error);
        _message->setText(why);
        // Screen readers announce the reason with the field it belongs to.
        _field->setAccessibleDescription(why);
        return;
    }
    _message->clear();
    _services.game.start_code_board(opened, "code");
    // Comes last because the owner may move to the board as soon as it is called.
    if (_on_play) _on_play();
}

void CodeEntryScreen::keyPressEvent(QKeyEvent* event) {
    // Back is Android's back key. Returning without the base class keeps the event accepted, so no
    // parent acts on it a second time.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        if (_on_back) _on_back();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace tw
