/*
 * Creates an empty table on disk, opens it, adds its orders and appends records, checking each
 * step with test expectations.
 */
#include "tablefixture.h"

namespace xbasetest {

xbase::DbStructure archiveStructure()
{
    // The character widths decide the key layout: the first order's key is 1 + 11 + 50 + 25 = 87
    // bytes, and tests that rebuild keys rely on them.
    return {{"VLABEL", 'C', 11, 0}, {"MEDIA", 'C', 1, 0},  {"PATH", 'C', 50, 0},    {"FILENAME", 'C', 25, 0},
            {"FULLPATH", 'M', 0, 0},   {"MODDATE", 'D', 0, 0}, {"SIZE", 'N', 9, 0},   {"WIDTH", 'N', 5, 0},
            {"HEIGHT", 'N', 5, 0},   {"KEYS", 'M', 0, 0},   {"COMMENTS", 'M', 0, 0}, {"RGB", 'M', 0, 0}};
}

std::unique_ptr<xbase::DbServer> TableTest::createArchive(const QString &name)
{
    const QString table = path(name + ".dbf");
    QString error;
    // ASSERT needs a void function, so failures here are recorded and the server is still
    // returned.
    EXPECT_TRUE(xbase::DbServer::create(table, archiveStructure(), &error)) << error.toStdString();
    auto db = std::make_unique<xbase::DbServer>(table);
    EXPECT_TRUE(db->isOpen()) << db->lastError().toStdString();
    // All three orders share one .cdx; tests address them by number in this sequence.
    EXPECT_TRUE(db->CreateIndex(path(name + ".cdx"), "MEDIA + VLABEL + PATH + FILENAME"));
    EXPECT_TRUE(db->CreateOrder("VOLUME", path(name + ".cdx"), "VLABEL"));
    EXPECT_TRUE(db->CreateOrder("MEDIA", path(name + ".cdx"), "MEDIA"));
    return db;
}

void TableTest::addRecord(xbase::DbServer &db, const QString &media, const QString &label, const QString &folder,
                          const QString &file, const QByteArray &rgb)
{
    // Stops here on failure, so the puts below cannot land in another record.
    ASSERT_TRUE(db.Append()) << db.lastError().toStdString();
    EXPECT_TRUE(db.FIELDPUT("MEDIA", media));
    EXPECT_TRUE(db.FIELDPUT("VLABEL", label));
    EXPECT_TRUE(db.FIELDPUT("PATH", folder));
    EXPECT_TRUE(db.FIELDPUT("FILENAME", file));
    EXPECT_TRUE(db.FIELDPUT("FULLPATH", folder + file));
    EXPECT_TRUE(db.FIELDPUT("KEYS", rt::Value::array()));
    if (!rgb.isEmpty()) {
        EXPECT_TRUE(db.fieldPutBytes("RGB", rgb));
    }
}

} // namespace xbasetest
