// The page writer: exact text of the pages for a small job, the table layout, colours, keywords,
// escaping, the overwrite rule and the master index.
#include "webtesting.h"

#include "batch/htmlwriter.h"
#include "batch/pagejob.h"
#include "batch/virtualpages.h"
#include "foundation/files.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

using namespace pagejob;
using rt::Value;

namespace {

// Fixture that works on real image files in a temporary folder, because the pages carry the pixel
// sizes of the pictures and depend on whether the files exist.
class HtmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Paths are built by plain joining throughout, so base has to end in a slash.
        base = dir.path() + QLatin1Char('/');
        QDir(base).mkpath(QStringLiteral("thumbs"));
        QDir(base).mkpath(QStringLiteral("images"));
    }

    // n thumbnails of 80x60 in thumbs/ and n actual images of 160x120 in images/.
    void makeImages(const QStringList &names)
    {
        // Both lists start afresh, so a second call replaces the earlier images in the job; files
        // of the same name are written again, others stay on disk.
        thumbs = Value::array();
        actual = Value::array();
        int seed = 1;
        for (const QString &name : names) {
            // The thumbnail and its actual image share a seed, which goes up after the pair, so
            // the two files of one name belong together.
            ASSERT_TRUE(webtest::writeImage(base + "thumbs/" + name, 80, 60, seed));
            ASSERT_TRUE(webtest::writeImage(base + "images/" + name, 160, 120, seed++));
            thumbs.append(base + "thumbs/" + name);
            actual.append(base + "images/" + name);
        }
    }

    Value smallJob()
    {
        // The defaults with a fixed title, two keywords and a table of 2 by 2, that is four images
        // a page. The expected texts in the tests are built on these values, so a change here
        // reaches most of them.
        Value job = webtest::defaultJob(base, {});
        setSetting(job, Properties, PrTitle, "Trip");
        setSetting(job, Properties, PrKeywords, Value::array({"sea", "sun"}));
        setSetting(job, Table, TbRows, 2);
        setSetting(job, Table, TbCols, 2);
        setSetting(job, Navigation, NHome, Value::array({1, "Home", "", ""}));
        return job;
    }

    void write(const Value &job)
    {
        // The answerer is in place only during this call. Its messages stay and add up over
        // several calls until a test clears them.
        gui::ScopedAnswerer scoped(&answerer);
        // The pages are planned from the two image lists first and then written with the same job;
        // a test changes thumbs, actual or the job before this point to shape the result.
        pages = CREATEVIRTUALPAGES(thumbs, actual, job);
        webtest::writePagesToEnd(nullptr, pages, job);
    }

    static void setSetting(Value &job, int p, int pos, const Value &v) { webtest::setSetting(job, p, pos, v); }

    QTemporaryDir dir;
    QString base;
    // Entry i of thumbs and entry i of actual are the same picture. An empty actual list stands
    // for a job without actual images.
    Value thumbs, actual, pages;
    gui::RecordingAnswerer answerer;
};

// The start of page 1 as smallJob gives it. Tests wrap it in a QString before joining, since two
// character pointers cannot be added, and replace the number when another page is meant.
const char *const head = "<html>\r\n<head>\r\n<title>Trip Page 1</title>\r\n"
                         "<meta NAME=\"keywords\" CONTENT=\"sea,sun\">\r\n"
                         "<meta name=\"GENERATOR\" content=\"Lumetra 1.0.5\">\r\n</head>\r\n";
const char *const body = "<body bgcolor=\"#FFFFFF\" text =\"#000000\" link =\"#0000FF\" vlink=\"#800080\" alink=\"#FF0000\">";

TEST_F(HtmlWriterTest, ThumbnailPageOfThreeImagesInTwoByTwoTable)
{
    makeImages({"a.jpg", "b.jpg", "c.jpg"});
    write(smallJob());
    // Two columns make each cell 100 / 2 = 50 percent wide.
    const QString cell = "<td width=\"50%\" align=\"center\" bgcolor=\"#FFFFFF\">";
    const auto filled = [&](const QString &page, const QString &name) {
        return cell + "<a href=\"" + page + "\"><img src=\"thumbs/" + name +
               "\" width=\"80\" height=\"60\" alt = \"\"></a><br><small>" + name + "</small></td>\r\n";
    };
    // The first row holds a.jpg and b.jpg. The second holds c.jpg and then a bare cell opening for
    // the unused fourth place, with no closing tag. The whole page is compared, so line ends and
    // spacing count as well.
    const QString expected = QString(head) + body + "<p align=\"center\">Trip Page 1</p>\r\n" +
                             "<div align=\"center\"><center>\r\n<table border=\"0\" cellspacing=\"1\">\r\n<tr>\r\n"
                             "<td><a href=\"masteridx.htm\">Up Level</a></td></tr>\r\n</table>\r\n</center></div>\r\n"
                             "<p>&nbsp;</p>\r\n<div align=\"center\">\r\n"
                             "<table border=\"0\" cellspacing=\"3\" cellpadding=\"2\" bgcolor=\"#FFFFFF\" bordercolor=\"000000\">\r\n"
                             "<tr>\r\n" + filled("IMAG0001.htm", "a.jpg") + filled("IMAG0002.htm", "b.jpg") +
                             "</tr>\r\n<tr>\r\n" + filled("IMAG0003.htm", "c.jpg") + cell + "</tr>\r\n" +
                             "</table>\r\n</div>\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(webtest::readText(base + "THUMB0001.htm"), expected);
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(HtmlWriterTest, ImagePageLinksToItsThumbnailPageAndNeighbours)
{
    makeImages({"a.jpg", "b.jpg", "c.jpg"});
    write(smallJob());
    // The middle image has a neighbour on both sides, so all three links appear. Up Level leads to
    // the thumbnail page that shows the image, whereas on a thumbnail page it leads to the master
    // index.
    const QString expected = QString(head) + body +
                             "<div align=\"center\"><center>\r\n<table border=\"0\" cellspacing=\"1\">\r\n<tr>\r\n"
                             "<td><a href=\"THUMB0001.htm\">Up Level</a></td>"
                             "<td><a href=\"IMAG0001.htm\">Previous Page</a></td>"
                             "<td><a href=\"IMAG0003.htm\">Next Page</a></td></tr>\r\n</table>\r\n</center></div>\r\n"
                             "<p align=\"center\"><img src=\"images/b.jpg\" width=\"160\" height=\"120\" alt=\"\"></p>\r\n"
                             "</body>\r\n</html>\r\n";
    EXPECT_EQ(webtest::readText(base + "IMAG0002.htm"), expected);
    // The first has no Previous link, the last no Next link.
    EXPECT_FALSE(webtest::readText(base + "IMAG0001.htm").contains("Previous Page"));
    EXPECT_FALSE(webtest::readText(base + "IMAG0003.htm").contains("Next Page"));
}

TEST_F(HtmlWriterTest, MasterIndexListsEveryThumbnailPage)
{
    // Five images at four a page need two thumbnail pages, so the index has more than one entry to
    // list.
    makeImages({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    write(smallJob());
    // The index carries the number of the last thumbnail page in its title, here 2, and its
    // heading is the word Index instead of the trip title.
    const QString expected = QString(head).replace("Trip Page 1", "Trip Page 2") + body +
                             "<p align=\"center\">Index</p>\r\n"
                             "<p align=\"center\"><a href=\"THUMB0001.htm\">THUMB0001.htm</a></p>"
                             "<p align=\"center\"><a href=\"THUMB0002.htm\">THUMB0002.htm</a></p>"
                             "</body>\r\n</html>\r\n";
    EXPECT_EQ(webtest::readText(base + "masteridx.htm"), expected);
    EXPECT_TRUE(webtest::readText(base + "THUMB0002.htm").contains("<title>Trip Page 2</title>"));
}

TEST_F(HtmlWriterTest, TableRowsFollowImagesAndColumns)
{
    struct Case { int images, rows, cols, expectedRows; };
    // The expected rows are the images on the first page divided by the columns, rounded up. 7
    // images in 3 columns need 3 rows of the 10 allowed; 5 images in 4 columns need 2; 4 images
    // with 3 rows of 1 column fill 3 rows and leave one image for the next page.
    const Case cases[] = {{7, 10, 3, 3}, {6, 10, 3, 2}, {30, 10, 3, 10}, {1, 1, 1, 1}, {5, 2, 4, 2}, {4, 3, 1, 3}};
    for (const Case &c : cases) {
        QStringList names;
        for (int i = 0; i < c.images; ++i)
            names << QStringLiteral("p%1.jpg").arg(i);
        makeImages(names);
        Value job = smallJob();
        setSetting(job, Table, TbRows, c.rows);
        setSetting(job, Table, TbCols, c.cols);
        // The cases share one folder and the same page names. Rule 1 replaces the earlier case's
        // page without a question, so the page read below belongs to this case.
        setSetting(job, Pages, POverwrite, 1);
        write(job);
        const QString page = webtest::readText(base + "THUMB0001.htm");
        // The first page takes what fits: 5 images in 2 by 4 places give 5, while 4 images in 3 by
        // 1 places give 3.
        const int perPage = std::min(c.images, c.rows * c.cols);
        // One more than the picture rows, because the navigation table above them has a row of its
        // own.
        EXPECT_EQ(page.count("<tr>\r\n"), c.expectedRows + 1) << c.images << " " << c.rows << "x" << c.cols;
        // Counts filled cells alone: an unused place has no closing tag, and the navigation cell
        // is followed by its row end rather than a line break.
        EXPECT_EQ(page.count("</td>\r\n"), perPage);
        // Openings are written for unused places too, so the count is rows times columns. The
        // width is a whole number: 100 / 3 gives 33.
        EXPECT_EQ(page.count(QStringLiteral("<td width=\"%1%\"").arg(100 / c.cols)), c.expectedRows * c.cols);
    }
}

TEST_F(HtmlWriterTest, LastRowOfSevenImagesHoldsOneCellAndTwoEmptyOpenings)
{
    QStringList names;
    for (int i = 1; i <= 7; ++i)
        names << QStringLiteral("i%1.jpg").arg(i);
    makeImages(names);
    Value job = smallJob();
    setSetting(job, Table, TbRows, 10);
    setSetting(job, Table, TbCols, 3);
    write(job);
    const QString cell = "<td width=\"33%\" align=\"center\" bgcolor=\"#FFFFFF\">";
    // Seven images in three columns fill two rows and one cell of the third. Two bare openings
    // complete that row, although the job allows ten rows.
    EXPECT_TRUE(webtest::readText(base + "THUMB0001.htm").contains("i7.jpg</small></td>\r\n" + cell + cell + "</tr>\r\n"));
}

TEST_F(HtmlWriterTest, ColoursWidthMarginsAndBackgroundsGoIntoTheTags)
{
    makeImages({"a.jpg"});
    Value job = smallJob();
    // Each part becomes two upper-case hex digits with a leading zero where needed: 10, 171, 255
    // gives 0AABFF, and 1, 2, 3 below gives 010203.
    setSetting(job, Properties, PrBackColor, colorTriple(10, 171, 255));
    setSetting(job, Properties, PrTextColor, colorTriple(1, 2, 3));
    setSetting(job, Properties, PrUseBack, true);
    // The picture's own folder does not reach the page; the tag names the file inside supportim.
    // The same goes for the table's tile.gif.
    setSetting(job, Properties, PrBack, "/elsewhere/paper.png");
    setSetting(job, Properties, PrUseTop, true);
    setSetting(job, Properties, PrTop, 7);
    setSetting(job, Properties, PrUseLeft, true);
    setSetting(job, Properties, PrLeft, 12);
    // The three entries are whether a width is given, the number, and whether it is a percentage.
    // This one gives 90%, and the later one with false gives a plain 400.
    setSetting(job, Table, TbWidth, Value::array({true, 90, true}));
    setSetting(job, Table, TbAlign, 4);
    // The border colour appears in the table tag without a leading #, unlike bgcolor, and the
    // expected text below relies on that.
    setSetting(job, Table, TbBorderColor, colorTriple(128, 0, 128));
    setSetting(job, Table, TbBackground, Value::array({true, "/x/tile.gif"}));
    setSetting(job, Pages, PImageFolder, "pages");
    // The folder has to be there beforehand, since writing a page into a missing folder fails and
    // ends the run.
    QDir(base).mkpath("pages");
    write(job);
    const QString page = webtest::readText(base + "THUMB0001.htm");
    EXPECT_TRUE(page.contains("<body bgcolor=\"#0AABFF\" text =\"#010203\" link =\"#0000FF\" vlink=\"#800080\" "
                              "alink=\"#FF0000\" background=\"supportim/paper.png\" leftmargin=\"12\" topmargin=\"7\">"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("<div align=\"right\">\r\n<table border=\"0\" cellspacing=\"3\" cellpadding=\"2\" "
                              "width=\"90%\" bgcolor=\"#FFFFFF\" bordercolor=\"800080\" background=\"supportim/tile.gif\">"));
    // Image pages in a subfolder reach the support folder one level up.
    EXPECT_TRUE(webtest::readText(base + "pages/IMAG0001.htm").contains("background=\"../supportim/paper.png\""));

    setSetting(job, Table, TbWidth, Value::array({true, 400, false}));
    // The thumbnail page is already there from the first write, so it has to be replaced without a
    // question for the new width to show.
    setSetting(job, Pages, POverwrite, 1);
    write(job);
    EXPECT_TRUE(webtest::readText(base + "THUMB0001.htm").contains("cellpadding=\"2\" width=\"400\" bgcolor"));
}

TEST_F(HtmlWriterTest, KeywordsTag)
{
    Value job = smallJob();
    // An empty list still gives the tag, with empty content. That differs from a setting that is
    // no list at all, which gives no tag further down.
    setSetting(job, Properties, PrKeywords, Value::array());
    EXPECT_EQ(METAKEYWORDS(job), "<meta NAME=\"keywords\" CONTENT=\"\">");
    // Each keyword is escaped and the commas between them stay plain; a blank inside a keyword is
    // kept.
    setSetting(job, Properties, PrKeywords, Value::array({"a b", "x&y", "\"q\""}));
    EXPECT_EQ(METAKEYWORDS(job), "<meta NAME=\"keywords\" CONTENT=\"a b,x&amp;y,&quot;q&quot;\">");
    setSetting(job, Properties, PrKeywords, "not a list");
    EXPECT_EQ(METAKEYWORDS(job), "");
    Value props = job.at(Properties);
    props.resize(14);
    EXPECT_EQ(METAKEYWORDS(job), "");
}

TEST_F(HtmlWriterTest, NamesAndTitlesAreEscapedAndLinksEncoded)
{
    // The name mixes characters that are special in HTML, in links or outside ASCII. It needs a
    // file system that accepts angle brackets and quotes in file names.
    makeImages({"a <b>&\"c\" é.jpg"});
    Value job = smallJob();
    setSetting(job, Properties, PrTitle, "<script>alert(1)</script>");
    write(job);
    const QString page = webtest::readText(base + "THUMB0001.htm");
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("<title>&lt;script&gt;alert(1)&lt;/script&gt; Page 1</title>"));
    // In a link the name is percent-encoded from its UTF-8 bytes, so é takes two groups, %C3%A9.
    EXPECT_TRUE(page.contains("src=\"thumbs/a%20%3Cb%3E%26%22c%22%20%C3%A9.jpg\""));
    // As visible text the same name uses character references instead: é is the single code point
    // 233, written as &#233;.
    EXPECT_TRUE(page.contains("<small>a &lt;b&gt;&amp;&quot;c&quot; &#233;.jpg</small>"));
    // Checks the other direction: the encoded links have to lead back to the files on disk.
    EXPECT_TRUE(webtest::brokenLinks(base + "THUMB0001.htm").isEmpty());
    EXPECT_TRUE(webtest::brokenLinks(base + "IMAG0001.htm").isEmpty());
    // The page text is plain ASCII.
    for (QChar ch : page)
        ASSERT_LT(ch.unicode(), 128);
}

TEST_F(HtmlWriterTest, ActualImagesOffGivesNoImagePagesOrLinks)
{
    makeImages({"a.jpg", "b.jpg"});
    // Emptied after makeImages, so the files are still on disk but the job no longer names them;
    // the thumbnails remain.
    actual = Value::array();
    Value job = smallJob();
    setSetting(job, Thumbnails, TCaptionSize, true);
    setSetting(job, Thumbnails, TCaptionDims, true);
    // The index would add an Up Level link, so it is turned off for the check that the page holds
    // no link whatever.
    setSetting(job, Navigation, NIndex, false);
    write(job);
    const QString page = webtest::readText(base + "THUMB0001.htm");
    EXPECT_FALSE(page.contains("<a href"));
    EXPECT_FALSE(page.contains("</a>"));
    // The captions describe the actual image. With none, the name is empty, the size is 0kb and
    // the dimensions shrink to the x between two missing numbers.
    EXPECT_TRUE(page.contains("alt = \"\"><br><small></small><br><small>0kb</small><br><small>x</small></td>"));
    EXPECT_FALSE(QFile::exists(base + "IMAG0001.htm"));
    EXPECT_FALSE(QFile::exists(base + "masteridx.htm"));
}

TEST_F(HtmlWriterTest, OverwriteRules)
{
    makeImages({"a.jpg"});
    Value job = smallJob();
    // The first write puts the pages in place, so the cases below meet files that already exist.
    write(job);
    const QString page = base + "THUMB0001.htm";

    struct Case { int rule; int answer; bool asked; bool replaced; };
    // Rule 2 keeps an existing page silently, rule 1 replaces it silently, and rule 3 asks and
    // follows the answer.
    const Case cases[] = {{2, 0, false, false}, {1, 0, false, true}, {3, gui::IdNo, true, false}, {3, gui::IdYes, true, true}};
    for (const Case &c : cases) {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A marker no page could equal, planted anew in each round, so any other content
        // afterwards shows that the writer replaced the file.
        f.write("old");
        f.close();
        setSetting(job, Pages, POverwrite, c.rule);
        answerer.clear();
        // Under rule 3 other pages of the job can bring up the question as well as the thumbnail
        // page, so several equal answers are queued. Cases that expect no question get No.
        for (int i = 0; i < 4; ++i)
            answerer.messageAnswers.push_back(c.answer ? c.answer : gui::IdNo);
        write(job);
        // Looks for the question about this one page among the boxes, since questions about other
        // pages may stand beside it.
        const bool asked = std::any_of(answerer.messages.begin(), answerer.messages.end(), [&](const auto &m) {
            return m.text == "File " + page + " exist and will be overwritten. Proceed ?" && m.caption == "Warning!";
        });
        EXPECT_EQ(asked, c.asked) << c.rule;
        EXPECT_EQ(webtest::readText(page) != "old", c.replaced) << c.rule;
    }
}

// A page that cannot be written stops the run at once: one box naming the file and the reason,
// nothing after it written and no index.
TEST_F(HtmlWriterTest, FirstFailedWriteStopsTheRunWithOneMessage)
{
    makeImages({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"});
    Value job = smallJob();
    // No folder of that name is created, so the first image page is the first file that cannot be
    // opened.
    setSetting(job, Pages, PImageFolder, "missing");
    // The steps of write() are spelled out here because this test needs the result of the writing.
    gui::ScopedAnswerer scoped(&answerer);
    pages = CREATEVIRTUALPAGES(thumbs, actual, job);
    EXPECT_FALSE(webtest::writePagesToEnd(nullptr, pages, job));
    // The other image pages would fail in the same way, so a single box shows that the run did not
    // go on to try them.
    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].text, "Fail to create html file " + base + "missing/IMAG0001.htm" +
                                             "\r\nError: No such file or directory\r\nThe pages after it were not written.");
    EXPECT_EQ(answerer.messages[0].caption, "Error");
    // The first thumbnail page came before the failure; the second page and the index never came.
    EXPECT_TRUE(QFile::exists(base + "THUMB0001.htm"));
    EXPECT_FALSE(QFile::exists(base + "THUMB0002.htm"));
    EXPECT_FALSE(QFile::exists(base + "masteridx.htm"));
}

// Files the runs did not write: a thumbnail missing gives a name-only cell, an actual image
// missing gives a thumbnail without link and no image page; neighbours pass over the gap, every
// link of every page resolves, and one box names the sources.
TEST_F(HtmlWriterTest, FilesNotWrittenAreShownWithoutPictureOrLinkAndNamedOnce)
{
    makeImages({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    // b.jpg loses both of its files and c.jpg only its actual image, which gives the two kinds of
    // gap next to each other.
    QFile::remove(base + "thumbs/b.jpg");
    QFile::remove(base + "images/b.jpg");
    QFile::remove(base + "images/c.jpg");
    Value job = smallJob();
    // With the index on, it is among the pages whose links are checked in the loop below.
    setSetting(job, Navigation, NIndex, true);
    // The source list runs parallel to the thumbnails. The second source has a name of its own, so
    // the test can tell that the box and the cell show the source's name and not the thumbnail's.
    job.set(SourceFiles, Value::array({"/src/a.jpg", "/src/b <1>.jpg", "/src/c.jpg", "/src/d.jpg"}));
    write(job);

    ASSERT_EQ(answerer.messages.size(), 1u);
    EXPECT_EQ(answerer.messages[0].caption, "Warning");
    // The box gives full source paths as they are, b <1>.jpg with its brackets, and lists b.jpg
    // once although two of its files are missing.
    EXPECT_EQ(answerer.messages[0].text, "No picture could be made of these files; the pages show them without a "
                                         "picture or an image page:\r\n/src/b <1>.jpg\r\n/src/c.jpg");
    const QString page = webtest::readText(base + "THUMB0001.htm");
    // On the page the same name stands without its folder and escaped, with no picture or link
    // before it.
    EXPECT_TRUE(page.contains("bgcolor=\"#FFFFFF\"><small>b &lt;1&gt;.jpg</small></td>\r\n")) << page.toStdString();
    // The line break directly after the picture shows that no link was closed there, so c.jpg is a
    // thumbnail that leads nowhere.
    EXPECT_TRUE(page.contains("<img src=\"thumbs/c.jpg\" width=\"80\" height=\"60\" alt = \"\"><br>"));
    EXPECT_FALSE(page.contains("IMAG0002.htm"));
    EXPECT_FALSE(page.contains("IMAG0003.htm"));
    EXPECT_FALSE(QFile::exists(base + "IMAG0002.htm"));
    EXPECT_FALSE(QFile::exists(base + "IMAG0003.htm"));
    // The first image page's Next skips the two gaps and leads to the fourth.
    EXPECT_TRUE(webtest::readText(base + "IMAG0001.htm").contains("<a href=\"IMAG0004.htm\">Next Page</a>"));
    // Going back passes over the same gap. Numbers are not closed up: the fourth image keeps
    // IMAG0004 although two pages before it do not exist.
    EXPECT_TRUE(webtest::readText(base + "IMAG0004.htm").contains("<a href=\"IMAG0001.htm\">Previous Page</a>"));
    for (const QString &name : QDir(base).entryList({"*.htm"}, QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(webtest::brokenLinks(base + name), QStringList());
    }

    // Every file made: no box.
    makeImages({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    answerer.clear();
    // The pages of the first run still exist, and a question about overwriting them would be
    // recorded as a box and spoil the check for none.
    setSetting(job, Pages, POverwrite, 1);
    write(job);
    EXPECT_TRUE(answerer.messages.empty());
}

} // namespace
