// The font faces and their lookup, label styling, the three panel styles and their painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <map>

#include "ports_std/dir_resource_files.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/panel_style.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_context.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {
namespace {

// Checks how the theme picks font faces, styles labels and paints panels. The font tests put a
// map-backed source behind one context's faces and log the paths asked for, so they can judge both
// the face that results and the search that led to it. The map is filled before present(), because
// faces stay as first looked up until a source is set again. The style tests compare plain values
// from AppTheme; the painting tests draw such styles into an image and read single pixels, or
// watch a live panel and its shadow widget.
const QString REGULAR = QStringLiteral("assets/fonts/Quicksand-Regular.ttf");
const QString SEMIBOLD = QStringLiteral("assets/fonts/Quicksand-SemiBold.ttf");
const QString BOLD = QStringLiteral("assets/fonts/Quicksand-Bold.ttf");
const QString FREDOKA = QStringLiteral("assets/fonts/Fredoka-Bold.ttf");

// A file that cannot be opened gives an empty array, so callers see missing and empty files alike.
QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped Quicksand faces, embedded at build time; Medium stands in for a face that
// the game does not ship, so that every file of a lookup can be told apart.
QByteArray quicksand(const char* face) {
    // The ":/" prefix reads from resources compiled into the program. A face absent there, such as
    // Medium, comes back empty and is then sought among the system fonts.
    const QByteArray embedded =
        read_bytes(QStringLiteral(":/assets/fonts/Quicksand-%1.ttf").arg(QLatin1String(face)));
    if (!embedded.isEmpty()) return embedded;
    return read_bytes(QStringLiteral("/usr/share/fonts/truetype/quicksand/Quicksand-%1.ttf")
                          .arg(QLatin1String(face)));
}

void save_shot(QWidget& widget, const QString& name) {
    test::save_grab(widget, name);
}

// Font files presented to one window's faces by path, with every lookup recorded.
class ThemeFonts : public ::testing::Test {
  protected:
    // Declaration order matters here: members are constructed top to bottom, so both file stores
    // exist before the world that takes them, and the world before the context built from its
    // services.
    DirResourceFiles resources{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles user_files;
    test::TestWorld world{resources, user_files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    // Path to font bytes. A path without an entry counts as a file that does not exist.
    std::map<QString, QByteArray> files;
    // Paths in the order they were asked for, misses included, so a repeated lookup shows up as a
    // duplicate.
    QStringList asked;

    ThemeFaces& faces() { return ThemeFaces::of(ui); }

    // Skipping in SetUp keeps the test body from running. Medium is the face most likely to be
    // absent, since it comes from the system fonts.
    void SetUp() override {
        if (quicksand("Regular").isEmpty() || quicksand("Bold").isEmpty() ||
            quicksand("Medium").isEmpty()) {
            GTEST_SKIP() << "Quicksand font files are not installed";
        }
    }

    // The source captures the fixture and reads the map at lookup time. Calling this again makes
    // the faces search afresh, which EachFaceTakesTheFirstFileThatExists relies on.
    void present() {
        faces().set_source([this](const QString& path) -> std::optional<QByteArray> {
            // Logged before the search, so that misses are recorded too.
            asked << path;
            auto it = files.find(path);
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }
    // The order when nothing is found: the regular face tries its own file and then Fredoka, the
    // bold face tries Bold and then SemiBold. Fredoka is not asked for a second time on behalf of
    // bold.
    static QStringList every_lookup() { return {REGULAR, FREDOKA, BOLD, SEMIBOLD}; }
};

TEST_F(ThemeFonts, NoFontFilesLeaveTheDefaultFace) {
    present();
    EXPECT_FALSE(faces().regular().has_value());
    EXPECT_FALSE(faces().bold().has_value());
    EXPECT_EQ(asked, every_lookup());

    QLabel* title = UiFactory::title_label(ui, QStringLiteral("Tumblewick"));
    KitLabel* body = UiFactory::body_label(ui, QStringLiteral("Seat one friend per row."));
    const QString default_family = QApplication::font().family();
    // The casts give the initializer list one element type, as the two factory calls return
    // different label classes.
    for (QLabel* label : {static_cast<QLabel*>(title), static_cast<QLabel*>(body)}) {
        // Without a loaded face the family stays the application's, while size and colour are
        // still applied.
        EXPECT_EQ(label->font().family(), default_family);
    }
    EXPECT_EQ(title->font().pixelSize(), 42);
    EXPECT_EQ(body->font().pixelSize(), 16);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), ThemeColors::COCOA);
    EXPECT_EQ(title->text(), QStringLiteral("Tumblewick"));
    QWidget page;
    page.resize(320, 160);
    auto* box = new QVBoxLayout(&page);
    // Adding the labels to the layout makes them children of the page, which deletes them when it
    // goes out of scope.
    box->addWidget(title);
    box->addWidget(body);
    page.show();
    save_shot(page, QStringLiteral("theme_no_fonts"));
}

TEST_F(ThemeFonts, OnlyFredokaServesBothFaces) {
    // Bold bytes under the Fredoka path: the weight of the resulting font then proves which file
    // was used.
    files[FREDOKA] = quicksand("Bold");
    present();
    const std::optional<QFont> regular = faces().regular();
    const std::optional<QFont> bold = faces().bold();
    ASSERT_TRUE(regular.has_value());
    ASSERT_TRUE(bold.has_value());
    // Even the regular face is bold here, because the weight comes from the file that was found
    // and not from the face requested.
    EXPECT_EQ(regular->weight(), QFont::Bold);
    EXPECT_EQ(*regular, *bold);
    // The file is read once although both faces use it.
    EXPECT_EQ(asked, every_lookup());
}

TEST_F(ThemeFonts, BoldFallsBackToTheRegularFace) {
    files[REGULAR] = quicksand("Regular");
    present();
    ASSERT_TRUE(faces().regular().has_value());
    EXPECT_EQ(faces().regular()->weight(), QFont::Normal);
    // With no bold file anywhere, bold is the very same font as regular.
    EXPECT_EQ(faces().bold(), faces().regular());

    QLabel label(QStringLiteral("Levels"));
    AppTheme::apply_label(ui, &label, 14, ThemeColors::NAV_IDLE, true);
    EXPECT_EQ(label.font().family(), faces().regular()->family());
    // Bold was requested, yet the weight stays normal: the fallback face is not thickened
    // artificially.
    EXPECT_EQ(label.font().weight(), QFont::Normal);
}

TEST_F(ThemeFonts, EachFaceTakesTheFirstFileThatExists) {
    files[REGULAR] = quicksand("Regular");
    files[SEMIBOLD] = quicksand("Medium");
    files[FREDOKA] = quicksand("Bold");
    present();
    EXPECT_EQ(faces().regular()->weight(), QFont::Normal);
    // SemiBold (played here by Quicksand Medium, a family of its own) comes before Fredoka.
    EXPECT_EQ(faces().bold()->family(), QStringLiteral("Quicksand Medium"));
    // Fredoka exists but is missing from the log, because both faces were satisfied earlier:
    // regular by its first file, bold by its second.
    EXPECT_EQ(asked, (QStringList{REGULAR, BOLD, SEMIBOLD}));

    // Adding the file alone would change nothing for faces already looked up; presenting again is
    // what brings Bold in ahead of SemiBold.
    files[BOLD] = quicksand("Bold");
    present();
    EXPECT_EQ(faces().bold()->weight(), QFont::Bold);
}

TEST_F(ThemeFonts, FacesAreLookedUpOncePerWindow) {
    present();
    EXPECT_FALSE(faces().bold().has_value());
    // Cleared so that the emptiness check below covers just the calls made after the first search.
    asked.clear();
    // A file that turns up later is not looked for again.
    files[REGULAR] = quicksand("Regular");
    QLabel label(QStringLiteral("Home"));
    AppTheme::apply_label(ui, &label, 20, ThemeColors::COCOA);
    EXPECT_FALSE(faces().regular().has_value());
    // An explicit load is no retry either: having found nothing is remembered as a result.
    faces().ensure_loaded();
    EXPECT_TRUE(asked.isEmpty());

    // Another window looks its faces up for itself.
    UiContext other{world.services->audio, world.platform, world.game()};
    ThemeFaces::of(other).set_source([this](const QString& path) -> std::optional<QByteArray> {
        asked << path;
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    });
    ASSERT_TRUE(ThemeFaces::of(other).regular().has_value());
    // The second context found the new file through the same map, and the first still has no face,
    // so results are not shared between contexts.
    EXPECT_FALSE(faces().regular().has_value());
}

TEST_F(ThemeFonts, ApplyLabelAgainReplacesSizeColourAndLoadedFace) {
    files[REGULAR] = quicksand("Regular");
    files[BOLD] = quicksand("Bold");
    present();
    QLabel label(QStringLiteral("Daily"));
    AppTheme::apply_label(ui, &label, 16, ThemeColors::COCOA_SOFT);
    EXPECT_EQ(label.font().weight(), QFont::Normal);
    // The second call must overwrite what the first left on the label: 16 becomes 30, normal
    // becomes bold, and the colour changes.
    AppTheme::apply_label(ui, &label, 30, ThemeColors::ORANGE, true);
    EXPECT_EQ(label.font().pixelSize(), 30);
    EXPECT_EQ(label.font().weight(), QFont::Bold);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), ThemeColors::ORANGE);
}

TEST_F(ThemeFonts, TheShippedResourcesHoldQuicksand) {
    // Uses the real resource source in place of the map, so the fixture's files and log take no
    // part.
    faces().set_source(ThemeFaces::resource_font_source());
    ASSERT_TRUE(faces().regular().has_value());
    ASSERT_TRUE(faces().bold().has_value());
    EXPECT_EQ(faces().regular()->family(), QStringLiteral("Quicksand"));
    EXPECT_EQ(faces().regular()->weight(), QFont::Normal);
    EXPECT_EQ(faces().bold()->weight(), QFont::Bold);
}

// --- styles --------------------------------------------------------------------------------

void expect_corners(const PanelStyle& s, int radius) {
    EXPECT_EQ(s.radius_top_left, radius);
    EXPECT_EQ(s.radius_top_right, radius);
    EXPECT_EQ(s.radius_bottom_right, radius);
    EXPECT_EQ(s.radius_bottom_left, radius);
}

TEST(PanelStyles, PillTruncatesItsRadiusAndKeepsShadowAndBorder) {
    // 18.9 gives 18, where rounding would give 19. The 0.0 case shows that square corners do not
    // cost the pill its shadow or border.
    const struct {
        double asked;
        int corners;
    } cases[] = {{28.0, 28}, {18.9, 18}, {0.0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        const PanelStyle pill = AppTheme::pill_style(ThemeColors::ORANGE, c.asked);
        expect_corners(pill, c.corners);
        EXPECT_EQ(pill.fill, ThemeColors::ORANGE);
        // QMargins takes left, top, right, bottom: 22 at the sides, 14 above and below.
        EXPECT_EQ(pill.content_margins(), QMargins(22, 14, 22, 14));
        EXPECT_EQ(pill.shadow_color, ThemeColors::SHADOW);
        EXPECT_EQ(pill.shadow_size, 6);
        EXPECT_EQ(pill.shadow_offset, QPointF(0, 3));
        for (const BorderSide& side :
             {pill.border_left, pill.border_top, pill.border_right, pill.border_bottom}) {
            EXPECT_EQ(side.width, 1);
            EXPECT_EQ(side.color, ThemeColors::with_alpha(ThemeColors::COCOA, 0.1));
        }
    }
    // Called without a radius, the pill uses 28.
    expect_corners(AppTheme::pill_style(ThemeColors::WHITE), 28);
}

TEST(PanelStyles, CircleAndCard) {
    const PanelStyle circle = AppTheme::circle_style(ThemeColors::WHITE);
    // Far more than half of any small button, so painting has to limit it; HugeRadiiMakeACircle
    // shows the outcome.
    expect_corners(circle, 999);
    EXPECT_EQ(circle.content_margins(), QMargins());
    EXPECT_EQ(circle.shadow_size, 5);
    EXPECT_EQ(circle.shadow_offset, QPointF(0, 2));
    EXPECT_FALSE(circle.has_border());

    const PanelStyle card = AppTheme::card_style();
    EXPECT_EQ(card.fill, ThemeColors::CREAM_CARD);
    expect_corners(card, 32);
    EXPECT_EQ(card.content_margins(), QMargins(16, 16, 16, 16));
    EXPECT_EQ(card.shadow_color, ThemeColors::SHADOW);
    EXPECT_EQ(card.shadow_size, 10);
    EXPECT_EQ(card.shadow_offset, QPointF(0, 4));
    EXPECT_FALSE(card.has_border());
}

TEST(PanelStyles, TwoPillsFromOneCallAreIndependent) {
    PanelStyle first = AppTheme::pill_style(ThemeColors::WHITE, 16);
    const PanelStyle second = AppTheme::pill_style(ThemeColors::WHITE, 16);
    // Styles are values: changing the first must not reach the second through shared state,
    // neither in its margins nor in its border.
    first.set_margins_all(4);
    first.set_border_all(ThemeColors::ORANGE, 3);
    EXPECT_EQ(second.content_margins(), QMargins(22, 14, 22, 14));
    EXPECT_EQ(second.border_top.width, 1);

    Panel a(first);
    Panel b(second);
    // A panel takes its contents margins from its style, so a layout inside it stays clear of the
    // edge.
    EXPECT_EQ(a.contentsMargins(), QMargins(4, 4, 4, 4));
    EXPECT_EQ(b.contentsMargins(), QMargins(22, 14, 22, 14));
}

TEST(PanelStyles, RegionColoursFollowTheBoardModel) {
    const char* expected[] = {"#5fcb86", "#f08c3a", "#4a9ed4", "#e6c03c",
                              "#c4844e", "#9a74d0", "#e87888", "#a8b040"};
    // A fatal check, because the loop below would index past the end of a shorter list.
    // QColor::name() yields lower case, hence the spelling of the expected values.
    ASSERT_EQ(ThemeColors::REGION_COLORS.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(ThemeColors::REGION_COLORS[i].name(), QLatin1String(expected[i])) << i;
    }
}

// --- painting ------------------------------------------------------------------------------

QImage painted(const PanelStyle& style, const QRectF& rect, QSize size = {100, 80}) {
    // Starts as plain cream, so a pixel that still reads cream was not painted on.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(ThemeColors::CREAM);
    QPainter painter(&image);
    paint_panel(painter, rect, style);
    return image;
}

TEST(PanelPainting, SquarePillStillHasItsShadowAndBorder) {
    const QRectF rect(20, 20, 60, 40);
    const QImage square = painted(AppTheme::pill_style(ThemeColors::WHITE, 0), rect);
    const QImage round = painted(AppTheme::pill_style(ThemeColors::WHITE, 28), rect);
    const QColor cream = ThemeColors::CREAM;
    // The corner pixel is the border (cocoa over white) when square, background when round.
    const QColor corner = square.pixelColor(20, 20);
    // A 0.1 alpha coat over white leaves red at 229 or more (255 × 0.9), so this range tells a
    // thin border from bare white.
    EXPECT_LT(corner.red(), 255);
    EXPECT_GT(corner.red(), 200);
    EXPECT_NE(corner, cream);
    // The mask compares the upper four bits of each channel, which tolerates a faint tint from the
    // shadow at the rounded corner.
    EXPECT_EQ(round.pixelColor(20, 20).rgb() & 0xF0F0F0, cream.rgb() & 0xF0F0F0);
    EXPECT_EQ(square.pixelColor(50, 40), ThemeColors::WHITE);
    // The shadow falls below the panel, offset downwards.
    const QColor below = square.pixelColor(50, 61);
    // The panel ends at y 60. Its shadow reaches 3 + 6 further, to about 69, so row 61 is darkened
    // and row 75 is untouched.
    EXPECT_LT(below.lightness(), cream.lightness());
    EXPECT_EQ(square.pixelColor(50, 75), cream);
}

TEST(PanelPainting, HugeRadiiMakeACircleAndSidesKeepTheirOwnBorders) {
    PanelStyle circle = AppTheme::circle_style(ThemeColors::ORANGE);
    // Without the shadow, pixels outside the circle are exactly the background colour.
    circle.shadow_size = 0;
    const QImage dot = painted(circle, QRectF(0, 0, 48, 48), {48, 48});
    EXPECT_EQ(dot.pixelColor(24, 24), ThemeColors::ORANGE);
    // The radius is limited to 24 around the centre. This pixel is about 22.5 away and filled,
    // while (2, 2) is about 30 away and stays background.
    EXPECT_EQ(dot.pixelColor(24, 1), ThemeColors::ORANGE);
    EXPECT_EQ(dot.pixelColor(2, 2), ThemeColors::CREAM);

    PanelStyle sides;
    sides.fill = ThemeColors::WHITE;
    sides.border_left = {ThemeColors::MINT, 6};
    sides.border_bottom = {ThemeColors::LAVENDER, 6};
    const QImage box = painted(sides, QRectF(10, 10, 60, 40));
    // The left border covers x 10 to 15 and the bottom one y 44 to 49. The right and top sides
    // have no width, so the fill runs up to the edge there.
    EXPECT_EQ(box.pixelColor(12, 30), ThemeColors::MINT);
    EXPECT_EQ(box.pixelColor(40, 47), ThemeColors::LAVENDER);
    EXPECT_EQ(box.pixelColor(68, 30), ThemeColors::WHITE);
    EXPECT_EQ(box.pixelColor(40, 12), ThemeColors::WHITE);
}

TEST(PanelPainting, PanelShadowFollowsItsOwnerBeneathIt) {
    QWidget host;
    host.resize(200, 200);
    auto* panel = new Panel(AppTheme::card_style(), &host);
    panel->setGeometry(40, 40, 100, 80);
    host.show();
    // The shadow is a widget of its own beside the panel. Its rectangle is the panel's grown by 10
    // on each side and moved down by 4: (40, 40, 100, 80) becomes (30, 34, 120, 100).
    PanelShadow* shadow = host.findChild<PanelShadow*>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->isVisible());
    // Card shadow: size 10, offset (0, 4).
    EXPECT_EQ(shadow->geometry(), QRect(30, 34, 120, 100));
    // Siblings are painted in child order, so sitting directly before the panel puts the shadow
    // right beneath it with nothing between.
    const QObjectList& order = host.children();
    EXPECT_EQ(order.indexOf(shadow) + 1, order.indexOf(panel));

    save_shot(host, QStringLiteral("theme_card_shadow"));

    panel->move(50, 60);
    // 50 - 10 = 40 and 60 - 10 + 4 = 54. No event loop runs in between, so the shadow follows
    // within the move itself.
    EXPECT_EQ(shadow->geometry().topLeft(), QPoint(40, 54));
    panel->hide();
    EXPECT_FALSE(shadow->isVisible());
}

}  // namespace
}  // namespace tw
