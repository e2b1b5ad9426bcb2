// Files whose names are not UTF-8 (a Latin-1 name, the bytes 0xFF 0xFE) are shown by the explorer,
// read for their thumbnails and copied under their own bytes.
#include "explorer/fileexplorer.h"
#include "explorer/imagethumbswin.h"
#include "foundation/folderselect.h"
#include "gridfixtures.h"
#include "gridwait.h"
#include "platform/gui/uiseam.h"
#include "platform/system/filenames.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>

#include <cstdio>
#include <sys/stat.h>

using namespace gridfixtures;

namespace {

// Gives a written picture its raw name, as a disc from another system would bring it.
void renameRaw(const QString &from, const QString &folder, const QByteArray &name)
{
    const QByteArray target = QFile::encodeName(folder) + name;
    ASSERT_EQ(std::rename(QFile::encodeName(from).constData(), target.constData()), 0);
}

QByteArray readRaw(const QString &folder, const QByteArray &name)
{
    QFile file;
    if (!sys::openFile(file, folder + sys::fileNameFromNative(name), QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

TEST(UndecodableNames, TheExplorerListsBothAndCopiesOne)
{
    PictureFolder folder, other;
    const QByteArray latin1 = "caf\xe9.png", ffFe = "\xff\xfe.png";
    renameRaw(folder.picture("one.png", 40, 30, 10), folder.path(), latin1);
    renameRaw(folder.picture("two.png", 50, 20, 20), folder.path(), ffFe);
    folder.picture("plain.png", 30, 30, 30);

    FILEEXPLORER explorer(nullptr);
    explorer.resize(700, 420);
    explorer.show();
    explorer.setCURRENTDIR(folder.path());
    explorer.REFRESHTHUMBNAILS();
    ASSERT_TRUE(waitForPage(*explorer.grid()));
    EXPECT_EQ(explorer.fileCount(), 3);
    QString latinCaption;
    for (const GridRow &row : explorer.grid()->rows()) {
        SCOPED_TRACE(sys::displayFileName(row.caption).toStdString());
        // Read through the real bytes: the thumbnail is there, sized from the picture.
        EXPECT_TRUE(row.loaded);
        EXPECT_GT(row.thumbWidth, 0);
        if (sys::nativeFileName(row.caption) == latin1)
            latinCaption = row.caption;
    }
    ASSERT_FALSE(latinCaption.isEmpty());

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scope(&answers);
    explorer.grid()->UNSELECTALL(true);
    explorer.grid()->MOUSECLICKONCAPTION(latinCaption);
    onModal<GETDIRWIN>([&other](GETDIRWIN *d) {
        d->pathLabel()->setText(other.path());
        d->PBOK();
    });
    explorer.COPYFILE();
    EXPECT_TRUE(answers.messages.empty()) << answers.messages[0].text.toStdString();
    const QByteArray copied = readRaw(other.path(), latin1);
    EXPECT_FALSE(copied.isEmpty());
    EXPECT_EQ(copied, readRaw(folder.path(), latin1));

    // A second copy finds the file there and asks before replacing it.
    answers.clear();
    answers.messageAnswers = {gui::IdNo};
    onModal<GETDIRWIN>([&other](GETDIRWIN *d) {
        d->pathLabel()->setText(other.path());
        d->PBOK();
    });
    explorer.COPYFILE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(answers.messages[0].text.contains("exist and will be overwritten."));
}

} // namespace
