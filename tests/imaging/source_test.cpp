// Sources, destinations and the content-based type guess.
#include "imagingtest.h"

#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/thumbnail.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace imagingtest;

// Runs the same steps on a memory source and on a file source, so both must agree on short reads,
// seek limits and the error they set.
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
        // Only six bytes are left after the first four. Asking for more gives a short count, and
        // then 0 at the end.
        EXPECT_EQ(source.read(buffer, 16), 6u);
        EXPECT_EQ(source.read(buffer, 16), 0u);
        EXPECT_TRUE(img::ISSeek(source, 0, 0));
        EXPECT_EQ(source.pos(), 0u);
        // The last argument picks the origin: 0 is the start, 1 the current position and 2 the
        // end. So -3 from the end of ten bytes is position 7.
        EXPECT_TRUE(img::ISSeek(source, -3, 2));
        EXPECT_EQ(source.pos(), 7u);
        // These would land on 11 and on -1. A seek outside the data is refused and leaves the
        // position at 7.
        EXPECT_FALSE(img::ISSeek(source, 1, 2));
        EXPECT_FALSE(img::ISSeek(source, -8, 1));
        EXPECT_EQ(source.pos(), 7u);
        EXPECT_EQ(img::ISGetLastError(), img::IS_ERR_FILEREAD);
        img::ISCloseSource(source);
        EXPECT_FALSE(source.isOpen());
    }
}

// A file larger than the read window gives the same bytes by every way of reading it.
TEST(Source, FileReadsAcrossTheWindowGiveTheFileBytes)
{
    QByteArray bytes(300000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("big"));
    ASSERT_TRUE(testutil::writeFile(path, bytes));

    img::Source pieces = img::ISOpenFileSource(path);
    ASSERT_TRUE(pieces.isOpen());
    EXPECT_FALSE(pieces.inMemory());
    // length() is asked here rather than size(), because size() leaves a file source in memory, as
    // the end of this test checks, and the reads below are meant to go through the window.
    EXPECT_EQ(pieces.length(), size_t(bytes.size()));
    QByteArray read;
    // Piece sizes run 1, 4, 13, 40 and so on up to 88573, then are capped at 100000, so pieces
    // start and end at uneven offsets. The first eleven add up to 132854, a full 100000 follows,
    // and the last read finds only 67146 bytes.
    for (size_t n = 1; pieces.remaining() > 0; n = n * 3 + 1) {
        QByteArray part(qsizetype(std::min<size_t>(n, 100000)), '\0');
        part.truncate(qsizetype(pieces.read(part.data(), size_t(part.size()))));
        // Without this, a read that gave nothing while bytes remained would keep the loop running
        // for ever.
        ASSERT_FALSE(part.isEmpty());
        read += part;
    }
    EXPECT_EQ(read, bytes);

    img::Source chunks = img::ISOpenFileSource(path);
    ASSERT_TRUE(img::ISSeek(chunks, 1000, 0));
    QByteArray chunked;
    const uint8_t *at = nullptr;
    // readChunk points at bytes the source holds and returns their count, 0 at the end. Each chunk
    // is copied before the next call moves the pointer.
    while (size_t n = chunks.readChunk(at))
        chunked += QByteArray(reinterpret_cast<const char *>(at), qsizetype(n));
    EXPECT_EQ(chunked, bytes.mid(1000));
    // Backwards, at an offset, and then the whole span.
    ASSERT_TRUE(img::ISSeek(chunks, -299990, 2));
    // 300000 - 299990 = 10, so the read starts at offset 10 and leaves the position at 20.
    char ten[10];
    EXPECT_EQ(chunks.read(ten, 10), 10u);
    EXPECT_EQ(QByteArray(ten, 10), bytes.mid(10, 10));
    // readAt takes its own offset and must not move the position, which is still 20 afterwards.
    EXPECT_EQ(chunks.readAt(250000, ten, 10), 10u);
    EXPECT_EQ(QByteArray(ten, 10), bytes.mid(250000, 10));
    EXPECT_EQ(chunks.pos(), 20u);
    // Asking for size() brings the whole file into memory. The position must survive that change,
    // so the last read carries on at 20.
    ASSERT_EQ(chunks.size(), size_t(bytes.size()));
    EXPECT_TRUE(chunks.inMemory());
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(chunks.data()), qsizetype(chunks.size())), bytes);
    EXPECT_EQ(chunks.read(ten, 10), 10u);
    EXPECT_EQ(QByteArray(ten, 10), bytes.mid(20, 10));
}

// A file that another program shortens after it was opened reads as the shorter file.
TEST(Source, FileShortenedAfterOpeningReadsShort)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("shrinks"));
    ASSERT_TRUE(testutil::writeFile(path, QByteArray(200000, 'x')));
    // Covers both ways to the data: size(), which takes the file whole, and a plain read through
    // the window.
    for (bool whole : {false, true}) {
        // Written again in each round, since the round before left the file at 1000 bytes.
        ASSERT_TRUE(testutil::writeFile(path, QByteArray(200000, 'x')));
        img::Source source = img::ISOpenFileSource(path);
        ASSERT_TRUE(source.isOpen());
        // Shortened only after opening, when the source may already have noted the old length of
        // 200000.
        ASSERT_TRUE(QFile::resize(path, 1000));
        if (whole) {
            EXPECT_EQ(source.size(), 1000u);
            EXPECT_FALSE(source.isPartial());
        } else {
            QByteArray all(200000, '\0');
            EXPECT_EQ(source.read(all.data(), size_t(all.size())), 1000u);
        }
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
    // An empty file is not a failure: the source is open with size 0, so callers can't take
    // isOpen() to mean that there is data.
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
        // No discard() here: letting the destination go out of scope must have the same effect and
        // leave the old file in place.
        EXPECT_TRUE(dest.write("abandoned", 9));
    } // dropped without commit
    EXPECT_EQ(testutil::readFile(path), QByteArray("old"));
    img::Dest dest = img::ISOpenFileDest(path);
    EXPECT_TRUE(dest.write("new", 3));
    EXPECT_TRUE(img::ISCloseDest(dest));
    EXPECT_EQ(testutil::readFile(path), QByteArray("new"));
    // Three destinations were opened on this path, one discarded, one dropped and one committed.
    // Only the file itself may remain, and hidden files are counted so that a leftover temporary
    // can't go unnoticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    img::ISClearLastError();
    // A missing folder must show when the destination is opened, not first at the commit after
    // everything has been written.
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
    // Type 0 means not recognised, which is also the answer for a familiar start followed by
    // fields that make no sense. Literals with zero bytes inside are given an explicit length,
    // because QByteArray would otherwise stop at the first of them.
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

// A file source longer than what the guess reads of it gets the guess of its whole bytes: a
// Targa by its footer or by a header whose colour map runs past the first look.
TEST(FileType, GuessOnLongFilesReadsHeadAndTail)
{
    // The 18 counts the zero that ends the literal after its 17 characters, so the footer is 26
    // bytes long.
    const QByteArray footer = QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);
    const QByteArray bigMap = QByteArray::fromHex("0001010000ffff2000000000030002000820"); // 65535 entries of 4 bytes
    // The colour map needs 65535 x 4 = 262140 bytes. That fits in the 300000 bytes after the
    // header but not in 200000, so the same header must give 9 in one case and 0 in the other,
    // depending on the file's length.
    const struct { const char *name; QByteArray bytes; int type; } cases[] = {
        {"Targa by its footer", QByteArray(300000, '\7') + footer, 9},
        {"Targa with a large colour map", bigMap + QByteArray(300000, '\1'), 9},
        {"the same map longer than the file", bigMap + QByteArray(200000, '\1'), 0},
        {"JPEG", QByteArray::fromHex("ffd8ffdb") + QByteArray(100000, '\0'), 3},
        {"text", QByteArray(100000, 'a'), 0},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        const QString path = QDir(dir.path()).filePath(QStringLiteral("guess"));
        ASSERT_TRUE(testutil::writeFile(path, c.bytes));
        img::Source file = img::ISOpenFileSource(path);
        EXPECT_EQ(img::ISGuessFileType(file), c.type) << c.name;
        // Guessing must get by with parts of the file; loading it whole would give the right type
        // too, but at the cost of reading everything.
        EXPECT_FALSE(file.inMemory()) << c.name;
        EXPECT_EQ(img::ISGuessFileType(img::ISOpenMemorySource(c.bytes)), c.type) << c.name;
    }
}

// Every reader gives the same picture from a file read as it pulls as from the bytes in memory,
// whole and as a thumbnail, for files many times the read window.
TEST(Source, ReadersGetTheSamePictureFromAFileAsFromMemory)
{
    // Grain keeps every format's file well beyond the window.
    img::RgbImage image = pattern(900, 700);
    // A fixed start gives the same grain in each run. The sum wraps around, which is well defined
    // for unsigned values.
    uint32_t seed = 1;
    for (size_t i = 0; i < image.byteSize(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The top three bits give 0 to 7, so the grain is -4 to 3. Clamping keeps a dark or bright
        // channel from wrapping round to the other end.
        image.data()[i] = uint8_t(std::clamp(int(image.data()[i]) + int(seed >> 29) - 4, 0, 255));
    }
    QTemporaryDir dir;
    for (int format = 1; format <= 9; ++format) {
        QByteArray bytes = encode(format, image);
        if (format == img::FileTypeJpeg) {
            img::Dest dest = img::ISOpenMemoryDest();
            ASSERT_TRUE(img::ISWriteRGBToJPG(dest, image, 95, 1)); // progressive, read in scans
            ASSERT_TRUE(dest.commit());
            bytes = dest.bytes();
        }
        const QString path = QDir(dir.path()).filePath(QStringLiteral("picture%1").arg(format));
        ASSERT_TRUE(testutil::writeFile(path, bytes));
        // 2 << 16 is 131072 bytes. A much smaller file would need few refills of the window, and
        // the comparison would show little.
        ASSERT_GT(bytes.size(), 2 << 16) << format;
        img::Source memory = img::ISOpenMemorySource(bytes);
        img::Source file = img::ISOpenFileSource(path);
        // The same source goes on to readImage without a seek, so the reader must cope with
        // wherever the guess left the position.
        ASSERT_EQ(img::ISGuessFileType(file), format);
        const img::RgbImage fromMemory = img::readImage(memory, format);
        ASSERT_FALSE(fromMemory.isNull()) << format;
        EXPECT_TRUE(img::readImage(file, format) == fromMemory) << format;
        for (int box : {40, 150}) {
            int w = 0, h = 0;
            // The memory source has already been read by readImage and is used again for both
            // boxes, so a thumbnail must not depend on the position left behind.
            const img::RgbImage thumbFromMemory = img::ISReadThumbnail(memory, box, box, &w, &h);
            ASSERT_FALSE(thumbFromMemory.isNull()) << format;
            EXPECT_TRUE(img::ISReadThumbnail(path, box, box, &w, &h) == thumbFromMemory) << format << " " << box;
            // The sizes reported are those of the full picture, not of the thumbnail. Both calls
            // write them, so these checks see the values from the path version.
            EXPECT_EQ(w, 900);
            EXPECT_EQ(h, 700);
        }
        // The streaming readers never hold the file whole.
        img::Source pulled = img::ISOpenFileSource(path);
        // Null pointers are accepted by callers that don't need the full size.
        EXPECT_FALSE(img::ISReadThumbnail(pulled, 40, 40, nullptr, nullptr).isNull());
        const bool streams = format == img::FileTypeJpeg || format == img::FileTypePng || format == img::FileTypeGif;
        // Checked both ways: the other six formats are expected to have taken the file into
        // memory.
        EXPECT_EQ(pulled.inMemory(), !streams) << format;
    }
}
