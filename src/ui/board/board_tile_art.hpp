// Drawn stand-ins for the board's images (paw stamp, friend tokens and faces), used while an
// image file is not among the resources, so a board is always readable and friendly. The
// faces are the cast's one drawing (FaceArt::paint_face) on a badge or a halo.
#pragma once

#include <QImage>
#include <string_view>

namespace tw {

struct BoardTileArt {
    // A light paw print with a cocoa rim; light so that a red tint reads as red.
    static QImage paw_stamp(int px);
    // The friend's face on a round cream badge, for boards up to 7 × 7.
    static QImage friend_token(std::string_view id, int px);
    // The friend's face alone with a cream halo, filling the square, for larger boards.
    static QImage friend_face(std::string_view id, int px);
};

}  // namespace tw
