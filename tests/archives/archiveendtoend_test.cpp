// The whole archive tool on real files: a folder of JPEG files on a medium without a label is
// added through the add-images dialog (the medium gets its label on the way), found again by that
// label, shown in the grid, searched, given keywords and partly removed; another xBase reader
// then reads the table, its memos and every index tag.
#include "tests/explorer/gridwait.h"
#include "archivefixture.h"
#include "generatedarchive.h"

#include "archives/addimageswin.h"
#include "archives/archiveexplorer.h"
#include "archives/archivethumbswin.h"
#include "archives/findinarchivewin.h"
#include "archives/keywordprompts.h"
#include "archives/voltree.h"
#include "common/testutil.h"
#include "editor/editwin.h"
#include "explorer/wincaption.h"
#include "explorer/winsle.h"
#include "foundation/directory.h"
#include "foundation/shellservices.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/system/volumes.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

using namespace archivefixture;

namespace {

class ArchiveEndToEnd : public ArchiveTest {};

TEST_F(ArchiveEndToEnd, AnUnlabelledMediumIsAddedFoundSearchedAnnotatedAndTrimmed)
{
    openArchiveList().clear();
    const QString root = path("stick") + QDir::separator();
    const QString photos = root + "photos" + QDir::separator();
    ASSERT_TRUE(QDir().mkpath(photos));
    const QStringList names = {"beach.jpg", QString::fromUtf8("café.jpg"), "zoo.jpg"};
    for (int i = 0; i < names.size(); ++i)
        ASSERT_TRUE(writeImage(photos + names[i], 400 + 40 * i, 300, i));
    FakeDrives drives;
    sys::Volume &stick = drives.add(root, "", "vfat", "/dev/sdz1", true);
    stick.uuid = "1A2B-3C4D";
    // This medium refuses a label on the file system; the label is kept for it instead.
    sys::setVolumeLabelWriter([](const sys::Volume &, const QString &) { return false; });

    ArchServerPtr server = CREATENEWARCHIVE(nullptr, archiveName());
    ASSERT_NE(server, nullptr);
    auto explorer = std::make_unique<ARCHIVEEXPLORER>(nullptr, server, archiveName());
    explorer->resize(900, 600);
    explorer->show();

    // Add the folder through the dialog; the label dialog asks once for the medium.
    onNextModal("ADDIMAGESWIN", [&](QWidget *w) {
        auto *dialog = static_cast<ADDIMAGESWIN *>(w);
        dialog->setCurrentFolder(photos);
        // The current path has the width of the dialog, not of the counter below it.
        auto *current = dialog->findChild<QLabel *>("CURPATHFT");
        ASSERT_NE(current, nullptr);
        EXPECT_GE(current->contentsRect().width(), current->fontMetrics().horizontalAdvance(current->text()))
            << current->text().toStdString();
        dialog->PBSELECTPATH();
        onNextModal("ENTERLABELWIN", [](QWidget *label) {
            label->findChild<QLineEdit *>("LABEL")->setText("TRIP2024");
            label->findChild<QPushButton *>("PBOK")->click();
        });
        dialog->PBADD();
    });
    explorer->ADDGROUPOFIMAGES();
    // The run goes on from the event loop; its summary comes once it has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers_.messages.empty(); }, 60000));
    EXPECT_EQ(messageTexts(answers_), QStringList{"3 file(s) added\n\r"});
    EXPECT_EQ(GETVOLUMELABEL(root), "TRIP2024"); // the medium keeps its label from now on

    // The rebuilt tree holds the volume under the removable disks; choosing the folder shows it.
    VOLTREE *tree = explorer->volumeTree();
    QTreeWidgetItem *folderItem = tree->findItem(QString("4TRIP2024") + QDir::separator() + "photos" + QDir::separator());
    ASSERT_NE(folderItem, nullptr);
    EXPECT_EQ(explorer->grid()->rowCount(), 0); // emptied after the rebuild
    tree->setCurrentItem(folderItem);
    ASSERT_TRUE(waitForPage(*explorer->grid()));
    QStringList captions;
    for (const GridRow &row : explorer->grid()->rows())
        captions << row.caption;
    EXPECT_EQ(captions, names);
    EXPECT_EQ(explorer->statusText("NOOFFILES"), "Files: 3");
    ASSERT_EQ(explorer->grid()->cells().size(), 3u);
    EXPECT_EQ(explorer->grid()->rows()[0].thumbWidth, 80);
    EXPECT_EQ(explorer->grid()->rows()[0].thumbHeight, 60);

    // Found by its label: the original opens in an editor.
    EXPECT_EQ(explorer->GETDRIVEFROMVOLUME("TRIP2024"), root);
    QTest::mouseClick(explorer->grid()->cells()[1].caption, Qt::LeftButton);
    answers_.clear();
    explorer->VIEWORIGINALIMAGE();
    EXPECT_TRUE(answers_.messages.empty()) << messageTexts(answers_).join('|').toStdString();
    QList<QPointer<QWidget>> editors;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<EDITWIN *>(w))
            editors << w;
    ASSERT_EQ(editors.size(), 1);
    EXPECT_TRUE(editors[0]->windowTitle().contains(QString::fromUtf8("café.jpg")));
    for (const QPointer<QWidget> &w : editors)
        delete w.data();

    // The search finds all three with its defaults.
    int found = -1;
    archivefixture::onModal([&](QWidget *w) {
        auto *dialog = qobject_cast<FINDINARCHIVEWIN *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->PBFIND();
        found = dialog->results()->topLevelItemCount();
        dialog->PBCANCEL();
    });
    explorer->FINDIMAGE();
    EXPECT_EQ(found, 3);

    // Keywords for all, then the first picture removed.
    explorer->SELECTALL();
    archivefixture::onModal([](QWidget *w) {
        auto *dialog = qobject_cast<BATCHADDKEYWORDSWIN *>(w);
        dialog->control<gui::ListBox>("KEYWORDSLB")->addEntry("holiday", "holiday");
        dialog->PBSAVE();
    });
    explorer->ADDKEYWORDS();
    tree->setCurrentItem(tree->findItem("4TRIP2024"));
    tree->setCurrentItem(folderItem);
    ASSERT_TRUE(waitForPage(*explorer->grid()));
    QTest::mouseClick(explorer->grid()->cells()[0].caption, Qt::LeftButton);
    answers_.clear();
    answers_.messageAnswers = {gui::IdYes};
    explorer->REMOVETHUMBNAILS();
    explorer.reset();
    sys::setVolumeLabelWriter({});

    if (!testutil::haveProgram("perl"))
        GTEST_SKIP() << "perl is not installed";
    const char *script = R"PERL(
use strict; use XBase; use XBase::Index;
my ($dbf, $cdx) = @ARGV;
my $t = XBase->new($dbf) or die XBase->errstr;
for my $i (0 .. $t->last_record) {
    my ($del, $label, $media, $file, $full, $w, $keys, $rgb) =
        $t->get_record($i, qw(VLABEL MEDIA FILENAME FULLPATH WIDTH KEYS RGB));
    $label =~ s/\s+$//; $file =~ s/\s+$//;
    printf "R|%s|%s|%s|%s|%s|%d|%d|%s\n", $del ? 'D' : '-', $media, $label, $file, $full, $w,
        length($rgb) > 100 && substr($rgb, 0, 2) eq "\xFF\xD8", ($keys =~ /holiday/ ? 'k' : '');
}
my $top = XBase::Index->new($cdx, type => 'C') or die XBase::Index->errstr;
for my $tag ($top->tags) {
    my $idx = XBase::Index->new($cdx, tag => $tag, type => 'C') or die XBase::Index->errstr;
    $idx->prepare_select;
    my $n = 0;
    while (my ($key, $rec) = $idx->fetch) { $n++; }
    print "T|$tag|$n\n";
}
)PERL";
    QByteArray out;
    ASSERT_EQ(testutil::runProgram("perl", {"-e", script, archiveName() + ".dbf", archiveName() + ".cdx"}, &out), 0)
        << out.toStdString();
    QStringList lines = QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts);
    QStringList records = lines.filter(QRegularExpression("^R\\|"));
    const QString sep = QDir::separator();
    const QString folder = sep + QString("photos") + sep;
    EXPECT_EQ(records, (QStringList{
                           "R|D|4|TRIP2024|beach.jpg|" + folder + "beach.jpg|400|1|k",
                           QString::fromUtf8("R|-|4|TRIP2024|café.jpg|") + folder + QString::fromUtf8("café.jpg|440|1|k"),
                           "R|-|4|TRIP2024|zoo.jpg|" + folder + "zoo.jpg|480|1|k",
                       }));
    // Every tag holds a key for each record, the removed one included until compaction.
    EXPECT_EQ(lines.filter(QRegularExpression("^T\\|")).size(), 3);
    for (const QString &tag : lines.filter(QRegularExpression("^T\\|")))
        EXPECT_TRUE(tag.endsWith("|3")) << tag.toStdString();
}

} // namespace
