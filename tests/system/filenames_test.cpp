// Names that are not UTF-8 (Latin-1 names from old discs, stray bytes) must stay reachable: the
// escape carries their exact bytes, and listing, opening, copying, moving and writing go
// through those bytes.
#include "platform/system/dirlist.h"
#include "platform/system/fileidentity.h"
#include "platform/system/filenames.h"
#include "platform/system/fileops.h"
#include "platform/system/safefile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct NameCase {
    const char *label;
    QByteArray bytes;
    bool undecodable;
};

const NameCase nameCases[] = {
    {"Ascii", "photo.jpg", false},
    {"Utf8", "caf\xc3\xa9 \xe2\x82\xac.jpg", false},
    {"Utf8Astral", "\xf0\x9f\x93\xb7.png", false},
    {"Latin1", "caf\xe9.jpg", true},
    {"FfFe", "\xff\xfe.jpg", true},
    {"Overlong", "a\xc0\xaf.jpg", true},
    {"EncodedSurrogate", "\xed\xa0\x80.jpg", true},
    {"CutSequence", "end\xe2\x82", true},
    {"LeadThenAscii", "\xc3(.jpg", true},
    {"BeyondUnicode", "\xf4\x90\x80\x80.jpg", true},
};

class Names : public ::testing::TestWithParam<NameCase> {};

TEST_P(Names, RoundTripExactlyAndShowTheMark)
{
    const NameCase &c = GetParam();
    const QString carried = sys::fileNameFromNative(c.bytes);
    EXPECT_EQ(sys::nativeFileName(carried).toHex(), c.bytes.toHex());
    EXPECT_EQ(sys::hasUndecodableBytes(carried), c.undecodable);
    const QString shown = sys::displayFileName(carried);
    EXPECT_EQ(shown.contains(QChar(0xFFFD)), c.undecodable) << shown.toStdString();
    if (!c.undecodable) {
        EXPECT_EQ(carried, QString::fromUtf8(c.bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, Names, ::testing::ValuesIn(nameCases),
                         [](const auto &info) { return std::string(info.param.label); });

QImage drawn(const QString &text)
{
    QImage image(240, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawText(4, 20, text);
    return image;
}

// Lists and labels show the carried name itself: its escaped bytes must come out as the mark,
// exactly as the name for messages shows them, never as nothing.
TEST(UndecodableNames, AreDrawnWithTheReplacementMark)
{
    const QString carried = sys::fileNameFromNative("caf\xe9 \xff\xfe.jpg");
    EXPECT_EQ(drawn(carried), drawn(sys::displayFileName(carried)));
    EXPECT_NE(drawn(carried), drawn("caf .jpg"));
}

// A file created by its raw bytes, as another program or an old archive would leave it.
bool createRaw(const QString &folder, const QByteArray &name, const QByteArray &content)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && ok;
}

QByteArray readRaw(const QString &folder, const QByteArray &name)
{
    QFile file;
    if (!sys::openFile(file, folder + '/' + sys::fileNameFromNative(name), QIODevice::ReadOnly))
        return "<cannot open>";
    return file.readAll();
}

bool existsRaw(const QString &folder, const QByteArray &name)
{
    struct stat st {};
    return ::lstat((QFile::encodeName(folder) + '/' + name).constData(), &st) == 0;
}

TEST(UndecodableNames, AreListedOpenedCopiedMovedWrittenAndRemoved)
{
    QTemporaryDir dir, other;
    const QString folder = dir.path();
    const QByteArray latin1 = "caf\xe9.jpg", ffFe = "\xff\xfe.jpg";
    ASSERT_TRUE(createRaw(folder, latin1, "latin"));
    ASSERT_TRUE(createRaw(folder, ffFe, "ff fe"));
    ASSERT_TRUE(createRaw(folder, "plain.jpg", "plain"));

    QStringList listed;
    for (const sys::DirEntry &entry : sys::findEntries(folder + "/*.jpg")) {
        listed << entry.name;
        EXPECT_GT(entry.size, 0) << entry.name.toStdString();
        EXPECT_TRUE(entry.lastWrite.isValid());
    }
    ASSERT_EQ(listed.size(), 3) << listed.join('|').toStdString();
    QList<QByteArray> bytes;
    for (const QString &name : listed)
        bytes << sys::nativeFileName(name);
    EXPECT_TRUE(bytes.contains(latin1));
    EXPECT_TRUE(bytes.contains(ffFe));

    const QString latinPath = folder + '/' + sys::fileNameFromNative(latin1);
    const QString ffFePath = folder + '/' + sys::fileNameFromNative(ffFe);
    EXPECT_EQ(readRaw(folder, latin1), QByteArray("latin"));
    EXPECT_EQ(sys::fileSize(latinPath), 5);
    EXPECT_TRUE(sys::pathStatus(latinPath).exists);
    EXPECT_EQ(sys::fileAttributes(latinPath), quint32(sys::AttrNormal));

    // Copied and moved under their own bytes.
    ASSERT_TRUE(sys::copyFile(latinPath, other.path() + '/' + sys::fileNameFromNative(latin1)));
    EXPECT_EQ(readRaw(other.path(), latin1), QByteArray("latin"));
    EXPECT_FALSE(sys::copyFile(latinPath, latinPath)) << "onto itself";
    ASSERT_TRUE(sys::moveFile(ffFePath, folder + "/moved.jpg"));
    EXPECT_FALSE(existsRaw(folder, ffFe));
    EXPECT_EQ(readRaw(folder, "moved.jpg"), QByteArray("ff fe"));
    ASSERT_TRUE(sys::moveFile(folder + "/moved.jpg", ffFePath));
    EXPECT_EQ(readRaw(folder, ffFe), QByteArray("ff fe"));

    // Written through a safe write (its temporary file carries the name's bytes too).
    ASSERT_TRUE(sys::writeFileSafely(ffFePath, "rewritten"));
    EXPECT_EQ(readRaw(folder, ffFe), QByteArray("rewritten"));

    // A folder with such a name can be made, entered and listed.
    const QString oddFolder = folder + '/' + sys::fileNameFromNative("alb\xfcm");
    ASSERT_TRUE(sys::createFolder(oddFolder));
    EXPECT_TRUE(sys::folderCanBeEntered(oddFolder));
    ASSERT_TRUE(sys::copyFile(latinPath, oddFolder + '/' + sys::fileNameFromNative(latin1)));
    ASSERT_EQ(sys::findEntries(oddFolder + "/*.*").size(), 3u); // ".", ".." and the copy

    ASSERT_TRUE(sys::deleteFile(latinPath));
    EXPECT_FALSE(existsRaw(folder, latin1));
}

} // namespace
