// Web pages written to a disk without room: the failed page is reported with the reason, old
// pages stay as they were, no page is left empty or cut and no temporary file stays behind, and a
// whole run stops at its first failed page.
#include "webtesting.h"

#include "batch/htmlwriter.h"
#include "batch/pagejob.h"
#include "batch/virtualpages.h"
#include "platform/gui/uiseam.h"

#include "common/fulldisk.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace pagejob;
using rt::Value;
using testutil::FullDisk;
using testutil::readFile;
using testutil::writeFile;

namespace {

QString failure(const QString &path, const QString &reason)
{
    return "Fail to create html file " + path + "\r\nError: " + reason + "\r\nThe pages after it were not written.";
}

// A mounted small disk (or the test is skipped, saying why) and the default job writing to it.
class WebFullDisk : public ::testing::Test {
protected:
    void SetUp() override { LUMETRA_NEED_FULL_DISK(disk); }

    FullDisk disk;
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope{&answers};
    const QString base = disk.root() + "/";
    Value job = webtest::defaultJob(base, {});
};

TEST_F(WebFullDisk, FailedPageIsReportedWithTheReasonAndOldPagesStay)
{
    webtest::setSetting(job, Pages, POverwrite, 1);
    ASSERT_TRUE(writeFile(base + "page.htm", "old page"));
    ASSERT_TRUE(disk.fill());

    // Texts below and above the size a buffered writer would hold back until its last flush.
    const QString texts[] = {"<html></html>", QString(15000, QLatin1Char('x')), QString(100000, QLatin1Char('y'))};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.size());
        answers.clear();
        EXPECT_EQ(WRITE2FILE(nullptr, base + "page.htm", text, job), PageWrite::Failed);
        EXPECT_EQ(WRITE2FILE(nullptr, base + "new.htm", text, job), PageWrite::Failed);
        ASSERT_EQ(answers.messages.size(), 2u);
        EXPECT_EQ(answers.messages[0].text, failure(base + "page.htm", "No space left on device"));
        EXPECT_EQ(answers.messages[1].text, failure(base + "new.htm", "No space left on device"));
        EXPECT_EQ(readFile(base + "page.htm"), QByteArray("old page"));
        EXPECT_EQ(disk.names().join('|').toStdString(), "page.htm");
    }
    disk.empty();
    answers.clear();
    EXPECT_EQ(WRITE2FILE(nullptr, base + "page.htm", texts[1], job), PageWrite::Written);
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(readFile(base + "page.htm"), texts[1].toUtf8());
}

TEST(WebReadOnlyPage, IsRefusedForEveryUser)
{
    QTemporaryDir dir;
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    const QString base = dir.path() + "/";
    Value job = webtest::defaultJob(base, {});
    webtest::setSetting(job, Pages, POverwrite, 1);
    ASSERT_TRUE(writeFile(base + "page.htm", "old page"));
    ASSERT_TRUE(QFile::setPermissions(base + "page.htm", QFile::ReadOwner));
    EXPECT_EQ(WRITE2FILE(nullptr, base + "page.htm", "<html></html>", job), PageWrite::Failed);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, failure(base + "page.htm", "Permission denied"));
    EXPECT_EQ(readFile(base + "page.htm"), QByteArray("old page"));
    QFile::setPermissions(base + "page.htm", QFile::ReadOwner | QFile::WriteOwner);
}

// Sixty images' pages onto a full disk: one box for the first page, then the run stops; no
// page, no index and no temporary file is left behind.
TEST_F(WebFullDisk, RunStopsAtTheFirstPageWithOneMessage)
{
    QTemporaryDir images;
    Value thumbs = Value::array(), actual = Value::array();
    for (int i = 1; i <= 60; ++i) {
        const QString name = images.path() + QString("/t%1.png").arg(i);
        ASSERT_TRUE(testutil::writeFile(name, "x"));
        thumbs.append(name);
        actual.append(name);
    }
    const Value pages = CREATEVIRTUALPAGES(thumbs, actual, job);
    ASSERT_EQ(pages.size(), 2);
    ASSERT_TRUE(disk.fill());
    EXPECT_FALSE(webtest::writePagesToEnd(nullptr, pages, job));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, failure(base + "THUMB0001.htm", "No space left on device"));
    EXPECT_EQ(disk.names(), QStringList());
}

} // namespace
