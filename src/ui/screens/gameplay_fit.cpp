// How the gameplay screen sits in a window of any size: the controls above and below the
// board when standing up, in a column beside it when the window is wide enough for the board
// to grow that way, and tighter rows where room is short.
#include <QBoxLayout>
#include <QResizeEvent>
#include <algorithm>
#include <vector>

#include "ui/board/board_view.hpp"
#include "ui/kit/fitted_label.hpp"
#include "ui/screens/gameplay_screen.hpp"
#include "ui/screens/rules_strip.hpp"

namespace tw {

namespace {

// From the roomiest to the tightest: the rules strip goes first, then the gaps narrow and the
// room under the tools goes.
std::vector<GameplayScreen::Fit> ladder(int gap) {
    GameplayScreen::Fit roomy;
    roomy.gap = gap;
    GameplayScreen::Fit stripless = roomy;
    stripless.strip = false;
    GameplayScreen::Fit tight = stripless;
    tight.gap = std::min(gap, GameplayScreen::TIGHT_GAP);
    tight.spacer = false;
    return {roomy, stripless, tight};
}

}  // namespace

int GameplayScreen::_rows_height(const QWidget* rows, const Fit& fit) const {
    int total = 0;
    int shown = 0;
    const QLayout* box = rows->layout();
    for (int i = 0; i < box->count(); ++i) {
        const QWidget* row = box->itemAt(i)->widget();
        if (!row) continue;
        bool in = !row->isHidden() || row->sizePolicy().retainSizeWhenHidden();
        if (row == _rules_strip) in = fit.strip;
        if (row == _spacer) in = fit.spacer;
        if (!in) continue;
        total += std::clamp(row->sizeHint().height(), row->minimumHeight(), row->maximumHeight());
        ++shown;
    }
    return total + fit.gap * std::max(0, shown - 1);
}

GameplayScreen::Fit GameplayScreen::_fit_for(QSize screen) const {
    const QMargins safe = _margin->margins();
    const QMargins pad = _card->contentsMargins();
    const int pad_w = pad.left() + pad.right();
    const int room_w = screen.width() - safe.left() - safe.right() - pad_w;
    const int room_h = screen.height() - safe.top() - safe.bottom() - pad.top() - pad.bottom();
    auto rows_h = [this](const Fit& fit) {
        return _rows_height(_top, fit) + _rows_height(_bottom, fit);
    };

    // Standing up: the first step of the ladder whose board is as wide as the column.
    const int column_w = std::min(room_w, PORTRAIT_MAX - pad_w);
    Fit standing;
    int standing_board = 0;
    for (Fit fit : ladder(_gap)) {
        fit.roomy_tools = column_w >= ROOMY_TOOLS;
        fit.card_width = PORTRAIT_MAX;
        standing = fit;
        standing_board = std::min(column_w, room_h - rows_h(fit) - 2 * fit.gap);
        if (standing_board >= column_w) break;
    }

    // Beside the board: the first step whose rows fit the height.
    const int side_w = std::clamp(room_w - room_h - _gap, SIDE_MIN, SIDE_MAX);
    for (Fit fit : ladder(_gap)) {
        fit.landscape = true;
        fit.side_width = side_w;
        fit.roomy_tools = side_w >= ROOMY_TOOLS;
        if (rows_h(fit) + fit.gap > room_h) continue;
        const int board = std::min(room_h, room_w - side_w - fit.gap);
        fit.card_width = board + fit.gap + side_w + pad_w;
        if (board >= standing_board + SIDE_GAIN) return fit;
        break;
    }
    return standing;
}

void GameplayScreen::_apply_fit(const Fit& fit) {
    if (_fitted && fit == _fit) return;
    _rules_strip->setVisible(fit.strip);
    _spacer->setVisible(fit.spacer);
    _pack_tools(fit.roomy_tools);
    for (QWidget* rows : {_top, _bottom})
        static_cast<QBoxLayout*>(rows->layout())->setSpacing(fit.gap);
    _card->layout()->setSpacing(fit.gap);
    if (!_fitted || fit.landscape != _fit.landscape) _arrange(fit.landscape);
    if (_side) _side->setSpacing(fit.gap);
    for (QWidget* rows : {_top, _bottom}) {
        if (fit.landscape) {
            rows->setFixedWidth(fit.side_width);
        } else {
            rows->setMinimumWidth(0);
            rows->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    _margin->set_max_content_width(fit.card_width);
    _fit = fit;
    _fitted = true;
}

// Moves the three parts between the arrangements; they stay the card's children throughout.
void GameplayScreen::_arrange(bool landscape) {
    auto* column = static_cast<QBoxLayout*>(_card->layout());
    for (QWidget* part : {_top, static_cast<QWidget*>(_board_view), _bottom})
        column->removeWidget(part);
    if (_side) {
        column->removeItem(_side);
        delete _side;
        _side = nullptr;
    }
    if (landscape) {
        column->setDirection(QBoxLayout::LeftToRight);
        column->addWidget(_board_view, 1);
        _side = new QVBoxLayout;
        _side->setContentsMargins(0, 0, 0, 0);
        _side->setSpacing(_gap);
        _side->addWidget(_top);
        _side->addStretch(1);
        _side->addWidget(_bottom);
        column->addLayout(_side);
    } else {
        column->setDirection(QBoxLayout::TopToBottom);
        column->addWidget(_top);
        column->addWidget(_board_view, 1);
        column->addWidget(_bottom);
    }
}

void GameplayScreen::_pack_tools(bool roomy) {
    for (KitButton* button : {_undo_btn, _hint_btn, _restart_btn}) {
        set_pill_margins(button, roomy ? 16 : 10, 12);
        button->setMinimumSize(roomy ? 92 : 0, 48);
    }
    for (KitButton* button : {_apply_btn, _cancel_btn})
        button->setMinimumSize(roomy ? 120 : 96, 48);
    static_cast<QBoxLayout*>(_tools->layout())->setSpacing(roomy ? 12 : 8);
}

void GameplayScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _apply_fit(_fit_for(event->size()));
}

}  // namespace tw
