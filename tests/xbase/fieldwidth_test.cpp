// Logical and date fields have one width each; a damaged header that gives them another is
// refused on open, so no value is ever read or written past its field (the sanitizers watch).
#include "tablefixture.h"

#include "common/testutil.h"
#include "fuzz/tablefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace xbasetest;
using xbase::DbServer;

namespace {

// Each table starts out well formed, written by the server itself, and is then damaged by patching
// its header bytes on disk, so a refusal comes from the patched width alone. The first test runs
// chosen widths through widenedTable and compares the exact error text, with the server's own
// widths as the control that must open and take values. The second feeds stored fuzz inputs
// through the same open and accepts any field name and width in the message.
class FieldWidthTest : public TableTest {};

// A table of a name, a logical and a date field whose second or third field is widened.
QString widenedTable(const QString &path, int field, int width)
{
    EXPECT_TRUE(DbServer::create(path, {{"NAME", 'C', 5, 0}, {"FLAG", 'L', 1, 0}, {"DAY", 'D', 8, 0}}));
    {
        // The inner scope destroys the server before the file is read and patched as raw bytes.
        DbServer db(path);
        EXPECT_TRUE(db.Append() && db.FIELDPUT("NAME", QString("abc")) && db.Commit());
    }
    QByteArray bytes = testutil::readFile(path);
    const int was = uint8_t(bytes[32 + 32 * field + 16]);
    bytes[32 + 32 * field + 16] = char(width);
    // The record length, low byte first in bytes 10 and 11, must move with the field width to keep
    // the header consistent: 15 becomes 78 when FLAG grows from 1 to 64.
    const int record = (uint8_t(bytes[10]) | (uint8_t(bytes[11]) << 8)) + width - was;
    bytes[10] = char(record & 255);
    bytes[11] = char(record >> 8);
    // A widened record needs its extra bytes in the file too, 63 of them for that FLAG; a narrowed
    // one leaves surplus bytes at the end.
    bytes.append(QByteArray(width > was ? width - was : 0, ' '));
    EXPECT_TRUE(testutil::writeFile(path, bytes));
    return path;
}

TEST_F(FieldWidthTest, OtherWidthsOfLogicalAndDateFieldsAreRefused)
{
    struct Case { int field, width; QString error; } cases[] = {
        {1, 1, ""},
        {1, 2, "logical field FLAG is 2 bytes wide instead of 1"},
        {1, 64, "logical field FLAG is 64 bytes wide instead of 1"},
        {2, 8, ""},
        {2, 10, "date field DAY is 10 bytes wide instead of 8"},
        {2, 4, "date field DAY is 4 bytes wide instead of 8"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error.toStdString());
        const QString table = widenedTable(path(QString("w%1-%2.dbf").arg(c.field).arg(c.width)), c.field, c.width);
        const QByteArray before = testutil::readFile(table);
        for (bool readOnly : {false, true}) {
            DbServer db(table, true, readOnly);
            if (c.error.isEmpty()) {
                ASSERT_TRUE(db.isOpen()) << db.lastError().toStdString();
                continue;
            }
            EXPECT_FALSE(db.isOpen());
            EXPECT_EQ(db.lastError(), "Damaged table file " + table + ": " + c.error);
        }
        if (!c.error.isEmpty()) {
            // Neither the writable nor the read-only attempt may have altered the damaged file.
            EXPECT_EQ(testutil::readFile(table), before);
            continue;
        }
        // The sound widths are written exactly: the record keeps its length and its neighbours.
        DbServer db(table);
        ASSERT_TRUE(db.GoTo(1));
        ASSERT_TRUE(db.FIELDPUT("FLAG", true) && db.FIELDPUT("DAY", QDate(2024, 2, 29)) && db.Commit());
        const QByteArray after = testutil::readFile(table);
        EXPECT_EQ(after.size(), before.size());
        const int header = uint8_t(after[8]) | (uint8_t(after[9]) << 8);
        // One deletion flag, five bytes of NAME, one of FLAG and eight of DAY make the 15 bytes
        // compared.
        EXPECT_EQ(after.mid(header, 15), QByteArray(" abc  T20240229"));
    }
}

TEST_F(FieldWidthTest, TheFuzzFindingsAreRefused)
{
    const QDir reproducers(QStringLiteral(LUMETRA_SOURCE_DIR "/fuzz/reproducers/table"));
    const QStringList inputs = reproducers.entryList({"table-logical-field-*"}, QDir::Files);
    // Without this count, a missing or renamed input would let the loop pass while testing less.
    ASSERT_EQ(inputs.size(), 2);
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        fuzztable::TableFiles files;
        ASSERT_TRUE(fuzztable::split(testutil::readFile(reproducers.filePath(input)), files));
        const QString table = fuzztable::write(dir_.path(), QFileInfo(input).baseName(), files);
        DbServer db(table, false, false);
        EXPECT_FALSE(db.isOpen());
        EXPECT_TRUE(db.lastError().contains(QRegularExpression("logical field \\S+ is \\d+ bytes wide instead of 1")))
            << db.lastError().toStdString();
    }
}

} // namespace
