/*
 * Checks how GO2URL hands an address to the system and what it reports when that fails. The
 * fixture swaps the system opener for a lambda that records the URL and answers with browserThere,
 * so no browser starts, while a recording answerer collects the message boxes. A test sets
 * browserThere if needed, calls GO2URL and compares the two records.
 */
#include "foundation/browser.h"
#include "platform/gui/uiseam.h"
#include "platform/system/fileops.h"
#include "platform/system/urlopener.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

class Go2Url : public ::testing::Test {
protected:
    void SetUp() override
    {
        sys::setUrlOpener([this](const QUrl &url) { opened.push_back(url); return browserThere; });
    }
    // The opener captures the fixture, so it has to go before the fixture does.
    void TearDown() override { sys::setUrlOpener({}); }
    std::vector<QUrl> opened;
    bool browserThere = true;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scope{&answerer};
    QWidget owner;
};

TEST_F(Go2Url, OpensWebAddressesAndLocalPagesAlike)
{
    GO2URL(&owner, "http://www.orvan.com/");
    GO2URL(&owner, "/home/me/web pages/index \"1\".htm");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl("http://www.orvan.com/"));
    EXPECT_TRUE(opened[1].isLocalFile());
    EXPECT_EQ(opened[1].toLocalFile(), QString("/home/me/web pages/index \"1\".htm"));
    EXPECT_TRUE(answerer.messages.empty());
}

TEST_F(Go2Url, FailuresKeepTheirTexts)
{
    browserThere = false;
    GO2URL(&owner, "http://www.orvan.com/");
    GO2URL(&owner, "");
    ASSERT_EQ(answerer.messages.size(), 2u);
    EXPECT_EQ(answerer.messages[0].text, QString("Default internet browser not found!"));
    EXPECT_EQ(answerer.messages[1].text, QString("Web page not opened - URL failed"));
    for (const auto &m : answerer.messages) {
        EXPECT_EQ(m.owner, &owner);
        EXPECT_EQ(m.icon, gui::MsgIcon::Error);
    }
    // The empty address failed before it reached the opener, hence its different text.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(Go2Url, WritesNoTemporaryPage)
{
    const QString planted = sys::temporaryFolder() + "temphtm.htm";
    // A leftover from an earlier run would make the check below fail.
    QFile::remove(planted);
    GO2URL(&owner, "http://www.orvan.com/");
    EXPECT_FALSE(QFileInfo::exists(planted));
    // A file left under the old name is neither truncated nor removed.
    ASSERT_TRUE(testutil::writeFile(planted, "someone else's"));
    GO2URL(&owner, "http://www.orvan.com/");
    EXPECT_EQ(testutil::readFile(planted), QByteArray("someone else's"));
    QFile::remove(planted);
}

} // namespace
