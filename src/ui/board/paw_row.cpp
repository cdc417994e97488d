// Paw icons and the row that shows the play state's strikes with them.
#include "ui/board/paw_row.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "services/game_state.hpp"
#include "ui/kit/spoken_name.hpp"
#include "ui/kit/theme_colors.hpp"

#include "ui/kit/theme.hpp"
#include "ui/kit/translated.hpp"

namespace tw {

PawIcon::PawIcon(bool filled, QWidget* parent) : QWidget(parent), _filled(filled) {
    setFixedSize(SIDE, SIDE);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // set_filled() returns early when nothing changes, so the first spoken name has to be set
    // here.
    _speak();
}

void PawIcon::_speak() {
    set_spoken_name(
        this, _filled ? translated("PawRow", "Strike taken") : translated("PawRow", "Strike left"));
}

void PawIcon::set_filled(bool filled) {
    // PawRow::refresh() calls this on every paw each time, so unchanged paws must cost nothing.
    if (filled == _filled) return;
    _filled = filled;
    _speak();
    update();
}

void PawIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::fill(Theme::mode_at(this),
                           _filled ? ThemeColors::ORANGE : QColor(0xE4, 0xD6, 0xC8)));
    // Fixed coordinates for the 26 × 26 square: the toes reach from 2.8 to 25.2 across, and the
    // pad ends at 23 down.
    p.drawEllipse(QPointF(13, 16), 7, 7);
    for (QPointF toe : {QPointF(6, 8), QPointF(11, 5), QPointF(17, 5), QPointF(22, 8)}) {
        p.drawEllipse(toe, 3.2, 3.2);
    }
}

// Starts without paws; the first refresh() outside relaxed mode makes them.
PawRow::PawRow(const GameState& game, QWidget* parent) : QWidget(parent), _game(game) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(SPACING);
    row->setAlignment(Qt::AlignCenter);
}

// Counts the paws as shown, not the game's strikes, so the result cannot exceed the number of
// paws.
int PawRow::filled_count() const {
    int n = 0;
    for (const PawIcon* paw : _paws)
        n += paw->filled() ? 1 : 0;
    return n;
}

void PawRow::refresh() {
    if (_game.settings().relaxed_mode) {
        for (PawIcon* paw : _paws)
            delete paw;
        // The pointers are dangling after the deletes. An empty list also tells a later refresh()
        // to build the paws anew.
        _paws.clear();
        hide();
        setMinimumSize(0, 0);
        return;
    }
    show();
    setMinimumHeight(PawIcon::SIDE);
    if (_paws.empty()) {
        for (int i = 0; i < GameState::MAX_STRIKES; ++i) {
            auto* paw = new PawIcon(false, this);
            layout()->addWidget(paw);
            // Shown and placed now, not on the next pass of the event loop, so the row can be
            // drawn straight away.
            paw->show();
            _paws.push_back(paw);
        }
        layout()->activate();
    }
    for (size_t i = 0; i < _paws.size(); ++i) {
        // Fills from the left: with 2 strikes, paws 0 and 1 are filled.
        _paws[i]->set_filled(static_cast<int>(i) < _game.strikes());
    }
    // Comes after the loop, because filled_count() reads the paws just updated.
    set_spoken_name(
        this, translated("PawRow", "Strikes: %1 of %2").arg(filled_count()).arg(_paws.size()));
}

}  // namespace tw
