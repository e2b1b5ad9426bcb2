// Web pages written to a disk without room: every page is reported, old pages stay as they
// were, no page is left empty and no temporary file stays behind.
#include "webtesting.h"

#include "batch/htmlwriter.h"
#include "batch/pagejob.h"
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

TEST(WebFullDisk, EveryPageIsReportedAndOldPagesStay)
{
    FullDisk disk;
    LUMETRA_NEED_FULL_DISK(disk);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    const QString base = disk.root() + "/";
    Value job = webtest::defaultJob(base, {});
    webtest::setSetting(job, Pages, POverwrite, 1);
    ASSERT_TRUE(writeFile(base + "page.htm", "old page"));
    ASSERT_TRUE(disk.fill());

    // Texts below and above the size a buffered writer would hold back until its last flush.
    const QString texts[] = {"<html></html>", QString(15000, QLatin1Char('x')), QString(100000, QLatin1Char('y'))};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.size());
        answers.clear();
        EXPECT_FALSE(WRITE2FILE(nullptr, base + "page.htm", text, job));
        EXPECT_FALSE(WRITE2FILE(nullptr, base + "new.htm", text, job));
        ASSERT_EQ(answers.messages.size(), 2u);
        EXPECT_EQ(answers.messages[0].text, "Fail to create html file " + base + "page.htm");
        EXPECT_EQ(answers.messages[1].text, "Fail to create html file " + base + "new.htm");
        EXPECT_EQ(readFile(base + "page.htm"), QByteArray("old page"));
        EXPECT_EQ(disk.names().join('|').toStdString(), "page.htm");
    }
    disk.empty();
    answers.clear();
    EXPECT_TRUE(WRITE2FILE(nullptr, base + "page.htm", texts[1], job));
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(readFile(base + "page.htm"), texts[1].toUtf8());
}

TEST(WebFullDisk, ReadOnlyPageIsRefusedForEveryUser)
{
    QTemporaryDir dir;
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    const QString base = dir.path() + "/";
    Value job = webtest::defaultJob(base, {});
    webtest::setSetting(job, Pages, POverwrite, 1);
    ASSERT_TRUE(writeFile(base + "page.htm", "old page"));
    ASSERT_TRUE(QFile::setPermissions(base + "page.htm", QFile::ReadOwner));
    EXPECT_FALSE(WRITE2FILE(nullptr, base + "page.htm", "<html></html>", job));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Fail to create html file " + base + "page.htm");
    EXPECT_EQ(readFile(base + "page.htm"), QByteArray("old page"));
    QFile::setPermissions(base + "page.htm", QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace
