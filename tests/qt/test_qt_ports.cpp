// The Qt implementations of the platform ports, on the real Qt classes.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ports_std/sha256.hpp"
#include "qt/qt_audio_out.hpp"
#include "qt/qt_clock.hpp"
#include "qt/qt_digest.hpp"
#include "qt/qt_platform_info.hpp"
#include "qt/qt_resource_files.hpp"
#include "qt/qt_scheduler.hpp"
#include "qt/qt_user_files.hpp"

namespace tw {
namespace {

// Reads in binary mode so that no line ending is translated before the byte comparison. A file
// that cannot be opened gives an empty string, which then fails the comparison.
std::string source_file(const std::string& relative) {
    std::ifstream in(std::string(TUMBLEWICK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Spins the event loop until `done` holds or the guard runs out; returns `done()`.
template <typename Done>
bool spin_until(Done done, int guard_ms = 2000) {
    // The guard bounds the wait, so a condition that never comes true fails the test instead of
    // hanging it. Passing a condition that is always false simply lets that much time go by while
    // events are still delivered.
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < guard_ms) {
        // The 5 ms timer ends each nested loop, so `done` is polled even when no other event
        // arrives. Sleeping instead would keep the timers under test from firing.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Asks once more, since the condition may have come true in the very pass that used up the
    // guard. `done` is therefore called several times and must not depend on being called once.
    return done();
}

// --- resources -------------------------------------------------------------------------

TEST(QtResourceFiles, ReadsTheEmbeddedLevelFileByteForByte) {
    const QtResourceFiles files;
    ASSERT_TRUE(files.exists("data/levels.json"));
    const auto text = files.read_text("data/levels.json");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, source_file("data/levels.json"));
    // With exceptions switched off, bad JSON parses to a discarded value, which is not an object,
    // so the check fails without throwing.
    EXPECT_TRUE(nlohmann::json::parse(*text, nullptr, false).is_object());
    EXPECT_TRUE(files.exists("config/ads.json"));
}

TEST(QtResourceFiles, RefusesMissingAndEscapingPaths) {
    const QtResourceFiles files;
    // Only plain relative file paths are accepted. "data" is a directory, ":/" is Qt's own
    // resource prefix, and "data/../data/levels.json" is refused even though it would resolve to a
    // file that exists.
    for (const char* path :
         {"data/no_such_levels.json", "data", "", "/data/levels.json", ":/data/levels.json",
          "data/../data/levels.json", "../main/data/levels.json"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(files.exists(path));
        EXPECT_FALSE(files.read_text(path).has_value());
    }
}

// --- user files ------------------------------------------------------------------------

class QtUserFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt derives AppDataLocation from both the test mode and the application name, so both
        // have to be set before the directory is asked for.
        QStandardPaths::setTestModeEnabled(true);
        // Test processes run side by side; each gets its own data directory.
        _old_name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(
            QStringLiteral("tw-user-files-%1").arg(QCoreApplication::applicationPid()));
        files = std::make_unique<QtUserFiles>();
        dir = QDir(files->directory());
    }
    // The directory is removed through the path `dir` already holds. The name and the test mode
    // are put back last, so later tests in this process find them as they were.
    void TearDown() override {
        files.reset();
        dir.removeRecursively();
        QCoreApplication::setApplicationName(_old_name);
        QStandardPaths::setTestModeEnabled(false);
    }
    // Hidden files are listed so that a leftover temporary file with a dot name would show up.
    // Directories are not listed.
    QStringList entries() const { return dir.entryList(QDir::Files | QDir::Hidden); }
    // Reads past the port, straight from the disk, so a write is not judged only by the class that
    // made it. The marker tells an absent file from an empty one.
    std::string on_disk(const QString& name) const {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return "<missing>";
        return file.readAll().toStdString();
    }

    std::unique_ptr<QtUserFiles> files;
    QDir dir;

  private:
    QString _old_name;
};

TEST_F(QtUserFilesTest, LivesInTheCreatedTestDataLocation) {
    EXPECT_TRUE(dir.exists());
    EXPECT_EQ(files->directory(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // Confirms that test mode is in force, so the writes and the recursive removal stay out of a
    // player's real data.
    EXPECT_TRUE(files->directory().contains(QStringLiteral(".qttest")));
}

TEST_F(QtUserFilesTest, WritesReadsBackAndReplacesWholeWithoutLeftovers) {
    // The zero byte is appended as a char so that the string goes on after it; code that stopped
    // at a terminator would lose "tail". The accented letter and the newline would show any change
    // of encoding or line ending.
    const std::string first = std::string("{\"caf\xC3\xA9\":1}\n") + '\0' + "tail";
    ASSERT_TRUE(files->write_text("tumblewick_save.json", first));
    EXPECT_TRUE(files->exists("tumblewick_save.json"));
    EXPECT_EQ(files->read_text("tumblewick_save.json"), first);

    // The new text is shorter than the old, so any remainder of the first write would be visible.
    ASSERT_TRUE(files->write_text("tumblewick_save.json", "{}"));
    EXPECT_EQ(files->read_text("tumblewick_save.json"), std::string("{}"));
    EXPECT_EQ(on_disk("tumblewick_save.json"), "{}");
    // The temporary file of the atomic write is gone once the write is done.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("tumblewick_save.json")});
}

TEST_F(QtUserFilesTest, AFailedWriteLeavesNoTemporaryFileAndOtherFilesAlone) {
    ASSERT_TRUE(files->write_text("save.json", "old"));
    // A directory in the way of the target makes the write fail.
    ASSERT_TRUE(dir.mkdir(QStringLiteral("blocked.json")));
    EXPECT_FALSE(files->write_text("blocked.json", "new"));
    // A directory of that name does exist; `exists` answers for files only.
    EXPECT_FALSE(files->exists("blocked.json"));
    // The blocking directory is not in this list, so a second entry could only be a file left
    // behind by the failed write.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("save.json")});
    EXPECT_EQ(files->read_text("save.json"), std::string("old"));
}

TEST_F(QtUserFilesTest, RenameMovesAndReplaces) {
    ASSERT_TRUE(files->write_text("a.json", "A"));
    ASSERT_TRUE(files->write_text("b.json", "B"));
    // QFile::rename refuses a target that already exists, so replacing b.json is something the
    // port has to provide itself.
    EXPECT_TRUE(files->rename("a.json", "b.json"));
    EXPECT_FALSE(files->exists("a.json"));
    EXPECT_EQ(files->read_text("b.json"), std::string("A"));
    EXPECT_TRUE(files->rename("b.json", "c.json"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("c.json")});
    EXPECT_FALSE(files->rename("missing.json", "d.json"));
    EXPECT_FALSE(files->exists("d.json"));
}

TEST_F(QtUserFilesTest, RefusesNamesWithADirectoryPart) {
    ASSERT_TRUE(files->write_text("ok.json", "ok"));
    // Works on a copy, since `cdUp` changes the object it is called on and `dir` is still needed
    // for the clean-up.
    QDir parent = dir;
    parent.cdUp();
    for (const char* name :
         {"", ".", "..", "sub/x.json", "../x.json", "..\\x.json", "a..b.json", "/tmp/x.json"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files->write_text(name, "bad"));
        EXPECT_FALSE(files->exists(name));
        EXPECT_FALSE(files->read_text(name).has_value());
        // The refused name is tried as target and then as source. The listing at the end shows
        // that ok.json was neither moved nor copied by either attempt.
        EXPECT_FALSE(files->rename("ok.json", name));
        EXPECT_FALSE(files->rename(name, "ok2.json"));
    }
    EXPECT_FALSE(parent.exists(QStringLiteral("x.json")));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("ok.json")});
}

// --- scheduler ---------------------------------------------------------------------------

TEST(QtScheduler, TimersRunInDueOrderAndNeverEarly) {
    QtScheduler scheduler;
    QElapsedTimer since;
    since.start();
    std::vector<std::string> ran;
    int64_t late_at = -1;
    // The timers are set in the reverse of their due order, so running them in the order they were
    // set would fail. The elapsed time is taken inside the callback, from a start before the timer
    // was set, so a reading under 40 means it fired early.
    scheduler.after_ms(40, TimerMode::GAME, [&] {
        ran.push_back("40");
        late_at = since.elapsed();
    });
    scheduler.after_ms(5, TimerMode::ALWAYS, [&] { ran.push_back("5"); });
    // A negative delay counts as due at once, yet it still waits for the event loop.
    scheduler.after_ms(-10, TimerMode::GAME, [&] { ran.push_back("now"); });
    EXPECT_TRUE(ran.empty());  // never inline
    ASSERT_TRUE(spin_until([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "5", "40"}));
    EXPECT_GE(late_at, 40);
}

TEST(QtScheduler, EndOfFrameRunsBeforeTheNextFrame) {
    QtScheduler scheduler;
    std::vector<std::string> ran;
    // Everything is registered from inside a running handler. The frame is asked for before the
    // end of frame, yet "end" comes first, so the kind of request decides and not the order of the
    // calls.
    scheduler.after_ms(0, TimerMode::GAME, [&] {
        scheduler.next_frame([&] {
            ran.push_back("frame 1");
            scheduler.end_of_frame([&] { ran.push_back("end of frame 1"); });
            scheduler.next_frame([&] { ran.push_back("frame 2"); });
        });
        scheduler.end_of_frame([&] {
            ran.push_back("end");
            // Work deferred from within the end-of-frame pass still runs before the next frame; it
            // does not slip to the end of frame 1.
            scheduler.end_of_frame([&] { ran.push_back("end, deferred again"); });
        });
        ran.push_back("handler");
    });
    ASSERT_TRUE(spin_until([&] { return ran.size() == 6; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"handler", "end", "end, deferred again", "frame 1",
                                             "end of frame 1", "frame 2"}));
}

TEST(QtScheduler, ACancelledTimerNeverRuns) {
    QtScheduler scheduler;
    std::vector<std::string> ran;
    const Scheduler::TimerId early =
        scheduler.after_ms(1, TimerMode::GAME, [&] { ran.push_back("early"); });
    const Scheduler::TimerId late =
        scheduler.after_ms(20, TimerMode::GAME, [&] { ran.push_back("late"); });
    // With equal ids, cancelling the first timer would take the second one with it.
    EXPECT_NE(early, late);
    scheduler.cancel(early);
    // The late timer is due at 20 ms, so once it has run, the cancelled one is well past its time
    // and would have shown up.
    ASSERT_TRUE(spin_until([&] { return !ran.empty(); }));
    scheduler.cancel(late);  // it has run: nothing happens
    spin_until([] { return false; }, 30);
    EXPECT_EQ(ran, std::vector<std::string>{"late"});
}

TEST(QtScheduler, DroppedSchedulerRunsNothing) {
    // The counter lives outside the scheduler's scope, so a callback that did fire afterwards
    // would still have a valid variable to count in.
    int ran = 0;
    {
        QtScheduler scheduler;
        scheduler.after_ms(1, TimerMode::GAME, [&] { ++ran; });
        scheduler.next_frame([&] { ++ran; });
        scheduler.end_of_frame([&] { ++ran; });
    }
    // The events are pumped after the scheduler is destroyed; without this nothing could fire and
    // the check would prove nothing.
    spin_until([] { return false; }, 30);
    EXPECT_EQ(ran, 0);
}

// --- clock, digest, platform ---------------------------------------------------------------

int64_t seconds_of(const DateTime& t, Qt::TimeSpec zone) {
    // Reads the calendar fields as a time in the given zone, which puts UTC and local readings on
    // the same Unix scale.
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second), zone)
        .toSecsSinceEpoch();
}

TEST(QtClock, MonotonicNeverGoesBackAndAgreesWithItself) {
    const QtClock clock;
    int64_t last_ms = clock.monotonic_ms();
    int64_t last_us = clock.monotonic_us();
    EXPECT_GE(last_ms, 0);
    // The tight loop takes many readings close together, so both repeated values and steps from
    // one millisecond to the next are covered.
    for (int i = 0; i < 20000; ++i) {
        const int64_t ms = clock.monotonic_ms();
        const int64_t us = clock.monotonic_us();
        ASSERT_GE(ms, last_ms);
        ASSERT_GE(us, last_us);
        // This also needs both readings to count from the same start. Milliseconds are whole: a
        // time of 7.9 ms reads as 7, and the later microsecond reading is at least 7900, above
        // 7000.
        ASSERT_GE(us, ms * 1000);  // read after `ms`, so at least as late
        last_ms = ms;
        last_us = us;
    }
    spin_until([] { return false; }, 20);
    // The wait is 20 ms but only 15 are demanded, which leaves room for rounding.
    EXPECT_GE(clock.monotonic_ms() - last_ms, 15);
}

TEST(QtClock, CalendarMatchesUnixTimeInBothZones) {
    const QtClock clock;
    const int64_t unix = clock.unix_seconds();
    // The clocks are read one after another and in whole seconds, so a second may turn over in
    // between; hence the tolerance.
    EXPECT_NEAR(static_cast<double>(unix), static_cast<double>(QDateTime::currentSecsSinceEpoch()),
                2.0);
    EXPECT_NEAR(static_cast<double>(seconds_of(clock.utc_now(), Qt::UTC)),
                static_cast<double>(unix), 2.0);
    EXPECT_NEAR(static_cast<double>(seconds_of(clock.local_now(), Qt::LocalTime)),
                static_cast<double>(unix), 2.0);
}

TEST(QtDigest, Sha256HexMatchesKnownValuesAndTheCoreDigest) {
    const QtDigest digest;
    EXPECT_EQ(digest.sha256_hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(digest.sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const Sha256Digest core;
    // The explicit length keeps the zero byte inside "a\0b", and 1000 characters span more than
    // fifteen of SHA-256's 64-byte blocks, so the work of joining blocks is covered too.
    for (const std::string& text :
         {std::string("ca-app-pub-3940256099942544/6300978111"), std::string("caf\xC3\xA9"),
          std::string("a\0b", 3), std::string(1000, 'x')}) {
        EXPECT_EQ(digest.sha256_hex(text), core.sha256_hex(text));
    }
}

TEST(QtPlatformInfo, DesktopDebugBuildWithTheWindowsSize) {
    QtPlatformInfo info;
    EXPECT_EQ(info.kind(), PlatformKind::OTHER);
#ifdef NDEBUG
    // The answer has to match the way this test itself was compiled.
    EXPECT_FALSE(info.is_debug_build());
#else
    EXPECT_TRUE(info.is_debug_build());
#endif
    // No window has been set yet, so this is the default size.
    EXPECT_EQ(info.window_size().width, 393.0);
    EXPECT_EQ(info.window_size().height, 852.0);
    {
        // The window is scoped so that it is destroyed while `info` still has it set.
        QWidget window;
        window.resize(300, 640);
        info.set_window(&window);
        EXPECT_EQ(info.window_size().width, 300.0);
        EXPECT_EQ(info.window_size().height, 640.0);
        const SafeAreaInsets insets = info.safe_area();
        EXPECT_EQ(insets.top + insets.bottom + insets.left + insets.right, 0.0);
    }
    // The window is gone: back to the default, not a dangling read.
    EXPECT_EQ(info.window_size().width, 393.0);
    // A desktop has nothing to vibrate, and the call reports that by returning false.
    EXPECT_FALSE(info.vibrate_handheld(40, 1.0));
}

// X11 and Wayland hand the clipboard over only while its owner runs; the phones and the
// other desktops keep a copy of their own.
TEST(QtPlatformInfo, ClipboardOutlivesTheGameExceptOnLinuxDesktops) {
    // The rule takes the platform name as an argument, so every platform can be checked on
    // whichever one runs the tests.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"xcb", false}, {"wayland", false}, {"wayland-egl", false}, {"android", true},
        {"ios", true},  {"windows", true},  {"cocoa", true},        {"offscreen", true},
    };
    for (const auto& [name, kept] : cases)
        EXPECT_EQ(QtPlatformInfo::clipboard_outlives_app_on(QString::fromLatin1(name)), kept)
            << name;
}

TEST(QtPlatformInfo, ClipboardReceivesTheText) {
    QtPlatformInfo info;
    // The dot and the stars are several bytes each in UTF-8, so reading the text as Latin-1 on the
    // way in would change what comes back.
    info.set_clipboard_text("Tumblewick daily  \xC2\xB7  \xE2\x98\x85\xE2\x98\x85\xE2\x98\x86");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
              "Tumblewick daily  \xC2\xB7  \xE2\x98\x85\xE2\x98\x85\xE2\x98\x86");
}

// --- audio -------------------------------------------------------------------------------

TEST(QtAudioOut, DecibelsBecomeLinearVolume) {
    EXPECT_FLOAT_EQ(QtAudioOut::linear_volume(0.0), 1.0f);
    // Volume is 10^(dB / 20): -6.0206 / 20 is about -0.30103, which gives 0.5, and -20 gives 0.1.
    EXPECT_NEAR(QtAudioOut::linear_volume(-6.0206), 0.5f, 1e-4);
    EXPECT_NEAR(QtAudioOut::linear_volume(-20.0), 0.1f, 1e-6);
    // Without a cap, +6 dB would come to about 2; the result stops at full volume.
    EXPECT_FLOAT_EQ(QtAudioOut::linear_volume(6.0), 1.0f);
    EXPECT_NEAR(QtAudioOut::linear_volume(-200.0), 0.0f, 1e-9);
}

TEST(QtAudioOut, RawPcmBecomesAWavFileOfTheRightLength) {
    QtAudioOut out;
    // 44100 samples of two bytes each, plus one byte that cannot form a sample, make 88201 bytes.
    const std::string one_second(44100 * 2 + 1, '\x01');  // the odd byte is no sample
    const auto sample = out.load_pcm16_mono(one_second, 44100);
    ASSERT_TRUE(sample.has_value());
    EXPECT_DOUBLE_EQ(out.length_seconds(*sample), 1.0);
    const QString path = out.url_of(*sample).toLocalFile();
    ASSERT_TRUE(QFile::exists(path));
    // A 44-byte WAV header and 88200 bytes of samples; the odd byte is not written.
    EXPECT_EQ(QFile(path).size(), 44 + 44100 * 2);

    // The written file reads back as a sample of the same length.
    QtAudioOut reader(QFileInfo(path).absolutePath() + "/");
    // The reader is rooted in the file's own directory, so the sample is asked for by its bare
    // file name.
    const auto again = reader.load_sample(QFileInfo(path).fileName().toStdString());
    ASSERT_TRUE(again.has_value());
    EXPECT_DOUBLE_EQ(reader.length_seconds(*again), 1.0);
    // Loading the same name again returns the same sample id and not a second one.
    EXPECT_EQ(reader.load_sample(QFileInfo(path).fileName().toStdString()), again);

    // No data, a single byte (half a 16-bit sample) and a rate of zero, which gives no length, are
    // all refused.
    EXPECT_FALSE(out.load_pcm16_mono("", 44100).has_value());
    EXPECT_FALSE(out.load_pcm16_mono("x", 44100).has_value());
    EXPECT_FALSE(out.load_pcm16_mono("xxxx", 0).has_value());
    // An id that was never handed out has length zero.
    EXPECT_EQ(out.length_seconds(99), 0.0);
}

TEST(QtAudioOut, RefusesMissingAndUndecodableSamples) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The inner block closes the file, so its bytes are on disk before the player tries to
        // read it.
        QFile bad(dir.filePath("bad.wav"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(200, 'z'));
    }
    QtAudioOut out(dir.path() + "/");
    EXPECT_FALSE(out.load_sample("bad.wav").has_value());
    EXPECT_FALSE(out.load_sample("missing.wav").has_value());
    QtAudioOut embedded;
    EXPECT_FALSE(embedded.load_sample("assets/audio/no_such_sound.wav").has_value());
}

TEST(QtAudioOut, ChannelsHoldOneSampleEach) {
    QtAudioOut out;
    out.create_channel("button");
    // Creating a channel that already exists is allowed and leaves it in place.
    out.create_channel("button");
    EXPECT_TRUE(out.has_channel("button"));
    EXPECT_FALSE(out.has_channel("complete"));
    // 882 zero bytes are 441 samples, or 10 ms of silence at 44100 Hz.
    const auto sample = out.load_pcm16_mono(std::string(882, '\0'), 44100);
    ASSERT_TRUE(sample.has_value());
    out.set_sample("complete", sample);  // unknown channel: ignored
    EXPECT_FALSE(out.sample_on("complete").has_value());
    EXPECT_FALSE(out.sample_on("button").has_value());
    out.play("button", 0.0, 1.0);  // nothing on it yet
    EXPECT_FALSE(out.is_playing("button"));
    out.set_sample("button", sample);
    EXPECT_EQ(out.sample_on("button"), sample);
    // An unknown id empties the channel; the previous sample does not stay on it.
    out.set_sample("button", 42);  // not a loaded sample
    EXPECT_FALSE(out.sample_on("button").has_value());
    out.set_sample("button", std::nullopt);
    EXPECT_FALSE(out.sample_on("button").has_value());
    out.stop("complete");
    EXPECT_FALSE(out.is_playing("complete"));
}

// A Qt message handler is a plain function pointer, so the lambda below cannot capture anything
// and needs static storage to write to. The list outlives a test, which is why it is cleared
// before use.
QStringList& logged_lines() {
    static QStringList lines;
    return lines;
}

// Qt complains at every sound player made or played when there is no audio device; the game
// says so once and skips its sounds.
TEST(QtAudioOut, WithoutADeviceTheLackIsReportedOnceAndSoundsAreSkipped) {
    logged_lines().clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged_lines() << text; });
    {
        // The second argument states that there is no device, so this case can be tested on
        // machines that do have one.
        QtAudioOut out(QStringLiteral(":/"), false);
        EXPECT_FALSE(out.has_device());
        // Three channels and, further down, five plays are each an occasion to complain, yet one
        // line is expected in total.
        for (const char* channel : {"button", "place", "invalid"})
            out.create_channel(channel);
        const auto sample = out.load_pcm16_mono(std::string(882, '\0'), 44100);
        ASSERT_TRUE(sample.has_value());
        out.set_sample("button", sample);
        // Samples are still loaded and assigned without a device; only playing is skipped.
        EXPECT_EQ(out.sample_on("button"), sample);
        for (int i = 0; i < 5; ++i)
            out.play("button", 0.0, 1.0);
        EXPECT_FALSE(out.is_playing("button"));
        out.stop("button");
    }
    // Restored after the block, so anything logged while the player is destroyed is counted as
    // well.
    qInstallMessageHandler(previous);
    // The count goes by a fragment, to catch differently worded repeats; the check after it wants
    // the full line exactly.
    EXPECT_EQ(logged_lines().filter(QStringLiteral("No audio device")).size(), 1)
        << logged_lines().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged_lines().contains(QString::fromLatin1(QtAudioOut::NO_DEVICE_LOG)));
}

}  // namespace
}  // namespace tw
