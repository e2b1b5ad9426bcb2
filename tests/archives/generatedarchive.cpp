/*
 * Builds a real archive in a temporary folder and fills it with records whose thumbnails are
 * computed, so that tests can predict every stored value. The constructor creates the archive,
 * each add() fills and commits one record, and goToPath() moves the one shared server to a record.
 * Tests should check isOpen() first, because only add() copes with a failed creation.
 */
#include "generatedarchive.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace generatedarchive {

QByteArray jpegBytes(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Each channel wraps at 256, and the seed shifts the pattern, so different seeds give
    // different pictures.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3 + seed * 40) & 255, (y * 4 + seed * 7) & 255, (seed * 90) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

Archive::Archive()
{
    server_ = CREATENEWARCHIVE(nullptr, path());
    EXPECT_NE(server_, nullptr);
}

void Archive::add(const Record &r)
{
    if (!server_)
        return;
    ARCHSERVER &db = *server_;
    ASSERT_TRUE(db.Append());
    // "\trip\beach.jpg" has its last backslash at 5, giving the path "\trip\" and the name
    // "beach.jpg". Without a backslash the index is -1, so the path is empty and the name is the
    // whole text.
    const qsizetype slash = r.fullPath.lastIndexOf('\\');
    EXPECT_TRUE(db.FIELDPUT("VLABEL", r.label));
    EXPECT_TRUE(db.FIELDPUT("MEDIA", r.media));
    EXPECT_TRUE(db.FIELDPUT("PATH", r.fullPath.left(slash + 1)));
    EXPECT_TRUE(db.FIELDPUT("FILENAME", r.fullPath.mid(slash + 1)));
    EXPECT_TRUE(db.FIELDPUT("FULLPATH", r.fullPath));
    EXPECT_TRUE(db.FIELDPUT("MODDATE", r.modified));
    EXPECT_TRUE(db.FIELDPUT("SIZE", r.size));
    // The picture counts as ten times its thumbnail: 80 is stored as 800.
    EXPECT_TRUE(db.FIELDPUT("WIDTH", r.thumbWidth * 10));
    EXPECT_TRUE(db.FIELDPUT("HEIGHT", r.thumbHeight * 10));
    rt::Value keys = rt::Value::array();
    for (const QString &k : r.keys)
        keys.append(k);
    EXPECT_TRUE(db.FIELDPUT("KEYS", keys));
    EXPECT_TRUE(db.FIELDPUT("COMMENTS", r.comments));
    if (r.thumbWidth > 0) {
        EXPECT_TRUE(db.fieldPutBytes("RGB", jpegBytes(r.thumbWidth, r.thumbHeight, int(r.size % 7))));
    }
    ASSERT_TRUE(db.Commit()) << db.lastError().toStdString();
}

void Archive::add(const std::vector<Record> &records)
{
    for (const Record &r : records)
        add(r);
}

bool Archive::goToPath(const QString &fullPath)
{
    // Changes the order of the shared server for good. The scan stops on the first match, or at
    // the end when there is none.
    server_->SetOrder(1);
    for (server_->GoTop(); !server_->EoF(); server_->Skip(1))
        if (server_->FIELDGET("FULLPATH").toString() == fullPath)
            return true;
    return false;
}

} // namespace generatedarchive
