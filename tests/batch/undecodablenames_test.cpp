// A batch over files whose names are not UTF-8: their results are written under the same bytes,
// an existing result is asked about, and a result that would land on a source is refused, as for
// any other name.
#include "batchtesting.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "batch/batchrunfile.h"
#include "engine/naming.h"
#include "platform/system/fileops.h"
#include "platform/system/filenames.h"
#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "common/testutil.h"

using namespace batchtest;
using rt::Value;

namespace {

QByteArray readRaw(const QString &path)
{
    QFile file;
    return sys::openFile(file, path, QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BatchUndecodable : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        src = dir.path() + "/src/";
        out = dir.path() + "/out/";
        QDir().mkpath(src);
        QDir().mkpath(out);
        ASSERT_TRUE(writeImage(src + "plain.png", 40, 30, 1));
        // The picture gets its Latin-1 name by its bytes, as an old disc would bring it.
        ASSERT_TRUE(sys::moveFile(src + "plain.png", src + name));
    }
    void TearDown() override
    {
        for (BATCHPROGRESSWIN *w : progressWindows(&owner))
            delete w;
    }
    void run(const QString &folder, long long overwrite)
    {
        batchtest::runToEnd(&owner, paths({src + name}), 0, folder, NamingRule::Original, "", "", overwrite, 80, 0,
                            Value::array(), false, "Batch Image Processing", false);
    }
    QStringList lastLog()
    {
        const auto windows = progressWindows(&owner);
        return windows.isEmpty() ? QStringList() : logLines(windows.last());
    }

    const QString name = sys::fileNameFromNative("caf\xe9.png");
    QTemporaryDir dir;
    QString src, out;
    QWidget owner;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
};

TEST_F(BatchUndecodable, ResultsAreWrittenAskedAboutAndNeverLandOnTheSource)
{
    const QByteArray source = readRaw(src + name);
    ASSERT_FALSE(source.isEmpty());
    run(out, OverwriteRule::Always);
    EXPECT_EQ(lastLog(), QStringList{src + name + " - Finished"});
    ASSERT_FALSE(readRaw(out + name).isEmpty());

    // The result is there now: the question comes, and "No" keeps it.
    ASSERT_TRUE(sys::writeFileSafely(out + name, "old"));
    answerer.messageAnswers = {gui::IdNo};
    run(out, OverwriteRule::Ask);
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "File: " + out + name + " exist and will be overwritten");
    EXPECT_EQ(readRaw(out + name), QByteArray("old"));

    // Into its own folder under its own name: the source in hand is never the result.
    answerer.clear();
    run(src, OverwriteRule::Always);
    EXPECT_EQ(lastLog(), QStringList{src + name + " - Final file exist and will not be replaced"});
    EXPECT_EQ(readRaw(src + name), source);
}

// The memory a file's work is counted at takes in the file's size, read under its real bytes too.
TEST_F(BatchUndecodable, TheSourceIsSizedByItsRealName)
{
    const qint64 bytes = readRaw(src + name).size();
    ASSERT_GT(bytes, 0);
    run(out, OverwriteRule::Always);
    EXPECT_EQ(lastBatchRunStats().mostBytesAtOnce, estimatedWorkBytes(40, 30, std::uint64_t(bytes), Value::array()));
}

} // namespace
