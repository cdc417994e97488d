// Which picture lives at which game path, at which size, and writing them all.
#include <QDir>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art_kit.hpp"
#include "ui/kit/studio_card.hpp"
#include "ui_art.hpp"

namespace tw::art {

namespace {

// Sizes chosen to stay crisp on a 3× screen at the size each picture is shown: the portrait
// at the completion screen's 228 pixels, the goose at about 224 pixels wide over the board.
constexpr int PORTRAIT = 768;
constexpr int TOKEN = 256;
constexpr int FACE = 192;
constexpr int STAMP = 256;
const QSize GOOSE(720, 800);
const QSize HERO(1152, 384);
const QSize LOGO(1200, 400);
const QSize RULES(1080, 372);
const QSize GARDEN(1179, 2556);
const QSize STILL(1200, 2600);
// The desktop's hicolor sizes, the Android launcher buckets (72 to 192) and the App Store's 1024.
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 72, 96, 128, 144, 192, 256, 512, 1024};

using Painter = std::function<QImage()>;

const std::map<std::string, Painter>& catalog() {
    static const std::map<std::string, Painter> table = [] {
        std::map<std::string, Painter> t;
        for (const CastRecord& member : CharacterDefs::CAST) {
            t[CharacterDefs::portrait_path(member.id)] = [&member] {
                return cast_picture(member, CastPose::Portrait, PORTRAIT);
            };
            t[CharacterDefs::token_path(member.id)] = [&member] {
                return cast_picture(member, CastPose::Token, TOKEN);
            };
            t[CharacterDefs::face_path(member.id)] = [&member] {
                return cast_picture(member, CastPose::Face, FACE);
            };
        }
        t["assets/characters/honk.png"] = [] { return goose_picture(false, GOOSE); };
        t["assets/characters/honk_laugh.png"] = [] { return goose_picture(true, GOOSE); };
        t["assets/characters/cast_hero.png"] = [] { return cast_hero(HERO); };
        t["assets/ui/mark_paw.png"] = [] { return paw_stamp(STAMP); };
        t["assets/ui/mark_x.png"] = [] { return cross_stamp(STAMP); };
        t["assets/ui/logo_tumblewick.png"] = [] { return logo(LOGO); };
        t["assets/ui/rules_cards.png"] = [] { return rules_banner(RULES); };
        t["assets/backgrounds/garden.png"] = [] { return garden(GARDEN); };
        t["assets/brand/pindlebar-intro-still.png"] = [] {
            return studio_card(STILL, StudioCard::STILL_T);
        };
        for (int side : ICON_SIZES) {
            t["assets/icons/tumblewick_" + std::to_string(side) + ".png"] = [side] {
                return app_icon(side);
            };
        }
        return t;
    }();
    return table;
}

}  // namespace

bool write_game_pictures(const QString& out_dir) {
    bool ok = true;
    for (const auto& [path, paint] : catalog()) {
        // Paths are game paths ("assets/ui/…"); the output folder stands for "assets".
        const QString relative = QString::fromStdString(path).mid(QStringLiteral("assets/").size());
        const QString file = QDir(out_dir).filePath(relative);
        const QImage image = paint();
        ok = save_png(image, file) && ok;
        std::printf("%s  %dx%d\n", qPrintable(file), image.width(), image.height());
    }
    return ok;
}

bool write_phone_icons(const QString& root) {
    // 108 dp at each of Android's density buckets.
    const std::pair<const char*, int> buckets[] = {
        {"mdpi", 108}, {"hdpi", 162}, {"xhdpi", 216}, {"xxhdpi", 324}, {"xxxhdpi", 432}};
    std::vector<std::pair<QString, QImage>> out;
    for (const auto& [density, side] : buckets) {
        const QString dir = QStringLiteral("android/res/mipmap-%1/").arg(QLatin1String(density));
        out.emplace_back(dir + QStringLiteral("ic_launcher_background.png"),
                         launcher_background(side));
        out.emplace_back(dir + QStringLiteral("ic_launcher_foreground.png"),
                         launcher_foreground(side));
    }
    out.emplace_back(QStringLiteral("ios/Assets.xcassets/AppIcon.appiconset/AppIcon.png"),
                     store_icon(1024));
    bool ok = true;
    for (const auto& [path, image] : out) {
        const QString file = QDir(root).filePath(path);
        ok = save_png(image, file) && ok;
        std::printf("%s  %dx%d\n", qPrintable(file), image.width(), image.height());
    }
    return ok;
}

}  // namespace tw::art
