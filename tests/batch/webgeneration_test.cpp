// A whole job: folders, support images, both batch runs and the pages, read back from disk.
#include "webtesting.h"

#include "batch/batchrun.h"
#include "batch/imageruns.h"
#include "batch/pagejob.h"
#include "batch/webfolders.h"
#include "engine/naming.h"
#include "platform/gui/uiseam.h"
#include "platform/system/filenames.h"
#include "platform/system/safefile.h"
#include "tests/common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

using namespace pagejob;
using rt::Value;

namespace {

// Runs a web-page job on real folders and judges it by the files it leaves and the messages it
// raises. Each test builds a job over the five pictures SetUp draws, or over sources of its own,
// and changes single settings in place. The folders and support images must be ready before the
// pages are generated, and prepareAndRun keeps that order; the tests of those two steps call them
// directly. What was written is then read back as text, links, picture sizes or raw bytes. The
// recorded messages stand in for boxes a user would have to answer, and they add up over a test.
class WebGenerationTest : public ::testing::Test {
protected:
    // Four wide pictures (300x200) come first and one tall picture (100x400) last. That order
    // matters: the tests count on source 5 being the tall one and on sources 4 and 5 falling on
    // the second page when a page holds three.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        base = dir.path() + "/site/";
        src = dir.path() + "/src/";
        art = dir.path() + "/art/";
        QDir().mkpath(base);
        QDir().mkpath(src);
        QDir().mkpath(art);
        for (int i = 1; i <= 4; ++i) {
            ASSERT_TRUE(webtest::writeImage(src + QString("photo %1.jpg").arg(i), 300, 200, i));
            sources << src + QString("photo %1.jpg").arg(i);
        }
        ASSERT_TRUE(webtest::writeImage(src + "tall.png", 100, 400, 9));
        sources << src + "tall.png";
        ASSERT_TRUE(webtest::writeImage(art + "logo.png", 120, 40));
        ASSERT_TRUE(webtest::writeImage(art + "next.gif", 30, 20));
    }

    // One row of three columns puts sources 1 to 3 on the first thumbnail page and 4 and 5 on the
    // second. Thumbnail pages and image pages get different folders, so links between them have to
    // climb with "../". The source list is copied at the call, so a test that changes it must do
    // so first.
    Value nestedJob()
    {
        Value job = webtest::defaultJob(base, sources);
        webtest::setSetting(job, Pages, PThumbFolder, "pages");
        webtest::setSetting(job, Pages, PImageFolder, "view");
        webtest::setSetting(job, Table, TbRows, 1);
        webtest::setSetting(job, Table, TbCols, 3);
        webtest::setSetting(job, Properties, PrTitle, "Holidays");
        webtest::setSetting(job, Properties, PrUseLogo, true);
        webtest::setSetting(job, Properties, PrLogo, art + "logo.png");
        webtest::setSetting(job, Navigation, NHome, Value::array({3, "Home", "", "https://example.org/"}));
        webtest::setSetting(job, Navigation, NNext, Value::array({2, "Next", art + "next.gif"}));
        return job;
    }

    // Qt's removal of the folder cannot see names that are not UTF-8; the standard library's can.
    void TearDown() override { std::filesystem::remove_all(QFile::encodeName(dir.path()).toStdString()); }

    // True means only that the folders and support images were ready and the run was started and
    // waited for. How the run ended is not passed on, so callers look at the files and at the
    // recorded messages.
    bool prepareAndRun(const Value &job)
    {
        // Messages are recorded only while this call lasts. A test that calls the job steps itself
        // installs its own ScopedAnswerer.
        gui::ScopedAnswerer scoped(&answerer);
        if (!checkJobFolders(nullptr, job) || !copySupportImages(nullptr, job))
            return false;
        webtest::generateToEnd(nullptr, job);
        return true;
    }

    // Gives full paths, so the results can go straight to the link checks. A folder that does not
    // exist gives an empty list, the same as one without pages.
    QStringList pagesIn(const QString &folder)
    {
        QStringList out;
        for (const QString &name : QDir(folder).entryList({"*.htm"}, QDir::Files))
            out << folder + name;
        return out;
    }

    QTemporaryDir dir;
    // Each of these ends with "/", because file names are appended to them directly.
    QString base, src, art;
    // The position in this list, counted from 1, becomes the number in the names THUMB0001,
    // IMAG0001 and so on.
    QStringList sources;
    gui::RecordingAnswerer answerer;
};

TEST_F(WebGenerationTest, NestedFoldersWriteLinkedWellFormedPages)
{
    const Value job = nestedJob();
    ASSERT_TRUE(prepareAndRun(job));
    EXPECT_TRUE(answerer.messages.empty());

    QStringList pages = pagesIn(base + "pages/");
    // QDir lists names without regard to case, which would put masteridx.htm first. This sort
    // compares by character code, so the capital T comes before the small m, as in the list
    // expected below.
    pages.sort();
    EXPECT_EQ(pages, QStringList({base + "pages/THUMB0001.htm", base + "pages/THUMB0002.htm", base + "pages/masteridx.htm"}));
    const QStringList imagePages = pagesIn(base + "view/");
    // One page for each of the five sources.
    EXPECT_EQ(imagePages.size(), 5);
    pages += imagePages;
    // Without xmllint only the HTML check is left out; the links are checked regardless.
    const bool lint = testutil::haveProgram("xmllint");
    for (const QString &page : pages) {
        EXPECT_EQ(webtest::brokenLinks(page), QStringList()) << page.toStdString();
        if (lint) {
            EXPECT_EQ(webtest::htmlProblems(page), QString()) << page.toStdString();
        }
    }
    const QString first = webtest::readText(base + "pages/THUMB0001.htm");
    EXPECT_TRUE(first.contains("src=\"../thumbs/THUMB0001.jpg\"")) << first.toStdString();
    EXPECT_TRUE(first.contains("<a href=\"../view/IMAG0001.htm\">"));
    // The size in the tag is that of the logo drawn in SetUp, and the alternative text is the page
    // title set in nestedJob.
    EXPECT_TRUE(first.contains("<img src=\"../supportim/logo.png\" width=\"120\" height=\"40\" alt=\"Holidays\">"));
    EXPECT_TRUE(first.contains("<a href=\"THUMB0002.htm\"><img src=\"../supportim/next.gif\" alt=\"Next\" border=\"0\"></a>"));
    EXPECT_TRUE(QFile::exists(base + "supportim/logo.png"));
    EXPECT_TRUE(QFile::exists(base + "supportim/next.gif"));
    // Image 4 is the first one past the three on page 1, so its way up must lead to the second
    // thumbnail page and not the first.
    EXPECT_TRUE(webtest::readText(base + "view/IMAG0004.htm").contains("<td><a href=\"../pages/THUMB0002.htm\">Up Level</a></td>"));
}

TEST_F(WebGenerationTest, BatchRunsMakeThumbnailsAndImagesAtTheirSizes)
{
    if (!testutil::haveProgram("identify"))
        GTEST_SKIP() << "identify is not installed";
    Value job = nestedJob();
    webtest::setSetting(job, FinalImages, FFormat, 4);
    webtest::setSetting(job, FinalImages, FCommands, Value::array({Value::array({6, "Resize", 4, 150, 100})}));
    ASSERT_TRUE(prepareAndRun(job));
    // Thumbnails keep their proportions with the longer side at 80: 300x200 becomes 80 by
    // 200*80/300 = 53, and 100x400 becomes 100*80/400 = 20 by 80.
    EXPECT_EQ(webtest::identifySize(base + "thumbs/THUMB0001.jpg"), "80x53");
    EXPECT_EQ(webtest::identifySize(base + "thumbs/THUMB0005.jpg"), "20x80");
    EXPECT_EQ(webtest::identifySize(base + "images/IMG0001.png"), "150x100");
    // The tall source shows that this Resize command does not keep proportions: 100x400 also comes
    // out at exactly 150x100. Image 1 could not show it, since 300x200 already has that shape.
    EXPECT_EQ(webtest::identifySize(base + "images/IMG0005.png"), "150x100");
    const QString page = webtest::readText(base + "pages/THUMB0002.htm");
    // The page must carry the size of the finished thumbnail, 20x80, and not that of the 100x400
    // source. Source 5 stands on the second page.
    EXPECT_TRUE(page.contains("width=\"20\" height=\"80\"")) << page.toStdString();
}

TEST_F(WebGenerationTest, ActualImagesOffRunsOnlyTheThumbnails)
{
    Value job = nestedJob();
    webtest::setSetting(job, FinalImages, FCreate, false);
    ASSERT_TRUE(prepareAndRun(job));
    // The images folder is still made by the folder step, but the run leaves it empty. With no
    // image pages either, the thumbnail pages must not link to them, which the loop below checks.
    EXPECT_TRUE(QDir(base + "images").exists());
    EXPECT_TRUE(QDir(base + "images").entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(pagesIn(base + "view/").isEmpty());
    for (const QString &page : pagesIn(base + "pages/"))
        EXPECT_EQ(webtest::brokenLinks(page), QStringList()) << page.toStdString();
}

// Separators are dropped rather than followed: "web\thumbs" becomes "webthumbs" and "a/b" becomes
// "ab". The cleaned name is written back into the job, so later steps use the folder that was
// really made.
TEST_F(WebGenerationTest, SubfolderNamesAreCleanedToOneLevel)
{
    Value job = nestedJob();
    webtest::setSetting(job, Thumbnails, TFolder, "web\\thumbs");
    webtest::setSetting(job, Pages, PImageFolder, "a/b");
    gui::ScopedAnswerer scoped(&answerer);
    ASSERT_TRUE(checkJobFolders(nullptr, job));
    EXPECT_EQ(text(job, Thumbnails, TFolder), "webthumbs");
    EXPECT_EQ(text(job, Pages, PImageFolder), "ab");
    EXPECT_TRUE(QDir(base + "webthumbs").exists());
    EXPECT_TRUE(QDir(base + "ab").exists());

    // A name of ".." would lead out of the base folder, so it is refused with a message instead of
    // being cleaned. The count of one also shows that the first, successful call raised none.
    webtest::setSetting(job, Pages, PThumbFolder, "..");
    EXPECT_FALSE(checkJobFolders(nullptr, job));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "Fail to create thumbnail pages directory");
}

TEST_F(WebGenerationTest, SupportImagesCopiedOnlyWhenInUse)
{
    Value job = webtest::defaultJob(base, sources);
    // The entry names a picture, but its first element is 3, not 2 as for the Next button in
    // nestedJob. The picture is therefore not in use, and not even the supportim folder is made.
    webtest::setSetting(job, Navigation, NUp, Value::array({3, "Up", art + "next.gif"}));
    gui::ScopedAnswerer scoped(&answerer);
    EXPECT_TRUE(copySupportImages(nullptr, job));
    EXPECT_FALSE(QDir(base + "supportim").exists());

    webtest::setSetting(job, Properties, PrUseLogo, true);
    webtest::setSetting(job, Properties, PrLogo, art + "logo.png");
    webtest::setSetting(job, Properties, PrUseBack, true);
    webtest::setSetting(job, Properties, PrBack, art + "missing.png");
    webtest::setSetting(job, Table, TbBackground, Value::array({true, art + "next.gif"}));
    // The images are taken in the order logo, page background, table background, and copying stops
    // at the first failure. So logo.png is there, while next.gif, which exists and is in use, was
    // never reached.
    EXPECT_FALSE(copySupportImages(nullptr, job));
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "Fail to copy page background image");
    EXPECT_TRUE(QFile::exists(base + "supportim/logo.png"));
    EXPECT_FALSE(QFile::exists(base + "supportim/next.gif"));
}

// A 13-byte file that is no picture among good ones: the batch runs write nothing for it, its
// cell shows its name only, no page links to a file that is not there, and one box names it.
TEST_F(WebGenerationTest, UnreadableSourceIsShownByNameAndNamedOnce)
{
    const QString broken = src + "broken.jpg";
    ASSERT_TRUE(testutil::writeFile(broken, "not a jpeg!\r\n"));
    // Index 3 makes the broken file the fourth of six sources, and at three a page it opens the
    // second page.
    sources.insert(3, broken);
    Value job = nestedJob();
    job.set(SourceFiles, Value::array());
    for (const QString &s : sources)
        part(job, SourceFiles).append(s);
    webtest::setSetting(job, Navigation, NHome, Value::array({1, "Home", "", ""}));
    ASSERT_TRUE(prepareAndRun(job));

    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_TRUE(answerer.messages[0].text.endsWith(":\r\n" + broken)) << answerer.messages[0].text.toStdString();
    // The broken source keeps its number instead of the later ones moving up. Image pages 1, 2, 3,
    // 5 and 6 remain, which makes five, and the six cells fill two thumbnail pages besides the
    // index.
    EXPECT_FALSE(QFile::exists(base + "view/IMAG0004.htm"));
    const QStringList thumbPages = pagesIn(base + "pages/");
    const QStringList imagePages = pagesIn(base + "view/");
    EXPECT_EQ(thumbPages.size(), 3);
    EXPECT_EQ(imagePages.size(), 5);
    for (const QString &page : thumbPages + imagePages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_EQ(webtest::brokenLinks(page), QStringList());
    }
    // Three a page: the broken file opens the second page, by name.
    const QString second = webtest::readText(base + "pages/THUMB0002.htm");
    EXPECT_TRUE(second.contains("\"><small>broken.jpg</small></td>")) << second.toStdString();
    // The links between image pages step over the gap: page 5 leads on to 6 and does not lead back
    // to 4.
    EXPECT_TRUE(webtest::readText(base + "view/IMAG0005.htm").contains("<a href=\"IMAG0006.htm\">"));
    EXPECT_FALSE(webtest::readText(base + "view/IMAG0005.htm").contains("IMAG0004"));
}

// Sources whose names are not UTF-8 (a Latin-1 name, the bytes 0xFF 0xFE) are read by their real
// bytes: each gets its thumbnail, its image and its page, named after it when the job says so.
TEST_F(WebGenerationTest, SourcesWhoseNamesAreNotUtf8GetTheirPages)
{
    const QList<QByteArray> raws = {"caf\xe9.jpg", "\xff\xfe.jpg"};
    sources.clear();
    for (int i = 0; i < raws.size(); ++i) {
        const QString plain = src + QString("plain%1.jpg").arg(i);
        ASSERT_TRUE(webtest::writeImage(plain, 300, 200, i + 1));
        // The picture is written under a plain name first and renamed through the C library, which
        // takes the bytes as they are.
        ASSERT_EQ(std::rename(QFile::encodeName(plain).constData(), (QFile::encodeName(src) + raws[i]).constData()), 0);
        sources << src + sys::fileNameFromNative(raws[i]);
    }
    Value job = webtest::defaultJob(base, sources);
    // Both settings are needed to carry the odd names through: this one names the images after
    // their sources, the next one the pages. With numbered names the bytes would never reach the
    // output.
    webtest::setSetting(job, FinalImages, FNaming, NamingRule::Original);
    webtest::setSetting(job, Pages, PUseImageName, true);
    ASSERT_TRUE(prepareAndRun(job));
    EXPECT_TRUE(answerer.messages.empty()) << answerer.messages[0].text.toStdString();

    const QString thumbPage = webtest::readText(base + "THUMB0001.htm");
    for (const QByteArray &raw : raws) {
        SCOPED_TRACE(raw.toHex().toStdString());
        QByteArray pageName = raw;
        pageName.replace(".jpg", ".htm");
        QFile page;
        ASSERT_TRUE(sys::openFile(page, base + sys::fileNameFromNative(pageName), QIODevice::ReadOnly));
        // The links carry the name's own bytes, as a browser asks the file system for them.
        const QByteArray link = pageName.toPercentEncoding();
        // The bytes are encoded one by one, without a detour through UTF-8: "caf\xe9.htm" must
        // appear as "caf%E9.htm".
        EXPECT_TRUE(thumbPage.contains("<a href=\"" + QString::fromLatin1(link) + "\">")) << thumbPage.toStdString();
        EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains("<img src=\"images/" + QString::fromLatin1(raw.toPercentEncoding())));
    }

    // A page already there under such a name is found, so "never overwrite" keeps it.
    const QString kept = base + sys::fileNameFromNative("caf\xe9.htm");
    // This replaces the page the first run made, so the second run meets a file it could have
    // written itself. Finding "old" afterwards proves that the existing name was recognised.
    ASSERT_TRUE(sys::writeFileSafely(kept, "old"));
    webtest::setSetting(job, Pages, POverwrite, OverwriteRule::Never);
    ASSERT_TRUE(prepareAndRun(job));
    QFile page;
    ASSERT_TRUE(sys::openFile(page, kept, QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("old"));
}

} // namespace
