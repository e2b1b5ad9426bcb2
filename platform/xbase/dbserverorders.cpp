// The index side of DbServer: orders, scopes, positioning and look-up.
#include "platform/xbase/dbserver.h"

#include "platform/xbase/fieldcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace xbase {

namespace {
// The result is exactly length bytes, cut when the key is longer. Filling with '\0' gives the
// lowest full key that starts with the prefix and '\xFF' the highest: "AB" at length 4 becomes
// "AB\0\0" or "AB\xFF\xFF".
std::string padded(std::string key, int length, char fill)
{
    key.resize(size_t(length), fill);
    return key;
}

// Only the first prefix.size() bytes are compared, so a key that starts with the prefix is neither
// below nor above it: "SMITH" passes both tests against "SM". An empty prefix excludes nothing.
bool prefixBelow(const std::string &key, const std::string &prefix)
{
    return key.compare(0, prefix.size(), prefix) < 0;
}

bool prefixAbove(const std::string &key, const std::string &prefix)
{
    return key.compare(0, prefix.size(), prefix) > 0;
}
} // namespace

// Deleted records get entries too; they are filtered out while walking, in settle, so switching
// their visibility needs no new index.
bool DbServer::buildEntries(const KeyExpression &expr, bool unique, std::vector<CdxEntry> &entries)
{
    entries.clear();
    const uint32_t count = table_.recordCount();
    entries.reserve(count);
    QByteArray record;
    for (uint32_t r = 1; r <= count; ++r) {
        if (!table_.readRecord(r, record, &lastError_))
            return false;
        entries.push_back({expr.keyOf(record, table_.fields()), r});
    }
    // Equal keys are ordered by record number, the same (key, recno) pair that the findGE and
    // findLT calls below use to step through duplicates.
    std::sort(entries.begin(), entries.end(), [](const CdxEntry &a, const CdxEntry &b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    // After the sort the lowest record number comes first within a key, so of A/3 and A/7 only A/3
    // stays.
    if (unique)
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const CdxEntry &a, const CdxEntry &b) { return a.key == b.key; }),
                      entries.end());
    return true;
}

// Every expression is parsed before the file is touched, and keys_ and indexPath_ change only
// after the rewrite succeeded, so a failure leaves the server's view of the old index intact. The
// tags are taken by value, since callers pass index_.tags() while that same index is replaced. Key
// lengths come from the parsed expressions, not from the caller.
bool DbServer::reindex(const QString &path, std::vector<CdxTag> tags)
{
    std::vector<KeyExpression> keys;
    for (CdxTag &tag : tags) {
        KeyExpression expr;
        if (!parseKeyExpression(tag.expression, table_, expr, &lastError_))
            return false;
        tag.keyLength = expr.length;
        keys.push_back(expr);
    }
    // buildEntries reports through lastError_; the comma expression copies that text to the
    // rewrite's own error and yields false.
    const auto entries = [&](size_t t, std::vector<CdxEntry> &sorted, QString *error) {
        return buildEntries(keys[t], tags[t].unique, sorted) || (*error = lastError_, false);
    };
    const bool wasOpen = index_.isOpen();
    if (!index_.rewrite(path, tags, entries, &lastError_))
        return false;
    // The lock taken without an index began no change in it; the one that ends with the lock
    // is begun here.
    if (!wasOpen && lockDepth_ > 0)
        index_.beginChange();
    indexPath_ = path;
    keys_ = std::move(keys);
    return true;
}

// The new expressions are collected apart and put in place only when all of them parse, so a
// failure keeps the former list whole.
bool DbServer::followOrders()
{
    std::vector<KeyExpression> keys;
    for (const CdxTag &tag : index_.tags()) {
        KeyExpression expr;
        if (!parseKeyExpression(tag.expression, table_, expr, &lastError_))
            return false;
        keys.push_back(expr);
    }
    keys_ = std::move(keys);
    // Orders count from 1, so order 2 survives with two tags but falls back to 0 with one. The
    // scope belonged to the dropped order and goes with it.
    if (order_ > int(keys_.size())) {
        order_ = 0;
        haveTop_ = haveBottom_ = false;
    }
    return true;
}

// Every tag must name fields of this table and hold one key per record (at most one per key
// for a unique tag); a tag that does not is rebuilt from the table.
bool DbServer::rebuildIndex()
{
    if (readOnly_)
        return fail(QStringLiteral("Index %1 was left half-changed by a program that stopped; open the table for "
                                   "writing to rebuild it").arg(indexPath_));
    return reindex(indexPath_, index_.tags());
}

// An interrupted change is dealt with first, by rebuilding everything. Then each tag is tested
// against the table, and the unsound ones are gathered so that a single rewrite at the end covers
// them all.
bool DbServer::checkIndex()
{
    lastError_.clear();
    if (index_.interrupted()) {
        if (!rebuildIndex())
            return false;
        notices_ << QStringLiteral("Index %1 was rebuilt: a program stopped while changing it").arg(indexPath_);
    }
    // One key expression per tag, whether or not the tags were just rebuilt.
    keys_.clear();
    QStringList rebuilt;
    for (int t = 0; t < int(index_.tags().size()); ++t) {
        const CdxTag &tag = index_.tags()[size_t(t)];
        KeyExpression expr;
        if (!parseKeyExpression(tag.expression, table_, expr, &lastError_))
            return false;
        QString why;
        uint32_t count = 0;
        // The index is read only when the key lengths agree. For a table of 100 records an
        // ordinary tag must hold 100 keys, while a unique one may hold 80. A mismatch in length or
        // count can leave why empty, hence the general message below.
        const bool sound = expr.length == tag.keyLength && index_.check(t, table_.recordCount(), &count, &why)
                           && (tag.unique ? count <= table_.recordCount() : count == table_.recordCount());
        if (!sound) {
            if (readOnly_)
                return fail(why.isEmpty() ? QStringLiteral("Index %1 does not match its table").arg(indexPath_) : why);
            // A different key length is refused even when the table can be written; only wrong
            // contents lead to a rebuild.
            if (expr.length != tag.keyLength)
                return fail(QStringLiteral("Index %1 does not match its table").arg(indexPath_));
            rebuilt << QStringLiteral("Index %1 was rebuilt: %2")
                           .arg(indexPath_, why.isEmpty() ? QStringLiteral("it did not match its table") : why);
        }
        keys_.push_back(expr);
    }
    // The whole file is written again, the sound tags with the others: one new file replaces
    // the old only when every tag is in it.
    if (!rebuilt.isEmpty()) {
        // The notices are added only after the rewrite succeeded, so they never report a repair
        // that failed.
        if (!reindex(indexPath_, index_.tags()))
            return false;
        notices_ << rebuilt;
    }
    return true;
}

// Pending changes are flushed before the lock and the rebuild, because the keys are built from the
// records in the table, not from the one held in memory. The new order ends up selected, with the
// server at its top.
bool DbServer::addOrder(const QString &name, const QString &indexFile, const QString &expression, bool unique,
                        bool replaceFile)
{
    if (!open_)
        return fail(QStringLiteral("Table not open"));
    if (readOnly_)
        return fail(QStringLiteral("Table %1 is read-only").arg(tablePath_));
    // Only the structural index (the table's own name) is kept, so it is always opened with it.
    const QFileInfo table(tablePath_);
    // Only the last suffix is replaced: data/a.b.dbf gives data/a.b.cdx.
    const QString structural = table.path() + QLatin1Char('/') + table.completeBaseName() + QStringLiteral(".cdx");
    if (!indexFile.isEmpty()) {
        QFileInfo given(indexFile);
        const QString withExt = given.suffix().isEmpty() ? indexFile + QStringLiteral(".cdx") : indexFile;
        // Both paths are made absolute and compared without regard to case, so a relative name or
        // CUSTOMER.CDX for customer.cdx is accepted.
        if (QFileInfo(withExt).absoluteFilePath().compare(QFileInfo(structural).absoluteFilePath(), Qt::CaseInsensitive) != 0)
            return fail(QStringLiteral("Only the table's own index file %1 is supported").arg(structural));
    }
    if (!flush())
        return false;
    KeyExpression expr;
    if (!parseKeyExpression(expression, table_, expr, &lastError_))
        return false;
    if (!lock())
        return false;
    // The new file holds the tags kept and the new one (in the place of a tag of its name).
    std::vector<CdxTag> tags;
    // With replaceFile the list starts empty, which drops all former orders from the new file.
    if (!replaceFile && index_.isOpen())
        tags = index_.tags();
    CdxTag added;
    added.name = name.isEmpty() ? QStringLiteral("ORDER%1").arg(tags.size() + 1) : name;
    added.expression = expression;
    added.unique = unique;
    // The open index may still hold the old tags when the file is being replaced, so it is asked
    // for a position only when tags was copied from it.
    const int existing = tags.empty() ? -1 : index_.tagIndex(added.name);
    if (existing >= 0)
        tags[size_t(existing)] = added;
    else
        tags.push_back(added);
    const QString path = indexPath_.isEmpty() ? structural : indexPath_;
    const bool ok = reindex(path, tags);
    // A failed rebuild leaves both the table's index flag and the selected order as they were.
    if (ok) {
        table_.setIndexFlag(true);
        order_ = index_.tagIndex(added.name) + 1;
    }
    if (!finish(ok))
        return false;
    GoTop();
    return true;
}

bool DbServer::CreateIndex(const QString &indexFile, const QString &keyExpression, bool unique)
{
    return addOrder(QString(), indexFile, keyExpression, unique, true);
}

bool DbServer::CreateOrder(const QString &orderName, const QString &indexFile, const QString &keyExpression,
                           bool unique)
{
    // A blank name takes the replacing path: the new order becomes the only one in the file, named
    // ORDER1.
    if (orderName.trimmed().isEmpty())
        return CreateIndex(indexFile, keyExpression, unique);
    return addOrder(orderName.trimmed(), indexFile, keyExpression, unique, false);
}

// A closed table or index counts as 0 orders, which makes the range checks in OrderName, OrderKey
// and SetOrder refuse every position above 0.
int DbServer::OrderCount() const
{
    return open_ && index_.isOpen() ? int(index_.tags().size()) : 0;
}

QString DbServer::OrderName(int position) const
{
    return position >= 1 && position <= OrderCount() ? index_.tags()[size_t(position - 1)].name : QString();
}

QString DbServer::OrderKey(int position) const
{
    return position >= 1 && position <= OrderCount() ? index_.tags()[size_t(position - 1)].expression : QString();
}

bool DbServer::SetOrder(int position)
{
    if (position < 0 || position > OrderCount())
        return fail(QStringLiteral("No order %1 in %2").arg(position).arg(tablePath_));
    // Selecting the current order again keeps its scope; a change drops it, since its prefixes
    // were cut to the other order's key length. The current record does not move.
    if (position != order_) {
        order_ = position;
        haveTop_ = haveBottom_ = false;
    }
    return true;
}

bool DbServer::SetOrder(const QString &name)
{
    const int t = OrderCount() > 0 ? index_.tagIndex(name) : -1;
    if (t < 0)
        return fail(QStringLiteral("No order %1 in %2").arg(name, tablePath_));
    return SetOrder(t + 1);
}

// The value is cut to the key length in bytes. The ends are prefixes and inclusive: with a bottom
// of "B", the key "BZZ" is in scope and "C" is not. The server does not move, so the current
// record may lie outside the new scope until the next move.
bool DbServer::OrderScope(ScopeEnd end, const rt::Value &value)
{
    if (order_ == 0)
        return fail(QStringLiteral("No order selected"));
    const int length = index_.tags()[size_t(order_ - 1)].keyLength;
    const std::string key = value.toString().toUtf8().left(length).toStdString();
    (end == TopScope ? scopeTop_ : scopeBottom_) = key;
    (end == TopScope ? haveTop_ : haveBottom_) = !value.isNil();
    return true;
}

// Needs a selected order, as order_ 0 would index before the first key. The key is computed from
// the record in memory, so callers flush first to have it agree with the index.
std::string DbServer::currentKey() const
{
    return keys_[size_t(order_ - 1)].keyOf(record_, table_.fields());
}

bool DbServer::inScope(const std::string &key) const
{
    return !(haveTop_ && prefixBelow(key, scopeTop_)) && !(haveBottom_ && prefixAbove(key, scopeBottom_));
}

// Running out of entries or leaving the scope is a normal end, returned as true with the server on
// the phantom record; false means a read failed. Keys are sorted, so the walk can stop at the
// first one out of scope.
bool DbServer::settle(bool found, CdxEntry entry, bool forward)
{
    const int tag = order_ - 1;
    for (;;) {
        if (!found || !inScope(entry.key)) {
            toPhantom();
            return true;
        }
        if (!load(entry.recno))
            return false;
        if (!hidden(record_))
            return true;
        // The search resumes beside the hidden entry: from A/5, forwards asks for A/6 or later,
        // backwards for anything before A/5.
        const bool ok = forward ? index_.findGE(tag, entry.key, entry.recno + 1, &entry, &found, &lastError_)
                                : index_.findLT(tag, entry.key, entry.recno, &entry, &found, &lastError_);
        if (!ok)
            return false;
    }
}

bool DbServer::naturalSettle(uint32_t recno, bool forward)
{
    for (;;) {
        // Stepping back from record 1 gives 0, which ends the walk here before the unsigned number
        // could wrap.
        if (recno < 1 || recno > table_.recordCount()) {
            toPhantom();
            return true;
        }
        if (!load(recno))
            return false;
        if (!hidden(record_))
            return true;
        recno = forward ? recno + 1 : recno - 1;
    }
}

bool DbServer::GoTop()
{
    if (!open_)
        return false;
    if (!flush() || !lock())
        return moveFailed();
    bool ok = true;
    if (order_ == 0) {
        ok = naturalSettle(1, true);
    } else {
        const int length = index_.tags()[size_t(order_ - 1)].keyLength;
        CdxEntry e;
        bool found = false;
        // Record number 0 and zero padding sort before every real entry with the prefix, so the
        // search lands on the first one. Without a scope the start is all zero bytes, the lowest
        // key.
        ok = index_.findGE(order_ - 1, padded(haveTop_ ? scopeTop_ : std::string(), length, '\0'), 0, &e, &found,
                           &lastError_)
             && settle(found, e, true);
    }
    // Both flags go up together when no record is visible.
    bof_ = eof_;
    return finish(ok) || moveFailed();
}

bool DbServer::GoBottom()
{
    if (!open_)
        return false;
    if (!flush() || !lock())
        return moveFailed();
    bool ok = true;
    if (order_ == 0) {
        ok = naturalSettle(table_.recordCount(), false);
    } else {
        const int length = index_.tags()[size_t(order_ - 1)].keyLength;
        CdxEntry e;
        bool found = false;
        // The highest key and record number make the exclusive search land on the last entry of
        // the prefix: bottom "B" at length 3 starts below "B\xFF\xFF", which includes "BZZ".
        ok = index_.findLT(order_ - 1, padded(haveBottom_ ? scopeBottom_ : std::string(), length, '\xFF'),
                           0xFFFFFFFF, &e, &found, &lastError_)
             && settle(found, e, false);
    }
    bof_ = eof_;
    return finish(ok) || moveFailed();
}

// Neither the scope nor the deleted filter applies here, so a record hidden from walks can still
// be reached by number.
bool DbServer::GoTo(uint32_t recno)
{
    if (!open_)
        return false;
    if (!flush() || !lock())
        return moveFailed();
    const bool ok = load(recno);
    bof_ = eof_;
    return finish(ok) || moveFailed();
}

bool DbServer::Skip(long count)
{
    if (!open_)
        return false;
    if (!flush())
        return moveFailed();
    if (count == 0)
        return GoTo(recno_);
    if (!lock())
        return moveFailed();
    bool ok = true;
    const bool forward = count > 0;
    for (long step = 0; ok && step < (forward ? count : -count); ++step) {
        if (eof_ && forward)
            break;
        // Going back from the end, reaching the bottom uses up one step: Skip(-1) lands on the
        // last visible record and Skip(-3) on the third from last.
        if (eof_) {
            if (!unlock() || !GoBottom() || !lock())
                return moveFailed();
            continue;
        }
        const uint32_t from = recno_;
        const QByteArray fromRecord = record_;
        if (order_ == 0) {
            ok = naturalSettle(forward ? recno_ + 1 : recno_ - 1, forward);
        } else {
            CdxEntry e;
            bool found = false;
            // Key and record number together mark the place in the index, so duplicates are not
            // skipped: from A/3 the forward search asks for A/4 and finds A/7.
            const std::string key = currentKey();
            ok = (forward ? index_.findGE(order_ - 1, key, recno_ + 1, &e, &found, &lastError_)
                          : index_.findLT(order_ - 1, key, recno_, &e, &found, &lastError_))
                 && settle(found, e, forward);
        }
        if (!forward && eof_) {
            // Before the first record: stay on it with the beginning flag up.
            recno_ = from;
            record_ = fromRecord;
            eof_ = false;
            bof_ = true;
            break;
        }
        bof_ = false;
    }
    return finish(ok) || moveFailed();
}

// Returns true only for a match; a soft seek that stops on the next key returns false with the
// server on that record.
bool DbServer::Seek(const rt::Value &key, bool softSeek)
{
    found_ = false;
    if (!open_)
        return false;
    if (!flush())
        return moveFailed();
    if (order_ == 0)
        return fail(QStringLiteral("No order selected"));
    if (!lock())
        return moveFailed();
    const int length = index_.tags()[size_t(order_ - 1)].keyLength;
    std::string wanted = key.toString().toUtf8().left(length).toStdString();
    std::string start = wanted;
    // The search starts no earlier than the scope's top, but the match is still judged by wanted:
    // seeking "C" with a top of "CM" starts at "CM" and finds "CMA".
    if (haveTop_ && prefixBelow(start, scopeTop_))
        start = scopeTop_;
    CdxEntry e;
    bool found = false;
    bool ok = index_.findGE(order_ - 1, padded(start, length, '\0'), 0, &e, &found, &lastError_)
              && settle(found, e, true);
    if (ok && !eof_) {
        // Only the wanted bytes are compared, so an empty key matches the first visible record in
        // scope.
        found_ = currentKey().compare(0, wanted.size(), wanted) == 0;
        if (!found_ && !softSeek)
            toPhantom();
    }
    bof_ = false;
    if (!finish(ok))
        return moveFailed();
    return found_;
}

} // namespace xbase
