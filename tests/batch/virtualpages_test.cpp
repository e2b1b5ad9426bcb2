// Dividing the thumbnails into pages and naming the pages.
#include "webtesting.h"

#include "batch/pagejob.h"
#include "batch/virtualpages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace pagejob;
using rt::Value;

namespace {

// Checks how CREATEVIRTUALPAGES splits a thumbnail list into pages and what the entries hold: the
// image page's name, dimensions, file size text and marks for missing files. Thumbnails, final
// images and the job's sources are matched by position, and the tests read the result through the
// vpage indexes. paths makes numbered names from IMG0001 upward without creating files, so the
// test of real dimensions writes its own pictures.
Value paths(const QString &folder, int n, const QString &ext = ".jpg")
{
    Value list = Value::array();
    for (int i = 1; i <= n; ++i)
        list.append(folder + QStringLiteral("IMG%1").arg(i, 4, 10, QLatin1Char('0')) + ext);
    return list;
}

TEST(VirtualPages, ThirtyOneImagesInTenByThree)
{
    Value job = webtest::defaultJob("/b/", {});
    const Value pages = CREATEVIRTUALPAGES(paths("/b/thumbs/", 31), paths("/b/images/", 31), job);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0).at(vpage::Name).toString(), "THUMB0001.htm");
    EXPECT_EQ(pages.at(1).at(vpage::Name).toString(), "THUMB0002.htm");
    // Ten by three in the default job gives 30 to a page, so image 31 starts the second.
    EXPECT_EQ(pages.at(0).at(vpage::Entries).size(), 30);
    ASSERT_EQ(pages.at(1).at(vpage::Entries).size(), 1);
    const Value last = pages.at(1).at(vpage::Entries).at(0);
    EXPECT_EQ(last.at(vpage::ImagePage).toString(), "IMAG0031.htm");
    EXPECT_EQ(last.at(vpage::Actual).toString(), "/b/images/IMG0031.jpg");
    // Files that do not exist: no dimensions, 0kb, marked as not made.
    EXPECT_EQ(last.at(vpage::ThumbWidth).toString(), "");
    EXPECT_EQ(last.at(vpage::SizeText).toString(), "0kb");
    EXPECT_TRUE(last.at(vpage::NoThumb).toBool());
    EXPECT_TRUE(last.at(vpage::NoActual).toBool());
}

TEST(VirtualPages, PageNames)
{
    struct Case { QString base; long long number; bool suffix; QString name; };
    // Numbers are padded to four digits and longer ones stay whole: 10000 gives 10000IMAG.htm. The
    // flag puts the number after the name or before it, and the slash in ../up is removed.
    const Case cases[] = {{"THUMB", 1, true, "THUMB0001.htm"}, {"THUMB", 2, false, "0002THUMB.htm"},
                          {"IMAG", 10000, false, "10000IMAG.htm"}, {"../up", 3, true, "..up0003.htm"},
                          {"", 12, true, "0012.htm"}};
    for (const Case &c : cases)
        EXPECT_EQ(sequencedPageName(c.base, c.number, c.suffix), c.name) << c.base.toStdString();
    // Just the last extension is replaced, so a.b.png keeps its inner dot.
    EXPECT_EQ(imagePageNameOf("/x/IMG0001.jpg"), "IMG0001.htm");
    EXPECT_EQ(imagePageNameOf("/x/a.b.png"), "a.b.htm");
    EXPECT_EQ(imagePageNameOf("/x/noext"), "htm");
}

TEST(VirtualPages, ImagePagesNamedAfterTheirImages)
{
    Value job = webtest::defaultJob("/b/", {});
    // With this set the image's own name is used in place of the IMAG sequence.
    webtest::setSetting(job, Pages, PUseImageName, true);
    webtest::setSetting(job, Pages, PThumbSuffix, false);
    const Value pages = CREATEVIRTUALPAGES(paths("/b/t/", 2), paths("/b/i/", 2, ".png"), job);
    EXPECT_EQ(pages.at(0).at(vpage::Name).toString(), "0001THUMB.htm");
    EXPECT_EQ(pages.at(0).at(vpage::Entries).at(1).at(vpage::ImagePage).toString(), "IMG0002.htm");
}

TEST(VirtualPages, NumbersCountAcrossPagesAndDimensionsComeFromHeaders)
{
    QTemporaryDir dir;
    const QString base = dir.path() + "/";
    Value thumbs = Value::array(), actual = Value::array();
    // Sizes grow with i, so a width or height taken from the wrong file would show: the third pair
    // is 22 by 12 and 202 by 102.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(webtest::writeImage(base + QString("t%1.png").arg(i), 20 + i, 10 + i));
        ASSERT_TRUE(webtest::writeImage(base + QString("a%1.bmp").arg(i), 200 + i, 100 + i));
        thumbs.append(base + QString("t%1.png").arg(i));
        actual.append(base + QString("a%1.bmp").arg(i));
    }
    // A missing image in the middle must leave its entry in place, or later thumbnails would be
    // paired with the wrong image and source.
    QFile::remove(base + "a1.bmp");
    Value job = webtest::defaultJob(base, {"/s/x.jpg", "/s/y.jpg", "/s/z.jpg"});
    // One row of two columns puts the third image alone on page two.
    webtest::setSetting(job, Table, TbRows, 1);
    webtest::setSetting(job, Table, TbCols, 2);
    webtest::setSetting(job, Pages, PImageSuffix, false);
    const Value pages = CREATEVIRTUALPAGES(thumbs, actual, job);
    ASSERT_EQ(pages.size(), 2);
    const Value gap = pages.at(0).at(vpage::Entries).at(1);
    EXPECT_EQ(gap.at(vpage::Source).toString(), "/s/y.jpg");
    EXPECT_FALSE(gap.at(vpage::NoThumb).toBool());
    EXPECT_TRUE(gap.at(vpage::NoActual).toBool());
    const Value e = pages.at(1).at(vpage::Entries).at(0);
    EXPECT_EQ(e.at(vpage::Source).toString(), "/s/z.jpg");
    EXPECT_FALSE(e.at(vpage::NoThumb).toBool());
    EXPECT_FALSE(e.at(vpage::NoActual).toBool());
    // The number is 3 because counting goes on across pages and includes the gap.
    EXPECT_EQ(e.at(vpage::ImagePage).toString(), "0003IMAG.htm");
    EXPECT_EQ(e.at(vpage::ThumbWidth).toString(), "22");
    EXPECT_EQ(e.at(vpage::ThumbHeight).toString(), "12");
    EXPECT_EQ(e.at(vpage::ActualWidth).toString(), "202");
    EXPECT_EQ(e.at(vpage::ActualHeight).toString(), "102");
    // Whole kilobytes rounded down, plus one: 2500 bytes would give 2 + 1 = 3kb.
    const long long kb = QFileInfo(base + "a2.bmp").size() / 1024 + 1;
    EXPECT_EQ(e.at(vpage::SizeText).toString(), QString::number(kb) + "kb");
}

TEST(VirtualPages, NoActualImagesAndNoThumbnails)
{
    Value job = webtest::defaultJob("/b/", {});
    // Thumbnails alone still make entries; the final image's path and page name stay empty.
    const Value pages = CREATEVIRTUALPAGES(paths("/b/t/", 2), Value::array(), job);
    const Value e = pages.at(0).at(vpage::Entries).at(0);
    EXPECT_EQ(e.at(vpage::Actual).toString(), "");
    EXPECT_EQ(e.at(vpage::ImagePage).toString(), "");
    EXPECT_EQ(e.at(vpage::ActualWidth).toString(), "");
    EXPECT_EQ(e.at(vpage::SizeText).toString(), "0kb");
    // Without thumbnails there is no page at all, not one empty page.
    EXPECT_EQ(CREATEVIRTUALPAGES(Value::array(), Value::array(), job).size(), 0);
}

} // namespace
