// The batch run: names, overwrite rules, commands, formats and the log, read back with identify.
#include "batchtesting.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "engine/actions.h"
#include "engine/errortexts.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "platform/imaging/lasterror.h"
#include "platform/system/lasterror.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "common/testutil.h"

using namespace batchtest;
using rt::Value;

namespace {

// Gives each test a fresh folder with three sources that differ in format and size, and an
// answerer that records every question. The tests judge results by reading them back with an
// outside program, not with the engine's own loader.
class BatchRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp keeps the test body from running, so a machine without
        // identify reports this one cause and not a failure for each picture.
        ASSERT_TRUE(testutil::haveProgram("identify"));
        ASSERT_TRUE(dir.isValid());
        src = dir.path() + "/src/";
        out = dir.path() + "/out/";
        QDir().mkpath(src);
        QDir().mkpath(out);
        ASSERT_TRUE(writeImage(src + "alpha.png", 40, 30, 1));
        ASSERT_TRUE(writeImage(src + "beta.bmp", 24, 16, 2));
        ASSERT_TRUE(writeImage(src + "gamma.jpg", 50, 20, 3));
        sources = {src + "alpha.png", src + "beta.bmp", src + "gamma.jpg"};
    }
    void TearDown() override
    {
        for (BATCHPROGRESSWIN *w : progressWindows(&owner))
            delete w;
    }

    // Fixes what these tests do not vary: the window stays open after the run, so that its log can
    // be read, and thumbnails are off. An empty folder stands for the fixture's "out" folder.
    Value run(const QStringList &files, long long format, long long naming, const QString &prefix,
              const QString &suffix, long long overwrite, const Value &commands, int quality = 80,
              int progressive = 0, const QString &folder = QString())
    {
        return runToEnd(&owner, paths(files), format, folder.isEmpty() ? out : folder, naming, prefix, suffix,
                        overwrite, quality, progressive, commands, false, "Batch Image Processing", false);
    }
    // Each run in a test leaves its own window under the owner, and the newest is last. Gives null
    // when there is none.
    BATCHPROGRESSWIN *lastWindow()
    {
        const auto windows = progressWindows(&owner);
        return windows.isEmpty() ? nullptr : windows.last();
    }

    QTemporaryDir dir;
    QString src, out;
    QStringList sources;
    QWidget owner;
    gui::RecordingAnswerer answerer;
    // Must be declared after answerer, whose address it takes: members are built in this order and
    // destroyed in reverse, so the answerer outlives its registration.
    gui::ScopedAnswerer scoped{&answerer};
};

Value resize(int type, int w, int h)
{
    return Value::array({Action::Resize, GETACTIONDESC(Action::Resize), type, w, h});
}

Value command(int action)
{
    return Value::array({action, GETACTIONDESC(action)});
}

TEST_F(BatchRun, AppliesEveryCommandInOrderAndWritesTheChosenFormat)
{
    // Stretch to 20 x 10, then rotate a quarter turn: 10 x 20 only when both ran, in this order.
    const Value commands = Value::array({resize(4, 20, 10), command(Action::Flip),
                                         Value::array({Action::Rotate, GETACTIONDESC(Action::Rotate), 90.0, 0})});
    // Format code 4 turns every result into PNG, whatever the source was, so the extension changes
    // even though the naming rule keeps the original name.
    const Value results = run(sources, 4, NamingRule::Original, "", "", OverwriteRule::Never, commands);
    ASSERT_EQ(strings(results), QStringList({out + "alpha.png", out + "beta.png", out + "gamma.png"}));
    for (const QString &path : strings(results)) {
        const Identified id = identify(path);
        ASSERT_TRUE(id.ok) << path.toStdString();
        EXPECT_EQ(id.format, "PNG");
        EXPECT_EQ(id.width, 10);
        EXPECT_EQ(id.height, 20);
    }
    BATCHPROGRESSWIN *w = lastWindow();
    ASSERT_NE(w, nullptr);
    // logLines gives the sorted list; here the sorted order and the source order are the same.
    EXPECT_EQ(logLines(w), QStringList({src + "alpha.png - Finished", src + "beta.bmp - Finished",
                                        src + "gamma.jpg - Finished"}));
    EXPECT_EQ(w->currentActionText(), "Idle");
    EXPECT_EQ(w->currentFileText(), "");
    EXPECT_TRUE(w->THEBUTTON()->isEnabled());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->caption(), "Batch Image Processing");
}

// Both prefix and suffix are "pic" in each case, so only the naming rule decides where the text
// goes: pic0001 for AutoSuffix, 0001pic for AutoPrefix, and not at all for Original.
TEST_F(BatchRun, NamesFollowTheNamingRuleAndTheFormatCode)
{
    struct Case { long long format, naming; QStringList names; QString kind; };
    const Case cases[] = {
        {0, NamingRule::Original, {"alpha.png", "beta.bmp", "gamma.jpg"}, ""},
        {3, NamingRule::AutoSuffix, {"pic0001.jpg", "pic0002.jpg", "pic0003.jpg"}, "JPEG"},
        {1, NamingRule::AutoPrefix, {"0001pic.bmp", "0002pic.bmp", "0003pic.bmp"}, "BMP"},
        {2, NamingRule::Original, {"alpha.gif", "beta.gif", "gamma.gif"}, "GIF"},
    };
    for (const Case &c : cases) {
        // Each case has its own folder, since rule Never would refuse names left by an earlier
        // one. The folder "0_1" read at the end belongs to the first case, format 0 with the
        // original names.
        const QString folder = out + QString::number(c.format) + "_" + QString::number(c.naming) + "/";
        QDir().mkpath(folder);
        const Value results = run(sources, c.format, c.naming, "pic", "pic", OverwriteRule::Never, Value::array(), 80, 0, folder);
        QStringList expected;
        for (const QString &n : c.names)
            expected << folder + n;
        EXPECT_EQ(strings(results), expected);
        for (const QString &p : expected) {
            const Identified id = identify(p);
            ASSERT_TRUE(id.ok) << p.toStdString();
            // An empty kind marks the case where each file keeps its own format, so no single one
            // fits all three. The others compare only the start, as identify may report a variant
            // such as BMP3.
            if (!c.kind.isEmpty()) {
                EXPECT_TRUE(id.format.startsWith(c.kind)) << id.format.toStdString();
            }
        }
    }
    // Same as original keeps each source's own format.
    EXPECT_TRUE(identify(out + "0_1/beta.bmp").format.startsWith("BMP"));
    EXPECT_EQ(identify(out + "0_1/gamma.jpg").format, "JPEG");
}

// The existing file holds plain text, so unchanged bytes show that it was not rewritten. The
// refused file still has its entry in the results, which keeps them in step with the sources.
TEST_F(BatchRun, NeverKeepsAnExistingResultLogsItAndDoesNotLoadIt)
{
    ASSERT_TRUE(testutil::writeFile(out + "beta.bmp", "keep me"));
    const Value results = run(sources, 0, NamingRule::Original, "", "", OverwriteRule::Never, Value::array());
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(results.at(1).toString(), out + "beta.bmp");
    EXPECT_EQ(testutil::readFile(out + "beta.bmp"), QByteArray("keep me"));
    EXPECT_TRUE(logLines(lastWindow()).contains(src + "beta.bmp - Final file exist and will not be replaced"));
    // Rule Never decides by itself; a question here would mean that it was taken for Ask.
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(BatchRun, OverwriteRulesOnAnExistingResult)
{
    struct Case { long long rule; std::deque<int> answers; bool replaced; bool asked; };
    // Codes 0 and 4 behave like Always: they replace without asking. Ask replaces on Yes and keeps
    // on No.
    const Case cases[] = {
        {OverwriteRule::Always, {}, true, false},
        {0, {}, true, false},
        {4, {}, true, false},
        {OverwriteRule::Ask, {gui::IdYes}, true, true},
        {OverwriteRule::Ask, {gui::IdNo}, false, true},
    };
    for (const Case &c : cases) {
        // Cleared before the answers are set, so that messages counted for one case do not include
        // those of the case before.
        answerer.clear();
        answerer.messageAnswers = c.answers;
        // Written again for each case, because a case that replaces the file would leave a real
        // picture for the next.
        ASSERT_TRUE(testutil::writeFile(out + "alpha.png", "old"));
        run({src + "alpha.png"}, 0, NamingRule::Original, "", "", c.rule, Value::array());
        EXPECT_EQ(testutil::readFile(out + "alpha.png") != QByteArray("old"), c.replaced) << c.rule;
        // An exact count, so an unwanted question fails the case just as a missing one does. It
        // also guards the access to messages[0].
        ASSERT_EQ(answerer.messages.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(answerer.messages[0].caption, "Warning!");
            EXPECT_EQ(answerer.messages[0].text, "File: " + out + "alpha.png exist and will be overwritten");
        }
        const QString line = src + "alpha.png" + (c.replaced ? " - Finished" : " - Final file exist and will not be replaced");
        // A new window opens for each run, so the log holds just the one line of this case.
        EXPECT_EQ(logLines(lastWindow()), QStringList({line}));
        if (c.replaced) {
            EXPECT_TRUE(identify(out + "alpha.png").ok);
        }
    }
}

// The two cases differ in both settings at once, 35 without and 92 with progressive, so neither
// can be a constant. Quality and interlacing are read back from the written file.
TEST_F(BatchRun, PassesJpegQualityAndProgressive)
{
    struct Case { int quality, progressive; QString interlace; };
    const Case cases[] = {{35, 0, "None"}, {92, 1, "JPEG"}};
    for (const Case &c : cases) {
        const QString folder = out + QString::number(c.quality) + "/";
        QDir().mkpath(folder);
        run({src + "alpha.png"}, 3, NamingRule::Original, "", "", OverwriteRule::Always, Value::array(), c.quality,
            c.progressive, folder);
        const Identified id = identify(folder + "alpha.jpg");
        ASSERT_TRUE(id.ok);
        EXPECT_EQ(id.format, "JPEG");
        EXPECT_EQ(id.quality, c.quality);
        EXPECT_EQ(id.interlace, c.interlace);
    }
}

// The good file comes after both bad ones, so its result shows that the run carried on.
TEST_F(BatchRun, UnreadableSourceIsLoggedAndTheRunGoesOn)
{
    ASSERT_TRUE(testutil::writeFile(src + "broken.jpg", "this is no picture"));
    const QStringList files = {src + "broken.jpg", src + "missing.png", src + "alpha.png"};
    const Value results = run(files, 4, NamingRule::AutoSuffix, "", "r", OverwriteRule::Never, Value::array());
    // Numbers go by place in the list, not by success: the third source is r0003.png although
    // nothing was written for the first two. The names of the failed files are still returned.
    EXPECT_EQ(strings(results), QStringList({out + "r0001.png", out + "r0002.png", out + "r0003.png"}));
    EXPECT_FALSE(QFile::exists(out + "r0001.png"));
    EXPECT_FALSE(QFile::exists(out + "r0002.png"));
    EXPECT_TRUE(identify(out + "r0003.png").ok);
    const QStringList log = logLines(lastWindow());
    ASSERT_EQ(log.size(), 3);
    // Only the start of the line is fixed, since the reason after it differs between a file that
    // cannot be decoded and one that is not there.
    for (const QString &bad : {src + "broken.jpg - ", src + "missing.png - "}) {
        const auto it = std::find_if(log.begin(), log.end(), [&](const QString &l) { return l.startsWith(bad); });
        ASSERT_NE(it, log.end()) << bad.toStdString();
        EXPECT_GT(it->size(), bad.size()); // the loader's message follows
    }
    EXPECT_TRUE(log.contains(src + "alpha.png - Finished"));
}

TEST_F(BatchRun, CommandThatDoesNothingDoesNotStopTheFile)
{
    // A command cut short fits no layout and 13 is no action: both leave the image, and the file
    // is finished.
    const Value commands =
        Value::array({Value::array({Action::Resize, "Resize"}), command(13), command(Action::Mirror)});
    run({src + "alpha.png"}, 4, NamingRule::AutoPrefix, "x", "", OverwriteRule::Never, commands);
    const Identified id = identify(out + "0001x.png");
    ASSERT_TRUE(id.ok);
    EXPECT_EQ(id.width, 40);
    EXPECT_EQ(id.height, 30);
    // Skipped commands leave no trace in the log. This differs from a command that is well formed
    // but fails, which takes the place of "Finished" in the line.
    EXPECT_EQ(logLines(lastWindow()), QStringList({src + "alpha.png - Finished"}));
}

TEST_F(BatchRun, FailedNewImageCommandIsLoggedAndTheFileStillWritten)
{
    // A resize to 0 x 0 makes no image: the file goes on from the old one, the mirror after it
    // still runs, and the line says why instead of "Finished".
    run({src + "alpha.png"}, 4, NamingRule::AutoPrefix, "x", "", OverwriteRule::Never,
        Value::array({resize(4, 0, 0), command(Action::Mirror)}));
    const Identified id = identify(out + "0001x.png");
    ASSERT_TRUE(id.ok);
    EXPECT_EQ(id.width, 40);
    EXPECT_EQ(id.height, 30);
    // The result exists and has its original size, yet the line does not say "Finished": the
    // failure text is the only sign that a command was left out.
    EXPECT_EQ(logLines(lastWindow()),
              QStringList({src + "alpha.png - Resize: " + GETERRORMSG(img::IS_ERR_BADPARAM)}));
}

// Two sources share the failing command, so the test also shows that a failure in one file does
// not keep the next from being worked.
TEST_F(BatchRun, FailedInPlaceCommandIsLoggedAndTheFileStillWritten)
{
    // The overlay picture is missing: the overlay fails, the mirror after it still runs.
    const QString missing = dir.path() + "/gone.png";
    const Value overlay = Value::array({Action::OverlayImage, "Overlay Image", missing, 1, 0, 0, 0, 0, false, 0, 1.0});
    run({src + "alpha.png", src + "beta.bmp"}, 4, NamingRule::Original, "", "", OverwriteRule::Never,
        Value::array({overlay, command(Action::Mirror)}));
    EXPECT_TRUE(identify(out + "alpha.png").ok);
    EXPECT_TRUE(identify(out + "beta.png").ok);
    int w = 0, h = 0;
    QString loaderError;
    // The loader is called directly on the same missing path to get its message, so the expected
    // lines follow the loader's wording and need no copy of it here.
    ASSERT_TRUE(CREATERGBFROMFILE(missing, w, h, loaderError).isNull());
    EXPECT_EQ(logLines(lastWindow()), QStringList({src + "alpha.png - Overlay Image: " + loaderError,
                                                   src + "beta.bmp - Overlay Image: " + loaderError}));
}

TEST_F(BatchRun, UnwritableResultIsLogged)
{
    // The folder is never created, and the run does not create it either. The name of the intended
    // result is still returned, so a name in the results does not prove that a file was written.
    const Value results = run({src + "alpha.png"}, 4, NamingRule::Original, "", "", OverwriteRule::Never,
                              Value::array(), 80, 0, dir.path() + "/no/such/folder/");
    EXPECT_EQ(results.size(), 1);
    // The line gives the writer's reason: here the folder that does not exist.
    EXPECT_EQ(logLines(lastWindow()),
              QStringList({src + "alpha.png - An error occured during saving: " + sys::errorText(ENOENT)}));
}

TEST_F(BatchRun, NameThatWouldLeaveTheFolderIsSkippedWithoutALine)
{
    // The suffix would put the results one level up, as in "../up0001.png". Each such name is
    // returned as an empty string, so the results still match the sources by index.
    const Value results = run(sources, 4, NamingRule::AutoSuffix, "", "../up", OverwriteRule::Always, Value::array());
    EXPECT_EQ(strings(results), QStringList({"", "", ""}));
    EXPECT_TRUE(logLines(lastWindow()).isEmpty());
    // Looks in the parent of "out", where the files would have landed.
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.png"}, QDir::Files).isEmpty());
}

TEST_F(BatchRun, NeverOverwritesASourceStillToBeRead)
{
    // beta.bmp's result would be alpha.bmp's source name; alpha is done already and may go,
    // but a result landing on the source in hand or one still to come is refused.
    ASSERT_TRUE(writeImage(src + "s0002.bmp", 8, 8, 5));
    const QByteArray before = testutil::readFile(src + "s0002.bmp");
    const QStringList files = {src + "beta.bmp", src + "s0002.bmp"};
    // The results go to the source folder under their original names and formats, so each one
    // would land on the source being worked. Both are refused, even though the rule is Always.
    run(files, 0, NamingRule::Original, "", "", OverwriteRule::Always, Value::array(), 80, 0, src);
    EXPECT_EQ(testutil::readFile(src + "s0002.bmp"), before);
    const QStringList log = logLines(lastWindow());
    EXPECT_TRUE(log.contains(src + "beta.bmp - Final file exist and will not be replaced"));
    EXPECT_TRUE(log.contains(src + "s0002.bmp - Final file exist and will not be replaced"));

    // Renaming the first to the second's name while the second waits to be read.
    const QStringList pair = {src + "gamma.jpg", src + "s0002.bmp"};
    const QByteArray gamma = testutil::readFile(src + "gamma.jpg");
    // Numbering by place gives s0001.bmp for gamma.jpg, which is free and gets written. The second
    // result would be s0002.bmp, its own source, and is refused, so that file keeps its bytes.
    run(pair, 1, NamingRule::AutoSuffix, "", "s", OverwriteRule::Always, Value::array(), 80, 0, src);
    EXPECT_EQ(testutil::readFile(src + "s0002.bmp"), before);
    EXPECT_TRUE(QFile::exists(src + "s0001.bmp"));
    EXPECT_EQ(testutil::readFile(src + "gamma.jpg"), gamma);
}

// Compares two GIFs of the same picture, one with the colour depth command and one without, so
// that the drop in colours can be put down to the command.
TEST_F(BatchRun, ColourDepthCommandQuantisesGifOutput)
{
    ASSERT_TRUE(writeImage(src + "wide.png", 64, 64, 9));
    const Value depth = Value::array({Action::ChangeColorDepth, GETACTIONDESC(Action::ChangeColorDepth), 2, 16});
    run({src + "wide.png"}, 2, NamingRule::Original, "", "", OverwriteRule::Always, Value::array({depth}));
    const Identified reduced = identify(out + "wide.gif");
    ASSERT_TRUE(reduced.ok);
    EXPECT_LE(reduced.colors, 16);
    // A lower bound as well, so that a result reduced to two colours does not pass as sixteen.
    EXPECT_GT(reduced.colors, 2);
    QDir().mkpath(out + "plain/");
    run({src + "wide.png"}, 2, NamingRule::Original, "", "", OverwriteRule::Always, Value::array(), 80, 0, out + "plain/");
    const Identified plain = identify(out + "plain/wide.gif");
    ASSERT_TRUE(plain.ok);
    // Shows that the picture has more than 16 colours to lose; otherwise the first check would
    // hold without any command. The upper limit of 256 is that of the GIF palette.
    EXPECT_GT(plain.colors, 16);
    EXPECT_LE(plain.colors, 256);
}

// With no file to work, the run must still come to its end: the window is made, goes to "Idle" and
// can be closed, and the results are an empty list.
TEST_F(BatchRun, EmptySourceListEndsIdle)
{
    const Value results = run({}, 0, NamingRule::Original, "", "", OverwriteRule::Never, Value::array());
    EXPECT_EQ(results.size(), 0);
    BATCHPROGRESSWIN *w = lastWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->currentActionText(), "Idle");
    EXPECT_TRUE(w->THEBUTTON()->isEnabled());
}

TEST_F(BatchRun, AutoCloseEndsTheWindow)
{
    QPointer<BATCHPROGRESSWIN> shown;
    bool seen = false;
    // The window is gone once the run has ended, so it has to be caught during it. The timer fires
    // when events are next taken, which happens inside runToEnd.
    QTimer::singleShot(0, [&] {
        shown = lastWindow();
        seen = shown && shown->isVisible();
    });
    runToEnd(&owner, paths({src + "alpha.png"}), 4, out, 1, "", "", 1, 80, 0, Value::array(), true,
             "Processing Thumbnails", false);
    EXPECT_TRUE(seen) << "the window was never shown";
    // Delivers the deferred deletion, as no event loop does it here. The QPointer then turns null
    // by itself, which a plain pointer would not.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(progressWindows(&owner).isEmpty());
    EXPECT_TRUE(identify(out + "alpha.png").ok);
}

// The separator has to be put in before the name is joined; otherwise the result would be
// "outalpha.png" beside the folder. The returned path is the same as for a folder given with its
// separator.
TEST_F(BatchRun, FolderWithoutFinalSeparatorStaysTheFolder)
{
    const Value results = run({src + "alpha.png"}, 4, NamingRule::Original, "", "", OverwriteRule::Never,
                              Value::array(), 80, 0, dir.path() + "/out");
    EXPECT_EQ(results.at(0).toString(), out + "alpha.png");
    EXPECT_TRUE(QFile::exists(out + "alpha.png"));
}

} // namespace
