// Paw icons and the row that shows the play state's strikes with them.
#include "ui/board/paw_row.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "services/game_state.hpp"
#include "ui/kit/theme_colors.hpp"

namespace tw {

PawIcon::PawIcon(bool filled, QWidget* parent) : QWidget(parent), _filled(filled) {
    setFixedSize(SIDE, SIDE);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PawIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(_filled ? ThemeColors::ORANGE : QColor(0xE4, 0xD6, 0xC8));
    p.drawEllipse(QPointF(13, 16), 7, 7);
    for (QPointF toe : {QPointF(6, 8), QPointF(11, 5), QPointF(17, 5), QPointF(22, 8)}) {
        p.drawEllipse(toe, 3.2, 3.2);
    }
}

PawRow::PawRow(const GameState& game, QWidget* parent) : QWidget(parent), _game(game) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(SPACING);
    row->setAlignment(Qt::AlignCenter);
}

int PawRow::filled_count() const {
    int n = 0;
    for (const PawIcon* paw : _paws)
        n += paw->filled() ? 1 : 0;
    return n;
}

void PawRow::refresh() {
    for (PawIcon* paw : _paws)
        delete paw;
    _paws.clear();
    if (_game.relaxed_mode) {
        hide();
        setMinimumSize(0, 0);
        return;
    }
    show();
    setMinimumHeight(PawIcon::SIDE);
    for (int i = 0; i < GameState::MAX_STRIKES; ++i) {
        auto* paw = new PawIcon(i < _game.strikes, this);
        layout()->addWidget(paw);
        _paws.push_back(paw);
    }
}

}  // namespace tw
