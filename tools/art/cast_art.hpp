// The cast and the goose, painted with QPainter from the cast colours. Everything is vector
// work, so one routine serves every output size.
#pragma once

#include <QRectF>

#include "characters/character_defs.hpp"

class QPainter;

namespace tw::art {

enum class CastPose {
    Portrait,  // the whole friend, for the animals screen and the splash
    Token,     // the friend on a round badge, for the board's tiles
    Face,      // the head alone, for the roster and large boards
};

// Paints `member` into the square `box` (transparent around the figure).
void paint_cast(QPainter& p, const QRectF& box, const CastRecord& member, CastPose pose);

// Paints Honk into `box` (about 1 wide by 1.11 high); `laughing` opens the beak.
void paint_goose(QPainter& p, const QRectF& box, bool laughing);

}  // namespace tw::art
