// Relative links between the folders of a job and the navigation block.
#include "webtesting.h"

#include "batch/navigationlinks.h"
#include "batch/pagejob.h"

#include <gtest/gtest.h>

using namespace pagejob;
using rt::Value;

namespace {

// Checks the links between the pages, pictures and support folder of a web page job, and the HTML
// table of navigation links. Tests build a job, pass it to the link functions and compare the
// returned text exactly. jobWith sets the four folder names relative to /base/; an empty name
// means the base folder itself.
Value jobWith(const QString &thumbPages, const QString &imagePages, const QString &thumbs, const QString &images)
{
    Value job = webtest::defaultJob("/base/", {});
    webtest::setSetting(job, Pages, PThumbFolder, thumbPages);
    webtest::setSetting(job, Pages, PImageFolder, imagePages);
    webtest::setSetting(job, Thumbnails, TFolder, thumbs);
    webtest::setSetting(job, FinalImages, FFolder, images);
    return job;
}

TEST(RelativeLinks, BetweenBaseFolderAndSubfolders)
{
    struct Case { QString thumbPages, imagePages, thumbs, images; QString toThumb, toImagePage, toThumbPage, toImage; };
    // A link is bare when both ends share a folder; otherwise it climbs out of the page's folder
    // and down into the target's, as from pages to ../thumbs/t.jpg. Names that differ just in
    // case, Pages and pages, are two folders.
    const Case cases[] = {
        {"", "", "thumbs", "images", "thumbs/t.jpg", "p.htm", "T.htm", "images/i.jpg"},
        {"pages", "pages", "thumbs", "images", "../thumbs/t.jpg", "p.htm", "T.htm", "../images/i.jpg"},
        {"pages", "", "", "", "../t.jpg", "../p.htm", "pages/T.htm", "i.jpg"},
        {"thumbs", "Pages", "thumbs", "Pages", "t.jpg", "../Pages/p.htm", "../thumbs/T.htm", "i.jpg"},
        {"Pages", "pages", "x", "y", "../x/t.jpg", "../pages/p.htm", "../Pages/T.htm", "../y/i.jpg"},
    };
    for (const Case &c : cases) {
        const Value job = jobWith(c.thumbPages, c.imagePages, c.thumbs, c.images);
        EXPECT_EQ(THUMBPAGE2THUMBIMAGE("/base/" + c.thumbs + "/t.jpg", job), c.toThumb) << c.thumbPages.toStdString();
        EXPECT_EQ(THUMBPAGE2ACTUALPAGE("p.htm", job), c.toImagePage) << c.thumbPages.toStdString();
        EXPECT_EQ(ACTUALPAGE2THUMBPAGE("T.htm", job), c.toThumbPage) << c.imagePages.toStdString();
        EXPECT_EQ(ACTUALPAGE2ACTUALIMAGE("/base/" + c.images + "/i.jpg", job), c.toImage) << c.imagePages.toStdString();
    }
}

TEST(RelativeLinks, NamesArePercentEncoded)
{
    const Value job = jobWith("my pages", "", "thumbs", "");
    // The slash stays a separator, but a raw # or ? would end the path for a browser, so they
    // become %23 and %3F.
    EXPECT_EQ(THUMBPAGE2THUMBIMAGE("/base/thumbs/50% off #1?.jpg", job), "../thumbs/50%25%20off%20%231%3F.jpg");
    EXPECT_EQ(ACTUALPAGE2THUMBPAGE("T.htm", job), "my%20pages/T.htm");
    EXPECT_EQ(relativeLink("", "", "C:\\win\\path\\a.jpg"), "a.jpg");
}

TEST(SupportPrefix, DependsOnThePageFolder)
{
    const Value job = jobWith("", "pages", "", "");
    // True asks for a thumbnail page, here in the base folder; false for an image page, here one
    // level down.
    EXPECT_EQ(supportPrefix(job, true), "supportim/");
    EXPECT_EQ(supportPrefix(job, false), "../supportim/");
    EXPECT_EQ(supportImageLink(job, false, "/some/where/home button.png"), "../supportim/home%20button.png");
}

TEST(NavigationBlock, AllLinksOffGivesNothing)
{
    Value job = webtest::defaultJob("/base/", {});
    // Kind 1 hides a link even when the call names a target for it.
    for (int link : {NHome, NNext, NPrev, NUp})
        job.at(Navigation).at(link).set(LKind, 1);
    EXPECT_EQ(CREATELINKS(job, "masteridx.htm", "a.htm", "b.htm", true), "");
}

TEST(NavigationBlock, CellsInTheOrderHomeUpPreviousNext)
{
    Value job = webtest::defaultJob("/base/", {});
    webtest::setSetting(job, Navigation, NHome, Value::array({3, "Home", "", "http://example.com/?a=1&b=2"}));
    const QString start = "<div align=\"center\"><center>\r\n<table border=\"0\" cellspacing=\"1\">\r\n<tr>\r\n";
    const QString end = "</tr>\r\n</table>\r\n</center></div>\r\n";
    // The names are the targets of up, previous and next; the empty one drops its cell.
    EXPECT_EQ(CREATELINKS(job, "masteridx.htm", "", "THUMB0002.htm", true),
              start + "<td><a href=\"http://example.com/?a=1&amp;b=2\">Home</a></td>"
                      "<td><a href=\"masteridx.htm\">Up Level</a></td>"
                      "<td><a href=\"THUMB0002.htm\">Next Page</a></td>" + end);
    // Only Home can show on the index.
    EXPECT_EQ(CREATELINKS(job, "", "", "", true),
              start + "<td><a href=\"http://example.com/?a=1&amp;b=2\">Home</a></td>" + end);
}

TEST(NavigationBlock, ImageLinksComeFromTheSupportFolder)
{
    Value job = jobWith("", "pages", "", "");
    // Kind 2 shows a picture, and the link's text becomes the escaped alt text. Home keeps its
    // cell with an empty address, while page links lose theirs.
    webtest::setSetting(job, Navigation, NHome, Value::array({2, "Go <home>", "/icons/home.png", ""}));
    webtest::setSetting(job, Navigation, NPrev, Value::array({2, "Back", "C:\\art\\prev.gif"}));
    // With false the links are for a page in the pages folder, hence the ../ before supportim.
    EXPECT_EQ(CREATELINKS(job, "", "p.htm", "", false),
              "<div align=\"center\"><center>\r\n<table border=\"0\" cellspacing=\"1\">\r\n<tr>\r\n"
              "<td><a href=\"\"><img src=\"../supportim/home.png\" alt=\"Go &lt;home&gt;\" border=\"0\"></a></td>"
              "<td><a href=\"p.htm\"><img src=\"../supportim/prev.gif\" alt=\"Back\" border=\"0\"></a></td>"
              "</tr>\r\n</table>\r\n</center></div>\r\n");
}

} // namespace
