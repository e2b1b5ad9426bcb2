// Logo, background and link pictures whose names are not UTF-8 (a Latin-1 name, as an old disc
// brings it): chosen through a page's browse button they pass its check, and the generator copies
// them into the support folder, also when the user picked one already there.
#include "webtesting.h"

#include "batch/htmlwin.h"
#include "batch/navigationpage.h"
#include "batch/pagejob.h"
#include "batch/pagepropertiespage.h"
#include "batch/tablespage.h"
#include "batch/webfolders.h"
#include "platform/gui/uiseam.h"
#include "platform/system/filenames.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace pagejob;
using rt::Value;

namespace {

const QByteArray latin1 = "logo\xe9.png";

// Writes a file under its raw name in folder (ending with "/"); the name as the program carries it.
QString writeRaw(const QString &folder, const QByteArray &contents = "picture")
{
    const QByteArray path = QFile::encodeName(folder) + latin1;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return {};
    const bool written = ::write(fd, contents.constData(), size_t(contents.size())) == contents.size();
    ::close(fd);
    return written ? sys::fileNameFromNative(path) : QString();
}

QByteArray readRaw(const QString &path)
{
    QFile file;
    return sys::openFile(file, path, QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList texts(const gui::RecordingAnswerer &answerer)
{
    QStringList out;
    for (const auto &m : answerer.messages)
        out << m.text;
    return out;
}

class UndecodableSupportImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        art = dir.path() + "/art/";
        ASSERT_TRUE(QDir().mkpath(art));
        picture = writeRaw(art);
        ASSERT_FALSE(picture.isEmpty());
        ASSERT_TRUE(sys::hasUndecodableBytes(picture));
    }
    QTemporaryDir dir;
    QString art, picture;
    gui::RecordingAnswerer answerer;
    gui::ScopedAnswerer scoped{&answerer};
};

struct PageCase {
    const char *what;
    int page; // 0 properties, 1 tables, 2 navigation
    std::function<void(HTMLWIN &)> before; // what the page needs besides the picture to pass
    const char *use, *browse, *edit;
    const char *missing; // the page's message for a picture that is not there
};

QLineEdit *edit(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(name); }
QAbstractButton *button(QWidget *w, const char *name) { return w->findChild<QAbstractButton *>(name); }

void noHome(HTMLWIN &w) { button(w.navigationPage(), "NOHOMELINK")->click(); }

TEST_F(UndecodableSupportImages, EachPageFindsThePictureChosenThroughItsBrowseButton)
{
    const std::vector<PageCase> cases = {
        {"logo", 0, {}, "USELOGO", "PBBROWSELOGO", "LOGO", "Logo image file does not exist"},
        {"page background", 0, {}, "USEBACKIMAGE", "PBBROWSEBACKIMAGE", "BACKIMAGE",
         "Background image file does not exist"},
        {"table background", 1, {}, "USEBACKGROUND", "PBBROWSEBACKGROUND", "BACKGROUND",
         "Tables - Background image does not exist"},
        {"home button", 2, [](HTMLWIN &w) { edit(w.navigationPage(), "HOMEPAGE")->setText("http://example.org/"); },
         "LINK2HOMEWITHBUTTON", "PBBROWSEHOME", "BUTTONIMAGE",
         "Navigation - The specified, to be used as Home Button, image file does not exist"},
        {"next page button", 2, noHome, "LINK2NEXTPAGEWITHBUTTON", "PBBROWSENEXTPAGE", "NEXTPAGEIMAGE",
         "Navigation - The specified, to be used as Next Page Button, image file does not exist"},
        {"previous page button", 2, noHome, "LINK2PREVPAGEWITHBUTTON", "PBBROWSEPREVPAGE", "PREVPAGEIMAGE",
         "Navigation - The specified, to be used as Previous Page Button, image file does not exist"},
        {"up level button", 2, noHome, "LINK2PREVLEVELWITHBUTTON", "PBBROWSEPREVLEVEL", "PREVLEVELIMAGE",
         "Navigation - The specified, to be used as Up Page Button, image file does not exist"},
    };
    for (const PageCase &c : cases) {
        SCOPED_TRACE(c.what);
        HTMLWIN win(nullptr, nullptr);
        WebSettingsPage *const pages[] = {win.propertiesPage(), win.tablesPage(), win.navigationPage()};
        WebSettingsPage *page = pages[c.page];
        if (c.before)
            c.before(win);
        QTest::mouseClick(button(page, c.use), Qt::LeftButton);
        ASSERT_TRUE(button(page, c.browse)->isEnabled());
        answerer.clear();
        answerer.fileAnswers = {QStringList{picture}};
        QTest::mouseClick(button(page, c.browse), Qt::LeftButton);
        ASSERT_EQ(answerer.files.size(), 1u);
        EXPECT_EQ(edit(page, c.edit)->text(), picture);

        EXPECT_TRUE(page->VALIDATE());
        EXPECT_EQ(texts(answerer), QStringList());

        // The same name where no such file is: still told missing.
        edit(page, c.edit)->setText(dir.path() + "/elsewhere/" + sys::fileNameFromNative(latin1));
        answerer.clear();
        EXPECT_FALSE(page->VALIDATE());
        EXPECT_EQ(texts(answerer), QStringList{c.missing});
    }
}

TEST_F(UndecodableSupportImages, CopiedIntoTheSupportFolderAlsoWhenPickedThere)
{
    const QString base = dir.path() + "/site/";
    ASSERT_TRUE(QDir().mkpath(base + "supportim"));
    Value job = webtest::defaultJob(base, {art + "a.jpg"});
    webtest::setSetting(job, Properties, PrUseLogo, true);
    webtest::setSetting(job, Properties, PrLogo, picture);
    EXPECT_TRUE(copySupportImages(nullptr, job));
    EXPECT_EQ(texts(answerer), QStringList());
    EXPECT_EQ(readRaw(base + "supportim/" + sys::fileNameFromNative(latin1)), QByteArray("picture"));

    // The background the user picked in the support folder itself is its own copy.
    const QString inSupport = writeRaw(base + "supportim/", "background");
    ASSERT_FALSE(inSupport.isEmpty());
    Value again = webtest::defaultJob(base, {art + "a.jpg"});
    webtest::setSetting(again, Properties, PrUseBack, true);
    webtest::setSetting(again, Properties, PrBack, inSupport);
    EXPECT_TRUE(copySupportImages(nullptr, again));
    EXPECT_EQ(texts(answerer), QStringList());
    EXPECT_EQ(readRaw(inSupport), QByteArray("background"));
}

} // namespace
