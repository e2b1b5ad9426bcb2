// A table with its memo file and structural compound index, opened shared or exclusive.
//
// Field changes are kept in the current record until the server moves, appends, deletes or
// commits; then the record, its memos and every order's keys are written under the table lock,
// so another process never sees a half-written change. Every change to the files happens under
// that lock, and the caches are checked against the files whenever it is taken.
#pragma once

#include "platform/runtime/value.h"
#include "platform/xbase/cdxindex.h"
#include "platform/xbase/dbftable.h"
#include "platform/xbase/keyexpr.h"
#include "platform/xbase/memofile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace xbase {

// The durable half of a commit, begun by DbServer::beginCommit: run() makes the table's files
// safe on disk, which can take a second on a busy disk, and may be called on any thread, even
// after the table has been closed.
class PendingCommit {
public:
    [[nodiscard]] bool run();
    // Why run() failed, naming the table.
    const QString &error() const { return error_; }

private:
    friend class DbServer;
    std::vector<SyncHandle> files_;
    QString tablePath_;
    QString error_;
};

class DbServer {
public:
    enum ScopeEnd { TopScope = 0, BottomScope = 1 };

    // Creates an empty table (and its memo file when a field is a memo) from a structure,
    // replacing existing files and removing an index file of the same name.
    [[nodiscard]] static bool create(const QString &tableFile, const DbStructure &structure, QString *error = nullptr);
    // Records marked deleted are left out of every walk and look-up while this is on.
    static void SetDeleted(bool hide);
    static bool deletedHidden();
    // How long one operation waits for another process's lock before it fails (10 s at first),
    // so a table held by a hung program gives an error instead of a hang.
    static int lockWaitMs();
    static void setLockWaitMs(int ms);

    explicit DbServer(const QString &tableFile, bool shared = true, bool readOnly = false,
                      const QString &driver = QStringLiteral("DBFCDX"));
    ~DbServer();
    DbServer(const DbServer &) = delete;
    DbServer &operator=(const DbServer &) = delete;

    bool isOpen() const { return open_; }
    QString lastError() const { return lastError_; }
    // True when opening failed because the index file is damaged (the table itself was fine).
    bool indexFailed() const { return indexFailed_; }
    // True when opening failed because another program has the table open in a way that
    // excludes this open (any open, for an exclusive one).
    bool inUse() const { return inUse_; }
    // What opening found damaged and repaired (a record count, an index), one text each.
    QStringList notices() const { return notices_; }
    // Leaves records marked deleted out of this server's walks and look-ups, whatever the
    // program-wide switch says.
    void setDeletedHidden(bool hide) { hideDeletedHere_ = hide; }
    QString tableFile() const { return tablePath_; }
    QString indexFile() const { return indexPath_; }

    DbStructure DbStruct() const;
    int FCount() const;

    [[nodiscard]] bool CreateIndex(const QString &indexFile, const QString &keyExpression, bool unique = false);
    [[nodiscard]] bool CreateOrder(const QString &orderName, const QString &indexFile, const QString &keyExpression,
                     bool unique = false);
    int OrderCount() const;
    QString OrderName(int position) const;
    QString OrderKey(int position) const;
    // Position 0 is the natural order of the records.
    bool SetOrder(int position);
    bool SetOrder(const QString &name);
    int IndexOrd() const { return order_; }
    // Sets one end of the selected order's scope to a key prefix; nil clears that end.
    bool OrderScope(ScopeEnd end, const rt::Value &value = rt::Value());

    // A move that fails (a lock another program holds too long, an unreadable record) ends the
    // walk: the server stands at the end with the reason in lastError(), so no loop that walks
    // until EoF() visits a record twice or waits for ever.
    bool GoTop();
    bool GoBottom();
    bool Skip(long count = 1);
    bool GoTo(uint32_t recno);
    // Finds the first key of the selected order that starts with key; soft leaves the server
    // on the next key when there is no match.
    bool Seek(const rt::Value &key, bool softSeek = false);
    bool Found() const { return found_; }
    bool EoF() const { return eof_; }
    bool BoF() const { return bof_; }
    uint32_t RecNo() const { return recno_; }
    // The number of records; ok (when given) is false when the table could not be locked or its
    // index not closed after the lock, with the reason in lastError() (the count is 0 when the
    // lock failed).
    uint32_t RecCount(bool *ok = nullptr);
    bool Deleted() const;

    rt::Value FIELDGET(const QString &name);
    // FIELDGET that tells a failure (no such field, a damaged memo) from an empty value.
    [[nodiscard]] bool getField(const QString &name, rt::Value &value);
    [[nodiscard]] bool FIELDPUT(const QString &name, const rt::Value &value);
    // A binary memo reads as a bytes value and a bytes value writes a binary memo, so copying a
    // field with FIELDPUT(FIELDGET()) keeps its kind. The same as raw bytes:
    QByteArray fieldGetBytes(const QString &name);
    [[nodiscard]] bool fieldPutBytes(const QString &name, const QByteArray &bytes);

    [[nodiscard]] bool Append();
    [[nodiscard]] bool Delete();
    [[nodiscard]] bool Commit();
    // The first half of Commit, on the server's thread: the changes held in memory are written
    // to the files, and what makes them durable is handed to into, to be run elsewhere.
    [[nodiscard]] bool beginCommit(PendingCommit &into);
    // False when pending changes or the index's closing header could not be written.
    bool Close();

    // Holds the table lock across several calls (nested calls are counted).
    bool lockTable();
    // False when the index could not be closed after the changes made under the lock.
    bool unlockTable();

private:
    struct PendingMemo {
        uint32_t type;
        QByteArray data;
    };

    bool fail(const QString &message);
    bool lock();
    // False when the index could not be closed after a change (its change mark stays set).
    [[nodiscard]] bool unlock();
    // Unlocks after an operation that gave ok; the operation's own error is kept when it failed.
    bool finish(bool ok);
    bool moveFailed();
    bool flush();
    // Writes the pending memos (over their blocks in old where they fit, when given) and points
    // the record's memo fields at them; the memo file's header is down before this returns.
    bool writeMemos(const QByteArray *old, QByteArray &record);
    bool load(uint32_t recno);
    void toPhantom();
    bool readMemo(int field, uint32_t *type, QByteArray *data);
    uint32_t memoBlock(const QByteArray &record, int field) const;
    void setMemoBlock(QByteArray &record, int field, uint32_t block) const;
    bool checkIndex();
    // Counts whole records found past the header's count again (see DbfTable::recoverCount);
    // refused for a read-only open, which cannot write the count.
    bool recoverCount();
    // Builds every order of the index again from the table, after a change its writer never
    // finished; refused for a read-only table.
    bool rebuildIndex();
    // Writes the index file at path anew with these tags, each built from the table, in place
    // of the old file only once it is whole; on failure the old index stays as it was.
    bool reindex(const QString &path, std::vector<CdxTag> tags);
    // Takes each order's key expression from the index again after another program changed
    // its orders; a selected order that is gone leaves the natural order selected.
    bool followOrders();
    bool appendPending();
    bool buildEntries(const KeyExpression &expr, bool unique, std::vector<CdxEntry> &entries);
    bool addOrder(const QString &name, const QString &indexFile, const QString &expr, bool unique, bool replaceFile);
    bool hidden(const QByteArray &record) const;
    bool inScope(const std::string &key) const;
    // Walks the selected order from an index entry, forwards or backwards, to the first visible
    // record in scope.
    bool settle(bool found, CdxEntry entry, bool forward);
    bool naturalSettle(uint32_t recno, bool forward);
    std::string currentKey() const;
    int fieldFor(const QString &name);

    QString tablePath_;
    QString indexPath_;
    bool shared_ = true;
    bool readOnly_ = false;
    bool open_ = false;
    bool indexFailed_ = false;
    bool hideDeletedHere_ = false;
    bool inUse_ = false;
    QString lastError_;
    QStringList notices_;
    DbfTable table_;
    MemoFile memo_;
    CdxIndex index_;
    std::vector<KeyExpression> keys_; // one per tag, in tag order
    int order_ = 0;
    std::string scopeTop_, scopeBottom_;
    bool haveTop_ = false, haveBottom_ = false;
    int lockDepth_ = 0;

    uint32_t recno_ = 0;
    QByteArray record_;
    std::vector<bool> dirtyFields_;
    bool dirty_ = false;
    bool deleteDirty_ = false;
    bool newRecord_ = false;
    std::map<int, PendingMemo> pendingMemos_;
    bool eof_ = true, bof_ = true, found_ = false;
};

} // namespace xbase
