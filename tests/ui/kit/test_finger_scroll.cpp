// Finger-scrolled lists: drags scroll, short touches tap the button under the finger, the
// list never acts on touches meant for something over it, and the input guard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/finger_scroll.hpp"
#include "ui/kit/safe_input.hpp"
#include "ui/kit/ui_factory.hpp"

namespace tw {
namespace {

using test::touch;
using test::touch_screen;

// Drives a finger-scrolled list with synthetic touches and mouse events sent to its window, then
// checks what was scrolled, tapped or left alone. The fixture builds a laid-out screen whose
// buttons append to a log when clicked. A stroke is handled at once, but the tap it produces waits
// in the event queue, so tests call deliver() before they read the log. Points are given in screen
// coordinates; the list starts 60 pixels down, which is why some checks subtract 60. The last test
// covers the input guard by itself.
void save_shot(QWidget& widget, const QString& name) {
    test::save_grab(widget, name);
}

// Sent to the native window and not to a widget, so Qt picks the receiver as it would for real
// input. The window must have been shown, since there is no window handle before that.
void mouse(QWidget* top, QPointF at, QEvent::Type type) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    // Qt reports the buttons still held after the event, so a release carries none, and a move
    // names no button of its own.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, at, top->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(top->windowHandle(), &event);
}

// A finger that goes down at `from`, passes through `path` and is lifted at the last point.
void stroke(QWidget* top, QPointF from, const std::vector<QPointF>& path) {
    // An empty path is a plain touch, down and up at the same point. Otherwise the last point is
    // sent twice, as an update and as the lift.
    touch(top, from, QEvent::TouchBegin);
    for (const QPointF& p : path)
        touch(top, p, QEvent::TouchUpdate);
    touch(top, path.empty() ? from : path.back(), QEvent::TouchEnd);
}

// Takes every touch and press that reaches it.
class Overlay : public QWidget {
  public:
    // Without this attribute Qt would not hand touch events to the widget.
    explicit Overlay(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_AcceptTouchEvents); }
    int touches = 0;
    int presses = 0;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::TouchBegin) {
            // Counts fingers going down, not touch events: a whole stroke adds one. Accepting and
            // returning true stops the touch from passing on to the parent.
            ++touches;
            e->accept();
            return true;
        }
        if (e->type() == QEvent::MouseButtonPress) {
            ++presses;
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

// A 300 × 400 screen: a header, then a list holding a setting row, a locked button and
// twelve rows, far taller than the list.
class ListTest : public ::testing::Test {
  protected:
    // Order matters: the world is constructed from the two stores above it, and the context from
    // the world.
    test::MapResourceFiles resources;
    test::MemoryUserFiles user_files;
    test::TestWorld world{resources, user_files};
    UiContext ui{world.services->audio, world.platform, world.game()};
    QWidget screen;
    // Becomes null when the list is destroyed, which AButtonThatRemovesTheListRunsOnce uses to see
    // that it is gone.
    QPointer<FingerScroll> list;
    QWidget* content = nullptr;
    QVBoxLayout* rows_box = nullptr;
    std::vector<KitButton*> rows;
    KitButton* locked = nullptr;
    SettingRow* setting = nullptr;
    QStringList pressed;
    std::vector<bool> toggled;

    ListTest() {
        world.audio_out.decodable["assets/audio/button.wav"] = 0.1;
        screen.resize(300, 400);
        list = new FingerScroll(&screen);
        // Fills the screen from y 60 to its bottom at 400.
        list->setGeometry(0, 60, 300, 340);
        content = new QWidget;
        rows_box = new QVBoxLayout(content);
        rows_box->setContentsMargins(10, 10, 10, 10);
        rows_box->setSpacing(10);
        // The switch starts on, so its first flip reports false.
        setting =
            UiFactory::setting_row(ui, QStringLiteral("Sound"), QStringLiteral("Taps and Honk."),
                                   true, [this](bool on) { toggled.push_back(on); });
        rows_box->addWidget(setting);
        locked = UiFactory::primary_button(ui, QStringLiteral("Locked"));
        locked->setEnabled(false);
        // Connected although the button is disabled, so that a tap wrongly passed to it would show
        // in the log.
        QObject::connect(locked, &QAbstractButton::clicked, [this] { pressed << "Locked"; });
        rows_box->addWidget(locked);
        // Captions count from 1 and the vector from 0: rows[1] is "Row 2".
        for (int i = 1; i <= 12; ++i) {
            KitButton* row = UiFactory::white_pill_button(ui, QStringLiteral("Row %1").arg(i));
            QObject::connect(row, &QAbstractButton::clicked,
                             [this, row] { pressed << row->text(); });
            rows_box->addWidget(row);
            rows.push_back(row);
        }
        list->set_content(content);
        // Showing the screen and running the event loop gives the widgets their final places.
        // Positions taken before that would not match what the finger hits.
        screen.show();
        QCoreApplication::processEvents();
    }

    // Centre of a widget in the screen's coordinates.
    QPointF centre_of(QWidget* w) const { return w->mapTo(&screen, QRectF(w->rect()).center()); }
    // The first row whose centre lies between the two heights on screen.
    KitButton* row_between(double top, double bottom) const {
        // Judges by the centre alone, with both limits excluded. Rows scrolled out of the range
        // are passed over, and null means that no row fits.
        for (KitButton* row : rows) {
            const double y = centre_of(row).y();
            if (y > top && y < bottom) return row;
        }
        return nullptr;
    }
    int button_sounds() const {
        const auto heard = world.audio_out.heard();
        // Matches the whole log entry, so a play of the same sound with other values would not be
        // counted.
        return static_cast<int>(std::count(heard.begin(), heard.end(), "play button -16.0 1.0"));
    }
    // Runs the queued events, among them a tap waiting to be delivered.
    static void deliver() { QCoreApplication::processEvents(); }
};

TEST_F(ListTest, ButtonsInsideTakeNoPointerInputEvenWhenAddedLater) {
    // The buttons let pointer input through so that the list sees it first and can decide between
    // a tap and a drag.
    for (KitButton* b : content->findChildren<KitButton*>()) {
        EXPECT_TRUE(b->testAttribute(Qt::WA_TransparentForMouseEvents)) << b->text().toStdString();
    }
    KitButton* late = UiFactory::primary_button(ui, QStringLiteral("Late"));
    rows_box->addWidget(late);
    // A button inside a plain container must be caught as well, not just direct children of the
    // content.
    auto* group = new QWidget;
    auto* inner = new QVBoxLayout(group);
    KitButton* nested = UiFactory::mint_button(ui, QStringLiteral("Nested"));
    inner->addWidget(nested);
    rows_box->addWidget(group);
    // Gives the list a turn of the event loop after the additions, before the attributes are read.
    deliver();
    EXPECT_TRUE(late->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(nested->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_GT(list->max_scroll(), 500);
    save_shot(screen, QStringLiteral("finger_scroll_list"));
}

TEST_F(ListTest, SeventeenPixelsUpIsATapOnTheButtonUnderTheRelease) {
    const QPointF start = centre_of(rows[1]);
    // 17 pixels stay one short of the drag threshold of 18, so the list must not move, and the
    // lift counts as a tap.
    stroke(&screen, start, {start - QPointF(0, 8), start - QPointF(0, 17)});
    EXPECT_FALSE(list->pressing());
    EXPECT_EQ(list->scroll_offset(), 0);
    EXPECT_TRUE(pressed.isEmpty());  // delivered after the release has been handled
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 2"});
    // A tap delivered by the list is only the action: no sound, haptic or shrink.
    EXPECT_EQ(button_sounds(), 0);
    EXPECT_EQ(world.services->haptics.last_kind, "");
    EXPECT_EQ(rows[1]->paint_scale(), 1.0);
}

TEST_F(ListTest, EighteenPixelsScrollAtOnceAndPressNothing) {
    const QPointF start = centre_of(rows[2]);
    touch(&screen, start, QEvent::TouchBegin);
    EXPECT_TRUE(list->pressing());
    // The press position is in the list's own coordinates, 60 less than on the screen.
    EXPECT_EQ(list->press_pos(), start - QPointF(0, 60));
    touch(&screen, start - QPointF(0, 17), QEvent::TouchUpdate);
    EXPECT_FALSE(list->dragging());
    EXPECT_EQ(list->scroll_offset(), 0);
    touch(&screen, start - QPointF(0, 18), QEvent::TouchUpdate);
    EXPECT_TRUE(list->dragging());
    // The first 18 pixels are not swallowed: the list jumps by the full distance as soon as the
    // drag begins.
    EXPECT_EQ(list->scroll_offset(), 18);
    touch(&screen, start - QPointF(0, 60.7), QEvent::TouchUpdate);
    // The fraction is cut off: 60.7 scrolls by 60 and not 61.
    EXPECT_EQ(list->scroll_offset(), 60);
    touch(&screen, start - QPointF(0, 60.7), QEvent::TouchEnd);
    deliver();
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_EQ(list->scroll_offset(), 60);
}

// The button under a resting finger shows its pressed look, the look alone (no sound, no
// click before the lift); a scroll or the lift takes it off.
TEST_F(ListTest, AFingerShowsThePressedLookUntilItLiftsOrScrolls) {
    const QPointF start = centre_of(rows[2]);
    // Taken before the touch, to have something to compare the pressed fill with.
    const QColor idle = rows[2]->current_look().fill;
    touch(&screen, start, QEvent::TouchBegin);
    EXPECT_EQ(list->held_button(), rows[2]);
    EXPECT_TRUE(rows[2]->isDown());
    EXPECT_NE(rows[2]->current_look().fill, idle);
    EXPECT_EQ(button_sounds(), 0);
    save_shot(screen, QStringLiteral("finger_scroll_pressed"));
    touch(&screen, start, QEvent::TouchEnd);
    // The look goes with the lift itself, before the queued click has run.
    EXPECT_FALSE(rows[2]->isDown());
    EXPECT_EQ(list->held_button(), nullptr);
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 3"});

    touch(&screen, start, QEvent::TouchBegin);
    EXPECT_TRUE(rows[2]->isDown());
    touch(&screen, start - QPointF(0, 17), QEvent::TouchUpdate);
    EXPECT_TRUE(rows[2]->isDown());  // not a scroll yet
    touch(&screen, start - QPointF(0, 18), QEvent::TouchUpdate);
    // The drag takes the pressed look off at 18 pixels while the finger is still down, and the
    // lift that follows adds no second "Row 3".
    EXPECT_FALSE(rows[2]->isDown());
    EXPECT_EQ(list->held_button(), nullptr);
    touch(&screen, start - QPointF(0, 40), QEvent::TouchEnd);
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 3"});
    EXPECT_EQ(button_sounds(), 0);
}

TEST_F(ListTest, HorizontalSwipeAcrossAButtonIsATap) {
    // Starts 100 pixels left of the centre and ends 100 right of it, on the same row. Just the
    // vertical distance counts towards a drag, and 5 is below 18.
    const QPointF start = centre_of(rows[0]) - QPointF(100, 0);
    stroke(&screen, start, {start + QPointF(60, 4), start + QPointF(200, 5)});
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 1"});
}

TEST_F(ListTest, DisabledButtonsIgnoreTapsAndTogglesFlipOnce) {
    stroke(&screen, centre_of(locked), {});
    deliver();
    EXPECT_TRUE(pressed.isEmpty());

    KitButton* toggle = setting->toggle();
    stroke(&screen, centre_of(toggle), {});
    deliver();
    // Exactly one entry: the tap must not flip the switch twice, which would leave it on again.
    EXPECT_EQ(toggled, std::vector<bool>{false});
    EXPECT_EQ(toggle->text(), QStringLiteral("Off"));
    EXPECT_EQ(button_sounds(), 0);
}

TEST_F(ListTest, TouchesOutsideTheListOrOnAnOverlayAreLeftAlone) {
    // Occupies the strip above the list, where touches are none of the list's business.
    auto* header = new Overlay(&screen);
    header->setGeometry(0, 0, 300, 60);
    header->show();
    touch(&screen, QPointF(150, 30), QEvent::TouchBegin);
    EXPECT_FALSE(list->pressing());
    EXPECT_EQ(header->touches, 1);
    touch(&screen, QPointF(150, 30), QEvent::TouchEnd);

    auto* cover = new Overlay(&screen);
    // Hides the lowest 100 pixels of the list. The two rows chosen below have their centres on
    // either side of its edge at y 300.
    cover->setGeometry(0, 300, 300, 100);
    cover->show();
    cover->raise();
    KitButton* covered = row_between(300, 400);
    KitButton* free = row_between(60, 300);
    ASSERT_NE(covered, nullptr);
    ASSERT_NE(free, nullptr);
    stroke(&screen, centre_of(covered), {});
    deliver();
    EXPECT_FALSE(list->pressing());
    EXPECT_EQ(cover->touches, 1);
    EXPECT_TRUE(pressed.isEmpty());

    // The part of the list that the cover leaves free still works.
    stroke(&screen, centre_of(free), {});
    deliver();
    EXPECT_EQ(pressed, QStringList{free->text()});
}

TEST_F(ListTest, AModalOverTheListTakesTheTouch) {
    // Held weakly, because the layer may already be deleted by the time the last check runs.
    QPointer<ModalLayer> layer = UiFactory::modal(ui, &screen, QStringLiteral("Rules"), nullptr);
    deliver();
    const QPointF on_panel = centre_of(rows[0]);
    // Makes sure that the chosen point lies on the panel; otherwise the touch would land on the
    // dim layer and close the dialog.
    ASSERT_TRUE(layer->panel()->geometry().contains(on_panel.toPoint()));
    stroke(&screen, on_panel, {});
    deliver();
    EXPECT_FALSE(list->pressing());
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_FALSE(layer->closing());
    // Beside the panel, still over the list: the dim layer closes the dialog.
    stroke(&screen, QPointF(4, 300), {});
    deliver();
    EXPECT_TRUE(pressed.isEmpty());
    // Either outcome is accepted, still closing or already deleted. The null test comes first so
    // that a deleted layer is not read.
    EXPECT_TRUE(!layer || layer->closing());
}

TEST_F(ListTest, DragStopsAtBothEnds) {
    const QPointF start = centre_of(rows[0]);
    // Pulling down at the top would give -120 and is held at 0; the 5000 pixels upwards are
    // likewise held at the maximum.
    stroke(&screen, start, {start + QPointF(0, 120)});
    EXPECT_EQ(list->scroll_offset(), 0);
    stroke(&screen, start, {start - QPointF(0, 5000)});
    EXPECT_EQ(list->scroll_offset(), list->max_scroll());
    // A drag starts from the offset the finger found.
    const int end = list->max_scroll();
    stroke(&screen, start, {start + QPointF(0, 30)});
    // Counted from the offset at touch down, so 30 pixels back from the end give end - 30, with
    // nothing left over from the earlier overshoot.
    EXPECT_EQ(list->scroll_offset(), end - 30);
    save_shot(screen, QStringLiteral("finger_scroll_scrolled"));
}

TEST_F(ListTest, TapsFindButtonsWhereTheyAreAfterScrolling) {
    list->set_scroll_offset(200);
    deliver();
    // Measured after scrolling, since the mapping to the screen includes the scroll offset.
    const QPointF target = centre_of(rows[6]);
    EXPECT_EQ(list->child_at(target - QPointF(0, 60)), rows[6]);
    stroke(&screen, target, {});
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 7"});
    // The gap between rows holds no button.
    const QPointF gap = rows[6]->mapTo(list, QPointF(20, rows[6]->height() + 5));
    QWidget* hit = list->child_at(gap);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(hit), nullptr);
    // The previous check would also pass for null; this one shows that the gap yields the content
    // widget itself.
    EXPECT_EQ(hit, content);
}

TEST_F(ListTest, OnlyTheNewestTapIsDelivered) {
    stroke(&screen, centre_of(rows[0]), {});
    // Comes before the first tap has been delivered and replaces it, so one click results and not
    // two.
    stroke(&screen, centre_of(rows[1]), {});
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 2"});
}

TEST_F(ListTest, NoTapReachesAListThatLeftTheScreen) {
    stroke(&screen, centre_of(rows[0]), {});
    // Hidden between the lift and the delivery: the waiting tap is dropped.
    list->hide();
    deliver();
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_FALSE(list->pressing());
}

TEST_F(ListTest, AButtonThatRemovesTheListRunsOnce) {
    int runs = 0;
    QObject::connect(rows[0], &QAbstractButton::clicked, [this, &runs] {
        ++runs;
        // As a screen change does: gone from view at once, deleted afterwards.
        list->hide();
        list->deleteLater();
    });
    stroke(&screen, centre_of(rows[0]), {});
    deliver();
    // A plain processEvents() call does not carry out deleteLater(), so the deletion is requested
    // explicitly before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(list);
}

TEST_F(ListTest, TheLeftMouseButtonWorksLikeAFinger) {
    const QPointF target = centre_of(rows[0]);
    mouse(&screen, target, QEvent::MouseButtonPress);
    mouse(&screen, target, QEvent::MouseButtonRelease);
    deliver();
    EXPECT_EQ(pressed, QStringList{"Row 1"});
    EXPECT_EQ(button_sounds(), 0);

    mouse(&screen, target, QEvent::MouseButtonPress);
    // A single move of 40 is past the threshold, so the mouse scrolls by 40 and the release clicks
    // nothing.
    mouse(&screen, target - QPointF(0, 40), QEvent::MouseMove);
    mouse(&screen, target - QPointF(0, 40), QEvent::MouseButtonRelease);
    deliver();
    EXPECT_EQ(list->scroll_offset(), 40);
    EXPECT_EQ(pressed, QStringList{"Row 1"});
}

TEST(SafeInputGuard, MarksOnlyWhileTheWidgetAndItsWindowAreOnScreen) {
    QWidget window;
    window.resize(100, 100);
    auto* child = new QWidget(&window);
    QPointer<QWidget> gone = new QWidget(&window);
    window.show();
    QEvent event(QEvent::User);

    // A fresh QEvent counts as accepted, so it is reset first. Only then does an accepted event
    // prove that the guard marked it.
    event.ignore();
    EXPECT_TRUE(SafeInput::mark_handled(child, &event));
    EXPECT_TRUE(event.isAccepted());

    // Deleting the widget empties the QPointer, so the loop below passes null in its place.
    delete gone.data();
    QWidget never_shown;
    child->hide();
    // Covers a hidden child, a deleted widget, one that was never shown and a plain null. Each
    // must return false and leave the event unaccepted.
    for (QWidget* node : {child, gone.data(), &never_shown, static_cast<QWidget*>(nullptr)}) {
        event.ignore();
        EXPECT_FALSE(SafeInput::mark_handled(node, &event));
        EXPECT_FALSE(event.isAccepted());
    }
    child->show();
    // The child itself is not hidden here, but its window is, and that alone must stop the
    // marking.
    window.hide();
    event.ignore();
    EXPECT_FALSE(SafeInput::mark_handled(child, &event));
    EXPECT_FALSE(event.isAccepted());
}

}  // namespace
}  // namespace tw
