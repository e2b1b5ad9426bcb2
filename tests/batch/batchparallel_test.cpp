// The batch run on many workers: the same files, bytes, results and log as one file at a time,
// the log and the overwrite question in source order on the window thread, and the memory budget
// that keeps large pictures from all being worked at once.
#include "batchtesting.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "batch/batchrunfile.h"
#include "engine/actions.h"
#include "engine/naming.h"
#include "engine/previewft.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <functional>

#include "common/testutil.h"

using namespace batchtest;
using rt::Value;

namespace {

// The layout is the action code, its description, then the parameters from index 2 on, so
// command(Action::Blur, {20}) makes a list of three. With no values the list ends after the
// description, which is enough for actions such as Mirror or Flip.
Value command(int action, std::initializer_list<Value> values = {})
{
    Value c = Value::array({action, GETACTIONDESC(action)});
    for (const Value &v : values)
        c.append(v);
    return c;
}

// Fixed width, height kept to the aspect.
Value resizeToWidth(int width) { return command(Action::Resize, {2, width, 0}); }

// Every file below root, by its path relative to root, with its bytes.
QMap<QString, QByteArray> tree(const QString &root)
{
    // The map keeps its keys sorted, so two trees compare equal whatever order the directory
    // iterator returns the files in.
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative because each run works under a root of its own; with absolute paths no
        // two runs could match.
        files.insert(QDir(root).relativeFilePath(path), testutil::readFile(path));
    }
    return files;
}

// Puts a fixed mark in place of the root, so that texts from runs in different folders can be
// compared. Each line is taken by value because replace() changes the string in place.
QStringList relative(const QStringList &lines, const QString &root)
{
    QStringList out;
    for (QString l : lines)
        out << l.replace(root, QStringLiteral("<root>"));
    return out;
}

// One batch run described without its root folder, so that the fixture can play it twice in
// separate folders. The strings are joined to the root in BatchParallel::run; the two functions
// get the root as an argument.
struct Scenario {
    const char *name;
    // Called once the source folders and "out" exist. It returns void, which the ASSERT macros
    // inside the lambdas need.
    std::function<void(const QString &root)> setUp; // writes the sources (and existing results)
    QStringList sources;                            // relative to root
    QString folder;                                 // relative to root
    long long format, naming;
    QString prefix, suffix;
    long long overwrite;
    // A function and not a plain value, since an overlay command holds the full path of a picture
    // below the root of the run.
    std::function<Value(const QString &root)> commands;
    bool showThumbnail = false;
    std::deque<int> answers = {};
};

// What one run left behind, with the root taken out of every path.
struct Outcome {
    // The log is kept in the order of adding, not in the order of the sorted list box, which would
    // hide lines added out of turn.
    QStringList results, logAdded, questions;
    QMap<QString, QByteArray> files;
    BatchRunStats stats;
    QString lastPreviewName;
};

// Plays scenarios through one owner widget. Windows of earlier runs stay children of that owner
// until TearDown, so code looking for the window of the latest run has to take the last one.
class BatchParallel : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Worker count and memory budget are set through free functions and outlive the fixture,
        // so both go back to 0 here, also after a test that ended early on an ASSERT.
        rt::setWorkerCount(0);
        rt::setMemoryBudget(0);
        for (BATCHPROGRESSWIN *w : progressWindows(&owner))
            delete w;
    }

    // Plays a scenario from scratch and gathers what it left. The order matters: folders, then
    // source files, then answers and worker count, then the run, and the file tree last.
    Outcome run(const Scenario &s, int workers)
    {
        // Worker count and scenario name make the folder unique within a test, for example
        // "w8_mixed_commands_to_jpeg/". FilesAreWorkedSideBySideAndLoggedInSourceOrder builds the
        // same name by hand to find a result, so the two must change together.
        const QString root = dir.path() + "/w" + QString::number(workers) + "_" + s.name + "/";
        EXPECT_TRUE(QDir().mkpath(root + s.folder));
        // Made even when the scenario's result folder is the root itself. Some setUp functions put
        // earlier results in "out" before the run starts.
        EXPECT_TRUE(QDir().mkpath(root + "out"));
        for (const QString &f : s.sources)
            EXPECT_TRUE(QDir().mkpath(QFileInfo(root + f).absolutePath()));
        s.setUp(root);
        QStringList sources;
        for (const QString &f : s.sources)
            sources << root + f;
        // A new answerer for each run, so that both runs of a scenario start with the full list of
        // answers and an empty list of questions.
        gui::RecordingAnswerer answerer;
        answerer.messageAnswers = s.answers;
        gui::ScopedAnswerer scoped(&answerer);
        rt::setWorkerCount(workers);
        const Value results = runToEnd(&owner, paths(sources), s.format, root + s.folder, s.naming, s.prefix,
                                       s.suffix, s.overwrite, 80, 0, s.commands(root), false,
                                       "Batch Image Processing", s.showThumbnail);
        rt::setWorkerCount(0);
        Outcome o;
        o.stats = lastBatchRunStats();
        o.results = relative(strings(results), root);
        // The newest window is the last one. With no window at all the index is -1 and value()
        // gives null, which is reported below and not followed.
        BATCHPROGRESSWIN *w = progressWindows(&owner).value(progressWindows(&owner).size() - 1);
        EXPECT_NE(w, nullptr);
        if (w) {
            o.logAdded = relative(w->linesInOrderAdded(), root);
            o.lastPreviewName = relative({w->preview()->name()}, root).value(0);
        }
        for (const gui::MessageRequest &m : answerer.messages)
            o.questions << relative({m.text}, root).value(0);
        // The tree holds the sources as well as the results, so a source overwritten in one run
        // but not in the other shows up as a difference.
        o.files = tree(root);
        return o;
    }

    QTemporaryDir dir;
    QWidget owner;
};

// Writes one picture for each name, its size set by its place in the list. An ASSERT failing here
// leaves only this helper, not the test that called it.
void sizes(const QString &root, const QStringList &names)
{
    // Large and small pictures mixed, so that on many workers files finish out of order.
    int k = 0;
    for (const QString &n : names) {
        // Places 0, 3, 6 and so on are 420 wide, the others small: place 0 is 420 x 315, place 1
        // is 37 x 28, place 2 is 44 x 35. Adding k to the height gives even the large ones
        // different sizes.
        const int w = (k % 3 == 0) ? 420 : 30 + 7 * k;
        ASSERT_TRUE(writeImage(root + n, w, w * 3 / 4 + k, k + 1));
        ++k;
    }
}

// Each entry aims at a case where the order of work could change the outcome: shared result names,
// results landing on sources, a result read by later files, and questions. The first entry is also
// used by index in a later test, so it must stay first.
const Scenario scenarios[] = {
    {"mixed_commands_to_jpeg",
     [](const QString &root) {
         sizes(root, {"src/k.png", "src/j.bmp", "src/i.jpg", "src/h.tif", "src/g.png", "src/f.bmp", "src/e.png",
                      "src/d.jpg"});
         // This file exists but holds no picture, while src/missing.png in the source list is
         // never written. Both failures sit between good files, so their log lines have to wait
         // their turn too.
         ASSERT_TRUE(testutil::writeFile(root + "src/broken.jpg", "no picture here"));
     },
     {"src/k.png", "src/broken.jpg", "src/j.bmp", "src/missing.png", "src/i.jpg", "src/h.tif", "src/g.png",
      "src/f.bmp", "src/e.png", "src/d.jpg"},
     "out/", 3, NamingRule::AutoSuffix, "", "r", OverwriteRule::Always,
     [](const QString &) {
         return Value::array({resizeToWidth(100), command(Action::Rotate, {90.0, 0}), command(Action::Blur, {20})});
     },
     true},
    {"results_onto_earlier_sources",
     // The second result lands on the first source (read already: it may go), the fourth on its
     // own source and the third on a source still to come (both refused).
     [](const QString &root) { sizes(root, {"s0002.bmp", "a.png", "b.png", "s0004.bmp", "s0003.bmp"}); },
     {"s0002.bmp", "a.png", "b.png", "s0004.bmp", "s0003.bmp"}, "", 1, NamingRule::AutoSuffix, "", "s",
     OverwriteRule::Always, [](const QString &) { return Value::array({command(Action::Mirror)}); }},
    {"same_result_name_twice_never",
     [](const QString &root) { sizes(root, {"one/p.png", "two/p.png", "one/q.png", "two/q.png"}); },
     {"one/p.png", "two/p.png", "one/q.png", "two/q.png"}, "out/", 0, NamingRule::Original, "", "",
     OverwriteRule::Never, [](const QString &) { return Value::array({command(Action::Blur, {5})}); }},
    {"same_result_name_twice_always",
     [](const QString &root) { sizes(root, {"one/p.png", "two/p.png", "three/p.png", "one/q.png"}); },
     {"one/p.png", "two/p.png", "three/p.png", "one/q.png"}, "out/", 0, NamingRule::Original, "", "",
     OverwriteRule::Always, [](const QString &) { return Value::array({command(Action::InvertColors)}); }},
    {"overlay_of_a_result",
     // Later files overlay the picture the first one writes: they must see the new one.
     [](const QString &root) {
         sizes(root, {"src/ov.png", "src/a.png", "src/b.png", "src/c.png"});
         // The old overlay is 20 x 20; the one the first source writes over it is 50 wide after
         // the resize. A later file that read the old one would therefore come out with other
         // bytes than in the run on one worker.
         ASSERT_TRUE(writeImage(root + "out/ov.png", 20, 20, 40));
     },
     {"src/ov.png", "src/a.png", "src/b.png", "src/c.png"}, "out/", 0, NamingRule::Original, "", "",
     OverwriteRule::Always,
     [](const QString &root) {
         return Value::array({command(Action::OverlayImage, {root + "out/ov.png", 1, 0, 0, 0, 0, false, 0, 50.0}),
                              resizeToWidth(50)});
     }},
    {"colour_depth_to_gif",
     [](const QString &root) { sizes(root, {"a.png", "b.png", "c.png", "d.png"}); }, {"a.png", "b.png", "c.png", "d.png"},
     "out/", 2, NamingRule::AutoPrefix, "x", "", OverwriteRule::Always,
     [](const QString &) { return Value::array({command(Action::ChangeColorDepth, {2, 16})}); }},
    {"ask_with_thumbnails",
     [](const QString &root) {
         sizes(root, {"a.png", "b.png", "c.png", "d.png", "e.png"});
         // Two results exist already, so two questions come, and the answers are used up in order:
         // No keeps b.png, Yes replaces d.png. Asking about d.png first would swap the two and
         // change the files.
         ASSERT_TRUE(testutil::writeFile(root + "out/b.png", "old b"));
         ASSERT_TRUE(testutil::writeFile(root + "out/d.png", "old d"));
     },
     {"a.png", "b.png", "c.png", "d.png", "e.png"}, "out/", 0, NamingRule::Original, "", "", OverwriteRule::Ask,
     [](const QString &) { return Value::array({command(Action::Sharpen, {30})}); }, true, {gui::IdNo, gui::IdYes}},
};

// The run on one worker is the reference for the run on eight. Nothing here says what the right
// output is, only that the worker count must not show in it.
TEST_F(BatchParallel, ManyWorkersLeaveWhatOneFileAtATimeLeaves)
{
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        const Outcome alone = run(s, 1);
        const Outcome many = run(s, 8);
        // Makes sure that the reference really worked one file at a time; otherwise both runs
        // could share the same ordering mistake.
        EXPECT_EQ(alone.stats.mostFilesAtOnce, 1);
        EXPECT_EQ(many.results, alone.results);
        EXPECT_EQ(many.logAdded, alone.logAdded);
        EXPECT_EQ(many.questions, alone.questions);
        EXPECT_EQ(many.lastPreviewName, alone.lastPreviewName);
        // The names must agree before the bytes are compared, since value() gives an empty array
        // for a missing key. Being an ASSERT, it ends the test and the scenarios after it are not
        // played.
        ASSERT_EQ(many.files.keys(), alone.files.keys());
        // Compared inside EXPECT_TRUE so that a failure prints the file name and not two whole
        // pictures.
        for (auto it = alone.files.begin(); it != alone.files.end(); ++it)
            EXPECT_TRUE(many.files.value(it.key()) == it.value()) << it.key().toStdString() << " differs";
    }
}

TEST_F(BatchParallel, FilesAreWorkedSideBySideAndLoggedInSourceOrder)
{
    // Names in falling order, the first ones large: the workers end them last, the sorted list
    // box shows them last, and still each line is added in source order.
    const Scenario &s = scenarios[0];
    const Outcome many = run(s, 8);
    // A lower bound only, because how many of the eight workers overlap depends on timing.
    EXPECT_GE(many.stats.mostFilesAtOnce, 2);
    // The loop below indexes the log by source, so the sizes must match first. The broken and the
    // missing source count too: each has a line of its own.
    ASSERT_EQ(many.logAdded.size(), s.sources.size());
    for (qsizetype i = 0; i < s.sources.size(); ++i)
        EXPECT_TRUE(many.logAdded[i].startsWith("<root>" + s.sources[i] + " - ")) << many.logAdded[i].toStdString();
    EXPECT_EQ(many.logAdded[0], "<root>src/k.png - Finished");
    EXPECT_TRUE(many.logAdded[1].startsWith("<root>src/broken.jpg - "));
    EXPECT_EQ(many.lastPreviewName, "<root>src/d.jpg");
    // Numbers follow the place in the source list, so r0001.jpg is the result of src/k.png, the
    // first source and a 420 x 315 picture.
    const Identified id = identify(dir.path() + "/w8_mixed_commands_to_jpeg/out/r0001.jpg");
    ASSERT_TRUE(id.ok);
    EXPECT_EQ(id.format, "JPEG");
    // 420 x 315 made 100 wide keeps its aspect (100 x 75), then turns a quarter.
    EXPECT_EQ(id.width, 75);
    EXPECT_EQ(id.height, 100);
}

// Looks at the window from inside the question, while the run waits for its answer. Later files
// may be finished by then on other workers, but the window must still show the fourth file and
// just the three lines before it.
TEST_F(BatchParallel, QuestionComesOnTheWindowThreadWithItsFileOnScreen)
{
    const QString root = dir.path() + "/";
    QDir().mkpath(root + "out");
    sizes(root, {"a.png", "b.png", "c.png", "d.png", "e.png", "f.png"});
    // Only d.png has an earlier result, so there is exactly one question. The text "old" is no
    // picture, which lets identify show afterwards that the file was replaced.
    ASSERT_TRUE(testutil::writeFile(root + "out/d.png", "old"));
    WatchingAnswerer answerer;
    gui::ScopedAnswerer scoped(&answerer);
    answerer.messageAnswers = {gui::IdYes};
    int asked = 0;
    answerer.onMessage = [&](const gui::MessageRequest &) {
        // Counted outside the callback: if no question came, none of the checks in here would run
        // and only the count would tell.
        ++asked;
        EXPECT_EQ(QThread::currentThread(), qApp->thread());
        BATCHPROGRESSWIN *w = progressWindows(&owner).value(0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->fileNumberText(), "File 4 of 6");
        EXPECT_EQ(w->currentFileText(), root + "d.png");
        EXPECT_EQ(w->preview()->name(), root + "d.png");
        EXPECT_FALSE(w->previewImage().isNull());
        EXPECT_EQ(w->linesInOrderAdded(),
                  QStringList({root + "a.png - Finished", root + "b.png - Finished", root + "c.png - Finished"}));
        EXPECT_FALSE(w->THEBUTTON()->isEnabled());
    };
    rt::setWorkerCount(8);
    runToEnd(&owner, paths({root + "a.png", root + "b.png", root + "c.png", root + "d.png", root + "e.png",
                            root + "f.png"}),
             0, root + "out/", NamingRule::Original, "", "", OverwriteRule::Ask, 80, 0,
             Value::array({command(Action::Blur, {10})}), false, "Batch Image Processing", true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(identify(root + "out/d.png").ok);
    BATCHPROGRESSWIN *w = progressWindows(&owner).value(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->linesInOrderAdded().size(), 6);
    // The preview the workers made is the picture the window itself would make of the file.
    const img::RgbImage expected = fittedPreviewImage(root + "f.png", w->preview()->width(), w->preview()->height());
    EXPECT_TRUE(w->previewImage() == expected);
    EXPECT_EQ(w->fileNumberText(), "File 6 of 6");
    EXPECT_EQ(w->PB()->value(), 6);
}

// All eight pictures have the same size and format, so the estimate for the first serves for each
// of them, and the budget can be given in multiples of it.
TEST_F(BatchParallel, MemoryBudgetKeepsLargePicturesFromAllBeingWorkedAtOnce)
{
    const QString root = dir.path() + "/";
    QDir().mkpath(root + "out");
    QStringList files;
    for (int i = 0; i < 8; ++i) {
        files << root + "p" + QString::number(i) + ".bmp";
        ASSERT_TRUE(writeImage(files.last(), 300, 200, i));
    }
    const Value commands = Value::array({command(Action::Rotate, {90.0, 0}), command(Action::Blur, {15})});
    const std::uint64_t one = estimatedWorkBytes(300, 200, std::uint64_t(QFileInfo(files[0]).size()), commands);
    struct Case { std::uint64_t budget; int most; };
    // A budget of 1 byte is less than any file needs, yet one file at a time must still go
    // through. Two and a half estimates have room for two files but not for a third; three
    // estimates are filled exactly by three.
    const Case cases[] = {{1, 1}, {one * 2 + one / 2, 2}, {one * 3, 3}};
    for (const Case &c : cases) {
        rt::setMemoryBudget(c.budget);
        rt::setWorkerCount(8);
        const QString folder = root + "out/" + QString::number(c.most) + "/";
        QDir().mkpath(folder);
        runToEnd(&owner, paths(files), 0, folder, NamingRule::Original, "", "", OverwriteRule::Always, 80, 0,
                 commands, false, "Batch Image Processing", false);
        const BatchRunStats stats = lastBatchRunStats();
        // An upper bound, since the workers may overlap less than the budget allows.
        EXPECT_LE(stats.mostFilesAtOnce, c.most) << c.budget;
        EXPECT_GE(stats.mostFilesAtOnce, 1);
        // Under the 1 byte budget the single file in work is bound to exceed it, so the byte total
        // is checked only for the other cases.
        if (c.most > 1) {
            EXPECT_LE(stats.mostBytesAtOnce, c.budget);
        }
        for (const QString &f : files) {
            const Identified id = identify(folder + QFileInfo(f).fileName());
            ASSERT_TRUE(id.ok);
            EXPECT_EQ(id.width, 200);
            EXPECT_EQ(id.height, 300);
        }
    }
}

// The estimate is the highest need of any one step, not the sum over all steps. A command making a
// new image needs old and new together; writing needs the final image and half as much again.
TEST(BatchWorkEstimate, FollowsTheSizesTheCommandsMake)
{
    const std::uint64_t image = 6000ull * 4000 * 3;
    struct Case { const char *what; Value commands; std::uint64_t expected; };
    // With 72,000,000 bytes for the image, halving both sides needs 72 + 18 = 90 million, more
    // than the 27 million for writing afterwards. Doubling needs 72 + 288 = 360 million for the
    // resize but 288 + 144 = 432 million for writing, so there the writer decides.
    const Case cases[] = {
        {"none: image and writer", Value::array(), image + image / 2},
        {"half size", Value::array({command(Action::Resize, {4, 3000, 2000})}), image + image / 4},
        {"quarter turn: both images", Value::array({command(Action::Rotate, {90.0, 0})}), 2 * image},
        {"blur after halving", Value::array({command(Action::Resize, {2, 3000, 0}), command(Action::Blur, {20})}),
         image + image / 4},
        {"doubling: the writer of the large one", Value::array({command(Action::Resize, {4, 12000, 8000})}),
         4 * image + 2 * image},
        {"border", Value::array({command(Action::AddBorder, {10, 20, 30, 40, 0, 0, 0})}),
         image + 6050ull * 4050 * 3},
        {"in place", Value::array({command(Action::InvertColors), command(Action::Flip)}), image + image / 2},
        {"damaged command is skipped", Value::array({Value::array({Action::Resize, "Resize"})}), image + image / 2},
    };
    // The third argument, 1000, is the size of the source file and is added unchanged on top of
    // each peak.
    for (const Case &c : cases)
        EXPECT_EQ(estimatedWorkBytes(6000, 4000, 1000, c.commands), c.expected + 1000) << c.what;
}

} // namespace
