// Sources, destinations and the content-based type guess.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace imagingtest;

TEST(Source, ReadAndSeekStayInsideTheData)
{
    const QByteArray bytes("0123456789");
    for (bool onFile : {false, true}) {
        QTemporaryDir dir;
        const QString path = QDir(dir.path()).filePath(QStringLiteral("ten"));
        ASSERT_TRUE(testutil::writeFile(path, bytes));
        img::Source source = onFile ? img::ISOpenFileSource(path) : img::ISOpenMemorySource(bytes);
        ASSERT_TRUE(source.isOpen());
        EXPECT_EQ(source.size(), 10u);
        EXPECT_EQ(source.path(), onFile ? path : QString());
        char buffer[16] = {};
        EXPECT_EQ(source.read(buffer, 4), 4u);
        EXPECT_EQ(QByteArray(buffer, 4), QByteArray("0123"));
        EXPECT_EQ(source.read(buffer, 16), 6u);
        EXPECT_EQ(source.read(buffer, 16), 0u);
        EXPECT_TRUE(img::ISSeek(source, 0, 0));
        EXPECT_EQ(source.pos(), 0u);
        EXPECT_TRUE(img::ISSeek(source, -3, 2));
        EXPECT_EQ(source.pos(), 7u);
        EXPECT_FALSE(img::ISSeek(source, 1, 2));
        EXPECT_FALSE(img::ISSeek(source, -8, 1));
        EXPECT_EQ(source.pos(), 7u);
        EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEREAD);
        img::ISCloseSource(source);
        EXPECT_FALSE(source.isOpen());
    }
}

TEST(Source, OpenFailuresAndEmptyFiles)
{
    img::ISClearLastError();
    EXPECT_FALSE(img::ISOpenFileSource(QStringLiteral("/no/such/file")).isOpen());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEOPEN);
    EXPECT_FALSE(img::ISOpenFileSource(QString()).isOpen());
    QTemporaryDir dir;
    const QString empty = QDir(dir.path()).filePath(QStringLiteral("empty"));
    ASSERT_TRUE(testutil::writeFile(empty, QByteArray()));
    img::Source source = img::ISOpenFileSource(empty);
    EXPECT_TRUE(source.isOpen());
    EXPECT_EQ(source.size(), 0u);
    EXPECT_TRUE(img::ISOpenMemorySource(QByteArray()).isOpen());
}

TEST(Dest, CommitReplacesDiscardKeeps)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("out.bin"));
    ASSERT_TRUE(testutil::writeFile(path, QByteArray("old")));
    {
        img::Dest dest = img::ISOpenFileDest(path);
        ASSERT_TRUE(dest.isOpen());
        EXPECT_TRUE(dest.write("new", 3));
        EXPECT_EQ(testutil::readFile(path), QByteArray("old")); // nothing replaced before commit
        dest.discard();
    }
    EXPECT_EQ(testutil::readFile(path), QByteArray("old"));
    {
        img::Dest dest = img::ISOpenFileDest(path);
        EXPECT_TRUE(dest.write("abandoned", 9));
    } // dropped without commit
    EXPECT_EQ(testutil::readFile(path), QByteArray("old"));
    img::Dest dest = img::ISOpenFileDest(path);
    EXPECT_TRUE(dest.write("new", 3));
    EXPECT_TRUE(img::ISCloseDest(dest));
    EXPECT_EQ(testutil::readFile(path), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    img::ISClearLastError();
    EXPECT_FALSE(img::ISOpenFileDest(QDir(dir.path()).filePath(QStringLiteral("no/such/folder/x"))).isOpen());
    EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEOPEN);
    img::Dest memory = img::ISOpenMemoryDest();
    EXPECT_TRUE(memory.write(QByteArray("abc")));
    EXPECT_EQ(memory.bytes(), QByteArray("abc"));
}

TEST(FileType, GuessFromContent)
{
    const img::RgbImage image = pattern(9, 7);
    for (int format = 1; format <= 9; ++format)
        EXPECT_EQ(img::guessFileType(reinterpret_cast<const uint8_t *>(encode(format, image).constData()),
                                     size_t(encode(format, image).size())),
                  format)
            << format;
    const struct { const char *name; QByteArray bytes; int type; } cases[] = {
        {"empty", QByteArray(), 0},
        {"text", QByteArray("hello, this is plain text and nothing else at all"), 0},
        {"BM with a bad header size", QByteArray::fromHex("424d00000000000000003600000007000000"), 0},
        {"GIF87a", QByteArray("GIF87a\x01\x00\x01\x00", 10), 2},
        {"JPEG", QByteArray::fromHex("ffd8ffdb"), 3},
        {"big-endian TIFF", QByteArray("MM\0*\0\0\0\x08", 8), 6},
        {"plain WMF", QByteArray::fromHex("010009000003"), 7},
        // A Targa header without the footer: type 2, 24 bits, no colour map.
        {"TGA header", QByteArray::fromHex("000002000000000000000000030002001820") + QByteArray(18, '\1'), 9},
        {"TGA with a bad type", QByteArray::fromHex("000005000000000000000000030002001820") + QByteArray(18, '\1'), 0},
    };
    for (const auto &c : cases) {
        img::Source source = img::ISOpenMemorySource(c.bytes);
        EXPECT_EQ(img::ISGuessFileType(source), c.type) << c.name;
    }
}
