/*
 * Writes and reads a DBF table through a RawFile: a 32-byte header, one 32-byte descriptor per
 * field, an end byte, then records of one fixed length. open() checks the header and takes the
 * field list and both lengths from it; the record methods turn a 1-based record number into a file
 * offset with them. recordCount_ mirrors the count in the header: refreshCount() reads it again,
 * recoverCount() raises it to what the file holds and appendRecord() moves it on. No locking is
 * done here, so a caller sharing the file must hold a lock from the refresh until the work that
 * relies on it is done.
 */
#include "platform/xbase/dbftable.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>

namespace xbase {

namespace {
constexpr unsigned char headerEnd = 0x0D;
constexpr unsigned char fileEnd = 0x1A;
constexpr unsigned char versionNoMemo = 0x03;
constexpr unsigned char versionFoxMemo = 0xF5;
constexpr unsigned char flagIndex = 0x01;
constexpr unsigned char flagMemo = 0x02;
constexpr int maxFields = 255;
// Stays below 65535, the most that the two-byte record length in the header can hold.
constexpr int maxRecordLength = 65500;

QString fieldError(const DbField &f, const char *what)
{
    return QStringLiteral("Field %1: %2").arg(f.name, QString::fromLatin1(what));
}

// Today's date for the header, worked out from the time zone once a day: asking for the local
// date reads the zone's file again each time, and every write stamps the date.
QDate today()
{
    // Each thread keeps its own date and expiry, so the two cannot be seen half-updated by another
    // thread. The expiry starts at 0, which makes the first call work out the date.
    thread_local QDate date;
    thread_local qint64 nextMidnight = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The kept date holds until nextMidnight. A time more than two days (of 86400000 ms) before it
    // means the clock was set back since, so the date is worked out again then too.
    if (now >= nextMidnight || now < nextMidnight - 2 * 86400000LL) {
        date = QDate::currentDate();
        nextMidnight = QDateTime(date.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
        // A zone with no midnight that day, or a clock set back: look again in a minute.
        if (nextMidnight <= now || nextMidnight - now > 2 * 86400000LL)
            nextMidnight = now + 60000;
    }
    return date;
}

void putDate(unsigned char *d, const QDate &date)
{
    // The year is one byte counted from 1900: 2024 is stored as 124.
    d[0] = (unsigned char)(date.year() - 1900);
    d[1] = (unsigned char)date.month();
    d[2] = (unsigned char)date.day();
}
} // namespace

// Changes the list in place while checking it, so after a failure the fields before the bad one
// are already normalised. error is written without a null check and must point to a string.
bool DbfTable::normalise(DbStructure &fields, QString *error)
{
    static const QRegularExpression validName(QStringLiteral("^[A-Z][A-Z0-9_]{0,9}$"));
    if (fields.isEmpty() || fields.size() > maxFields) {
        *error = QStringLiteral("A table needs 1 to 255 fields");
        return false;
    }
    // Starts at 1 for the deletion flag, which is byte 0 of a record.
    int total = 1;
    for (int i = 0; i < fields.size(); ++i) {
        DbField &f = fields[i];
        f.name = f.name.trimmed().toUpper();
        f.type = f.type.toUpper();
        if (!validName.match(f.name).hasMatch()) {
            *error = fieldError(f, "invalid name");
            return false;
        }
        // Compares with the earlier fields, whose names are already trimmed and in upper case, so
        // "city" after "CITY" is a duplicate.
        for (int j = 0; j < i; ++j)
            if (fields[j].name == f.name) {
                *error = fieldError(f, "duplicate name");
                return false;
            }
        switch (f.type.unicode()) {
        case 'C':
            if (f.length < 1 || f.length > 254) {
                *error = fieldError(f, "character width must be 1 to 254");
                return false;
            }
            f.decimals = 0;
            break;
        case 'N':
            // Decimals need two more places, for the point and a digit before it: width 5 takes at
            // most 3 decimals, as in 1.234, and width 2 takes none.
            if (f.length < 1 || f.length > 20 || f.decimals < 0
                || (f.decimals > 0 && f.decimals > f.length - 2)) {
                *error = fieldError(f, "numeric width must be 1 to 20 with room for the decimals");
                return false;
            }
            break;
        // These types have one width, so whatever length the caller gave is replaced.
        case 'D': f.length = 8; f.decimals = 0; break;
        case 'L': f.length = 1; f.decimals = 0; break;
        case 'M': f.length = 10; f.decimals = 0; break;
        default:
            *error = fieldError(f, "unknown type");
            return false;
        }
        total += f.length;
    }
    if (total > maxRecordLength) {
        *error = QStringLiteral("The record is too long");
        return false;
    }
    return true;
}

// Builds the header, the descriptors and the end mark in memory and puts them down in one write.
// The input is normalised on a copy, so the caller's list stays as it was.
bool DbfTable::create(const QString &path, const DbStructure &input, QString *error)
{
    DbStructure fields = input;
    if (!normalise(fields, error))
        return false;
    bool memo = false;
    int recordLength = 1;
    for (const DbField &f : fields) {
        memo = memo || f.type == QLatin1Char('M');
        recordLength += f.length;
    }
    // Two fields give 32 + 64 + 1 = 97 bytes, the last being the end byte of the field list.
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    // One byte more than the header, for the end-of-file mark of a table without records. The zero
    // fill also ends each name and leaves the unset bytes at 0.
    QByteArray data(headerLength + 1, '\0');
    auto *h = reinterpret_cast<unsigned char *>(data.data());
    h[0] = memo ? versionFoxMemo : versionNoMemo;
    putDate(h + 1, today());
    putLe32(h + 4, 0);
    putLe16(h + 8, headerLength);
    putLe16(h + 10, recordLength);
    h[28] = memo ? flagMemo : 0;
    int offset = 1;
    for (int i = 0; i < fields.size(); ++i) {
        unsigned char *d = h + 32 + 32 * i;
        const QByteArray name = fields[i].name.toLatin1();
        // normalise() has limited names to ten ASCII characters, so at least one zero remains
        // before the type at byte 11.
        memcpy(d, name.constData(), size_t(name.size()));
        d[11] = fields[i].type.toLatin1();
        putLe32(d + 12, offset);
        // Fits one byte, as normalise() allows no width above 254.
        d[16] = fields[i].length;
        d[17] = fields[i].decimals;
        offset += fields[i].length;
    }
    h[headerLength - 1] = headerEnd;
    h[headerLength] = fileEnd;
    RawFile file;
    if (!file.create(path) || !file.writeAt(0, data) || !file.sync()) {
        *error = QStringLiteral("Cannot write table file %1: %2").arg(path, file.lastFailure());
        return false;
    }
    return true;
}

// Checks the whole layout before any record is read. Each failure after the file has been opened
// closes it again.
bool DbfTable::open(const QString &path, bool writable, QString *error)
{
    fields_.clear();
    // Makes refreshCount() below compare the count with the file's size, even if it equals the
    // count of a table opened earlier.
    sizeChecked_ = false;
    if (!file_.open(path, writable)) {
        *error = QStringLiteral("Cannot open table file %1: %2").arg(path, file_.lastFailure());
        return false;
    }
    auto fail = [&](const QString &why) {
        *error = QStringLiteral("Damaged table file %1: %2").arg(path, why);
        file_.close();
        return false;
    };
    unsigned char h[32];
    if (!file_.readAt(0, h, 32))
        return fail(QStringLiteral("header truncated"));
    const unsigned char version = h[0];
    if (version != 0x03 && version != 0x83 && version != 0xF5 && version != 0x30 && version != 0x31)
        return fail(QStringLiteral("unknown table type"));
    headerLength_ = le16(h + 8);
    recordLength_ = le16(h + 10);
    flags_ = h[28];
    // The least that can work is one descriptor and the end byte, 32 + 32 + 1 = 65, and a record
    // of the deletion flag plus one byte.
    if (headerLength_ < 32 + 32 + 1 || recordLength_ < 2)
        return fail(QStringLiteral("header sizes out of range"));
    bool ok = false;
    const QByteArray descriptors = file_.readAt(32, headerLength_ - 32, &ok);
    if (!ok)
        return fail(QStringLiteral("field list truncated"));
    int offset = 1;
    for (int pos = 0; pos + 32 <= descriptors.size(); pos += 32) {
        const auto *d = reinterpret_cast<const unsigned char *>(descriptors.constData() + pos);
        if (d[0] == headerEnd)
            break;
        DbfField f;
        int nameLength = 0;
        // Stops after 11 bytes, so a name without a closing zero does not run into the type byte.
        while (nameLength < 11 && d[nameLength] != 0)
            ++nameLength;
        f.def.name = QString::fromLatin1(reinterpret_cast<const char *>(d), nameLength).trimmed();
        f.def.type = QLatin1Char(char(d[11]));
        f.def.length = d[16];
        f.def.decimals = d[17];
        // Summed from the widths, not taken from the offset stored in the descriptor.
        f.offset = offset;
        const char t = char(d[11]);
        const bool knownType = t == 'C' || t == 'N' || t == 'D' || t == 'L' || t == 'M' || t == 'F';
        if (f.def.name.isEmpty() || !knownType || f.def.length == 0)
            return fail(QStringLiteral("bad field descriptor"));
        // A memo field holds a block number, either as ten characters of text or as four binary
        // bytes.
        if (t == 'M' && f.def.length != 10 && f.def.length != 4)
            return fail(QStringLiteral("bad memo field width"));
        // Values of these types have one width; any other would be read and written past the value.
        if (t == 'L' && f.def.length != 1)
            return fail(QStringLiteral("logical field %1 is %2 bytes wide instead of 1").arg(f.def.name).arg(f.def.length));
        if (t == 'D' && f.def.length != 8)
            return fail(QStringLiteral("date field %1 is %2 bytes wide instead of 8").arg(f.def.name).arg(f.def.length));
        offset += f.def.length;
        fields_.append(f);
    }
    // Three fields need 32 + 96 + 1 = 129 bytes. A shorter header has no room for the end byte
    // after its descriptors.
    if (fields_.isEmpty() || 32 + 32 * fields_.size() + 1 > headerLength_)
        return fail(QStringLiteral("no field list end"));
    // offset is now 1 plus all widths. Its match with the record length guarantees that each field
    // lies inside a record buffer, which later copies by offset and width rely on.
    if (offset != recordLength_)
        return fail(QStringLiteral("record length does not match the fields"));
    // refreshCount() words its own error, so fail() is not used here.
    if (!refreshCount(error)) {
        file_.close();
        return false;
    }
    return true;
}

int DbfTable::fieldIndex(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].def.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool DbfTable::hasMemo() const
{
    for (const DbfField &f : fields_)
        if (f.def.type == QLatin1Char('M'))
            return true;
    return false;
}

// recordCount_ changes only after the size check has passed; on failure the old count stays.
bool DbfTable::refreshCount(QString *error)
{
    unsigned char c[4];
    if (!file_.readAt(4, c, 4)) {
        *error = QStringLiteral("Damaged table file %1: header truncated").arg(file_.path());
        return false;
    }
    const uint32_t count = le32(c);
    // Other writers only ever add records, and each raises the count as it does: while the count
    // is the one last checked or written here, the file still holds those records and asking
    // for its size again would tell nothing new.
    if (sizeChecked_ && count == recordCount_)
        return true;
    // Worked out in 64 bits: 70000 records of 65000 bytes make 4550000000, too much for 32 bits. A
    // longer file passes, as it has an end mark and may hold uncounted records.
    const int64_t needed = int64_t(headerLength_) + int64_t(count) * recordLength_;
    if (needed > file_.size()) {
        sizeChecked_ = false;
        *error = QStringLiteral("Damaged table file %1: records truncated").arg(file_.path());
        return false;
    }
    recordCount_ = count;
    sizeChecked_ = true;
    return true;
}

uint32_t DbfTable::wholeRecords() const
{
    const int64_t size = file_.size();
    if (size <= headerLength_ || recordLength_ <= 0)
        return 0;
    // Rounds down, so an end mark or part of a record is not counted: with a header of 97, records
    // of 20 and a size of 158, 61 / 20 gives 3.
    return uint32_t(std::min<int64_t>((size - headerLength_) / recordLength_, 0xFFFFFFFFLL));
}

// Returns true and leaves notice alone when there is nothing to repair. recordCount_ follows only
// once the header has been written.
bool DbfTable::recoverCount(QString *notice, QString *error)
{
    const uint32_t whole = wholeRecords();
    if (whole <= recordCount_)
        return true;
    // Whole records past the count: a damaged header or a writer stopped between writing a
    // record and its count. The next append would write over them, so they are counted again.
    const QString what = QStringLiteral("table file %1: its header counts %2 records but it holds %3")
                             .arg(file_.path())
                             .arg(recordCount_)
                             .arg(whole);
    unsigned char c[4];
    putLe32(c, whole);
    if (!file_.writeAt(4, c, 4)) {
        *error = QStringLiteral("Damaged %1; the count cannot be set right: %2").arg(what, file_.lastFailure());
        return false;
    }
    recordCount_ = whole;
    *notice = QStringLiteral("Repaired %1; the count has been set to %2").arg(what).arg(whole);
    return true;
}

bool DbfTable::readRecord(uint32_t recno, QByteArray &record, QString *error) const
{
    record.resize(recordLength_);
    // Record 1 starts right after the header: with a header of 97 and records of 20 bytes, record
    // 3 is at 97 + 2 * 20 = 137. The limit is the count last read, not the one on disk now.
    if (recno < 1 || recno > recordCount_
        || !file_.readAt(headerLength_ + int64_t(recno - 1) * recordLength_, record.data(), recordLength_)) {
        *error = QStringLiteral("Cannot read record %1 of %2").arg(recno).arg(file_.path());
        return false;
    }
    return true;
}

bool DbfTable::writeRecord(uint32_t recno, const QByteArray &record, QString *error)
{
    // A record of another size would spill into its neighbour or leave old bytes at its end.
    if (recno < 1 || recno > recordCount_ || record.size() != recordLength_) {
        *error = QStringLiteral("Cannot write record %1 of %2").arg(recno).arg(file_.path());
        return false;
    }
    if (!file_.writeAt(headerLength_ + int64_t(recno - 1) * recordLength_, record)) {
        *error = QStringLiteral("Cannot write record %1 of %2: %3").arg(recno).arg(file_.path(), file_.lastFailure());
        return false;
    }
    return writeDate();
}

bool DbfTable::appendRecord(const QByteArray &record, uint32_t *recno, QString *error)
{
    const uint32_t next = recordCount_ + 1;
    QByteArray data = record;
    // The end mark travels with the record in one write; the record itself covers the previous
    // mark.
    data.append(char(fileEnd));
    // The date of the last change and the count stand side by side: one write sets both.
    unsigned char dateAndCount[7];
    // Header bytes 1 to 3 are the date and 4 to 7 the count, hence seven bytes written at offset
    // 1.
    putDate(dateAndCount, today());
    putLe32(dateAndCount + 3, next);
    if (record.size() != recordLength_) {
        *error = QStringLiteral("Cannot append to %1").arg(file_.path());
        return false;
    }
    // The record goes down before the count, so a reader never counts a record not yet there.
    const int64_t end = headerLength_ + int64_t(next - 1) * recordLength_;
    if (!file_.writeAt(end, data) || !file_.writeAt(1, dateAndCount, sizeof dateAndCount)) {
        *error = QStringLiteral("Cannot append to %1: %2").arg(file_.path(), file_.lastFailure());
        // A whole record left past the count would be counted again on the next open; the file
        // goes back to where it ended.
        const unsigned char eof = fileEnd;
        // The record's first byte has replaced the old end mark, so the file is cut one byte past
        // the last counted record and the mark is put back there.
        if (file_.truncate(end + 1))
            (void)file_.writeAt(end, &eof, 1);
        return false;
    }
    recordCount_ = next;
    *recno = next;
    return true;
}

bool DbfTable::setIndexFlag(bool on)
{
    // Works from the flags read by open(), so the other bits, such as the memo flag, are kept.
    const unsigned char flags = on ? (flags_ | flagIndex) : (flags_ & ~flagIndex);
    if (flags == flags_)
        return true;
    flags_ = flags;
    return file_.writeAt(28, &flags_, 1);
}

bool DbfTable::writeDate()
{
    unsigned char d[3];
    putDate(d, today());
    // Stops short of the count at byte 4, which a change to an existing record must leave alone.
    return file_.writeAt(1, d, 3);
}

QByteArray DbfTable::blankRecord() const
{
    // The leading space is the deletion flag of a record that is not deleted.
    return QByteArray(recordLength_, ' ');
}

} // namespace xbase
