// Every picture the game loads, each painted at its shipped size, and the studio intro's
// frames. The cast and the goose themselves come from cast_art.hpp.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include "cast_art.hpp"

namespace tw::art {

// Stamps for the board's tiles: a soft brown paw, and the plain cross used when it is missing.
QImage paw_stamp(int side);
QImage cross_stamp(int side);

// The wordmark "Tumblewick" with its leaf, on a transparent canvas.
QImage logo(QSize size);
// The banner of four little rule cards above the rules.
QImage rules_banner(QSize size);
// The soft garden behind every screen.
QImage garden(QSize size);
// The whole cast in a friendly arc, for the home screen.
QImage cast_hero(QSize size);
// Pip's face on a rounded meadow tile: the application icon.
QImage app_icon(int side);
// Android's adaptive launcher icon as its two layers, 108 dp squares that the launcher masks to
// its own shape: the meadow, full bleed, and Pip's face inside the part every mask keeps.
QImage launcher_background(int side);
QImage launcher_foreground(int side);
// The App Store's icon: square and opaque (the system rounds it).
QImage store_icon(int side);
// One cast member or the goose, centred on a transparent canvas.
QImage cast_picture(const CastRecord& member, CastPose pose, int side);
QImage goose_picture(bool laughing, QSize size);

// The studio card at one moment of the intro: `t` in seconds from 0 to StudioCard::SECONDS;
// the still picture is the moment the name is fully shown (StudioCard::STILL_T).
QImage studio_card(QSize size, double t);

// Writes every game picture below `out_dir`; false when one could not be written.
bool write_game_pictures(const QString& out_dir);
// Writes the phone packages' icons below the source tree `root`: android/res/mipmap-*/ the
// adaptive icon's layers, ios/Assets.xcassets/AppIcon.appiconset/AppIcon.png the store icon.
bool write_phone_icons(const QString& root);
// Writes the intro's frames as frame_0000.png … below `out_dir`.
bool write_intro_frames(const QString& out_dir, QSize size);

}  // namespace tw::art
