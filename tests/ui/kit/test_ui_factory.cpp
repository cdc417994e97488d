// The widget factory: button kinds and their press feedback, labels, safe insets, the
// bottom navigation, setting rows, modal dialogs, pictures and a sampler of the whole kit.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QPointingDevice>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/app_theme.hpp"
#include "ui/kit/pictures.hpp"
#include "ui/kit/theme_colors.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {
namespace {

using test::touch_screen;

void save_shot(QWidget& widget, const QString& name) {
    test::save_grab(widget, name);
}

// Runs the event loop until `done` holds or `ms` have passed; tweens run on real time.
bool wait_until(const std::function<bool()>& done, int ms = 1000) {
    QElapsedTimer timer;
    timer.start();
    // The condition is asked before the clock, so one that already holds returns true without
    // running any events. After a timeout the caller gets false and can report it through
    // EXPECT_TRUE.
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        // At most 5 ms of events at a time, so that the condition is looked at often while a tween
        // runs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void run_events_for(int ms) {
    // The condition cannot hold, so this runs until the time is up; the false that comes back
    // means nothing here.
    wait_until([] { return false; }, ms);
}

// A touch as Qt hands it to a widget: to the widget the finger went down on, in its own
// coordinates (a widget that does not take touches passes it on to its parent).
void touch(QWidget* target, QPointF local, QEvent::Type type) {
    const QEventPoint::State state = type == QEvent::TouchBegin ? QEventPoint::State::Pressed
                                     : type == QEvent::TouchEnd ? QEventPoint::State::Released
                                                                : QEventPoint::State::Updated;
    // The same point number for the beginning and the end of a touch, which makes them one finger
    // going down and up.
    QTouchEvent event(type, touch_screen(), Qt::NoModifier,
                      {QEventPoint(1, state, local, target->mapToGlobal(local))});
    QCoreApplication::sendEvent(target, &event);
}

// A mouse as the window system drives it: to the window, at a point in `target`'s
// coordinates.
void mouse(QWidget* target, QPointF local, QEvent::Type type) {
    // The event goes to the window, and Qt finds the widget under the point itself. That is what
    // lets a dialog or another widget on top catch a press meant for `target`, which sending it to
    // `target` directly would hide.
    QWidget* top = target->window();
    const QPointF global = target->mapToGlobal(local);
    const QPointF in_window = top->mapFromGlobal(global);
    // A move is not caused by a button, but the left one is still reported as held, which makes it
    // a drag. A release is caused by the left button and leaves none held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, in_window, in_window, global, button, held, Qt::NoModifier);
    // windowHandle is null until the window has been created, so a test has to call show() before
    // it uses the mouse helpers.
    QCoreApplication::sendEvent(top->windowHandle(), &event);
}

void click(QWidget* target, QPointF local) {
    mouse(target, local, QEvent::MouseButtonPress);
    mouse(target, local, QEvent::MouseButtonRelease);
}

void click(QWidget* target) {
    click(target, QRectF(target->rect()).center());
}

void tap(QWidget* target, QPointF local) {
    // Nothing runs between the two events, so a tap leaves no time for a tween; a test that looks
    // at the pressed state calls touch twice instead.
    touch(target, local, QEvent::TouchBegin);
    touch(target, local, QEvent::TouchEnd);
}

// A phone-sized screen over a whole game world whose button sound can be heard.
class KitTest : public ::testing::Test {
  protected:
    test::MapResourceFiles resources;
    test::MemoryUserFiles user_files;
    // Made from the two stores above and used by the context below. The screen comes last, so its
    // widgets are destroyed before the context and the world they work with.
    test::TestWorld world{resources, user_files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    QWidget screen;

    KitTest() {
        world.audio_out.decodable["assets/audio/button.wav"] = 0.1;
        screen.resize(390, 844);
    }

    int button_sounds() const {
        const auto heard = world.audio_out.heard();
        // Matches the whole line the audio output notes down, numbers included. The button sound
        // played with other values would not be counted.
        return static_cast<int>(std::count(heard.begin(), heard.end(), "play button -16.0 1.0"));
    }
    std::string last_haptic() const { return world.services->haptics.last_kind; }
    void show() {
        screen.show();
        // Lets the window appear and its layout run, so that widgets have their real places before
        // a test clicks or measures them.
        QCoreApplication::processEvents();
    }
    QVBoxLayout* column() {
        // The first call makes the layout and later ones return the same one, so tests can call
        // column() for each widget they add. Added widgets become children of the screen and are
        // deleted with it.
        if (auto* box = qobject_cast<QVBoxLayout*>(screen.layout())) return box;
        auto* box = new QVBoxLayout(&screen);
        box->setContentsMargins(16, 16, 16, 16);
        box->setSpacing(10);
        return box;
    }
};

// --- buttons -------------------------------------------------------------------------------

TEST_F(KitTest, ButtonKindsHaveTheirLooks) {
    // One row for each kind of button with what it is expected to look like. The buttons are made
    // by a function, not up front, so that each is built inside its own trace and freed before the
    // next.
    const struct {
        const char* name;
        std::function<KitButton*()> make;
        QColor fill, pressed, text;
        int min_h, font_px, radius;
    } kinds[] = {
        {"primary", [&] { return UiFactory::primary_button(ui, "Play"); }, ThemeColors::ORANGE,
         ThemeColors::ORANGE_DEEP, ThemeColors::WHITE, 58, 22, 30},
        {"primary 64", [&] { return UiFactory::primary_button(ui, "Play", 64); },
         ThemeColors::ORANGE, ThemeColors::ORANGE_DEEP, ThemeColors::WHITE, 64, 22, 30},
        {"secondary", [&] { return UiFactory::secondary_button(ui, "Replay"); },
         ThemeColors::LAVENDER, ThemeColors::darkened(ThemeColors::LAVENDER, 0.08),
         ThemeColors::WHITE, 50, 18, 28},
        {"mint", [&] { return UiFactory::mint_button(ui, "Next"); }, ThemeColors::MINT,
         ThemeColors::darkened(ThemeColors::MINT, 0.08), ThemeColors::WHITE, 56, 22, 30},
        {"white pill", [&] { return UiFactory::white_pill_button(ui, "Daily"); },
         ThemeColors::WHITE, QColor(0xF0, 0xE6, 0xDA), ThemeColors::COCOA, 52, 16, 28},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The button has no parent yet, so the test owns it.
        std::unique_ptr<KitButton> button(kind.make());
        const ButtonLooks& looks = button->looks();
        EXPECT_EQ(looks.normal, AppTheme::pill_style(kind.fill, kind.radius));
        // The hover look is derived from the fill by the same rule for all kinds, so it needs no
        // column in the table. The pressed colour differs from kind to kind and has one.
        EXPECT_EQ(looks.hover,
                  AppTheme::pill_style(ThemeColors::lightened(kind.fill, 0.08), kind.radius));
        EXPECT_EQ(looks.pressed, AppTheme::pill_style(kind.pressed, kind.radius));
        // Fatal, because the lines below read through the optional.
        ASSERT_TRUE(looks.disabled.has_value());
        EXPECT_EQ(looks.disabled->fill, QColor(0xD8, 0xCF, 0xC4));
        EXPECT_EQ(looks.text, kind.text);
        EXPECT_EQ(looks.text_disabled, ThemeColors::NAV_IDLE);
        EXPECT_EQ(button->minimumHeight(), kind.min_h);
        // Never below the minimum; a little above it only when the text needs the room.
        EXPECT_GE(button->sizeHint().height(), kind.min_h);
        EXPECT_LE(button->sizeHint().height(), kind.min_h + 2);
        EXPECT_EQ(button->font().pixelSize(), kind.font_px);
        // The bold face is optional. Without it there is nothing to compare with, and the size
        // above is still checked.
        if (ThemeFaces::of(ui).bold()) {
            EXPECT_EQ(button->font().family(), ThemeFaces::of(ui).bold()->family());
            EXPECT_EQ(button->font().weight(), ThemeFaces::of(ui).bold()->weight());
        }
        EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);  // Tab reaches it, a click does not
        EXPECT_TRUE(button->has_press_feedback());
    }
}

TEST_F(KitTest, GhostButtonIsARoundSymbolInTheDefaultFaceReadAsItsName) {
    std::unique_ptr<KitButton> gear(
        UiFactory::ghost_button(ui, QStringLiteral("⚙"), QStringLiteral("Settings")));
    // The glyph is painted; screen readers say the name instead.
    EXPECT_EQ(gear->text(), "⚙");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(gear.get())->text(QAccessible::Name),
              "Settings");
    EXPECT_EQ(gear->minimumSize(), QSize(48, 48));
    EXPECT_EQ(gear->sizeHint(), QSize(48, 48));
    EXPECT_EQ(gear->looks().normal, AppTheme::circle_style(ThemeColors::WHITE));
    // The round button does not change under a resting mouse, unlike the pills, which get lighter.
    EXPECT_EQ(gear->looks().hover, gear->looks().normal);
    EXPECT_EQ(gear->looks().pressed, AppTheme::circle_style(QColor(0xF0, 0xE6, 0xDA)));
    EXPECT_EQ(gear->looks().text, ThemeColors::COCOA);
    EXPECT_EQ(gear->font().pixelSize(), 20);
    // The symbol is drawn in the application's default face and not in the game's own, which the
    // other buttons use.
    EXPECT_EQ(gear->font().family(), QApplication::font().family());
    EXPECT_EQ(gear->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(gear->has_press_feedback());
}

TEST_F(KitTest, MousePressGivesSoundAndHapticAtOnceAndTheActionOnRelease) {
    KitButton* play = UiFactory::primary_button(ui, QStringLiteral("Play"));
    column()->addWidget(play);
    column()->addStretch();
    show();
    int clicks = 0;
    QObject::connect(play, &QAbstractButton::clicked, [&] { ++clicks; });
    const QPointF centre = QRectF(play->rect()).center();

    mouse(play, centre, QEvent::MouseButtonPress);
    // Sound and buzz come with the press, before the click count moves. Waiting for the release
    // would make the button feel slow.
    EXPECT_EQ(button_sounds(), 1);
    EXPECT_EQ(last_haptic(), "button");
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(play->isDown());
    EXPECT_EQ(play->current_look().fill, ThemeColors::ORANGE_DEEP);
    // The button shrinks to 97 % in a tween. The narrow tolerance means the tween has reached its
    // end and not just come near it, so the picture saved next shows the settled state.
    EXPECT_TRUE(wait_until([&] { return std::abs(play->paint_scale() - 0.97) < 1e-9; }));
    save_shot(screen, QStringLiteral("kit_primary_pressed"));

    mouse(play, centre, QEvent::MouseButtonRelease);
    EXPECT_EQ(clicks, 1);
    // Still one: letting go runs the action but adds no second sound.
    EXPECT_EQ(button_sounds(), 1);
    EXPECT_TRUE(wait_until([&] { return std::abs(play->paint_scale() - 1.0) < 1e-9; }));
}

TEST_F(KitTest, TouchPressGivesTheSameFeedback) {
    KitButton* next = UiFactory::mint_button(ui, QStringLiteral("Next"));
    KitButton* back = UiFactory::ghost_button(ui, QStringLiteral("←"), QStringLiteral("Back"));
    column()->addWidget(next);
    column()->addWidget(back);
    column()->addStretch();
    show();
    QStringList actions;
    QObject::connect(next, &QAbstractButton::clicked, [&] { actions << "next"; });
    QObject::connect(back, &QAbstractButton::clicked, [&] { actions << "back"; });

    // The finger's events go straight to the button in its own coordinates, with no mouse event
    // sent by the test. The single "next" at the end shows that a touch gives one click, not two.
    const QPointF centre = QRectF(next->rect()).center();
    touch(next, centre, QEvent::TouchBegin);
    EXPECT_EQ(button_sounds(), 1);
    EXPECT_EQ(last_haptic(), "button");
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(wait_until([&] { return std::abs(next->paint_scale() - 0.97) < 1e-9; }));
    touch(next, centre, QEvent::TouchEnd);
    EXPECT_EQ(actions, QStringList{"next"});

    // The button sound is throttled, so the next press comes a moment later.
    world.clock.advance(100);
    // Cleared so that "button" found below must come from the second press and is not left over
    // from the first.
    world.services->haptics.last_kind.clear();
    tap(back, QRectF(back->rect()).center());
    EXPECT_EQ(button_sounds(), 2);
    EXPECT_EQ(last_haptic(), "button");
    EXPECT_EQ(actions, (QStringList{"next", "back"}));
}

TEST_F(KitTest, ReducedMotionKeepsSoundAndHapticButNoShrink) {
    // Set before the press, and the button was not told about it: the setting has to be looked up
    // from the game.
    test::edit(world.game()).settings.reduced_motion = true;
    KitButton* play = UiFactory::white_pill_button(ui, QStringLiteral("Levels"));
    column()->addWidget(play);
    column()->addStretch();
    show();
    mouse(play, QRectF(play->rect()).center(), QEvent::MouseButtonPress);
    EXPECT_EQ(button_sounds(), 1);
    EXPECT_EQ(last_haptic(), "button");
    // There is no change to wait for, so this gives a tween time to show itself. Had one started,
    // the scale would no longer be exactly 1.
    run_events_for(120);
    EXPECT_EQ(play->paint_scale(), 1.0);
    mouse(play, QRectF(play->rect()).center(), QEvent::MouseButtonRelease);
    // The release is watched as well, since the way back is a movement of its own.
    run_events_for(40);
    EXPECT_EQ(play->paint_scale(), 1.0);
}

TEST_F(KitTest, DisabledPrimaryButtonIsGreyAndSilent) {
    KitButton* play = UiFactory::primary_button(ui, QStringLiteral("Locked"));
    play->setEnabled(false);
    column()->addWidget(play);
    column()->addStretch();
    show();
    EXPECT_EQ(play->current_look().fill, QColor(0xD8, 0xCF, 0xC4));
    EXPECT_EQ(play->current_text_color(), ThemeColors::NAV_IDLE);

    const QImage image = play->grab().toImage();
    const int mid = image.height() / 2;
    // Far enough from the left edge to miss the rounded corner, and left of the centred word, so
    // this is the plain fill.
    EXPECT_EQ(image.pixelColor(36, mid), QColor(0xD8, 0xCF, 0xC4));
    // Some text pixel is drawn in NAV_IDLE.
    bool idle_text = false;
    // Looks through the middle third, where the word is, and leaves out 10 pixels at the top and
    // bottom. Letters are drawn with soft edges, so a colour within 5 steps a channel is taken,
    // and the search stops at the first hit.
    for (int x = image.width() / 3; x < image.width() * 2 / 3 && !idle_text; ++x) {
        for (int y = 10; y < image.height() - 10 && !idle_text; ++y) {
            const QColor c = image.pixelColor(x, y);
            idle_text = std::abs(c.red() - 0x9A) < 6 && std::abs(c.green() - 0x8B) < 6 &&
                        std::abs(c.blue() - 0x7E) < 6;
        }
    }
    EXPECT_TRUE(idle_text);
    save_shot(*play, QStringLiteral("kit_primary_disabled"));

    int clicks = 0;
    QObject::connect(play, &QAbstractButton::clicked, [&] { ++clicks; });
    // Goes through the window like a real press, so this checks that the disabled button turns it
    // away and not that the test skipped it.
    click(play);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button_sounds(), 0);
}

// --- labels and pictures -------------------------------------------------------------------

TEST_F(KitTest, LabelsAreCentredWithTheirSizesFacesAndColours) {
    QLabel* title = UiFactory::title_label(ui, QStringLiteral("Well done!"));
    KitLabel* body = UiFactory::body_label(ui, QStringLiteral("Seat one friend in every meadow."));
    KitLabel* caption = UiFactory::caption_label(ui, QStringLiteral("Tap twice to seat."), 11);
    EXPECT_EQ(title->font().pixelSize(), 42);
    EXPECT_EQ(body->font().pixelSize(), 16);
    EXPECT_EQ(caption->font().pixelSize(), 11);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), ThemeColors::COCOA);
    EXPECT_EQ(body->palette().color(QPalette::WindowText), ThemeColors::COCOA_SOFT);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), ThemeColors::COCOA_SOFT);
    // A title stays on one line, while body and caption text may wrap.
    EXPECT_FALSE(title->wordWrap());
    EXPECT_TRUE(body->wordWrap());
    EXPECT_TRUE(caption->wordWrap());
    // The casts bring the three pointers to one type, which the list needs.
    for (QLabel* label : {title, static_cast<QLabel*>(body), static_cast<QLabel*>(caption)}) {
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }
    // The weights can be compared only when both faces were loaded; sizes and colours are checked
    // without them.
    if (ThemeFaces::of(ui).bold() && ThemeFaces::of(ui).regular()) {
        EXPECT_EQ(title->font().weight(), ThemeFaces::of(ui).bold()->weight());
        EXPECT_EQ(body->font().weight(), ThemeFaces::of(ui).regular()->weight());
    }
    // The labels were never put into a layout or given a parent, so they are deleted by hand.
    delete title;
    delete body;
    delete caption;
}

TEST_F(KitTest, BodyLabelBreaksAWordWiderThanTheLine) {
    KitLabel* body = UiFactory::body_label(ui, QStringLiteral("Honkhonkhonkhonkhonkhonkhonk"));
    // The height at a width where the word fits on one line, used as the measure for the narrow
    // cases.
    const int one_line = body->heightForWidth(2000);
    // The text has no space to wrap at, so three lines or more at 60 pixels can come about only by
    // breaking inside the word.
    EXPECT_GE(body->heightForWidth(60), 3 * one_line);
    // The layout respects this hint. If it were as wide as the whole word, the label would push
    // its container wider instead of wrapping.
    EXPECT_LE(body->minimumSizeHint().width(), 60);

    auto* narrow = new QWidget(&screen);
    // A fixed box 90 pixels wide, to check the same in a real layout. The label moves under it and
    // is deleted with the screen.
    narrow->setGeometry(20, 20, 90, 300);
    auto* box = new QVBoxLayout(narrow);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(body);
    box->addStretch();
    show();
    EXPECT_LE(body->width(), 90);
    EXPECT_GE(body->height(), 3 * one_line);
    save_shot(*narrow, QStringLiteral("kit_body_label_broken_word"));
}

TEST_F(KitTest, WordmarkFallsBackToTheNameOverTheSubtitle) {
    // An empty folder as the root of the resources, so that no logo can be found and the text
    // version is built.
    QTemporaryDir no_art;
    UiContext bare = ui;
    // The root is put in front of paths such as assets/ui/..., so it ends with a slash. Only the
    // copy of the context is changed; the fixture's own keeps its root.
    bare.resource_root = no_art.path() + QLatin1Char('/');
    std::unique_ptr<QWidget> mark(UiFactory::wordmark(bare));
    const QList<QLabel*> labels = mark->findChildren<QLabel*>();
    // Fatal, because the labels are read by index below. They come in the order in which they were
    // made, the name first.
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Tumblewick"));
    EXPECT_EQ(labels[0]->font().pixelSize(), 30);
    EXPECT_EQ(labels[1]->text(), QStringLiteral("Deza Ruviru Vazozar"));
    EXPECT_EQ(labels[1]->font().pixelSize(), 13);
}

TEST_F(KitTest, PicturesComeFromTheResourcesWhenTheyExist) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("assets/ui"));
    QDir(root.path()).mkpath(QStringLiteral("assets/backgrounds"));
    QImage logo(200, 50, QImage::Format_ARGB32);
    logo.fill(ThemeColors::ORANGE);
    logo.save(root.filePath(QStringLiteral("assets/ui/logo_wordmark.png")));
    UiContext with_art = ui;
    with_art.resource_root = root.path() + QLatin1Char('/');

    std::unique_ptr<QWidget> mark(UiFactory::wordmark(with_art, 80));
    // Null if the text version had been built instead, so this also tells which of the two came
    // back.
    auto* picture = qobject_cast<ImageBox*>(mark.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->mode(), ImageBox::Mode::FIT);
    // The pixmap keeps the size of the file. The 80 asked for is the height of the box, and FIT
    // leaves the scaling to the painting.
    EXPECT_EQ(picture->pixmap().size(), QSize(200, 50));
    EXPECT_EQ(picture->minimumHeight(), 80);
    EXPECT_TRUE(picture->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The game's own logo wins over the plain wordmark.
    logo.scaled(120, 60).save(root.filePath(QStringLiteral("assets/ui/logo_tumblewick.png")));
    // Both logo files are now in the folder, and the differing sizes show which one was taken: 120
    // by 60 is the game's own, 200 by 50 the plain one.
    std::unique_ptr<QWidget> own(UiFactory::wordmark(with_art));
    EXPECT_EQ(qobject_cast<ImageBox*>(own.get())->pixmap().size(), QSize(120, 60));

    EXPECT_EQ(UiFactory::garden_background(with_art, &screen), nullptr);
    QImage garden(90, 160, QImage::Format_ARGB32);
    garden.fill(ThemeColors::MINT);
    garden.save(root.filePath(QStringLiteral("assets/backgrounds/garden.png")));
    ImageBox* background = UiFactory::garden_background(with_art, &screen);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->mode(), ImageBox::Mode::COVER);
    EXPECT_EQ(background->geometry(), screen.rect());
    // Qt paints children in the order of this list, so the first one lies behind all the others.
    EXPECT_EQ(screen.children().first(), background);
    // Without this the picture could take presses on the free areas of the screen.
    EXPECT_TRUE(background->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(KitTest, PicturesAreReadOncePerPathAndShared) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("assets/ui"));
    QImage logo(40, 20, QImage::Format_ARGB32);
    logo.fill(ThemeColors::MINT);
    ASSERT_TRUE(logo.save(root.filePath(QStringLiteral("assets/ui/logo_wordmark.png"))));
    UiContext with_art = ui;
    with_art.resource_root = root.path() + QLatin1Char('/');
    const QString path = QStringLiteral("assets/ui/logo_wordmark.png");

    // Counted from here, because the cache is shared and something may have been read already. The
    // checks below add to this number.
    const int before = ui.pictures().files_read();
    EXPECT_EQ(with_art.picture(path).size(), QSize(40, 20));
    EXPECT_EQ(with_art.picture(path).size(), QSize(40, 20));
    // A copy of the context shares the cache with the one it came from.
    EXPECT_EQ(ui.pictures().files_read(), before + 1);
    // A resource known to be missing is not looked for again; a file on disk is, until it
    // turns up.
    EXPECT_TRUE(ui.picture(QStringLiteral("assets/ui/no_such_picture.png")).isNull());
    EXPECT_TRUE(ui.picture(QStringLiteral("assets/ui/no_such_picture.png")).isNull());
    // Two requests for a missing resource cost one read, so the miss itself is remembered.
    EXPECT_EQ(ui.pictures().files_read(), before + 2);
    const QString later = QStringLiteral("assets/ui/later.png");
    EXPECT_FALSE(with_art.has_picture(later));
    ASSERT_TRUE(logo.save(root.filePath(later)));
    EXPECT_TRUE(with_art.has_picture(later));
    // Two more reads: one that found no file and one after the file was saved. Remembering the
    // first miss for a file on disk would have hidden the new picture.
    EXPECT_EQ(ui.pictures().files_read(), before + 4);
    // A picture let go of is read again on the next request, and only that one.
    with_art.forget_picture(path);
    EXPECT_EQ(with_art.picture(path).size(), QSize(40, 20));
    EXPECT_TRUE(with_art.has_picture(later));
    // One more read, for the forgotten picture. The later one was still in the cache, so
    // forgetting does not empty it.
    EXPECT_EQ(ui.pictures().files_read(), before + 5);

    // Another window reads for itself.
    UiContext other{world.services->audio, world.platform, world.game(), with_art.resource_root};
    EXPECT_EQ(other.pictures().files_read(), 0);
    EXPECT_FALSE(other.picture(path).isNull());
    EXPECT_EQ(other.pictures().files_read(), 1);
}

TEST_F(KitTest, MissingGardenGivesACreamFillBehindEverything) {
    KitButton* play = UiFactory::primary_button(ui, QStringLiteral("Play"));
    column()->addWidget(play);
    QTemporaryDir no_art;
    UiContext bare = ui;
    bare.resource_root = no_art.path() + QLatin1Char('/');
    // Null means that there is no picture, not that nothing was done: a plain fill has been added
    // to the screen and is found by its object name below.
    EXPECT_EQ(UiFactory::garden_background(bare, &screen), nullptr);
    show();
    auto* fill = screen.findChild<QWidget*>(QStringLiteral("garden_background"));
    ASSERT_NE(fill, nullptr);
    // The button was added first, yet the fill comes before it in the list of children, so it was
    // moved to the back and does not cover the button.
    EXPECT_EQ(screen.children().first(), fill);
    EXPECT_EQ(fill->geometry(), screen.rect());
    EXPECT_TRUE(fill->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Inside the 16-pixel margin of the layout, where no widget can lie over the fill.
    EXPECT_EQ(screen.grab().toImage().pixelColor(4, 4), ThemeColors::CREAM);
    screen.resize(400, 700);
    // The fill follows the screen's size by itself; it is in no layout.
    EXPECT_EQ(fill->geometry(), screen.rect());
}

// --- insets and containers -----------------------------------------------------------------

TEST(SafeInsets, BarsAreTakenOnlyWhenPlausible) {
    // A bar counts when it is larger than the default and still believable. At the top and bottom
    // the rows put the limit at a fifth of the height: 200 of 1000 is refused, 200 of 1005 is
    // taken. A bottom of 250 is refused even on 1400, where a fifth would be 280, so there is a
    // fixed cap too. Left and right bars nearly as wide as a quarter of the window are the most
    // that passes: 96 of 390, but not 97.
    const struct {
        const char* name;
        PlatformKind kind;
        WindowSize window;
        SafeAreaInsets bars;  // left, top, right, bottom
        int qa_extra_bottom;
        Insets expected;  // left, top, right, bottom
    } cases[] = {
        {"desktop defaults", PlatformKind::OTHER, {390, 844}, {}, 0, {16, 24, 16, 16}},
        {"android defaults", PlatformKind::ANDROID, {390, 844}, {}, 0, {16, 36, 16, 48}},
        {"notch and home bar", PlatformKind::IOS, {390, 844}, {0, 47, 0, 34}, 0, {16, 47, 16, 34}},
        {"small bars keep defaults",
         PlatformKind::OTHER,
         {390, 844},
         {4, 10, 4, 5},
         0,
         {16, 24, 16, 16}},
        {"bottom 250 ignored",
         PlatformKind::OTHER,
         {390, 1400},
         {0, 0, 0, 250},
         0,
         {16, 24, 16, 16}},
        {"bottom 250 ignored on android",
         PlatformKind::ANDROID,
         {390, 1400},
         {0, 0, 0, 250},
         0,
         {16, 36, 16, 48}},
        {"bottom 200 on 1000 rejected",
         PlatformKind::OTHER,
         {390, 1000},
         {0, 0, 0, 200},
         0,
         {16, 24, 16, 16}},
        {"bottom 200 on 1005 accepted",
         PlatformKind::OTHER,
         {390, 1005},
         {0, 0, 0, 200},
         0,
         {16, 24, 16, 200}},
        {"top 120 on 600 rejected",
         PlatformKind::OTHER,
         {390, 600},
         {0, 120, 0, 0},
         0,
         {16, 24, 16, 16}},
        {"top 119 on 600 accepted",
         PlatformKind::OTHER,
         {390, 600},
         {0, 119, 0, 0},
         0,
         {16, 119, 16, 16}},
        {"left 97 on 390 rejected",
         PlatformKind::OTHER,
         {390, 844},
         {97, 0, 0, 0},
         0,
         {16, 24, 16, 16}},
        {"left 96 and right 60 accepted",
         PlatformKind::OTHER,
         {390, 844},
         {96, 0, 60, 0},
         0,
         {96, 24, 60, 16}},
        {"zero-width safe area",
         PlatformKind::OTHER,
         {1000, 1000},
         {100, 0, 900, 0},
         0,
         {16, 24, 16, 16}},
        {"no window", PlatformKind::OTHER, {0, 0}, {0, 40, 0, 40}, 0, {16, 24, 16, 16}},
        {"qa bottom without a bar", PlatformKind::OTHER, {390, 844}, {}, 90, {16, 24, 16, 90}},
        {"qa bottom below the bar",
         PlatformKind::OTHER,
         {390, 844},
         {0, 0, 0, 120},
         90,
         {16, 24, 16, 120}},
    };
    // One object for all rows. The loop sets its kind, window and bars anew each time, so nothing
    // is carried over from the row before.
    test::FixedPlatformInfo platform;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform.platform = c.kind;
        platform.window = c.window;
        platform.insets = c.bars;
        // The extra bottom competes with the bar and is not added to it: 90 without a bar gives
        // 90, and 90 with a bar of 120 gives 120. When left and right together leave no width, as
        // 100 and 900 of 1000 do, both fall back to 16.
        const Insets got = UiFactory::safe_insets(platform, c.qa_extra_bottom);
        EXPECT_EQ(got, c.expected)
            << got.left << "," << got.top << "," << got.right << "," << got.bottom;
        // The navigation is 72 high plus the bottom inset it has to cover, so 88 with the default
        // 16 and 120 with Android's 48. A change to the insets moves both.
        EXPECT_EQ(UiFactory::nav_height(platform, c.qa_extra_bottom), 72 + c.expected.bottom);
    }
}

TEST_F(KitTest, SafeMarginAndTouchScrollSetUpTheirContainers) {
    // Set before the margin is built, because its margins are taken from the platform when it is
    // made. The sides report 0 and keep their default of 16.
    world.platform.insets = {0, 47, 0, 34};
    MarginBox* margin = UiFactory::safe_margin(ui, &screen);
    EXPECT_EQ(margin->margins(), QMargins(16, 47, 16, 34));
    EXPECT_EQ(margin->geometry(), screen.rect());
    show();
    screen.resize(420, 900);
    // The box follows its parent when the screen changes size, without being in a layout.
    EXPECT_EQ(margin->geometry(), screen.rect());

    QScrollArea scroll;
    // Set on purpose so that the check below can see touch_scroll take it off again; a scroll area
    // that ignores the mouse could not be dragged.
    scroll.setAttribute(Qt::WA_TransparentForMouseEvents);
    EXPECT_EQ(UiFactory::touch_scroll(&scroll), &scroll);
    EXPECT_EQ(scroll.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // On a desktop the bar shows whenever there is more to see.
    EXPECT_EQ(scroll.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_FALSE(scroll.testAttribute(Qt::WA_TransparentForMouseEvents));
}

// --- bottom navigation ---------------------------------------------------------------------

TEST_F(KitTest, BottomNavHighlightsTheActiveEntryAndOpensEachOne) {
    QStringList opened;
    // What comes back is the row of entries, not the bar it lies on. bar_of leads from the one to
    // the other, and the two differ in width on wide windows.
    QWidget* row = UiFactory::bottom_nav(ui, &screen, QStringLiteral("levels"),
                                         [&](const QString& id) { opened << id; });
    show();
    auto* bar = qobject_cast<Panel*>(BottomNav::bar_of(row));
    ASSERT_NE(bar, nullptr);
    // At the bottom edge over the full width: 72 plus the default inset of 16 makes 88.
    EXPECT_EQ(bar->geometry(), QRect(0, 844 - 88, 390, 88));
    const PanelStyle& style = bar->panel_style();
    EXPECT_EQ(style.fill, ThemeColors::WHITE);
    EXPECT_EQ(style.radius_top_left, 18);
    EXPECT_EQ(style.radius_top_right, 18);
    EXPECT_EQ(style.radius_bottom_left, 0);
    EXPECT_EQ(style.radius_bottom_right, 0);
    EXPECT_EQ(style.margin_top, 8);
    // The inset of 16 plus 10. It keeps the entries above the system's bar while the white fill
    // runs down behind it.
    EXPECT_EQ(style.margin_bottom, 26);
    EXPECT_EQ(style.shadow_size, 8);
    EXPECT_EQ(style.shadow_offset, QPointF(0, 0));

    const struct {
        const char* id;
        const char* label;
        QColor colour;
    } entries[] = {{"home", "Home", ThemeColors::NAV_IDLE},
                   {"levels", "Levels", ThemeColors::NAV_ACTIVE},
                   {"animals", "Animals", ThemeColors::NAV_IDLE}};
    // Below any position in the row, so the first entry passes; each later one must then start to
    // the right of the one before it.
    int last_x = -1;
    for (const auto& e : entries) {
        SCOPED_TRACE(e.id);
        // The entries are found by the object name built from their id, which ties these names to
        // the factory.
        auto* entry = row->findChild<KitButton*>(QStringLiteral("nav_") + QLatin1String(e.id));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QLatin1String(e.label));
        EXPECT_EQ(entry->current_text_color(), e.colour);
        EXPECT_EQ(entry->font().pixelSize(), 14);
        EXPECT_GE(entry->height(), 44);
        EXPECT_FALSE(entry->has_press_feedback());
        EXPECT_EQ(entry->focusPolicy(), Qt::TabFocus);
        EXPECT_EQ(entry->current_look().fill.alpha(), 0);
        EXPECT_GT(entry->x(), last_x);
        // Three equal shares after 16 pixels are taken off: (390 - 16) / 3 is 124, with one pixel
        // allowed for rounding.
        EXPECT_NEAR(entry->width(), (row->width() - 16) / 3, 1);
        last_x = entry->x();
        click(entry);
    }
    // The active entry opens too: that rebuilds the current screen.
    EXPECT_EQ(opened, (QStringList{"home", "levels", "animals"}));
    EXPECT_EQ(button_sounds(), 0);
    save_shot(screen, QStringLiteral("kit_bottom_nav"));

    screen.resize(600, 900);
    EXPECT_EQ(bar->geometry(), QRect(0, 900 - 88, 600, 88));

    // On a desktop-wide window the entries keep to the centred column, not the whole bar.
    screen.resize(1600, 900);
    // The new size has to go through the layouts before the row has its place.
    test::layout_now();
    EXPECT_EQ(bar->width(), 1600);
    // Mapped to the screen, since the row's own position is relative to its parent.
    const QRect shown(row->mapTo(&screen, QPoint(0, 0)), row->size());
    EXPECT_EQ(shown.width(), MarginBox::COLUMN_MAX);
    EXPECT_EQ(shown.left(), (1600 - MarginBox::COLUMN_MAX) / 2);
}

TEST_F(KitTest, AWideWindowKeepsTheContentACentredColumn) {
    MarginBox* margin = UiFactory::safe_margin(ui, &screen);
    auto* content = new QWidget;
    margin->box()->addWidget(content, 1);
    show();
    // 393 leaves 361 after the two insets. 592 leaves exactly 560, the limit, and at 593 the spare
    // pixel does not move the left edge. At 1920 the rest is halved: (1920 - 560) / 2 is 680.
    struct Case {
        int window;
        int left, width;
    };
    // Safe insets of 16 a side; beyond COLUMN_MAX the rest is shared out evenly.
    for (const Case& c :
         {Case{393, 16, 361}, Case{592, 16, 560}, Case{593, 16, 560}, Case{1920, 680, 560}}) {
        SCOPED_TRACE(c.window);
        screen.resize(c.window, 800);
        test::layout_now();
        EXPECT_EQ(content->geometry().left(), c.left);
        EXPECT_EQ(content->width(), c.width);
        EXPECT_EQ(margin->margins(), QMargins(16, 24, 16, 16));  // as asked, before the growth
    }
    // Zero switches the limit off and does not mean a width of zero, so the content gets all but
    // the two insets.
    margin->set_max_content_width(0);  // no limit
    test::layout_now();
    EXPECT_EQ(content->width(), 1920 - 32);
}

TEST_F(KitTest, BottomNavGrowsWithTheQaBottomInset) {
    // Set before the bar is built, which reads it then. It replaces the default 16: 72 + 90 is
    // 162, and the bottom padding is 90 + 10.
    ui.qa_extra_bottom = 90;
    QWidget* row = UiFactory::bottom_nav(ui, &screen, QStringLiteral("home"), {});
    show();
    auto* bar = qobject_cast<Panel*>(BottomNav::bar_of(row));
    EXPECT_EQ(bar->height(), 162);
    EXPECT_EQ(bar->panel_style().margin_bottom, 100);
    EXPECT_EQ(UiFactory::nav_height(ui), 162);
}

// --- setting rows --------------------------------------------------------------------------

TEST_F(KitTest, SettingRowToggleRepaintsAndThenReports) {
    // Declared before it is assigned, because the callback below refers to it. The callback runs
    // on a click, long after the row has been stored here.
    SettingRow* row = nullptr;
    std::vector<bool> reported;
    QStringList text_seen;
    row = UiFactory::setting_row(ui, QStringLiteral("Sound"),
                                 QStringLiteral("Animal voices, Honk, and taps."), true,
                                 [&](bool on) {
                                     reported.push_back(on);
                                     // The text and colour are read from inside the callback, so
                                     // they show what the toggle looks like at the moment it
                                     // reports. A handler that rebuilds the screen or reads the
                                     // row would otherwise see the old state.
                                     text_seen << row->toggle()->text();
                                     EXPECT_EQ(row->toggle()->current_look().fill,
                                               on ? ThemeColors::ORANGE : UiFactory::TOGGLE_OFF);
                                 });
    SettingRow* plain =
        UiFactory::setting_row(ui, QStringLiteral("Show timer"), QString(), false, {});
    column()->addWidget(row);
    column()->addWidget(plain);
    column()->addStretch();
    show();

    EXPECT_EQ(row->contentsMargins(), QMargins(12, 8, 10, 8));
    EXPECT_EQ(row->panel_style().fill, ThemeColors::WHITE);
    EXPECT_EQ(row->panel_style().radius_top_left, 16);
    EXPECT_EQ(row->title()->font().pixelSize(), 15);
    EXPECT_EQ(row->title()->palette().color(QPalette::WindowText), ThemeColors::COCOA);
    EXPECT_TRUE(row->title()->alignment() & Qt::AlignLeft);
    ASSERT_NE(row->hint(), nullptr);
    EXPECT_EQ(row->hint()->text(), QStringLiteral("Animal voices, Honk, and taps."));
    EXPECT_EQ(row->hint()->font().pixelSize(), 12);
    EXPECT_EQ(row->hint()->palette().color(QPalette::WindowText), ThemeColors::COCOA_SOFT);
    // An empty hint makes no label at all, so code that uses hint() has to check for null.
    EXPECT_EQ(plain->hint(), nullptr);

    KitButton* toggle = row->toggle();
    EXPECT_EQ(toggle->text(), QStringLiteral("On"));
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_GE(toggle->width(), 76);
    EXPECT_GE(toggle->height(), 36);
    EXPECT_EQ(toggle->current_text_color(), ThemeColors::WHITE);
    EXPECT_EQ(toggle->current_look().content_margins(), QMargins(12, 6, 12, 6));
    EXPECT_EQ(toggle->current_look().radius_top_left, 18);
    EXPECT_EQ(toggle->font().pixelSize(), 14);
    EXPECT_FALSE(toggle->has_press_feedback());
    EXPECT_EQ(plain->toggle()->text(), QStringLiteral("Off"));
    EXPECT_EQ(plain->toggle()->current_text_color(), ThemeColors::COCOA);
    save_shot(screen, QStringLiteral("kit_setting_rows"));

    // Once by mouse and once by touch: the row starts on, so the reports are off and then on. Two
    // entries for two presses also show that a touch does not switch it twice.
    click(toggle);
    EXPECT_EQ(reported, std::vector<bool>{false});
    EXPECT_EQ(text_seen, QStringList{"Off"});
    EXPECT_EQ(toggle->current_text_color(), ThemeColors::COCOA);
    tap(toggle, QRectF(toggle->rect()).center());
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
    EXPECT_EQ(toggle->text(), QStringLiteral("On"));
    // Toggles make no button sound by themselves. Whoever handles the report decides about it.
    EXPECT_EQ(button_sounds(), 0);
}

TEST_F(KitTest, SettingRowToggleIsReadAsItsSettingAndState) {
    SettingRow* sound = UiFactory::setting_row(
        ui, QStringLiteral("Sound"), QStringLiteral("Animal voices, Honk, and taps."), true, {});
    SettingRow* timer =
        UiFactory::setting_row(ui, QStringLiteral("Show timer"), QString(), false, {});
    column()->addWidget(sound);
    column()->addWidget(timer);
    column()->addStretch();
    show();

    // Asked for once and used again after the clicks, so the name and state must come from the
    // toggle at the time of asking and not be fixed when it is built.
    QAccessibleInterface* toggle = QAccessible::queryAccessibleInterface(sound->toggle());
    ASSERT_NE(toggle, nullptr);
    // The painted "On" alone would not say which setting it switches.
    EXPECT_EQ(toggle->text(QAccessible::Name), "Sound: on");
    EXPECT_EQ(toggle->text(QAccessible::Description), "Animal voices, Honk, and taps.");
    EXPECT_TRUE(toggle->state().checkable);
    EXPECT_TRUE(toggle->state().checked);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(timer->toggle())->text(QAccessible::Name),
              "Show timer: off");

    // The row was built with an empty callback, so the toggle has to switch and rename itself
    // without anybody listening.
    click(sound->toggle());
    EXPECT_EQ(toggle->text(QAccessible::Name), "Sound: off");
    EXPECT_FALSE(toggle->state().checked);
    click(sound->toggle());
    EXPECT_EQ(toggle->text(QAccessible::Name), "Sound: on");
}

// --- modal dialogs -------------------------------------------------------------------------

TEST_F(KitTest, ModalSizeComesFromTheParentAtBuildTime) {
    // A panel is the parent less 24 each way, up to 348 by 720: 300 by 500 gives 276 by 476, and
    // 400 by 900 hits both limits. Sides as small as 180 wide or 150 high get a fixed 320 or 520
    // instead. These are not lower limits, since 276 and 476 are smaller.
    const struct {
        QSize parent, panel;
    } cases[] = {{{400, 900}, {348, 720}},
                 {{180, 600}, {320, 576}},
                 {{390, 150}, {348, 520}},
                 {{300, 500}, {276, 476}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parent.width());
        // A fresh parent for each row, as the size is taken when the dialog is built. The layer is
        // its child and goes with it.
        QWidget parent;
        parent.resize(c.parent);
        ModalLayer* layer = UiFactory::modal(ui, &parent, QStringLiteral("Paused"), nullptr);
        EXPECT_EQ(layer->geometry(), QRect(QPoint(0, 0), c.parent));
        EXPECT_EQ(layer->panel()->size(), c.panel);
        // Centred even where the panel is larger than its parent: 320 on 180 starts at -70.
        EXPECT_EQ(layer->panel()->geometry().center(), QRect(QPoint(0, 0), c.parent).center());
        EXPECT_EQ(layer->panel()->panel_style(), AppTheme::card_style());
    }
}

TEST_F(KitTest, ModalActionsRunThenClose) {
    KitButton* behind = UiFactory::white_pill_button(ui, QStringLiteral("Behind"));
    int behind_clicks = 0;
    QObject::connect(behind, &QAbstractButton::clicked, [&] { ++behind_clicks; });
    column()->addWidget(behind);
    column()->addStretch();
    show();
    QStringList ran;
    bool open_when_run = false;
    // Turns null when the layer is deleted, which is how the test can tell closing from being
    // gone. The empty first action gets the label OK and the orange look, and the unknown kind
    // "elsewhere" is given orange too.
    QPointer<ModalLayer> layer = UiFactory::modal(
        ui, &screen, QStringLiteral("Out of paws"),
        UiFactory::body_label(ui, QStringLiteral("Three strikes. Try a fresh start?")),
        {ModalAction{},
         {QStringLiteral("Retry"), QStringLiteral("secondary"),
          [&] {
              ran << "retry";
              // Refers to the variable, not to a copy, so at the time of the click it sees the
              // layer that modal() returned.
              open_when_run = layer && layer->isVisible();
          }},
         {QStringLiteral("Next"), QStringLiteral("mint"), [&] { ran << "next"; }},
         {QStringLiteral("Home"), QStringLiteral("elsewhere"), [&] { ran << "home"; }}});
    // Lets the new layer be laid out; before that the buttons have no usable positions.
    QCoreApplication::processEvents();
    const QList<KitButton*> buttons = layer->panel()->findChildren<KitButton*>();
    ASSERT_EQ(buttons.size(), 4);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(buttons[0]->looks().normal.fill, ThemeColors::ORANGE);
    EXPECT_EQ(buttons[1]->looks().normal.fill, ThemeColors::LAVENDER);
    EXPECT_EQ(buttons[2]->looks().normal.fill, ThemeColors::MINT);
    EXPECT_EQ(buttons[3]->looks().normal.fill, ThemeColors::ORANGE);
    EXPECT_LT(buttons[0]->y(), buttons[3]->y());
    save_shot(screen, QStringLiteral("kit_modal"));

    // Nothing behind the dim layer can be pressed.
    click(behind);
    EXPECT_EQ(behind_clicks, 0);
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->closing());  // that press fell outside the panel
    // Closing deletes the layer later, through the event loop. A plain processEvents at this level
    // leaves such deletions waiting, so they are asked for by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(layer);
    // Closing from outside runs none of the actions, not even the first one.
    EXPECT_TRUE(ran.isEmpty());

    layer = UiFactory::modal(ui, &screen, QStringLiteral("Again"), nullptr,
                             {{QStringLiteral("Retry"), QStringLiteral("secondary"), [&] {
                                   ran << "retry";
                                   open_when_run = layer && layer->isVisible();
                               }}});
    QCoreApplication::processEvents();
    click(layer->panel()->findChild<KitButton*>());
    EXPECT_EQ(ran, QStringList{"retry"});
    // The action ran while the dialog was still on show, so it can still use the layer. It is
    // hidden right after and deleted once control is back in the event loop.
    EXPECT_TRUE(open_when_run);
    EXPECT_FALSE(layer->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(layer);
}

TEST_F(KitTest, ModalWithoutActionsClosesOnlyFromOutsideThePanel) {
    show();
    QPointer<ModalLayer> layer =
        UiFactory::modal(ui, &screen, QStringLiteral("Rules"),
                         UiFactory::body_label(ui, QStringLiteral("One per row.")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(layer->panel()->findChildren<KitButton*>().isEmpty());
    Panel* panel = layer->panel();
    // An empty spot low in the panel by touch, then one near its top by mouse. A press inside has
    // to stay without effect either way, or players would lose the dialog by touching its text.
    tap(panel, QPointF(panel->width() / 2.0, panel->height() - 20.0));
    click(panel, QPointF(20, 20));
    EXPECT_FALSE(layer->closing());
    // A corner of the layer, well outside the centred panel.
    tap(layer, QPointF(4, 4));
    EXPECT_TRUE(layer->closing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(layer);
}

// --- the whole kit -------------------------------------------------------------------------

TEST_F(KitTest, SamplerOfTheKit) {
    screen.resize(390, 1010);
    // Kept in step with the screen by hand, because the insets are judged against the platform's
    // window and not against the widget's size.
    world.platform.window = {390, 1010};
    world.platform.insets = {0, 47, 0, 34};
    UiFactory::garden_background(ui, &screen);
    MarginBox* margin = UiFactory::safe_margin(ui, &screen);
    // Room for the navigation on top of the safe margin: 34 is there already and nav_height adds
    // 72 + 34, so the content ends 140 above the bottom edge and does not run under the bar.
    margin->set_margins(margin->margins() + QMargins(0, 0, 0, UiFactory::nav_height(ui)));
    QVBoxLayout* box = margin->box();
    box->setSpacing(8);
    auto* top = new QHBoxLayout;
    top->addWidget(UiFactory::ghost_button(ui, QStringLiteral("←"), QStringLiteral("Back")));
    top->addStretch();
    top->addWidget(UiFactory::ghost_button(ui, QStringLiteral("⚙"), QStringLiteral("Settings")));
    box->addLayout(top);
    box->addWidget(UiFactory::wordmark(ui));
    box->addWidget(UiFactory::primary_button(ui, QStringLiteral("Continue  ·  Level 4")));
    box->addWidget(UiFactory::secondary_button(ui, QStringLiteral("Daily Puzzle")));
    box->addWidget(UiFactory::mint_button(ui, QStringLiteral("Endless")));
    box->addWidget(UiFactory::white_pill_button(ui, QStringLiteral("How to play")));
    KitButton* locked = UiFactory::primary_button(ui, QStringLiteral("Locked"));
    // Shows the grey look in the picture; a disabled button still counts in the total at the end.
    locked->setEnabled(false);
    box->addWidget(locked);
    auto* card = new Panel(AppTheme::card_style());
    QVBoxLayout* inside = card->column(4);
    inside->addWidget(UiFactory::title_label(ui, QStringLiteral("3 day streak"), 20));
    inside->addWidget(UiFactory::caption_label(ui, QStringLiteral("Come back tomorrow for ★★★")));
    box->addWidget(card);
    box->addWidget(UiFactory::setting_row(ui, QStringLiteral("Haptics"),
                                          QStringLiteral("Gentle buzzes for taps and Honk."), true,
                                          {}));
    box->addWidget(UiFactory::setting_row(ui, QStringLiteral("Show timer"), QString(), false, {}));
    auto* pill = new Panel(AppTheme::pill_style(ThemeColors::CREAM_CARD, 18.9));
    pill->column()->addWidget(UiFactory::body_label(ui, QStringLiteral("A cream pill")));
    box->addWidget(pill);
    box->addStretch();
    // Added after the content, so it lies over it.
    UiFactory::bottom_nav(ui, &screen, QStringLiteral("home"), {});
    show();
    save_shot(screen, QStringLiteral("kit_sampler"));

    // Built once the first picture is saved, so that there is one picture without the dialog and
    // one with it over the same screen.
    UiFactory::modal(ui, &screen, QStringLiteral("Settings"),
                     UiFactory::body_label(ui, QStringLiteral("Sound, haptics and motion.")),
                     {{QStringLiteral("Done"), QStringLiteral("primary"), {}},
                      {QStringLiteral("Replay Tutorial"), QStringLiteral("secondary"), {}}});
    QCoreApplication::processEvents();
    save_shot(screen, QStringLiteral("kit_sampler_modal"));
    // Searches the whole tree below the screen. The seven are the two round buttons, the four
    // pills and the locked one; then come two setting toggles, three navigation entries and the
    // dialog's two. Another button in the sampler has to be added to this sum.
    EXPECT_EQ(screen.findChildren<KitButton*>().size(),
              7 + 2 + 3 + 2);  // buttons, toggles, nav, modal
}

}  // namespace
}  // namespace tw
