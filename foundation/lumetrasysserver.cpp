/*
 * Stores saved settings as records of one DBF table with a unique index on RECID, each record
 * marked with a one-digit category. One extra record, found under systemKey_, holds in its INFO
 * the last number handed out, and new keys are made from it. A change to the open database runs
 * through usable, lockTable, the work and unlock in that order, so the counter and the new record
 * are written under one lock; the reading methods take none. All of them share the server's
 * current record, so a method has to seek its record before it touches fields.
 */
#include "foundation/lumetrasysserver.h"

#include "platform/system/paths.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The largest number that fits the six characters of RECID.
constexpr long long maxKey = 999999;
}

LUMETRASYSSERVER::LUMETRASYSSERVER() : LUMETRASYSSERVER(sys::writableProgramFolder()) {}

LUMETRASYSSERVER::LUMETRASYSSERVER(const QString &folder)
{
    const QString base = sys::withTrailingSeparator(folder);
    tablePath_ = base + QStringLiteral("lumetsys.dbf");
    indexPath_ = base + QStringLiteral("lumetsys.cdx");
    // The order counts: keyText takes the key width from the first entry, and openDatabase accepts
    // a table only with RECID first and four fields in all.
    structure_ = {{QStringLiteral("RECID"), QLatin1Char('C'), 6, 0},
                  {QStringLiteral("DESC"), QLatin1Char('C'), 30, 0},
                  {QStringLiteral("CATEGORY"), QLatin1Char('C'), 1, 0},
                  {QStringLiteral("INFO"), QLatin1Char('M'), 0, 0}};
    openDatabase();
}

LUMETRASYSSERVER::~LUMETRASYSSERVER() = default;

bool LUMETRASYSSERVER::fail(const QString &message)
{
    lastError_ = message;
    return false;
}

bool LUMETRASYSSERVER::unlock(bool ok)
{
    // The changes made under the lock are in the table, but an index that could not be closed
    // after them is a failed save, told with the file and the reason. After a failure its own
    // reason is kept: it is the one the user needs.
    const bool unlocked = server_->unlockTable();
    return (unlocked || !ok || fail(server_->lastError())) && ok;
}

// Ends in one of two states: valid_ set with the RECID order active, or server_ empty and the
// reason in lastError_.
void LUMETRASYSSERVER::openDatabase()
{
    valid_ = false;
    if (!QFileInfo::exists(tablePath_) && !CREATENEW()) {
        server_.reset();
        lastError_ = QStringLiteral("Fail to create system database");
        return;
    }
    server_ = std::make_unique<xbase::DbServer>(tablePath_, true, false);
    if (!server_->isOpen() && server_->indexFailed()) {
        // A damaged index is only a copy of the table's keys: drop it and build it again.
        QFile::remove(indexPath_);
        server_ = std::make_unique<xbase::DbServer>(tablePath_, true, false);
    }
    if (!server_->isOpen()) {
        lastError_ = server_->lastError();
        server_.reset();
        return;
    }
    const xbase::DbStructure found = server_->DbStruct();
    // Checked before any index is created, so a table of another layout is turned away without
    // getting one.
    if (found.size() != 4 || found.first().name != QLatin1String("RECID")) {
        lastError_ = QStringLiteral("Unrecognized system database format");
        server_.reset();
        return;
    }
    // Every look-up seeks in order 1 and expects RECID there, so a missing order, or a first order
    // on another key, is replaced before the database counts as valid.
    if (server_->OrderCount() < 1
        || server_->OrderKey(1).trimmed().compare(QLatin1String("RECID"), Qt::CaseInsensitive) != 0) {
        if (!server_->CreateIndex(indexPath_, QStringLiteral("RECID"), true)) {
            lastError_ = server_->lastError();
            server_.reset();
            return;
        }
    }
    server_->SetOrder(1);
    valid_ = true;
    lastError_.clear();
}

// Keeps the reason that opening left behind and fills in a general one only when there is none.
bool LUMETRASYSSERVER::usable()
{
    if (valid_ && server_)
        return true;
    if (lastError_.isEmpty())
        lastError_ = QStringLiteral("The system database is not open");
    return false;
}

bool LUMETRASYSSERVER::CREATENEW()
{
    QString error;
    if (!xbase::DbServer::create(tablePath_, structure_, &error))
        return fail(error);
    xbase::DbServer db(tablePath_, true, false);
    if (!db.isOpen())
        return fail(db.lastError());
    if (!db.CreateIndex(indexPath_, QStringLiteral("RECID"), true) || !db.Append())
        return fail(db.lastError());
    // The counter starts at 0, so the first key handed out is "000001".
    const bool ok = db.FIELDPUT(QStringLiteral("RECID"), systemKey_)
                    && db.FIELDPUT(QStringLiteral("DESC"), QStringLiteral("System Record"))
                    && db.FIELDPUT(QStringLiteral("CATEGORY"), categories_[0])
                    && db.FIELDPUT(QStringLiteral("INFO"), rt::Value::array({0})) && db.Commit();
    if (!ok)
        return fail(db.lastError());
    // Closing writes the index's closing header: a table whose index was left half-changed is
    // no new database.
    if (!db.Close())
        return fail(db.lastError());
    return true;
}

// Leaves the server on the record found, which the callers rely on when they read or write fields
// next. The stored key is compared once more, so a seek that lands on a record with a different
// key counts as not found, as does a deleted record.
bool LUMETRASYSSERVER::seekKey(const QString &key)
{
    return server_->SetOrder(1) && server_->Seek(key) && !server_->Deleted()
           && server_->FIELDGET(QStringLiteral("RECID")).toString() == key;
}

QString LUMETRASYSSERVER::keyText(long long key) const
{
    // Zeros on the left fill the field, so 42 becomes "000042" and the text order of the keys is
    // their numeric order.
    return QString::number(key).rightJustified(structure_[0].length, QLatin1Char('0'));
}

bool LUMETRASYSSERVER::keyTaken(long long key)
{
    const QString text = keyText(key);
    // Deleted records count too: their keys stay in the unique order.
    return server_->SetOrder(1) && server_->Seek(text) && server_->FIELDGET(QStringLiteral("RECID")).toString() == text;
}

long long LUMETRASYSSERVER::highestKey()
{
    // Read in record order, not through the index: the index may be what is damaged.
    long long highest = 0;
    const uint32_t count = server_->RecCount();
    for (uint32_t r = 1; r <= count; ++r) {
        if (!server_->GoTo(r))
            continue;
        bool ok = false;
        // The system record's key is no number, so ok stays false and it drops out. A table with
        // no numeric key gives 0.
        const long long key = server_->FIELDGET(QStringLiteral("RECID")).toString().trimmed().toLongLong(&ok);
        if (ok && key > highest)
            highest = key;
    }
    return highest;
}

// The caller holds the table lock, so the counter is read and written by one process at a time.
QString LUMETRASYSSERVER::nextKey()
{
    if (!seekKey(systemKey_)) {
        fail(QStringLiteral("The system record is missing"));
        return QString();
    }
    const rt::Value counter = server_->FIELDGET(QStringLiteral("INFO"));
    // A counter that is no array, or an empty one, counts as 0 and leads to 1, which the check
    // below then tests against the table.
    long long next = (counter.isArray() && counter.size() > 0 ? counter.at(0).toInt() : 0) + 1;
    if (next > maxKey) {
        fail(QStringLiteral("No more keys in the system database"));
        return QString();
    }
    // For example, a counter reset to 0 in a table holding 000001 to 000007 gives 1, which is
    // taken, so the next key becomes 8. A negative counter is caught by the first test.
    if (next < 1 || keyTaken(next)) {
        // A damaged or reset counter would hand out keys that are taken, and every save would
        // fail until it passed them: it starts again above the highest key in the table.
        next = highestKey() + 1;
        if (next > maxKey) {
            fail(QStringLiteral("No more keys in the system database"));
            return QString();
        }
    }
    // The look-ups above moved off the system record.
    if (!seekKey(systemKey_)) {
        fail(QStringLiteral("The system record is missing"));
        return QString();
    }
    // The counter is committed before any record uses the key. If the append fails afterwards, the
    // number is skipped and not handed out twice.
    if (!server_->FIELDPUT(QStringLiteral("INFO"), rt::Value::array({next})) || !server_->Commit()) {
        fail(server_->lastError());
        return QString();
    }
    return keyText(next);
}

// Reserves a key without adding a record. An empty string means failure, also when the key was
// drawn but the lock could not be let go properly.
QString LUMETRASYSSERVER::CREATENEWKEY()
{
    if (!usable())
        return QString();
    if (!server_->lockTable()) {
        fail(server_->lastError());
        return QString();
    }
    const QString key = nextKey();
    return unlock(!key.isEmpty()) ? key : QString();
}

// The key comes first because nextKey moves the server to the system record; Append then makes the
// new record current, and the four fields go into that one. Since fail returns false, each "||
// fail(...)" notes the reason and leaves ok false.
bool LUMETRASYSSERVER::appendNew(const QString &category, const QString &description, const rt::Value &info)
{
    if (!usable())
        return false;
    if (!server_->lockTable())
        return fail(server_->lastError());
    bool ok = false;
    const QString key = nextKey();
    if (!key.isEmpty()) {
        if (seekKey(key))
            fail(QStringLiteral("Key %1 is already in the system database").arg(key));
        else if (!server_->Append())
            fail(server_->lastError());
        else
            ok = (server_->FIELDPUT(QStringLiteral("RECID"), key)
                  && server_->FIELDPUT(QStringLiteral("DESC"), description)
                  && server_->FIELDPUT(QStringLiteral("CATEGORY"), category)
                  && server_->FIELDPUT(QStringLiteral("INFO"), info) && server_->Commit())
                 || fail(server_->lastError());
    }
    return unlock(ok);
}

// The digit stored here is what GETALLFILTERDESC selects by, so both have to use the same entry of
// categories_.
bool LUMETRASYSSERVER::APPENDNEWFILTER(const QString &description, const rt::Value &info)
{
    return appendNew(categories_[2], description, info);
}

bool LUMETRASYSSERVER::APPENDNEWCFILTER(const QString &description, const rt::Value &info)
{
    return appendNew(categories_[3], description, info);
}

bool LUMETRASYSSERVER::APPENDNEWBATCHEDIT(const QString &description, const rt::Value &info)
{
    return appendNew(categories_[4], description, info);
}

bool LUMETRASYSSERVER::APPENDNEWHTML(const QString &description, const rt::Value &info)
{
    return appendNew(categories_[5], description, info);
}

// Finds the record by key alone, whatever its category, and leaves RECID and CATEGORY as they are.
// An unknown or deleted key gives false.
bool LUMETRASYSSERVER::UPDATEFILTER(const QString &key, const QString &description, const rt::Value &info)
{
    if (!usable())
        return false;
    if (!server_->lockTable())
        return fail(server_->lastError());
    const bool ok = seekKey(key)
                    && ((server_->FIELDPUT(QStringLiteral("DESC"), description)
                         && server_->FIELDPUT(QStringLiteral("INFO"), info) && server_->Commit())
                        || fail(server_->lastError()));
    return unlock(ok);
}

// The record is only marked as deleted. The reading methods pass over it, while keyTaken and
// highestKey still see its key, so the key is not given to a new record.
bool LUMETRASYSSERVER::REMOVEFILTER(const QString &key)
{
    if (!usable())
        return false;
    if (!server_->lockTable())
        return fail(server_->lastError());
    const bool ok = seekKey(key) && ((server_->Delete() && server_->Commit()) || fail(server_->lastError()));
    return unlock(ok);
}

// An empty array answers for a closed database, an unknown key and an INFO that holds no array, so
// callers can always treat the result as an array.
rt::Value LUMETRASYSSERVER::GETINFO(const QString &key)
{
    if (!usable() || !seekKey(key))
        return rt::Value::array();
    const rt::Value info = server_->FIELDGET(QStringLiteral("INFO"));
    return info.isArray() ? info : rt::Value::array();
}

QString LUMETRASYSSERVER::GETDESC(const QString &key)
{
    if (!usable() || !seekKey(key))
        return QString();
    // DESC has a fixed width of 30 characters, so the blanks that fill it up are cut off.
    return server_->FIELDGET(QStringLiteral("DESC")).toString().trimmed();
}

// Gives one row {description, key} for each record of the category that is not deleted, in key
// order. The key in the second column is what GETINFO, UPDATEFILTER and REMOVEFILTER take.
rt::Value LUMETRASYSSERVER::allOf(const QString &category)
{
    rt::Value all = rt::Value::array();
    if (!usable() || !server_->SetOrder(1) || !server_->GoTop())
        return all;
    while (!server_->EoF()) {
        if (!server_->Deleted() && server_->FIELDGET(QStringLiteral("CATEGORY")).toString() == category)
            all.append(rt::Value::array({server_->FIELDGET(QStringLiteral("DESC")).toString().trimmed(),
                                         server_->FIELDGET(QStringLiteral("RECID")).toString().trimmed()}));
        // A failed move might never reach the end of the table, so it ends the loop and the rows
        // gathered so far are returned.
        if (!server_->Skip(1))
            break;
    }
    return all;
}

// The four lists pair with the four append methods through the index into categories_: 2 and 3 for
// the two kinds of filter, 4 for batch settings, 5 for web pages.
rt::Value LUMETRASYSSERVER::GETALLFILTERDESC()
{
    return allOf(categories_[2]);
}

rt::Value LUMETRASYSSERVER::GETALLCFILTERDESC()
{
    return allOf(categories_[3]);
}

rt::Value LUMETRASYSSERVER::GETALLBATCHDESC()
{
    return allOf(categories_[4]);
}

rt::Value LUMETRASYSSERVER::GETALLHTMLDESC()
{
    return allOf(categories_[5]);
}
