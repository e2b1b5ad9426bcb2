// The add-images dialog's lists: files whose names are not UTF-8 are shown, but the archive
// stores names as UTF-8 text, so choosing them tells the user once which files stay out and why.
#include "archivefixture.h"

#include "archives/addimageswin.h"
#include "platform/gui/listbox.h"
#include "platform/system/filenames.h"
#include "platform/system/safefile.h"

#include <QDir>
#include <QLabel>

using namespace archivefixture;

namespace {

// Each test points the dialog at a folder of real files, runs its adding commands and compares the
// list of chosen files with the message boxes recorded in answers_. Names holding bytes that are
// not UTF-8 must be shown, must stay out of the chosen files, and must be told in one box per
// command. The recorder gathers boxes over the whole test, so it is cleared between two commands.
class AddImagesWinTest : public ArchiveTest {
protected:
    void SetUp() override
    {
        ArchiveTest::SetUp();
        folder_ = path("photos") + QDir::separator();
        ASSERT_TRUE(QDir().mkpath(folder_ + "sub"));
        for (const QString &name : {latin1_, ffFe_, QStringLiteral("plain.jpg"), QStringLiteral("sub/deep.jpg")})
            ASSERT_TRUE(sys::writeFileSafely(folder_ + name, "x"));
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &m : answers_.messages)
            texts << m.text;
        return texts;
    }
    // A lone 0xE9 followed by a dot is not valid UTF-8, and the bytes 0xFF and 0xFE occur nowhere
    // in it. Both names go through fileNameFromNative so that the same QString can write the file
    // and be looked for later.
    const QString latin1_ = sys::fileNameFromNative("caf\xe9.jpg");
    const QString ffFe_ = sys::fileNameFromNative("\xff\xfe.jpg");
    QString folder_;
};

TEST_F(AddImagesWinTest, NamesThatAreNotUtf8AreShownAndToldOnceWhyTheyStayOut)
{
    ADDIMAGESWIN dialog(nullptr);
    dialog.setCurrentFolder(folder_);
    dialog.NEWPATHSELECTED();
    // Four files were written, but deep.jpg lies in sub and the list shows the chosen folder
    // alone.
    EXPECT_EQ(dialog.availableList()->count(), 3);

    // Each adding command tells once, naming both files as they can be shown.
    const QString told = "These files are not added: their names are not valid text, and the archive stores every "
                         "name as text.\n" + sys::displayFileName(folder_ + latin1_) + "\n" +
                         sys::displayFileName(folder_ + ffFe_);
    dialog.PBSELECTALL();
    ASSERT_EQ(messageTexts().size(), 1);
    QStringList lines = messageTexts()[0].split('\n');
    EXPECT_EQ(lines.size(), 3);
    // Looks each line up by content, so the two names may come in either order.
    for (const QString &line : told.split('\n'))
        EXPECT_TRUE(lines.contains(line)) << sys::displayFileName(line).toStdString();
    EXPECT_EQ(dialog.SELECTEDFILES(), QStringList{folder_ + "plain.jpg"});
    EXPECT_EQ(dialog.findChild<QLabel *>("SELFT")->text(), "1");

    answers_.clear();
    dialog.PBSELECTPATH();
    ASSERT_EQ(messageTexts().size(), 1);
    EXPECT_EQ(messageTexts()[0].split('\n').size(), 3);
    // Unlike the command before, this one goes into subfolders; plain.jpg, already chosen, is not
    // listed twice.
    EXPECT_EQ(dialog.SELECTEDFILES(), QStringList({folder_ + "plain.jpg", folder_ + "sub/deep.jpg"}));
    EXPECT_EQ(dialog.findChild<QLabel *>("SELFT")->text(), "2");
    EXPECT_EQ(dialog.currentFolder(), folder_);
    EXPECT_EQ(dialog.selectedList()->count(), 2);
}

TEST_F(AddImagesWinTest, ManyRefusedFilesAreToldInOneBoxThatFitsTheScreen)
{
    const QString many = path("many") + QDir::separator();
    ASSERT_TRUE(QDir().mkpath(many));
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(sys::writeFileSafely(many + sys::fileNameFromNative("\xe9t\xe9" + QByteArray::number(i) + ".jpg"), "x"));
    ADDIMAGESWIN dialog(nullptr);
    dialog.setCurrentFolder(many);
    dialog.PBSELECTPATH();
    ASSERT_EQ(messageTexts().size(), 1);
    const QStringList lines = messageTexts()[0].split('\n');
    // One sentence, 20 names and the closing line make 22; 25 files less the 20 named leave the 5
    // counted there.
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.last(), "... and 5 more");
    EXPECT_TRUE(dialog.SELECTEDFILES().isEmpty());
}

} // namespace
