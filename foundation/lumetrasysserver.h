// The system database: saved filters, batch and web-page settings, and the key counter.
#pragma once

#include "platform/runtime/value.h"
#include "platform/xbase/dbserver.h"

#include <QString>
#include <QStringList>

#include <memory>

class LUMETRASYSSERVER {
public:
    // Opens (and when missing creates) the database in the writable program folder.
    LUMETRASYSSERVER();
    // The same in the given folder.
    explicit LUMETRASYSSERVER(const QString &folder);
    ~LUMETRASYSSERVER();

    bool CREATENEW();
    QString CREATENEWKEY();
    bool APPENDNEWFILTER(const QString &description, const rt::Value &info);
    bool APPENDNEWCFILTER(const QString &description, const rt::Value &info);
    bool APPENDNEWBATCHEDIT(const QString &description, const rt::Value &info);
    bool APPENDNEWHTML(const QString &description, const rt::Value &info);
    bool UPDATEFILTER(const QString &key, const QString &description, const rt::Value &info);
    bool REMOVEFILTER(const QString &key);
    rt::Value GETINFO(const QString &key);
    QString GETDESC(const QString &key);
    rt::Value GETALLFILTERDESC();
    rt::Value GETALLCFILTERDESC();
    rt::Value GETALLBATCHDESC();
    rt::Value GETALLHTMLDESC();

    bool ISVALID() const { return valid_; }
    QString LASTERRORMESSAGE() const { return lastError_; }

private:
    void openDatabase();
    bool seekKey(const QString &key);
    bool usable();
    QString nextKey();
    QString keyText(long long key) const;
    bool keyTaken(long long key);
    long long highestKey();
    bool appendNew(const QString &category, const QString &description, const rt::Value &info);
    rt::Value allOf(const QString &category);
    bool fail(const QString &message);
    // Lets go of the table lock after an operation that gave ok; false when either failed.
    bool unlock(bool ok);

    QString tablePath_;
    QString indexPath_;
    const QString systemKey_ = QStringLiteral("XXXXXX");
    const QStringList categories_ = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                     QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    xbase::DbStructure structure_;
    std::unique_ptr<xbase::DbServer> server_;
    bool valid_ = false;
    QString lastError_;
};
