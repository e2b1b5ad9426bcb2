// Saving, saving a copy, and the question before closing a modified image.
#include "editortesting.h"

#include "common/testimages.h"
#include "common/testutil.h"
#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"
#include "platform/system/filenames.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace editortest;

namespace {

class FileCommands : public EditorTest {
protected:
    // identify's "WIDTHxHEIGHT FORMAT" of a file, empty when it cannot read it.
    static QString identify(const QString &path)
    {
        QByteArray out;
        // The suffix [0] picks the first image of the file, so a format that can hold several
        // still yields a single "40x30 GIF".
        if (testutil::runProgram("identify", {"-format", "%wx%h %m", path + "[0]"}, &out) != 0)
            return {};
        return QString::fromLatin1(out).trimmed();
    }
    // Arms the answer to the next modal dialog, so it has to be called before the save that opens
    // it. An empty quality leaves the field as the dialog filled it; ok chooses between the two
    // buttons.
    static void answerJpegOptions(const QString &quality, bool ok)
    {
        onNextModal([quality, ok](QWidget *w) {
            auto *dialog = qobject_cast<JPGSAVEOPTIONSWIN *>(w);
            ASSERT_NE(dialog, nullptr);
            if (!quality.isEmpty())
                dialog->qualityEdit()->setText(quality);
            QTest::mouseClick(dialog->control<QPushButton>(ok ? "PBOK" : "PBCANCEL"), Qt::LeftButton);
        });
    }
};

TEST_F(FileCommands, SaveAsWritesEveryFormat)
{
    if (!testutil::haveProgram("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    EDITWIN *e = open(writeImage("flower.PNG", testimages::labelled(40, 30, 8)));
    struct Case {
        const char *name;
        const char *magick;
    };
    for (const Case c : {Case{"copy.bmp", "BMP"}, Case{"copy.gif", "GIF"}, Case{"copy.jpg", "JPEG"},
                         Case{"copy.png", "PNG"}, Case{"copy.pcx", "PCX"}, Case{"copy.tif", "TIFF"},
                         Case{"copy.tga", "TGA"}}) {
        const QString target = dir->filePath(c.name);
        answers.fileAnswers.push_back({target});
        // Armed for the JPEG target alone, since the other formats bring no options dialog. A
        // timer left waiting would catch some later, unrelated dialog.
        if (QString(c.name).endsWith(".jpg"))
            answerJpegOptions("75", true);
        e->SAVEIMAGEAS();
        ASSERT_FALSE(answers.files.empty());
        // The preselected filter follows the open file, here a PNG with its extension in capitals,
        // so it stays 4 whatever format the target name asks for.
        EXPECT_EQ(answers.files.back().filterIndex, 4) << "png: PiNG";
        EXPECT_EQ(answers.files.back().filters.size(), 9);
        EXPECT_TRUE(identify(target).startsWith(QStringLiteral("40x30 %1").arg(c.magick))) << c.name << " "
                                                                                        << qPrintable(identify(target));
    }
    EXPECT_EQ(answers.files.back().filters[6], "jpg: JPEG Compressed (*.jpg)");
    EXPECT_EQ(rememberedJpegQuality(), 75);
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(e->filePath(), dir->filePath("flower.PNG")); // a copy: the window keeps its file
    EXPECT_EQ(e->caption(), "flower.PNG (1:1)");
}

TEST_F(FileCommands, SaveAsAsksBeforeOverwritingAndFollowsTheTypedExtension)
{
    const QString scan = dir->filePath("scan");
    // writeImage takes the format from the name, so the picture is written as a PNG first and then
    // loses its extension. The editor has to open it by its content.
    ASSERT_TRUE(QFile::rename(writeImage("scan.png", testimages::labelled(20, 20, 1)), scan));
    EDITWIN *e = open(scan);
    const QString existing = dir->filePath("old.bmp");
    ASSERT_TRUE(testutil::writeFile(existing, "keep me"));
    answers.fileAnswers.push_back({existing});
    // Queued before SAVEIMAGEAS, because the question is asked and answered while that call runs.
    answers.messageAnswers.push_back(gui::IdNo);
    e->SAVEIMAGEAS();
    EXPECT_EQ(answers.files.back().filterIndex, 6); // no extension: "*.jpg"
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Warning!");
    EXPECT_EQ(answers.messages[0].text, "File : " + existing + " exist and will be overwritten.");
    EXPECT_EQ(testutil::readFile(existing), "keep me");

    // This name does not exist yet, so no overwrite question comes up and the unknown extension
    // alone decides. The earlier warning is still in the list, which is why the last message is
    // the one compared.
    const QString unknown = dir->filePath("copy.xyz");
    answers.fileAnswers.push_back({unknown});
    e->SAVEIMAGEAS();
    EXPECT_EQ(answers.messages.back().text, "An error occured during file saving - file not saved");
    EXPECT_FALSE(QFileInfo::exists(unknown));
}

TEST_F(FileCommands, SaveAsAsksAlsoBeforeOverwritingANameThatIsNotUtf8)
{
    EDITWIN *e = open(writeImage("scan.png", testimages::labelled(40, 30, 2)));
    // A file from another system, named by its Latin-1 bytes: the explorer hands such names on.
    const QByteArray raw = QFile::encodeName(dir->path()) + "/old\xe9.bmp";
    // The system call takes the bytes as they are. In UTF-8 the byte E9 must be followed by
    // continuation bytes, but here a dot follows, so the name is not valid UTF-8. The leading
    // colons keep the fixture's own open from being chosen.
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "keep me", 7), 7);
    ::close(fd);
    const QString existing = sys::fileNameFromNative(raw);
    answers.fileAnswers.push_back({existing});
    answers.messageAnswers.push_back(gui::IdNo);
    e->SAVEIMAGEAS();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "File : " + existing + " exist and will be overwritten.");
    QFile file;
    ASSERT_TRUE(sys::openFile(file, existing, QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

TEST_F(FileCommands, SaveOfAnUnknownFormatFailsAndLeavesTheFile)
{
    const QString path = writeImage("photo.png", testimages::labelled(16, 16, 3));
    const QString jpeg = dir->filePath("photo.jpeg");
    ASSERT_TRUE(QFile::rename(path, jpeg));
    const QByteArray before = testutil::readFile(jpeg);
    EDITWIN *e = open(jpeg);
    // The PNG content still loads under the name photo.jpeg, but that extension gives format code
    // 0, and a plain save has no format to write.
    EXPECT_EQ(e->formatCode(), 0);
    e->INVERTCOLORS();
    e->SAVEIMAGE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_EQ(answers.messages[0].text, "An error occured during file saving - file not saved");
    EXPECT_TRUE(e->modified());
    // Comparing the bytes shows that the failed save did not truncate or rewrite the file on its
    // way to the error.
    EXPECT_EQ(testutil::readFile(jpeg), before);
}

TEST_F(FileCommands, SaveOfAJpegAsksForTheOptionsEveryTime)
{
    if (!testutil::haveProgram("identify"))
        GTEST_SKIP() << "ImageMagick is not installed";
    const QString path = writeImage("shot.jpg", testimages::labelled(32, 24, 5));
    const QByteArray before = testutil::readFile(path);
    EDITWIN *e = open(path);
    e->GRAYSCALE();
    // Cancelling the options cancels the whole save: the image stays modified and the file keeps
    // its bytes. The second save then needs an answer of its own, because a first dialog does not
    // settle the options for later ones.
    answerJpegOptions(QString(), false);
    e->SAVEIMAGE();
    EXPECT_TRUE(e->modified());
    EXPECT_EQ(testutil::readFile(path), before);
    answerJpegOptions("60", true);
    e->SAVEIMAGE();
    EXPECT_FALSE(e->modified());
    EXPECT_NE(testutil::readFile(path), before);
    EXPECT_EQ(identify(path), "32x24 JPEG");
    EXPECT_TRUE(answers.messages.empty());
}

TEST_F(FileCommands, ClosingAModifiedImageAsks)
{
    struct Case {
        int answer;
        bool closes;
        bool saved;
    };
    // Yes saves and closes, No closes and drops the change, Cancel does neither. Each round uses
    // its own file and editor, so a window kept open by Cancel cannot disturb another round.
    for (const Case c : {Case{gui::IdYes, true, true}, Case{gui::IdNo, true, false}, Case{gui::IdCancel, false, false}}) {
        const QString path = writeImage(QStringLiteral("close%1.png").arg(c.answer), testimages::labelled(10, 10, 2));
        // Read before the edit, so a difference at the end of the round can only come from a save.
        const QByteArray before = testutil::readFile(path);
        QPointer<EDITWIN> e = open(path);
        e->INVERTBLUE();
        answers.clear();
        answers.messageAnswers.push_back(c.answer);
        e->CLOSEEDITOR();
        // The editor is deleted through the event loop; the guarded pointer turns null only once
        // that has happened.
        flush();
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0].caption, "Warning");
        EXPECT_EQ(answers.messages[0].text, "Image has been modified. Do you want to save the changes ?");
        EXPECT_EQ(answers.messages[0].buttons, gui::MsgButtons::YesNoCancel);
        EXPECT_EQ(answers.messages[0].icon, gui::MsgIcon::Question);
        EXPECT_EQ(e.isNull(), c.closes) << c.answer;
        EXPECT_EQ(testutil::readFile(path) != before, c.saved) << c.answer;
        if (e) {
            EXPECT_TRUE(e->modified());
        }
    }
}

TEST_F(FileCommands, YesWithAFailingSaveKeepsTheWindow)
{
    const QString path = writeImage("keep.png", testimages::labelled(10, 10, 2));
    const QString odd = dir->filePath("keep.jpeg");
    ASSERT_TRUE(QFile::rename(path, odd));
    QPointer<EDITWIN> e = open(odd);
    e->INVERTGREEN();
    answers.messageAnswers.push_back(gui::IdYes);
    e->CLOSEEDITOR();
    flush();
    // The first message is the question, the second the error of the save that Yes started. A
    // failed save has to stop the closing, or the change would be lost.
    ASSERT_EQ(answers.messages.size(), 2u);
    EXPECT_EQ(answers.messages[1].text, "An error occured during file saving - file not saved");
    EXPECT_FALSE(e.isNull());
}

TEST_F(FileCommands, UnmodifiedWindowClosesWithoutAQuestionAndCloseRunsTwiceHarmlessly)
{
    QPointer<EDITWIN> e = open(writeImage("plain.png", testimages::labelled(10, 10, 2)));
    e->CLOSE();
    // CLOSE releases the picture at once while the editor object lives on until the flush, so the
    // repeated closing calls below still reach a valid object.
    EXPECT_TRUE(e->image().isNull());
    e->CLOSE();
    e->CLOSEEDITOR();
    flush();
    EXPECT_TRUE(e.isNull());
    EXPECT_TRUE(answers.messages.empty());
}

} // namespace
