/*
 * Checks how an address typed as text becomes a URL, and that opening one hands it to a
 * replaceable function. Web addresses are completed and encoded, local paths become file URLs that
 * give back the same path, and blank text gives an invalid URL.
 */
#include "platform/system/urlopener.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UrlForAddress, WebAddressesAndLocalPages)
{
    struct Case { const char *address; const char *url; } cases[] = {
        {"http://www.orvan.com/", "http://www.orvan.com/"},
        {"https://example.org/a b?q=1", "https://example.org/a%20b?q=1"},
        {"www.orvan.com", "http://www.orvan.com"},
        {"file:///tmp/x.htm", "file:///tmp/x.htm"},
    };
    for (const Case &c : cases) {
        const QUrl url = sys::urlForAddress(c.address);
        EXPECT_TRUE(url.isValid()) << c.address;
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString(c.url)) << c.address;
    }
    // Local pages stay files, whatever their names hold.
    for (const char *page : {"/tmp/web pages/index.htm", "/tmp/it's \"quoted\" & $(x).htm", "/tmp/100%.htm"}) {
        const QUrl url = sys::urlForAddress(page);
        EXPECT_TRUE(url.isLocalFile()) << page;
        // In /tmp/100%.htm the percent sign belongs to the name and must not be taken for the
        // start of an escape.
        EXPECT_EQ(url.toLocalFile(), QString(page));
    }
    EXPECT_FALSE(sys::urlForAddress("").isValid());
    EXPECT_FALSE(sys::urlForAddress("   ").isValid());
}

TEST(OpenUrl, GoesThroughTheOpenerWithoutACommandLine)
{
    std::vector<QUrl> opened;
    bool answer = true;
    sys::setUrlOpener([&](const QUrl &url) { opened.push_back(url); return answer; });
    const QUrl page = QUrl::fromLocalFile("/tmp/a page; rm -rf ~.htm");
    EXPECT_TRUE(sys::openUrl(page));
    answer = false;
    EXPECT_FALSE(sys::openUrl(QUrl("http://x/")));
    EXPECT_FALSE(sys::openUrl(QUrl()));
    // Three calls but two entries: the invalid URL is refused without reaching the opener.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], page);
    sys::setUrlOpener({});
}

} // namespace
