/*
 * Gives access to one table, with its memo and index files, through a current record held in
 * memory. FIELDPUT() and fieldPutBytes() change that copy and mark the fields; flush() then merges
 * the marked fields into the record on disk, or hands a new record to appendPending(). Work on the
 * files runs between lock() and finish(), which nest: the outermost lock() picks up what other
 * programs changed, and the matching unlock() completes the index before letting go. Failures
 * return false with the reason in lastError_. Commit() flushes and then has the files synced to
 * disk.
 */
#include "platform/xbase/dbserver.h"

#include "platform/runtime/serialize.h"
#include "platform/xbase/fieldcodec.h"
#include "platform/xbase/filelock.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace xbase {

namespace {
// Lock bytes far past any real data, as xBase tools do: one held for the whole session
// (shared or exclusive), one taken around each operation.
constexpr int64_t sessionLockByte = 0x7FFFFFF0;
// Apart from the session byte, so that programs sharing the table, each holding that byte for
// reading, can still shut each other out for one operation.
constexpr int64_t operationLockByte = 0x7FFFFFF8;

// One setting for the whole process, shared by every open table. It is atomic because tables may
// be used from several threads.
std::atomic<bool> &hideDeleted()
{
    static std::atomic<bool> hide{false};
    return hide;
}

// Finds the file beside the table in either case of the extension: for /data/Orders.DBF and ".cdx"
// it tries /data/Orders.cdx, then /data/Orders.CDX. When neither exists it returns the lower-case
// path, which is the one to create.
QString sibling(const QString &tableFile, const char *extension)
{
    const QFileInfo info(tableFile);
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    const QString lower = base + QLatin1String(extension);
    if (QFileInfo::exists(lower))
        return lower;
    const QString upper = base + QString::fromLatin1(extension).toUpper();
    return QFileInfo::exists(upper) ? upper : lower;
}
} // namespace

namespace {
std::atomic<int> &lockWait()
{
    static std::atomic<int> ms{10000};
    return ms;
}
} // namespace

int DbServer::lockWaitMs()
{
    return lockWait();
}

void DbServer::setLockWaitMs(int ms)
{
    // A negative wait counts as 0.
    lockWait() = std::max(ms, 0);
}

void DbServer::SetDeleted(bool hide)
{
    hideDeleted() = hide;
}

bool DbServer::deletedHidden()
{
    return hideDeleted();
}

// The structure is checked before any file is touched, so a bad one leaves an earlier table of
// this name whole. error may be null; messages then go to a scratch string.
bool DbServer::create(const QString &tableFile, const DbStructure &structure, QString *error)
{
    QString scratch;
    QString &err = error ? *error : scratch;
    DbStructure fields = structure;
    if (!DbfTable::normalise(fields, &err))
        return false;
    // Nothing is removed when any of the files may not be replaced.
    for (const QString &path : {tableFile, sibling(tableFile, ".cdx"), sibling(tableFile, ".fpt")}) {
        if (RawFile::isReadOnly(path)) {
            err = QStringLiteral("Cannot write %1: the file is read-only").arg(path);
            return false;
        }
    }
    // A stale index or memo of an earlier table of this name must never be picked up.
    for (const char *ext : {".cdx", ".fpt"}) {
        const QString path = sibling(tableFile, ext);
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            err = QStringLiteral("Cannot remove %1").arg(path);
            return false;
        }
    }
    if (!DbfTable::create(tableFile, fields, &err))
        return false;
    // One memo file serves all memo fields of the table, so the first one found settles it.
    for (const DbField &f : fields)
        if (f.type == QLatin1Char('M'))
            return MemoFile::create(sibling(tableFile, ".fpt"), &err);
    return true;
}

// Opens in a fixed order: table, session lock, memo file, operation lock, count, index. open_ is
// set only after all of these have succeeded; a failure on the way leaves the reason in
// lastError_.
DbServer::DbServer(const QString &tableFile, bool shared, bool readOnly, const QString &driver)
    : tablePath_(tableFile), shared_(shared), readOnly_(readOnly)
{
    if (driver.compare(QLatin1String("DBFCDX"), Qt::CaseInsensitive) != 0) {
        fail(QStringLiteral("Unknown database driver %1").arg(driver));
        return;
    }
    if (!table_.open(tableFile, !readOnly, &lastError_))
        return;
    // A writer that wants the table to itself takes the byte for writing, which fails while anyone
    // holds it for reading. A read-only open takes it for reading even when not shared, so readers
    // do not shut each other out.
    const LockKind kind = readOnly || shared ? LockKind::Read : LockKind::Write;
    if (!lockRange(table_.file().handle(), sessionLockByte, 1, kind, false)) {
        table_.close();
        inUse_ = true;
        fail(kind == LockKind::Write ? QStringLiteral("Table %1 is open in another program").arg(tableFile)
                                     : QStringLiteral("Table %1 is in exclusive use by another program").arg(tableFile));
        return;
    }
    if (table_.hasMemo() && !memo_.open(sibling(tableFile, ".fpt"), !readOnly, &lastError_)) {
        table_.close();
        return;
    }
    // open_ is still false and the index not yet open, so this lock() skips following the orders
    // and rebuilding. It keeps other programs from appending while the count is checked.
    if (!lock()) {
        Close();
        return;
    }
    if (!recoverCount()) {
        (void)finish(false);
        Close();
        return;
    }
    const QString cdx = sibling(tableFile, ".cdx");
    if (QFileInfo::exists(cdx)) {
        indexPath_ = cdx;
        if (!index_.open(cdx, !readOnly, &lastError_) || !checkIndex()) {
            (void)finish(false);
            indexFailed_ = true;
            Close();
            return;
        }
    }
    if (!finish(true)) {
        // Has to be asked before Close(), which closes the index.
        indexFailed_ = index_.isOpen();
        Close();
        return;
    }
    // One mark per field, at the same position as in table_.fields().
    dirtyFields_.assign(size_t(table_.fields().size()), false);
    open_ = true;
    GoTop();
}

// Needs the operation lock: without it, a record just written by another program whose count is
// still to come would look like damage.
bool DbServer::recoverCount()
{
    const uint32_t whole = table_.wholeRecords();
    if (whole <= table_.recordCount())
        return true;
    // The count cannot be written here, so the open is refused instead of hiding the records past
    // it.
    if (readOnly_)
        return fail(QStringLiteral("Damaged table file %1: its header counts %2 records but it holds %3; open it for "
                                   "writing to count them again")
                        .arg(tablePath_)
                        .arg(table_.recordCount())
                        .arg(whole));
    QString notice;
    if (!table_.recoverCount(&notice, &lastError_))
        return false;
    notices_ << notice;
    return true;
}

DbServer::~DbServer()
{
    Close();
}

bool DbServer::fail(const QString &message)
{
    lastError_ = message;
    return false;
}

// Nested calls only raise the depth; the outermost one does the work. After a failure the depth is
// back at 0 and nothing is held, so a caller must not unlock. A table opened for exclusive writing
// skips the operation lock and the refresh, as its session lock keeps other programs out.
bool DbServer::lock()
{
    if (lockDepth_++ > 0)
        return true;
    if (shared_ || readOnly_) {
        // Readers lock for reading and can work side by side; a writer excludes them all.
        const LockKind kind = readOnly_ ? LockKind::Read : LockKind::Write;
        if (!lockRangeWithin(table_.file().handle(), operationLockByte, 1, kind, lockWaitMs())) {
            lockDepth_ = 0;
            // Rounds up to whole seconds: 10000 ms gives 10 and 1500 ms gives 2.
            return fail(QStringLiteral("Cannot lock table %1: another program has held it for more than %2 seconds")
                            .arg(tablePath_)
                            .arg((lockWaitMs() + 999) / 1000));
        }
        // What was remembered before the lock was held may have been changed by another program
        // since.
        memo_.forget();
        QString error;
        bool ordersChanged = false;
        // Each step runs only if the one before it succeeded. The orders are followed only once
        // the constructor has finished, which open_ tells.
        if (!table_.refreshCount(&error) || (index_.isOpen() && !index_.refresh(&error, &ordersChanged))
            || (ordersChanged && open_ && !followOrders())) {
            unlockRange(table_.file().handle(), operationLockByte, 1);
            lockDepth_ = 0;
            // followOrders() is not handed this string, so when it fails the reason is taken from
            // lastError_.
            return fail(error.isEmpty() ? lastError_ : error);
        }
    }
    if (index_.isOpen()) {
        index_.beginChange();
        // A writer killed half-way through a change left the mark; nothing it wrote to the index
        // can be trusted, so every order is built again before anyone reads it.
        if (open_ && index_.interrupted()) {
            // The depth is already 1 here, so locks taken during the rebuild nest inside this one.
            // On failure finish() lets go of it and keeps the reason.
            const bool rebuilt = rebuildIndex();
            if (!rebuilt)
                return finish(false);
        }
    }
    return true;
}

// Calls without a lock held, and inner ones, return true without touching the files.
bool DbServer::unlock()
{
    if (lockDepth_ == 0 || --lockDepth_ > 0)
        return true;
    QString error;
    // The index is completed before the lock goes, so the next program to get it does not find a
    // half-written one.
    const bool closed = !index_.isOpen() || index_.endChange(&error);
    if (shared_ || readOnly_)
        unlockRange(table_.file().handle(), operationLockByte, 1);
    return closed || fail(error);
}

// The usual way out of a locked section. It releases one level and returns true only if both the
// work and the release succeeded. When the work had failed, its reason is kept over one that
// unlock() may set.
bool DbServer::finish(bool ok)
{
    const QString why = lastError_;
    const bool closed = unlock();
    if (!ok)
        lastError_ = why;
    return ok && closed;
}

// Leaves the server on the blank record past the end, so no caller goes on with the record it had
// before: in a table of 12 records that is number 13.
bool DbServer::moveFailed()
{
    recno_ = table_.recordCount() + 1;
    record_ = table_.blankRecord();
    eof_ = true;
    found_ = false;
    return false;
}

// Holds the lock over several operations, whose own lock() calls then only count. Each success
// needs one unlockTable(); Close() releases what is left.
bool DbServer::lockTable()
{
    return open_ && lock();
}

bool DbServer::unlockTable()
{
    return !open_ || unlock();
}

DbStructure DbServer::DbStruct() const
{
    DbStructure s;
    for (const DbfField &f : table_.fields())
        s.append(f.def);
    return s;
}

int DbServer::FCount() const
{
    return open_ ? int(table_.fields().size()) : 0;
}

// Returns 0 for an empty table as well as for a failed lock; ok tells them apart. If only the
// release fails, the count is still returned, with ok false.
uint32_t DbServer::RecCount(bool *ok)
{
    // Taking the lock may rebuild an index another program left half-changed, and letting it go
    // writes that index: either can fail.
    const bool locked = open_ && lock();
    const uint32_t n = locked ? table_.recordCount() : 0;
    const bool closed = locked && unlock();
    if (ok)
        *ok = closed;
    return n;
}

bool DbServer::Deleted() const
{
    return !record_.isEmpty() && record_[0] == '*';
}

// Deleted records can be hidden for this server alone or for the whole process; either is enough.
bool DbServer::hidden(const QByteArray &record) const
{
    return (hideDeletedHere_ || deletedHidden()) && !record.isEmpty() && record[0] == '*';
}

void DbServer::toPhantom()
{
    recno_ = table_.recordCount() + 1;
    record_ = table_.blankRecord();
    eof_ = true;
}

// A number outside the table is no error: it leads to the blank record past the end and returns
// true. False means that the read failed; record_ may then hold anything, so it is blanked too.
bool DbServer::load(uint32_t recno)
{
    if (recno < 1 || recno > table_.recordCount()) {
        toPhantom();
        return true;
    }
    if (!table_.readRecord(recno, record_, &lastError_)) {
        toPhantom();
        return false;
    }
    recno_ = recno;
    eof_ = false;
    return true;
}

// Returns -1 with lastError_ set, so callers can simply return.
int DbServer::fieldFor(const QString &name)
{
    const int f = open_ ? table_.fieldIndex(name) : -1;
    if (f < 0)
        fail(open_ ? QStringLiteral("No field %1 in %2").arg(name, tablePath_) : QStringLiteral("Table not open"));
    return f;
}

// The number is four binary bytes or text padded with spaces: "       123" gives 123. 0 stands for
// no memo, and blank or unreadable text gives it as well.
uint32_t DbServer::memoBlock(const QByteArray &record, int field) const
{
    const DbfField &f = table_.fields()[field];
    const char *p = record.constData() + f.offset;
    if (f.def.length == 4)
        return le32(reinterpret_cast<const unsigned char *>(p));
    bool ok = false;
    const uint32_t block = QByteArray(p, f.def.length).trimmed().toUInt(&ok);
    return ok ? block : 0;
}

void DbServer::setMemoBlock(QByteArray &record, int field, uint32_t block) const
{
    const DbfField &f = table_.fields()[field];
    char *p = record.data() + f.offset;
    if (f.def.length == 4) {
        putLe32(reinterpret_cast<unsigned char *>(p), block);
        return;
    }
    const QByteArray text = block == 0 ? QByteArray() : QByteArray::number(block);
    // Block 123 becomes seven spaces and three digits, block 0 ten spaces. The largest 32-bit
    // number has ten digits, so the padding is not negative.
    const QByteArray padded = QByteArray(f.def.length - text.size(), ' ') + text;
    memcpy(p, padded.constData(), size_t(f.def.length));
}

bool DbServer::readMemo(int field, uint32_t *type, QByteArray *data)
{
    // A memo put but not yet flushed is found here first, so a caller reads back what it has just
    // written.
    auto pending = pendingMemos_.find(field);
    if (pending != pendingMemos_.end()) {
        *type = pending->second.type;
        *data = pending->second.data;
        return true;
    }
    const uint32_t block = memoBlock(record_, field);
    data->clear();
    *type = uint32_t(MemoType::Text);
    // An empty memo has no block and needs neither the lock nor the memo file.
    if (block == 0)
        return true;
    if (!lock())
        return false;
    return finish(memo_.read(block, type, data, &lastError_));
}

// Gives a default Value on failure, which a caller cannot tell from a field holding the same;
// getField() reports the difference.
rt::Value DbServer::FIELDGET(const QString &name)
{
    rt::Value value;
    return getField(name, value) ? value : rt::Value();
}

bool DbServer::getField(const QString &name, rt::Value &value)
{
    value = rt::Value();
    const int f = fieldFor(name);
    if (f < 0)
        return false;
    const DbfField &field = table_.fields()[f];
    if (field.def.type != QLatin1Char('M')) {
        value = decodeField(field.def, record_.constData() + field.offset);
        return true;
    }
    uint32_t type = 0;
    QByteArray data;
    if (!readMemo(f, &type, &data))
        return false;
    switch (MemoType(type)) {
    case MemoType::Text:
        value = rt::Value(QString::fromUtf8(data));
        return true;
    case MemoType::Array: {
        QString why;
        if (!rt::deserialize(data, value, &why)) {
            // Drops whatever a failed read of the array may have left in the value.
            value = rt::Value();
            return fail(QStringLiteral("Damaged array in memo field %1: %2").arg(name, why));
        }
        return true;
    }
    // Binary memos, and those of a type not listed above, come back as plain bytes.
    default:
        value = rt::Value(data);
        return true;
    }
}

QByteArray DbServer::fieldGetBytes(const QString &name)
{
    const int f = fieldFor(name);
    if (f < 0)
        return QByteArray();
    const DbfField &field = table_.fields()[f];
    // The raw bytes at full width, padding included.
    if (field.def.type != QLatin1Char('M'))
        return QByteArray(record_.constData() + field.offset, field.def.length);
    uint32_t type = 0;
    QByteArray data;
    readMemo(f, &type, &data);
    return data;
}

// Changes memory only and takes no lock. Memo values wait in pendingMemos_ under their field's
// position, as their block number is known only once flush() writes them; other values are encoded
// straight into record_.
bool DbServer::FIELDPUT(const QString &name, const rt::Value &value)
{
    const int f = fieldFor(name);
    if (f < 0)
        return false;
    if (readOnly_)
        return fail(QStringLiteral("Table %1 is read-only").arg(tablePath_));
    // The blank record past the end is refused, but one started by Append() passes, as that clears
    // eof_.
    if (eof_ || recno_ < 1)
        return fail(QStringLiteral("No current record in %1").arg(tablePath_));
    const DbfField &field = table_.fields()[f];
    if (field.def.type == QLatin1Char('M')) {
        if (value.isArray())
            pendingMemos_[f] = {uint32_t(MemoType::Array), rt::serialize(value)};
        else if (value.isBytes())
            pendingMemos_[f] = {uint32_t(MemoType::Binary), value.toBytes()};
        else if (value.isString() || value.isNil())
            pendingMemos_[f] = {uint32_t(MemoType::Text), value.toString().toUtf8()};
        else
            return fail(QStringLiteral("Wrong type of value for field %1").arg(field.def.name));
    } else {
        QByteArray bytes;
        // Encoded into a buffer of its own, so a value that is refused leaves the record as it
        // was.
        if (!encodeField(field.def, value, bytes, &lastError_))
            return false;
        // Exactly the field's width is written, whatever the encoded value's length.
        if (bytes.size() != field.def.length)
            return fail(QStringLiteral("Value does not fit field %1 of %2").arg(field.def.name, tablePath_));
        memcpy(record_.data() + field.offset, bytes.constData(), size_t(field.def.length));
    }
    dirtyFields_[size_t(f)] = true;
    dirty_ = true;
    return true;
}

bool DbServer::fieldPutBytes(const QString &name, const QByteArray &bytes)
{
    const int f = fieldFor(name);
    if (f < 0)
        return false;
    if (table_.fields()[f].def.type != QLatin1Char('M'))
        return fail(QStringLiteral("Field %1 is not a memo").arg(name));
    if (readOnly_ || eof_ || recno_ < 1)
        return fail(QStringLiteral("No current record in %1").arg(tablePath_));
    // Stored as binary whatever the bytes are, so getField() returns them as bytes and not as
    // text.
    pendingMemos_[f] = {uint32_t(MemoType::Binary), bytes};
    dirtyFields_[size_t(f)] = true;
    dirty_ = true;
    return true;
}

// old is the record as it stands on disk, or null for a new one. The new block numbers go into
// record, and the memo header is written once, after all the memos.
bool DbServer::writeMemos(const QByteArray *old, QByteArray &record)
{
    for (auto &[f, memo] : pendingMemos_) {
        uint32_t block = 0;
        // An empty memo is not written at all: its block stays 0, which clears the reference in
        // the record.
        if (!memo.data.isEmpty()
            && !memo_.write(old ? memoBlock(*old, f) : 0, memo.type, memo.data, &block, &lastError_)) {
            memo_.forget(); // the memos before it are not written either
            return false;
        }
        setMemoBlock(record, f, block);
    }
    return pendingMemos_.empty() || memo_.writeHeader(&lastError_);
}

bool DbServer::flush()
{
    // newRecord_ counts by itself, so a record appended and left blank is written too.
    if (!dirty_ && !deleteDirty_ && !newRecord_)
        return true;
    if (newRecord_)
        return appendPending();
    if (!lock())
        return false;
    bool ok = true;
    QByteArray disk;
    if (!table_.readRecord(recno_, disk, &lastError_)) {
        ok = false;
    } else {
        std::vector<std::string> oldKeys;
        // Taken from the record on disk and not from record_, which may be out of date: these are
        // the keys the index must give up.
        for (const KeyExpression &k : keys_)
            oldKeys.push_back(k.keyOf(disk, table_.fields()));
        QByteArray merged = disk;
        // The block numbers go into record_; the loop below carries them into merged, since every
        // field with a pending memo is also marked dirty.
        ok = writeMemos(&disk, record_);
        if (ok) {
            // Only the fields changed here are written: another process may have changed others.
            for (int f = 0; f < int(dirtyFields_.size()); ++f)
                if (dirtyFields_[size_t(f)]) {
                    const DbfField &field = table_.fields()[f];
                    memcpy(merged.data() + field.offset, record_.constData() + field.offset,
                           size_t(field.def.length));
                }
            // The deletion flag is copied only if it was changed here, so a deletion made by
            // another program survives an edit of a field.
            if (deleteDirty_)
                merged[0] = record_[0];
            // A record whose keys change is marked in the index before the record is written:
            // a writer stopped between the two leaves an index that is rebuilt, never one that
            // silently points at the old keys.
            bool keysChange = false;
            for (size_t t = 0; t < keys_.size(); ++t)
                keysChange = keysChange || keys_[t].keyOf(merged, table_.fields()) != oldKeys[t];
            ok = (!keysChange || index_.markChanging(&lastError_)) && table_.writeRecord(recno_, merged, &lastError_);
        }
        // Orders whose key stayed the same are left alone; in the others the old entry goes before
        // the new one comes in.
        for (size_t t = 0; ok && t < keys_.size(); ++t) {
            const std::string key = keys_[t].keyOf(merged, table_.fields());
            if (key == oldKeys[t])
                continue;
            ok = index_.remove(int(t), oldKeys[t], recno_, &lastError_);
            ok = ok && index_.insert(int(t), key, recno_, &lastError_);
        }
        // record_ now also shows what other programs changed in the other fields.
        if (ok)
            record_ = merged;
    }
    // Pending changes are dropped whether or not the write succeeded, so a later flush() does not
    // try them again.
    pendingMemos_.clear();
    dirtyFields_.assign(dirtyFields_.size(), false);
    dirty_ = deleteDirty_ = newRecord_ = false;
    return finish(ok);
}

bool DbServer::Append()
{
    if (!open_)
        return fail(QStringLiteral("Table not open"));
    if (readOnly_)
        return fail(QStringLiteral("Table %1 is read-only").arg(tablePath_));
    // One lock covers writing the record before and numbering the new one.
    if (!lock())
        return false;
    // Writes the changes of the current record first, as the lines below replace record_ and clear
    // the marks.
    if (!flush())
        return finish(false);
    // The new record stays in memory until it is written with its memos and keys in one go
    // (appendPending), so no reader ever finds a record without its keys, and a write that
    // fails leaves no blank record behind. Its number is the next one now; another process
    // appending first moves it on.
    recno_ = table_.recordCount() + 1;
    record_ = table_.blankRecord();
    eof_ = bof_ = false;
    newRecord_ = true;
    pendingMemos_.clear();
    dirtyFields_.assign(dirtyFields_.size(), false);
    return finish(true);
}

bool DbServer::appendPending()
{
    if (!lock())
        return false;
    // Works on a copy, so record_ takes the new block numbers only if the whole append succeeds.
    QByteArray record = record_;
    bool ok = writeMemos(nullptr, record);
    // The order of the writes: the index is marked as changing, the keys go into its pages,
    // the record and the count go into the table, and only then is the mark cleared. A writer
    // killed anywhere in between leaves the mark, and the next one to open or lock rebuilds.
    const uint32_t recno = table_.recordCount() + 1;
    std::vector<int> inserted;
    if (ok && !keys_.empty())
        ok = index_.markChanging(&lastError_);
    for (size_t t = 0; ok && t < keys_.size(); ++t) {
        ok = index_.insert(int(t), keys_[t].keyOf(record, table_.fields()), recno, &lastError_);
        if (ok)
            inserted.push_back(int(t));
    }
    QString indexError;
    if (ok && !keys_.empty() && !index_.flushPages(&indexError))
        ok = fail(indexError);
    uint32_t appended = 0;
    if (ok)
        ok = table_.appendRecord(record, &appended, &lastError_);
    if (!ok) {
        // Nothing of the record may stay: its keys come out again; if even that cannot be
        // written the mark stays set and the index is rebuilt from the table, which lacks it.
        QString ignored;
        for (int t : inserted)
            (void)index_.remove(t, keys_[size_t(t)].keyOf(record, table_.fields()), recno, &ignored);
        // The record was not stored, so there is none to stay on.
        toPhantom();
    } else {
        recno_ = appended;
        record_ = record;
        eof_ = false;
    }
    pendingMemos_.clear();
    dirtyFields_.assign(dirtyFields_.size(), false);
    dirty_ = deleteDirty_ = newRecord_ = false;
    return finish(ok);
}

// Sets the flag byte and writes at once, along with any field changes still waiting. The record
// keeps its number and place in the file.
bool DbServer::Delete()
{
    if (!open_ || eof_ || recno_ < 1)
        return fail(QStringLiteral("No current record in %1").arg(tablePath_));
    if (readOnly_)
        return fail(QStringLiteral("Table %1 is read-only").arg(tablePath_));
    record_[0] = '*';
    deleteDirty_ = true;
    return flush();
}

bool DbServer::Commit()
{
    PendingCommit pending;
    if (!beginCommit(pending))
        return false;
    return pending.run() || fail(pending.error());
}

// Flushes and collects a sync handle for each open file; PendingCommit::run() then needs nothing
// more from the server. For a read-only table the list stays empty and run() succeeds at once.
bool DbServer::beginCommit(PendingCommit &into)
{
    into = PendingCommit();
    if (!open_)
        return fail(QStringLiteral("Table not open"));
    if (!flush())
        return false;
    if (readOnly_)
        return true;
    into.tablePath_ = tablePath_;
    into.files_.emplace_back(table_.file());
    if (memo_.isOpen())
        into.files_.emplace_back(memo_.file());
    if (index_.isOpen())
        into.files_.emplace_back(index_.file());
    return true;
}

// Stops at the first file that cannot be synced and keeps its reason in error_.
bool PendingCommit::run()
{
    for (SyncHandle &file : files_) {
        if (!file.sync()) {
            error_ = QStringLiteral("Cannot write %1 to disk (%2)").arg(tablePath_, file.lastFailure());
            return false;
        }
    }
    return true;
}

// Can be called again: with open_ false and no lock held it has nothing to write and returns true.
bool DbServer::Close()
{
    bool ok = !open_ || flush();
    // Releases every level still held, such as one from lockTable(). This comes before the files
    // are closed, because unlock() needs the index and the table's handle.
    while (lockDepth_ > 0)
        ok = finish(ok);
    open_ = false;
    index_.close();
    memo_.close();
    table_.close();
    keys_.clear();
    eof_ = bof_ = true;
    recno_ = 0;
    return ok;
}

} // namespace xbase
