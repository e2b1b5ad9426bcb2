// Finding image files: the checks of Find, the matching by type, name, size and date, the
// recursion (links and loops entered once), the counters, and the context-menu commands.
#include "explorer/findimagewin.h"
#include "dialogfixtures.h"
#include "foundation/menus/menus.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/listbox.h"
#include "platform/runtime/dates.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QImage>
#include <QTest>

using namespace dialogfixtures;

namespace {

// The values are held as the user would type them. Sizes are text in kb, and an empty text or a
// null date leaves that side of the range open.
struct Criteria {
    QString include, exclude, min, max;
    QDate after, before;
    bool subfolders = false;
};

// Leaves subfolders off, so a test that wants the recursion sets the member itself afterwards.
Criteria make(QString include = {}, QString exclude = {}, QString min = {}, QString max = {}, QDate after = {},
              QDate before = {})
{
    return Criteria{include, exclude, min, max, after, before, false};
}

// Reduces the result lines, in the list's own order, to bare file names, because the folder in
// front of them is a temporary one and differs from run to run.
QStringList found(FINDIMAGEWIN &dialog)
{
    QStringList names;
    for (int i = 0; i < dialog.results()->count(); ++i)
        names << QFileInfo(dialog.results()->item(i)->text()).fileName();
    return names;
}

// Fills in the form as a user would and runs the search, whose results are read as soon as PBFIND
// returns. Every criterion is written each time, empty ones too, so one dialog can serve a whole
// table of cases without a value left over from the case before. The type boxes are not touched
// and keep the state they have.
QStringList search(FINDIMAGEWIN &dialog, const QString &folder, const Criteria &c)
{
    dialog.edit("LOOKIN")->setText(folder);
    dialog.edit("INCINFILE")->setText(c.include);
    dialog.edit("EXCFROMFILE")->setText(c.exclude);
    dialog.edit("SIZEGR")->setText(c.min);
    dialog.edit("SIZELESS")->setText(c.max);
    dialog.edit("MODAFTER")->setText(rt::dateText(c.after));
    dialog.edit("MODBEFORE")->setText(rt::dateText(c.before));
    dialog.box("SEARCHSUBFOLDERS")->setChecked(c.subfolders);
    dialog.PBFIND();
    return found(dialog);
}

} // namespace

TEST(FindImage, OpensWithAllTypesOnAndEmptyFields)
{
    FINDIMAGEWIN dialog(nullptr);
    EXPECT_EQ(dialog.caption(), "Find Image File ...");
    // A type name serves both as the key of its check box and, in lower case, as the label: a type
    // "JPG" must show "*.jpg".
    for (const QString &type : FINDIMAGEWIN::typeNames()) {
        EXPECT_TRUE(dialog.box(type)->isChecked()) << qPrintable(type);
        EXPECT_EQ(dialog.box(type)->text(), "*." + type.toLower());
    }
    EXPECT_FALSE(dialog.box("SEARCHSUBFOLDERS")->isChecked());
    EXPECT_TRUE(dialog.edit("LOOKIN")->text().isEmpty());
    EXPECT_EQ(dialog.results()->count(), 0);
    dialog.showModeless();
    screenshot(&dialog, "FINDIMAGEWIN");
}

// Each case starts with a good search that leaves a.png in the list, then spoils one criterion and
// searches again. A refusal must give exactly one message, owned by the dialog, and must come
// before the list is cleared.
TEST(FindImage, RefusesBadCriteriaWithTheirMessagesAndKeepsTheOldResults)
{
    ImageFolder folder;
    folder.image("a.png", 4, 4);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    struct Case { std::function<void(FINDIMAGEWIN &)> set; QString message; };
    // The size case sets only the minimum: 10 with an empty maximum is refused, although an empty
    // minimum with a maximum is accepted, as the matching test shows.
    const Case cases[] = {
        {[](FINDIMAGEWIN &d) { d.edit("LOOKIN")->setText("   "); }, "Please define search starting folder"},
        {[&](FINDIMAGEWIN &d) { d.edit("LOOKIN")->setText(folder.path() + "missing"); },
         "Search starting folder does not exist"},
        {[](FINDIMAGEWIN &d) { for (const QString &t : FINDIMAGEWIN::typeNames()) d.box(t)->setChecked(false); },
         "Please define at least one image type"},
        {[](FINDIMAGEWIN &d) { d.edit("SIZEGR")->setText("10"); }, "Min file size must be less than Max file size"},
        {[](FINDIMAGEWIN &d) {
             d.edit("MODAFTER")->setText(rt::dateText(QDate(2020, 5, 2)));
             d.edit("MODBEFORE")->setText(rt::dateText(QDate(2020, 5, 1)));
         },
         "'Modifier after' date must be less than 'Modified before' date"},
    };
    for (const Case &c : cases) {
        // A new dialog for each case keeps one spoiled field from causing the message expected of
        // the next case.
        FINDIMAGEWIN fresh(nullptr);
        search(fresh, folder.path(), {});
        // Forgets whatever the first search recorded, so that the count of one below belongs to
        // the refused search alone.
        answers.clear();
        c.set(fresh);
        fresh.PBFIND();
        ASSERT_EQ(answers.messages.size(), 1u) << qPrintable(c.message);
        EXPECT_EQ(answers.messages[0].text, c.message);
        EXPECT_EQ(answers.messages[0].owner, &fresh);
        EXPECT_EQ(found(fresh), QStringList{"a.png"}) << "the previous results stay";
    }
}

// The files sit just beside the limits. Sizes are compared in whole kb, rounded down: 1023 bytes
// are 0 kb, 2047 are 1 kb and 6 * 1024 are 6 kb. Neither photo.jpeg, notes.txt nor the folder
// album.jpg may turn up in any case, the folder because it is no file although its name fits a
// type.
TEST(FindImage, MatchesByTypeNameSizeAndDate)
{
    ImageFolder folder;
    folder.file("img_0001.jpg", 1023);
    folder.file("PHOTO.JPG", 2047);
    folder.file("photo.jpeg", 3000);
    folder.file("big.png", 6 * 1024);
    folder.file("notes.txt", 10);
    folder.folder("album.jpg");
    const QDate day(2021, 3, 10);
    // The dates are set after the files are written, since writing would set the modification time
    // to now. They give one file on the day, one a day later and one a day earlier.
    ImageFolder::setModified(folder.path() + "img_0001.jpg", day);
    ImageFolder::setModified(folder.path() + "PHOTO.JPG", day.addDays(1));
    ImageFolder::setModified(folder.path() + "big.png", day.addDays(-1));

    struct Case { Criteria criteria; QStringList expected; };
    // Both lower limits are exclusive and both upper ones inclusive. A maximum of 1 keeps the
    // files of 0 and 1 kb, while 1 to 5 drops those two and also the one of 6 kb. Dates from day -
    // 1 to day leave only img_0001.jpg, as big.png lies on the lower limit itself. Equal sizes of
    // 10 and 10 pass the check of the criteria and simply match nothing.
    const Case cases[] = {
        {make(), {"big.png", "img_0001.jpg", "PHOTO.JPG"}},
        {make("IMG"), {}},                                   // case-sensitive
        {make("img"), {"img_0001.jpg"}},
        {make("", "jpg"), {"big.png", "PHOTO.JPG"}},          // the name includes its extension
        {make("", "", "1", "5"), {}},                         // 0 kb and 1 kb are not above 1
        {make("", "", "", "1"), {"img_0001.jpg", "PHOTO.JPG"}},
        {make("", "", "10", "10"), {}},
        {make("", "", "", "", day, day), {}},                 // after the after date
        {make("", "", "", "", day.addDays(-1), day), {"img_0001.jpg"}},
        {make("", "", "", "", QDate(), day.addDays(-1)), {"big.png"}},
    };
    FINDIMAGEWIN dialog(nullptr);
    for (const Case &c : cases) {
        QStringList expected = c.expected;
        // Sorting with the list box's own comparison lets the table above name the files in any
        // order; what is compared is then both the content and the order shown.
        std::sort(expected.begin(), expected.end(), gui::listBoxLess);
        EXPECT_EQ(search(dialog, folder.path(), c.criteria), expected)
            << qPrintable(c.criteria.include + "|" + c.criteria.exclude + "|" + c.criteria.min + "|" + c.criteria.max);
    }
    // Every row counts, "." and ".." and the folder included; the field shows the count.
    search(dialog, folder.path(), {});
    // Five files, one folder and the two dot entries make 8. The same dialog has already run every
    // case above, so the figure also shows that the counters start again from zero with each
    // search.
    EXPECT_EQ(dialog.searchedCount(), 8);
    EXPECT_EQ(dialog.text("SEARCHED")->text(), "8");
    EXPECT_EQ(dialog.text("FOUND")->text(), "3");
    EXPECT_TRUE(dialog.text("SEARCHIN")->text().isEmpty());
    // The folder with or without its separator searches the same.
    EXPECT_EQ(search(dialog, folder.path().chopped(1), {}).size(), 3);
}

// The link "loop" leads from the subfolder back to the top, so a search that did not remember the
// folders it had entered would go round in circles. The link "again" is a second way into the
// subfolder, by which inner.png would be listed twice.
TEST(FindImage, SubfoldersAreSearchedOnceEvenThroughLinks)
{
    ImageFolder folder;
    const QString sub = folder.folder("album.jpg");
    folder.image("top.png", 4, 4);
    QFile::copy(folder.path() + "top.png", sub + "inner.png");
    // A link back to the top folder and a link to the subfolder.
    ASSERT_TRUE(QFile::link(folder.path(), sub + "loop"));
    ASSERT_TRUE(QFile::link(sub, folder.path() + "again"));
    FINDIMAGEWIN dialog(nullptr);
    Criteria c;
    // Without the recursion the subfolder is neither entered nor listed, although its name ends in
    // .jpg.
    EXPECT_EQ(search(dialog, folder.path(), c), QStringList{"top.png"});
    c.subfolders = true;
    EXPECT_EQ(search(dialog, folder.path(), c), (QStringList{"inner.png", "top.png"}));
}

// The command is first called directly with no selection, then raised through the context menu,
// once answered No and once Yes. After No both the file and the selection must remain, because the
// second raise relies on the row still being selected.
TEST(FindImage, RemoveAsksAndDropsTheLineButNotTheCount)
{
    ImageFolder folder;
    const QString a = folder.image("a.png", 4, 4);
    folder.image("b.png", 4, 4);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    FINDIMAGEWIN dialog(nullptr);
    search(dialog, folder.path(), {});
    dialog.REMOVEFILE(); // nothing selected: nothing asked
    EXPECT_TRUE(answers.messages.empty());

    dialog.results()->selectRow(0);
    answers.messageAnswers = {gui::IdNo};
    // Makes sure that the menu holds the command before it is raised, so a missing entry is
    // reported as such and not as a missing message.
    ASSERT_NE(dialog.contextCommands()->action(menus::findImageItem::RemoveFile), nullptr);
    dialog.contextCommands()->raise(menus::findImageItem::RemoveFile);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning!");
    EXPECT_EQ(answers.messages[0].text, "Selected file(s) will be removed and they cannot be restored later.");
    EXPECT_TRUE(QFile::exists(a));

    answers.messageAnswers = {gui::IdYes};
    dialog.contextCommands()->raise(menus::findImageItem::RemoveFile);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(found(dialog), QStringList{"b.png"});
    // FOUND tells what the last search found, so it stays at 2 with one line left in the list.
    EXPECT_EQ(dialog.text("FOUND")->text(), "2");
}

// The file already in the target folder is cut to 10 bytes and serves as a marker: still 10 bytes
// means that nothing was written over it, more means that the real picture took its place. The
// target lies inside the searched folder, but subfolders are off, so its a.png does not appear as
// a second result.
TEST(FindImage, CopyAsksBeforeOverwritingAndMoveDropsTheLine)
{
    ImageFolder folder;
    const QString a = folder.image("a.png", 4, 4);
    const QString target = folder.folder("target");
    QFile::copy(a, target + "a.png");
    QFile::resize(target + "a.png", 10);
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    FINDIMAGEWIN dialog(nullptr);
    search(dialog, folder.path(), {});
    dialog.results()->selectRow(0);

    answers.messageAnswers = {gui::IdNo};
    chooseFolder(target);
    dialog.COPYFILE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "File : " + target + "a.png exist and will be overwritten.");
    EXPECT_EQ(QFileInfo(target + "a.png").size(), 10) << "no copy after No";

    answers.clear();
    answers.messageAnswers = {gui::IdYes};
    // The destination is given again before the second command. The row is not selected again: a
    // refused copy must leave the selection as it was.
    chooseFolder(target);
    dialog.MOVEFILE();
    EXPECT_GT(QFileInfo(target + "a.png").size(), 10);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_EQ(dialog.results()->count(), 0);
}

// The counters are white, sunken boxes: their lower and right edges once drew white on white, so
// the boxes looked cut at the dialog's edge. Each shows its border on all four sides, and every
// control is laid out wholly inside the shown dialog.
TEST(FindImage, CountersShowTheirWholeBorderAndEveryControlLiesInsideTheDialog)
{
    QWidget owner;
    owner.resize(900, 700);
    owner.show();
    FINDIMAGEWIN dialog(&owner);
    dialog.show();
    // Pixels and positions are read only once the window is really on screen, when its layout has
    // been carried out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char *name : {"SEARCHED", "FOUND"}) {
        QWidget *counter = dialog.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(counter, nullptr) << name;
        const QImage picture = counter->grab().toImage();
        const int w = picture.width(), h = picture.height();
        // A box of more than 4 pixels each way keeps the sampled centre clear of the border; a
        // collapsed one would make the colour checks meaningless.
        ASSERT_GT(w, 4) << name;
        ASSERT_GT(h, 4) << name;
        EXPECT_EQ(picture.pixelColor(w / 2, h / 2), QColor(Qt::white)) << name << ": inside";
        // Takes the middle of each side. The last column and row are w - 1 and h - 1: a picture of
        // 60 by 20 is read at (0, 10), (30, 0), (59, 10) and (30, 19). The size is that of the
        // grabbed picture, not of the widget, as the two differ on a scaled screen.
        const struct {
            const char *edge;
            QPoint at;
        } edges[] = {{"left", {0, h / 2}}, {"top", {w / 2, 0}}, {"right", {w - 1, h / 2}}, {"bottom", {w / 2, h - 1}}};
        for (const auto &e : edges)
            EXPECT_NE(picture.pixelColor(e.at), QColor(Qt::white)) << name << ": " << e.edge << " edge";
    }
    for (const char *name : {"LOOKIN", "SEARCHSUBFOLDERS", "EXCFROMFILE", "SIZELESS", "MODBEFORE", "SEARCHED", "FOUND",
                             "PREVIEW", "PREVIEWLB", "SEARCHIN"}) {
        QWidget *w = dialog.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        // The position is mapped to the dialog because a control may sit inside another widget,
        // where its own coordinates would say nothing about the dialog's edge.
        const QRect r(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        EXPECT_TRUE(dialog.rect().contains(r)) << name << " at " << r.x() << "," << r.y() << " " << r.width() << "x"
                                               << r.height() << " in " << dialog.width() << "x" << dialog.height();
    }
}
