// The shipped art as the player meets it: every picture decodes from the game's resources at a
// size that stays crisp on a 3× phone wherever the game shows it; a contact sheet of all of
// them at their shown sizes on the garden, for a person to look at; and the real game starting
// with every asset in place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "characters/character_defs.hpp"
#include "puzzle/meadow_residents.hpp"
#include "ui/board/board_view.hpp"
#include "ui/board/friend_roster.hpp"
#include "ui/board/honk_peek.hpp"
#include "ui/game_app.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/smooth_picture.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/completion_screen.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/rule_sheet.hpp"
#include "ui/screens/splash_screen.hpp"
#include "ui/screens/studio_splash_screen.hpp"

namespace tw {
namespace {

using TC = ThemeColors;

// The reference phone: the game window, and the board the goose measures itself by.
const QSizeF PHONE(GameApp::WINDOW_WIDTH, GameApp::WINDOW_HEIGHT);
// Logical pixels. Tile sizes, the goose's width and the needed file sizes all derive from this
// side, so changing it moves what the first test demands of the art.
constexpr double BOARD = 361;
// Device pixels per logical pixel. It sets how many pixels each picture must have and is also the
// ratio of the second contact sheet.
constexpr double SCREEN_SCALE = 3;
// The home screen's column spans the window less 8 at each side.
const double COLUMN = PHONE.width() - 16;

// Gives the largest size of the picture's shape that fits in the box, enlarging as well as
// shrinking. A 1200 × 400 logo in a 377 × 148 box is bound by its width (377/1200 is less than
// 148/400) and comes out about 377 × 126.
QSizeF fitted(QSizeF picture, QSizeF box) {
    return picture.scaled(box, Qt::KeepAspectRatio);
}

double tile_on(int n) {
    return BoardView::cell_size_for(BOARD, n);
}

// One row of the table the first test walks: which picture, what its file must be, and how large
// the game draws it.
struct Art {
    std::string path;  // game path
    // Compared for equality with the decoded image, so art exported at another size fails until
    // its row is changed too, even if the new file is larger.
    QSize file;        // pixels in the file
    // Checked both ways: a cut-out without an alpha channel fails, and so does a full-screen
    // background that has one.
    bool alpha;        // drawn over other things
    // The largest the game shows it, in logical pixels, given the file's own size.
    std::function<QSizeF(QSizeF)> shown;
};

// Works out each picture's largest use from the layout constants of the widgets that draw it, so a
// layout change that outgrows the art shows up as a failing row.
std::vector<Art> shipped_art() {
    // The inset comes off both sides of the tile, hence twice. Tokens are measured on the 4 × 4
    // board, faces on the 8 × 8 one, where the contact sheet also changes from tokens to faces.
    const double token = tile_on(4) - 2 * BoardView::icon_inset_for(4);
    double face = tile_on(8) - 2 * BoardView::icon_inset_for(8);
    // A face also appears in the roster, whose side depends on the number of seats, so the largest
    // over 4 to 10 seats competes with the 8 × 8 tile. The cast gives std::max two doubles.
    for (int seats = 4; seats <= 10; ++seats)
        face = std::max(face, static_cast<double>(FriendRoster::side_for(seats)));
    // A stamp sits 6 further in than an icon on each side, so it is 12 smaller than the token. The
    // sheet's stamp_inset adds the same 6, and the two must change together.
    const double stamp = tile_on(4) - 2 * (BoardView::icon_inset_for(4) + 6);
    const double portrait = CompletionScreen::PORTRAIT_SIDE;
    // For pictures shown in a square whatever the file's size. The side is captured by value
    // because the returned function is stored in the table and called after these locals are gone.
    auto square = [](double side) { return [side](QSizeF) { return QSizeF(side, side); }; };
    std::vector<Art> out;
    for (const CastRecord& member : CharacterDefs::CAST) {
        out.push_back(
            {CharacterDefs::portrait_path(member.id), {768, 768}, true, square(portrait)});
        out.push_back({CharacterDefs::token_path(member.id), {256, 256}, true, square(token)});
        out.push_back({CharacterDefs::face_path(member.id), {192, 192}, true, square(face)});
    }
    // The width is a share of the board and the height follows the file's own shape: at 720 × 800
    // the goose is 10/9 as tall as it is wide.
    auto goose = [](QSizeF file) {
        const double w = BOARD * HonkPeek::GOOSE_FRAC;
        return QSizeF(w, w * file.height() / file.width());
    };
    out.push_back({"assets/characters/honk.png", {720, 800}, true, goose});
    out.push_back({"assets/characters/honk_laugh.png", {720, 800}, true, goose});
    // In the 377 × 128 box the sheet uses, this 3:1 picture is bound by its width and is drawn
    // about 377 × 126, which needs 1131 of the file's 1152 pixels.
    out.push_back({"assets/characters/cast_hero.png", {1152, 384}, true, [](QSizeF file) {
                       return fitted(file, {COLUMN, double(HomeScreen::CAST_HEIGHT)});
                   }});
    out.push_back({"assets/ui/mark_paw.png", {256, 256}, true, square(stamp)});
    out.push_back({"assets/ui/mark_x.png", {256, 256}, true, square(stamp)});
    // The home screen's wordmark, and the title splash's (the window less 4 a side, 132 tall).
    out.push_back(
        {"assets/ui/logo_tumblewick.png", {1200, 400}, true, [](QSizeF file) {
             // Both sizes have the file's shape, so comparing widths is enough to find the larger.
             // With a 393 wide window and a 148 tall home box, home gives 377 and the splash 385,
             // so the splash decides and needs 1155 of 1200 pixels.
             const QSizeF home = fitted(file, {COLUMN, double(HomeScreen::WORDMARK_HEIGHT)});
             const QSizeF splash = fitted(file, {PHONE.width() - 8, 132});
             return home.width() > splash.width() ? home : splash;
         }});
    // In a 377 × 124 box the height binds, giving 360 × 124. Three times that is exactly 1080 ×
    // 372, so this file has no pixels to spare.
    out.push_back({"assets/ui/rules_cards.png", {1080, 372}, true, [](QSizeF file) {
                       return fitted(file, {COLUMN, double(RuleSheet::BANNER_MIN_H)});
                   }});
    // The garden covers the window instead of fitting inside it, so the overhanging side counts
    // too. For a 393 × 852 window the file's shape matches and the need is 1179 × 2556, the file's
    // exact size.
    out.push_back({"assets/backgrounds/garden.png", {1179, 2556}, false, [](QSizeF file) {
                       return file.scaled(PHONE, Qt::KeepAspectRatioByExpanding);
                   }});
    out.push_back({"assets/brand/pindlebar-intro-still.png", {1200, 2600}, false, [](QSizeF file) {
                       return fitted(file, PHONE);
                   }});
    return out;
}

// Reads from the resources built into the program, where Qt paths begin with ":/". A missing or
// undecodable picture comes back as a null image, which the first test asserts against.
QImage shipped(const std::string& path) {
    return QImage(QStringLiteral(":/") + QString::fromStdString(path));
}

// Reads the icon from the source tree on disk, not from the resources, because only the window's
// sizes are embedded. That also makes it the reference the embedded copies are compared with.
QImage icon(int side) {
    return QImage(
        QStringLiteral(TUMBLEWICK_SOURCE_DIR "/assets/icons/tumblewick_%1.png").arg(side));
}

// Every side listed must exist as a file. The embedding check walks this same list, so a new
// window size has to be added here to be covered by it.
const std::vector<int> ICON_SIDES = {16, 24, 32, 48, 64, 72, 96, 128, 144, 192, 256, 512, 1024};

TEST(ShippedArt, EveryPictureDecodesAtASizeCrispOnAThreeTimesScreen) {
    for (const Art& art : shipped_art()) {
        SCOPED_TRACE(art.path);
        const QImage image = shipped(art.path);
        // A fatal check, since a null image has no size worth comparing. It ends the whole test,
        // so pictures after the first broken one go unchecked in that run.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), art.file);
        EXPECT_EQ(image.hasAlphaChannel(), art.alpha);
        // The size is computed from the decoded image and not from the table, so the crispness
        // check stays true to the real file even when the size check above has failed.
        const QSizeF shown = art.shown(QSizeF(image.size()));
        // Half a device pixel of rounding either way.
        EXPECT_GE(image.width(), SCREEN_SCALE * shown.width() - 0.5) << shown.width();
        // Height gets its own check because either side can be the tight one. The studio still
        // fitted to 393 × 852 is about 851.5 tall, so it needs about 2554 of its 2600 pixels.
        EXPECT_GE(image.height(), SCREEN_SCALE * shown.height() - 0.5) << shown.height();
    }
}

TEST(ShippedArt, IconsSitBesideTheGameAndTheWindowSizesInIt) {
    for (int side : ICON_SIDES) {
        SCOPED_TRACE(side);
        const QImage image = icon(side);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(side, side));
        EXPECT_TRUE(image.hasAlphaChannel());
        // Rounded corners: the very corner is see-through, the middle is not.
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        // Integer halving lands on or just past the centre, pixel (8, 8) for the 16 icon.
        EXPECT_EQ(image.pixelColor(side / 2, side / 2).alpha(), 255);
    }
    // The window icon's sizes are embedded as drawn; the launcher and store sizes are not.
    const auto& window_sides = GameApp::WINDOW_ICON_SIDES;
    for (int side : ICON_SIDES) {
        SCOPED_TRACE(side);
        const QString embedded = QStringLiteral(":/assets/icons/tumblewick_%1.png").arg(side);
        const bool for_window = std::find(std::begin(window_sides), std::end(window_sides), side) !=
                                std::end(window_sides);
        // Works in both directions: a window size missing from the resources fails, and so does a
        // launcher size that was embedded. Being fatal, it also ensures the image compared below
        // exists.
        ASSERT_EQ(QFile::exists(embedded), for_window);
        if (for_window) {
            // QImage equality also compares pixel formats, so both sides are brought to one format
            // first. Otherwise the same picture stored differently would count as different.
            EXPECT_EQ(QImage(embedded).convertToFormat(QImage::Format_ARGB32),
                      icon(side).convertToFormat(QImage::Format_ARGB32));
        }
    }
}

// --- the contact sheet ------------------------------------------------------------------------

// A picture on a rounded tile, shrunk the way the board shrinks its icons.
void board_icon(QPainter& p, const QImage& image, const QRectF& box, double ratio) {
    // The size is in logical pixels, while the scaled copy is made in device pixels. For a 60 wide
    // box at ratio 3 the copy is 180 pixels wide, and drawing it into 60 logical pixels puts about
    // one image pixel on each device pixel.
    const QSizeF size = fitted(QSizeF(image.size()), box.size());
    const QImage scaled =
        image.scaled((size * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QRectF(box.center() - QPointF(size.width(), size.height()) / 2, size), scaled);
}

// The wrong-seat tint: multiplied in, kept inside the picture's alpha.
QImage tinted(const QImage& image, const QColor& tint) {
    // Converting gives a separate image to paint on, so the caller's picture keeps its colours.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.fillRect(out.rect(), tint);
    // Multiplying a fill over empty pixels leaves the tint itself there, which would show as a
    // coloured square. This mode keeps what is painted only as far as the original picture is
    // opaque, and so cuts the square away.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, image);
    return out;
}

// Corners tighten as tiles shrink: radius 10 up to a 6 × 6 board, 6 for 7 and 8, and 4 beyond.
void tile(QPainter& p, const QRectF& r, int n, const QColor& fill, const QColor& outline) {
    const double radius = n <= 6 ? 10 : n <= 8 ? 6 : 4;
    p.setPen(QPen(outline, 2));
    p.setBrush(fill);
    // The 2 wide pen is centred on its path, so pulling the path in by 1 keeps the outline inside
    // the tile's rectangle.
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

// A simple pen that lays boxes out left to right in captioned rows. Call row() before the boxes
// that belong to it. Nothing wraps, so a row that is too wide runs off the right edge of the
// sheet.
class Sheet {
  public:
    Sheet(QPainter& p, double ratio) : _p(p), _ratio(ratio) {}

    // The game's faces, as a window of its own would have them.
    QFont face(bool bold, int size) { return AppTheme::face(_faces, bold, size, QFont()); }

    // A caption over the next row, which starts below it.
    void row(const QString& caption) {
        _x = MARGIN;
        // Starts below the lowest box so far. The first row has its top at 42 and its boxes at 60,
        // 18 lower, which leaves room for the caption.
        _y = _next + 6;
        _p.setPen(TC::COCOA_SOFT);
        _p.setFont(face(false, 12));
        // Drawing text at a point places its baseline there, so 12 is added to bring the letters
        // below the row's top.
        _p.drawText(QPointF(MARGIN, _y + 12), caption);
        _y += 18;
    }
    // A box of `size` at the pen's place, which moves right past it.
    QRectF take(QSizeF size, double gap = 8) {
        const QRectF box(QPointF(_x, _y), size);
        _x += size.width() + gap;
        // The tallest box decides where the next row begins, whatever order the boxes come in. In
        // the first row a box 72 tall ends at 132 and sets this to 142, and the taller logo beside
        // it then pushes it further down.
        _next = std::max(_next, box.bottom() + 10);
        return box;
    }
    void picture(const QImage& image, const QRectF& box) {
        draw_smooth(_p, box, QPixmap::fromImage(image));
    }
    void on_tile(const QImage& image, QSizeF tile_size, int n, const Resident& home, double inset,
                 const QColor& tint = {}) {
        const QRectF box = take(tile_size, 4);
        tile(_p, box, n, TC::from_hex(home.color), TC::from_hex(home.outline));
        // A default QColor is invalid, which serves here as "no tint". The inset is taken off all
        // four sides of the tile before the picture is fitted and centred.
        board_icon(_p, tint.isValid() ? tinted(image, tint) : image,
                   box.adjusted(inset, inset, -inset, -inset), _ratio);
    }
    double ratio() const { return _ratio; }

    static constexpr double MARGIN = 16;

  private:
    QPainter& _p;
    double _ratio;
    ThemeFaces _faces;
    double _x = MARGIN;
    double _y = 0;
    // Leaves the top of the sheet to the title, whose baseline is at 28.
    double _next = 36;
};

// Paints in logical pixels from back to front: the garden must come first because everything after
// it lies on top. The rows are stacked by the sheet's pen, so their order here is their order on
// the page.
void paint_sheet(QPainter& p, Sheet& s, QSizeF size) {
    p.setRenderHint(QPainter::Antialiasing);
    // Covers the sheet from its top left corner. On 1000 × 1480 the width decides, so the garden
    // is about 2168 tall and its lower part falls outside.
    draw_smooth(
        p, QRectF(QPointF(0, 0), QSizeF(1179, 2556).scaled(size, Qt::KeepAspectRatioByExpanding)),
        QPixmap::fromImage(shipped("assets/backgrounds/garden.png")));
    p.setPen(TC::COCOA);
    p.setFont(s.face(true, 18));
    p.drawText(QPointF(Sheet::MARGIN, 28),
               QStringLiteral("Tumblewick art at the sizes the game shows it"));

    const QImage logo = shipped("assets/ui/logo_tumblewick.png");
    s.row(QStringLiteral(
        "Logo 72 tall · on the home screen (377 × 148 box) · cast picture 128 tall"));
    // The 1000 is only there to be wide enough that the height binds: the 3:1 logo comes out 216 ×
    // 72.
    s.picture(logo, s.take(fitted(QSizeF(logo.size()), {1000, 72})));
    s.picture(logo, s.take(fitted(QSizeF(logo.size()), {COLUMN, 148})));
    const QImage hero = shipped("assets/characters/cast_hero.png");
    s.picture(hero, s.take(fitted(QSizeF(hero.size()), {COLUMN, 128})));

    const QImage banner = shipped("assets/ui/rules_cards.png");
    s.row(QStringLiteral(
        "Rules banner 124 tall · studio still, a quarter of the screen · icons 16 to 128"));
    s.picture(banner, s.take(fitted(QSizeF(banner.size()), {COLUMN, 124})));
    const QImage still = shipped("assets/brand/pindlebar-intro-still.png");
    // A quarter of each side, so a sixteenth of the screen's area.
    s.picture(still, s.take(fitted(QSizeF(still.size()), PHONE / 4)));
    for (int side : {16, 24, 32, 48, 64, 128})
        s.picture(icon(side), s.take(QSizeF(side, side)));

    s.row(QStringLiteral("Portraits at 108 (animals screen, title splash)"));
    for (const CastRecord& member : CharacterDefs::CAST)
        s.picture(shipped(CharacterDefs::portrait_path(member.id)), s.take({108, 108}));

    s.row(QStringLiteral("Completion portrait 228 · Honk laughing and still, 224 wide"));
    s.picture(shipped(CharacterDefs::portrait_path("finn")), s.take({228, 228}));
    for (const char* goose : {"assets/characters/honk_laugh.png", "assets/characters/honk.png"}) {
        const QImage image = shipped(goose);
        // The 400 is out of reach, so the width binds and a 720 × 800 goose is drawn about 224 ×
        // 249.
        s.picture(image, s.take(fitted(QSizeF(image.size()), {224, 400})));
    }

    s.row(QStringLiteral("Faces at 24, 32 and 36 (roster, tutorial)"));
    for (double side : {24.0, 32.0, 36.0}) {
        for (const CastRecord& member : CharacterDefs::CAST)
            s.picture(shipped(CharacterDefs::face_path(member.id)), s.take({side, side}, 4));
        // Takes a box and draws nothing in it, leaving a gap between one size of faces and the
        // next.
        s.take({side, side}, 8);
    }

    s.row(QStringLiteral("Tokens on 4 × 4 tiles, in each friend's home meadow"));
    for (const CastRecord& member : CharacterDefs::CAST) {
        s.on_tile(shipped(CharacterDefs::token_path(member.id)), QSizeF(tile_on(4), tile_on(4)), 4,
                  MeadowResidents::meadow_for_animal(member.id), BoardView::icon_inset_for(4));
    }
    s.row(QStringLiteral("Tokens on 7 × 7 tiles · faces on 8 × 8 tiles"));
    for (int n : {7, 8}) {
        for (const CastRecord& member : CharacterDefs::CAST) {
            const std::string id(member.id);
            // From 8 × 8 up the tiles get the face picture instead of the token, the same split
            // the size table relies on.
            const QImage image =
                shipped(n >= 8 ? CharacterDefs::face_path(id) : CharacterDefs::token_path(id));
            s.on_tile(image, QSizeF(tile_on(n), tile_on(n)), n,
                      MeadowResidents::meadow_for_animal(id), BoardView::icon_inset_for(n));
        }
        s.take({8, 8});
    }
    s.row(QStringLiteral("Faces on 10 × 10 tiles"));
    for (const CastRecord& member : CharacterDefs::CAST) {
        s.on_tile(shipped(CharacterDefs::face_path(member.id)), QSizeF(tile_on(10), tile_on(10)),
                  10, MeadowResidents::meadow_for_animal(member.id), BoardView::icon_inset_for(10));
    }

    s.row(QStringLiteral(
        "Paw stamps on 6 × 6 tiles of every meadow · wrong seats in red · the cross"));
    const QImage paw = shipped("assets/ui/mark_paw.png");
    const double t6 = tile_on(6);
    const double stamp_inset = BoardView::icon_inset_for(6) + 6;
    for (const Resident& meadow : MeadowResidents::MEADOWS())
        s.on_tile(paw, QSizeF(t6, t6), 6, meadow, stamp_inset);
    for (const char* id : {"finn", "olive"}) {
        s.on_tile(paw, QSizeF(t6, t6), 6, MeadowResidents::meadow_for_animal(id), stamp_inset,
                  QColor(0xE5, 0x39, 0x35));
    }
    s.on_tile(shipped("assets/ui/mark_x.png"), QSizeF(t6, t6), 6,
              MeadowResidents::meadow_for_animal("pip"), stamp_inset);
}

void write_sheet(double ratio, const QString& name) {
    const QSizeF size(1000, 1480);
    QImage sheet((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Lets the painter work in logical pixels: at ratio 3 the image is 3000 × 4440 pixels, yet the
    // layout still sees 1000 × 1480.
    sheet.setDevicePixelRatio(ratio);
    sheet.fill(TC::CREAM);
    {
        // The inner scope ends the painter before the image is saved, so all drawing is finished
        // by then.
        QPainter p(&sheet);
        Sheet s(p, ratio);
        paint_sheet(p, s, size);
    }
    const QString dir = QStringLiteral(TUMBLEWICK_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    // A fatal check inside a helper returns from the helper only, so if the first sheet fails to
    // save the second is still tried.
    ASSERT_TRUE(sheet.save(dir + QLatin1Char('/') + name));
}

// Judging the pictures is left to a person. What fails this test by itself is a sheet that cannot
// be written.
TEST(ShippedArt, ContactSheet) {
    write_sheet(1, QStringLiteral("contact_sheet.png"));
    // As a 3× phone shows it, for judging how crisp each picture stays.
    write_sheet(SCREEN_SCALE, QStringLiteral("contact_sheet_3x.png"));
}

// --- the real game ----------------------------------------------------------------------------

QStringList* captured = nullptr;
// The handler Qt had before the test. Qt takes a plain function pointer as handler, which can
// carry no state, so this and the message list live outside the fixture.
QtMessageHandler passed_on = nullptr;

// Keeps each message for the test and still hands it on, so the usual output is not swallowed.
void capture(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (captured) captured->append(message);
    if (passed_on) passed_on(type, context, message);
}

// Runs the event loop in short turns until the condition holds. The condition is tested before the
// clock, so one that already holds succeeds at once, and one that came true during the last turn
// still counts.
bool wait_until(const std::function<bool()>& done, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeout_ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Outside a running event loop processEvents() leaves deleteLater() requests pending, so
        // they are delivered by hand. Without this, screens already dismissed would linger and
        // could still be found as children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Matches parts of words in any case, so "Invalid" anywhere in a line counts. The list is
// deliberately broad, and an unrelated message with one of these words fails the game test too.
bool about_a_missing_asset(const QString& line) {
    for (const char* word :
         {"missing", "not found", "no such file", "cannot open", "could not", "couldn't",
          "failed to load", "error decoding", "unable to", "invalid", "corrupt"}) {
        if (line.contains(QLatin1String(word), Qt::CaseInsensitive)) return true;
    }
    return false;
}

// The application's names pick the data directory; the test gives them its own.
class RealGame : public ::testing::Test {
  protected:
    void SetUp() override {
        _old_app = QCoreApplication::applicationName();
        _old_org = QCoreApplication::organizationName();
        QCoreApplication::setApplicationName(QStringLiteral("tumblewick_art_test"));
        QCoreApplication::setOrganizationName(QStringLiteral("tumblewick_tests"));
        QStandardPaths::setTestModeEnabled(true);
        // Read after the names and the test mode are set, because the path is built from them. The
        // next line deletes this directory with all its contents, so asking earlier would aim it
        // at another application's data.
        _data_dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir(_data_dir).removeRecursively();
        // Set before the handler goes in, so the first message already has somewhere to go.
        captured = &messages;
        passed_on = qInstallMessageHandler(capture);
    }
    void TearDown() override {
        // The handler comes out before the pointer is cleared, and both happen while the list
        // still exists.
        qInstallMessageHandler(passed_on);
        captured = nullptr;
        QDir(_data_dir).removeRecursively();
        // Removes the organisation's directory above the data directory. rmdir() only takes an
        // empty one, so anything else stored there stays.
        QDir().rmdir(QFileInfo(_data_dir).absolutePath());
        QStandardPaths::setTestModeEnabled(false);
        QCoreApplication::setApplicationName(_old_app);
        QCoreApplication::setOrganizationName(_old_org);
    }

    QStringList messages;

  private:
    QString _data_dir;
    QString _old_app;
    QString _old_org;
};

TEST_F(RealGame, StartsWithEveryAssetInPlace) {
    {
        // The game lives in an inner scope so that it is gone before the messages are read, which
        // includes whatever is logged while it shuts down.
        GameApp game;
        game.show();
        ScreenHost& window = game.window();

        // The window carries the game's icon at every embedded size, drawn as in the files
        // (compared premultiplied: a pixmap keeps its pixels that way).
        const QIcon window_icon = window.windowIcon();
        for (int side : GameApp::WINDOW_ICON_SIDES) {
            SCOPED_TRACE(side);
            // Without this size among those available, the icon would be made from another size by
            // scaling, and the comparison below would be about the scaler.
            EXPECT_TRUE(window_icon.availableSizes().contains(QSize(side, side)));
            const QImage drawn = window_icon.pixmap(QSize(side, side), 1.0).toImage();
            EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                      icon(side).convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }

        // The intro plays, painted frame by frame, and takes the still picture's place once
        // it has come up out of black.
        auto* studio = window.findChild<StudioSplashScreen*>();
        ASSERT_NE(studio, nullptr);
        EXPECT_NE(studio->still_picture(), nullptr);
        // Waits for a frame count, not a fixed time, so a slow machine only takes longer, up to
        // three seconds.
        ASSERT_TRUE(wait_until([&] { return studio->intro_frame() >= 15; }, 3000));
        EXPECT_FALSE(studio->still_shown());
        EXPECT_DOUBLE_EQ(studio->intro_opacity(), 1.0);

        // The title splash shows every portrait, and the logo picture.
        ASSERT_TRUE(wait_until([&] { return window.findChild<SplashScreen*>() != nullptr; }, 8000));
        const SplashScreen* splash = window.findChild<SplashScreen*>();
        // The loop below visits only the entries there are, so an equal count is needed first: an
        // empty cast would otherwise pass.
        ASSERT_EQ(splash->cast().size(), CharacterDefs::CAST.size());
        for (const SplashScreen::CastEntry& entry : splash->cast())
            EXPECT_EQ(entry.picture_path, CharacterDefs::portrait_path(entry.id));
        EXPECT_NE(qobject_cast<ImageBox*>(splash->logo()), nullptr);

        // Home: the garden, the logo and the cast picture are pictures, not fallbacks.
        ASSERT_TRUE(wait_until([&] { return window.findChild<HomeScreen*>() != nullptr; }, 6000));
        const HomeScreen* home = window.findChild<HomeScreen*>();
        EXPECT_NE(home->findChild<ImageBox*>(QStringLiteral("garden_background")), nullptr);
        EXPECT_NE(home->findChild<ImageBox*>(QStringLiteral("home_cast")), nullptr);
        const QWidget* wordmark = home->findChild<QWidget*>(QStringLiteral("home_wordmark"));
        ASSERT_NE(wordmark, nullptr);
        // The named widget may be the picture itself or a holder with the picture inside, and
        // findChild() does not look at the widget it is called on, so both cases are tested.
        EXPECT_TRUE(qobject_cast<const ImageBox*>(wordmark) ||
                    wordmark->findChild<ImageBox*>() != nullptr);
    }
    for (const QString& line : messages)
        EXPECT_FALSE(about_a_missing_asset(line)) << line.toStdString();
}

}  // namespace
}  // namespace tw
