// What the player is told about the save: a card on home after a damaged save was set aside
// (a save nested a hundred thousand deep included) or when the save cannot be written, shown
// once, not modal, never moving the home buttons; and the settings row that merges a
// set-aside save back. Screenshots of each state.
#include <gtest/gtest.h>

#include <QLabel>
#include <memory>
#include <optional>
#include <string>

#include "ports_std/dir_resource_files.hpp"
#include "support/test_world.hpp"
#include "support/ui_helpers.hpp"
#include "ui/kit/ui_factory.hpp"
#include "ui/screens/home_screen.hpp"
#include "ui/screens/save_notice_card.hpp"
#include "ui/screens/settings_panel.hpp"

namespace tw {
namespace {

using json = nlohmann::json;
using test::layout_now;
using test::settle;

std::string deeply_nested_save() {
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "{\"a\":";
    deep += "true";
    deep += std::string(100000, '}');
    return "{\"settings\":{\"tutorials_shown\":" + deep + "}}";
}

class SaveNoticeTest : public ::testing::Test {
  protected:
    DirResourceFiles shipped{TUMBLEWICK_SOURCE_DIR};
    test::MemoryUserFiles files;
    std::optional<test::TestWorld> world;
    std::optional<UiContext> ui;
    std::unique_ptr<HomeScreen> screen;
    int plays = 0;

    void TearDown() override { screen.reset(); }

    void boot() { world.emplace(shipped, files); }
    void open_home() {
        screen.reset();
        Services& s = *world->services;
        ui.emplace(UiContext{s.audio, world->platform, s.game, QStringLiteral(":/")});
        screen = std::make_unique<HomeScreen>(s, *ui, world->clock, world->log);
        screen->set_on_play([this](HomeScreen::PlayStart) { ++plays; });
        screen->resize(393, 852);
        screen->show();
        settle();
        layout_now();
    }
    // Where the buttons of a home screen without any card sit, for comparison.
    std::vector<QRect> button_places() {
        std::vector<QRect> out;
        for (QWidget* w : {static_cast<QWidget*>(screen->play_button()),
                           static_cast<QWidget*>(screen->daily_button()),
                           static_cast<QWidget*>(screen->endless_button()),
                           static_cast<QWidget*>(screen->settings_button())}) {
            out.push_back(QRect(w->mapTo(screen.get(), QPoint(0, 0)), w->size()));
        }
        return out;
    }
    void click_on(QWidget* target) {
        layout_now();
        test::click(screen.get(), QPointF(target->mapTo(screen.get(), target->rect().center())));
    }
};

TEST_F(SaveNoticeTest, ADeeplyNestedSaveStartsTheGameIsSetAsideAndTheCardSaysSoOnce) {
    boot();
    open_home();
    const std::vector<QRect> plain = button_places();
    EXPECT_EQ(screen->save_notice(), nullptr);

    files = test::MemoryUserFiles();
    const std::string damaged = deeply_nested_save();
    files.files[SaveManager::SAVE_PATH] = damaged;
    boot();
    EXPECT_EQ(files.files.at(SaveManager::BAD_SAVE_PATH), damaged);
    EXPECT_EQ(json::parse(files.files.at(SaveManager::SAVE_PATH)), world->save().data);
    open_home();
    SaveNoticeCard* card = screen->save_notice();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(card->title()->text(), SaveNoticeCard::SET_ASIDE_TITLE);
    EXPECT_EQ(card->body()->text(), SaveNoticeCard::SET_ASIDE_BODY);
    // Over the picture, clear of every button, which stay where they were.
    EXPECT_EQ(button_places(), plain);
    const QRect card_place(card->mapTo(screen.get(), QPoint(0, 0)), card->size());
    for (const QRect& button : plain)
        EXPECT_FALSE(card_place.intersects(button)) << card_place.y() << "+" << card_place.height();
    test::save_grab(*screen, QStringLiteral("home_save_set_aside"));

    // Not modal: the play button answers while the card is up.
    click_on(screen->play_button());
    EXPECT_EQ(plays, 1);

    // Told once: the next home screen has no card.
    open_home();
    EXPECT_EQ(screen->save_notice(), nullptr);
}

TEST_F(SaveNoticeTest, ASaveThatCannotBeWrittenIsToldOnceAndOkPutsTheCardAway) {
    boot();
    files.fail_writes = true;
    world->save().add_hint_leaves(1);
    open_home();
    SaveNoticeCard* card = screen->save_notice();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->title()->text(), SaveNoticeCard::CANNOT_WRITE_TITLE);
    EXPECT_EQ(card->body()->text(), SaveNoticeCard::CANNOT_WRITE_BODY);
    test::save_grab(*screen, QStringLiteral("home_save_cannot_write"));
    click_on(card->ok());
    settle();
    EXPECT_EQ(screen->save_notice(), nullptr);

    // Later failures stay quiet; the game keeps trying.
    world->save().add_hint_leaves(1);
    open_home();
    EXPECT_EQ(screen->save_notice(), nullptr);
    files.fail_writes = false;
    world->save().add_hint_leaves(1);
    EXPECT_EQ(json::parse(files.files.at(SaveManager::SAVE_PATH))["hint_leaves"], 3);
}

class RestoreRowTest : public SaveNoticeTest {
  protected:
    std::unique_ptr<SettingsPanel> panel;
    void TearDown() override {
        panel.reset();
        SaveNoticeTest::TearDown();
    }
    void open_panel() {
        panel.reset();
        Services& s = *world->services;
        ui.emplace(UiContext{s.audio, world->platform, s.game, QStringLiteral(":/")});
        panel = std::make_unique<SettingsPanel>(s, *ui, nullptr, nullptr);
        panel->resize(360, 700);
        panel->show();
        settle();
        layout_now();
    }
    void press(QWidget* target) {
        layout_now();
        test::click(panel.get(), QPointF(target->mapTo(panel.get(), target->rect().center())));
    }
};

TEST_F(RestoreRowTest, TheRowMergesAReadableSetAsideSaveBackAndKeepsADamagedOne) {
    boot();
    open_panel();
    EXPECT_EQ(panel->restore_button(), nullptr);  // nothing set aside

    // A save that was only out of reach: readable now.
    const json kept = {{"completed", {{"1", {{"stars", 3}, {"score", 100}}}}}, {"highest_slot", 2}};
    files.files[SaveManager::BAD_SAVE_PATH] = kept.dump();
    open_panel();
    ASSERT_NE(panel->restore_button(), nullptr);
    EXPECT_EQ(panel->restore_button()->text(), SettingsPanel::RESTORE_TEXT);
    press(panel->restore_button());
    EXPECT_EQ(panel->restore_status()->text(), SettingsPanel::RESTORED_TEXT);
    EXPECT_FALSE(panel->restore_button()->isVisible());
    EXPECT_TRUE(world->save().is_completed(1));
    EXPECT_TRUE(json::parse(files.files.at(SaveManager::SAVE_PATH))["completed"].contains("1"));
    test::save_grab(*panel, QStringLiteral("settings_restore_done"));

    // A file that is still damaged stays where it is.
    files.files[SaveManager::BAD_SAVE_PATH] = "{\"completed\":";
    open_panel();
    ASSERT_NE(panel->restore_button(), nullptr);
    press(panel->restore_button());
    EXPECT_EQ(panel->restore_status()->text(), SettingsPanel::NOT_RESTORED_TEXT);
    EXPECT_TRUE(panel->restore_button()->isVisible());
    EXPECT_EQ(files.files.at(SaveManager::BAD_SAVE_PATH), "{\"completed\":");
    test::save_grab(*panel, QStringLiteral("settings_restore_refused"));
}

}  // namespace
}  // namespace tw
