/*
 * Opens, creates and repairs archive tables and finds single records in them. Opening first
 * settles an interrupted compaction, then opens the table, rebuilds an index that failed, and
 * checks the field names before the server is handed out. Look-ups build the same joined key that
 * the first index order holds, with label, folder and file name cut or padded to their field
 * widths. One shared field list ties this together: its order decides the opening check, its
 * widths decide the keys.
 */
#include "archives/archivedb.h"

#include "archives/repairarch.h"
#include "foundation/messages.h"
#include "platform/system/paths.h"
#include "platform/xbase/fieldcodec.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A function-local static exists by its first call, whatever the start order of other globals. An
// empty list means it has not been built yet.
xbase::DbStructure &structure()
{
    static xbase::DbStructure fields;
    return fields;
}

QString &driver()
{
    static QString name;
    return name;
}

xbase::DbStructure buildStructure()
{
    // The order counts, because openArchive compares names position by position. The four key
    // fields take 1 + 11 + 50 + 25 = 87 bytes, so changing one of these widths changes every key.
    return {
        {QStringLiteral("VLABEL"), 'C', 11, 0},  {QStringLiteral("MEDIA"), 'C', 1, 0},
        {QStringLiteral("PATH"), 'C', 50, 0},    {QStringLiteral("FILENAME"), 'C', 25, 0},
        {QStringLiteral("FULLPATH"), 'M', 0, 0}, {QStringLiteral("MODDATE"), 'D', 0, 0},
        {QStringLiteral("SIZE"), 'N', 9, 0},     {QStringLiteral("WIDTH"), 'N', 5, 0},
        {QStringLiteral("HEIGHT"), 'N', 5, 0},   {QStringLiteral("KEYS"), 'M', 0, 0},
        {QStringLiteral("COMMENTS"), 'M', 0, 0}, {QStringLiteral("RGB"), 'M', 0, 0},
    };
}

const QString lineEnd = QStringLiteral("\n\r");

// The first order's expression must keep the part order in which SEEK2REC joins its key. The chain
// stops at the first failure.
bool createOrders(ARCHSERVER &server, const QString &index)
{
    return server.CreateIndex(index, QStringLiteral("MEDIA + VLABEL + PATH + FILENAME"))
           && server.CreateOrder(QStringLiteral("VOLUME"), index, QStringLiteral("VLABEL"))
           && server.CreateOrder(QStringLiteral("MEDIA"), index, QStringLiteral("MEDIA"));
}

// The index holds only keys derived from the table: a damaged one is built again, with this
// program alone on the archive while it is replaced. False with the reason when it cannot be.
bool rebuildIndex(const QString &table, const QString &index, QString *reason)
{
    {
        // The inner block destroys this exclusive probe before the index file is removed. Unless
        // the probe reports an index failure, nothing is deleted.
        ARCHSERVER probe(table, false);
        if (!probe.indexFailed()) {
            *reason = probe.lastError();
            return false;
        }
    }
    if (QFileInfo::exists(index) && !QFile::remove(index)) {
        *reason = QStringLiteral("Cannot remove the damaged index file ") + index;
        return false;
    }
    ARCHSERVER server(table, false);
    const bool ok = server.isOpen() && createOrders(server, index);
    *reason = server.lastError();
    // Close stands first so that it runs even when creating an order failed.
    return server.Close() && ok;
}

} // namespace

void INITARCHIVESTRUCTURE()
{
    driver() = QStringLiteral("DBFCDX");
    structure() = buildStructure();
}

const xbase::DbStructure &archiveStructure()
{
    if (structure().isEmpty())
        structure() = buildStructure();
    return structure();
}

QString defaultDriver()
{
    return driver().isEmpty() ? QStringLiteral("DBFCDX") : driver();
}

QString fitFieldText(const QString &text, int width)
{
    return QString::fromUtf8(xbase::fitText(text, qMax(0, width)));
}

QString fitToWidth(const QString &text, int width)
{
    return fitFieldText(text, width);
}

bool labelMatchesStored(const QString &mediumLabel, const QString &stored)
{
    const int width = archiveFieldWidth(QStringLiteral("VLABEL"));
    // Trimming follows the cut, which can end on a blank: "HOLIDAYS 1 B" is cut to 11 bytes as
    // "HOLIDAYS 1 " and compared as "HOLIDAYS 1".
    const QString medium = fitFieldText(mediumLabel, width).trimmed();
    // A medium without a label is never the one a record names.
    return !medium.isEmpty() && medium == stored.trimmed();
}

int archiveFieldWidth(const QString &field)
{
    for (const xbase::DbField &f : archiveStructure())
        if (f.name == field)
            return f.length;
    // An unknown name gives 0, as do the date and memo fields, whose listed length is 0.
    return 0;
}

ARCHSERVER::ARCHSERVER(const QString &tableFile, bool shared, bool readOnly, const QString &driver)
    : xbase::DbServer(tableFile, shared, readOnly, driver)
{
    // Set before GoTop, so the server starts on a record that is not marked deleted.
    setDeletedHidden(true);
    if (isOpen())
        GoTop();
}

QStringList storedLabelForms(const QString &label)
{
    const int width = archiveFieldWidth(QStringLiteral("VLABEL"));
    const QString shown = label.trimmed();
    QStringList forms{fitFieldText(shown, width)};
    // With width 11, "BACKUP01" (8 bytes) gives four forms, with 0 to 3 leading blanks. An empty
    // label gives only the all-blank form, and one of 11 bytes or more only its fitted form.
    for (QString form = QLatin1Char(' ') + shown; !shown.isEmpty() && form.toUtf8().size() <= width;
         form.prepend(QLatin1Char(' ')))
        forms << fitFieldText(form, width);
    return forms;
}

bool ARCHSERVER::SEEK2REC(const QString &media, const QString &label, const QString &folder,
                          const QString &fileName, const QString &fullPath)
{
    // Cutting can give different files the same key, so the walk below also compares the whole
    // FULLPATH.
    const QString rest = fitFieldText(folder, archiveFieldWidth(QStringLiteral("PATH")))
                         + fitFieldText(fileName, archiveFieldWidth(QStringLiteral("FILENAME")));
    SetOrder(1);
    uint32_t match = 0;
    for (const QString &stored : storedLabelForms(label)) {
        // The media code is joined unpadded, so it must already fill its one-byte field.
        const QString key = media + stored + rest;
        // Equal top and bottom scopes limit the walk to records with exactly this key.
        OrderScope(BottomScope, key);
        OrderScope(TopScope, key);
        // Skip(1) still runs after a match, moving past it; the saved number lets GoTo return once
        // the scopes are cleared. 0 can mean no match because record numbers start at 1.
        for (GoTop(); !EoF() && match == 0; Skip(1))
            if (FIELDGET(QStringLiteral("FULLPATH")).toString() == fullPath)
                match = RecNo();
        if (match != 0)
            break;
    }
    OrderScope(BottomScope);
    OrderScope(TopScope);
    return match != 0 && GoTo(match);
}

bool ARCHSERVER::LOCATEREC(const QString &media, const QString &label, const QString &fullPath)
{
    const int cut = int(sys::lastSeparator(fullPath));
    // The separator stays with the folder: "/pics/a.jpg" has its last one at 5, giving "/pics/"
    // and "a.jpg".
    return SEEK2REC(media, label, fullPath.left(cut + 1), fullPath.mid(cut + 1), fullPath);
}

ArchServerPtr OPENARCHIVE(QWidget *owner, const QString &name)
{
    return openArchive(owner, name, false);
}

ArchServerPtr openArchive(QWidget *owner, const QString &name, bool exclusive)
{
    // Comes before the table is looked for, so that check sees the files as recovery leaves them.
    if (!recoverCompaction(owner, name))
        return nullptr;
    const QString table = name + QStringLiteral(".dbf");
    if (!QFileInfo(table).isFile())
        return nullptr;
    auto server = std::make_shared<ARCHSERVER>(table, !exclusive, false, QStringLiteral("DBFCDX"));
    QStringList notices;
    if (!server->isOpen() && server->indexFailed()) {
        const QString damage = server->lastError();
        const QString index = name + QStringLiteral(".cdx");
        QString why;
        if (!rebuildIndex(table, index, &why)) {
            ERRORMSG(owner, damage + lineEnd + QStringLiteral("The index could not be built again: ") + why);
            return nullptr;
        }
        notices << damage + lineEnd + QStringLiteral("The index file ") + index + QStringLiteral(" has been built again.");
        // The rebuild used its own exclusive server, so the table is opened afresh in the mode the
        // caller asked for.
        server = std::make_shared<ARCHSERVER>(table, !exclusive, false, QStringLiteral("DBFCDX"));
    }
    if (!server->isOpen()) {
        if (exclusive && server->inUse())
            ERRORMSG(owner, QStringLiteral("The archive ") + table
                                + QStringLiteral(" is open in another program. Close it there and try again; nothing "
                                                 "has been changed."));
        else
            ERRORMSG(owner, server->lastError());
        return nullptr;
    }
    const xbase::DbStructure found = server->DbStruct();
    const xbase::DbStructure &wanted = archiveStructure();
    bool valid = found.size() == wanted.size();
    // The size test above keeps both indexes in range. The same names in another order are
    // refused.
    for (qsizetype i = 0; valid && i < found.size(); ++i)
        valid = found[i].name.trimmed() == wanted[i].name.trimmed();
    if (!valid) {
        server->Close();
        ERRORMSG(owner, QStringLiteral("Not a valid archive database") + lineEnd + table);
        return nullptr;
    }
    notices << server->notices();
    if (!notices.isEmpty())
        WARNINGMSG(owner, notices.join(lineEnd));
    return server;
}

ArchServerPtr CREATENEWARCHIVE(QWidget *owner, const QString &name, QString *reason)
{
    QString scratch;
    // Gives the steps below a place for their reason even when the caller passes null.
    QString &why = reason ? *reason : scratch;
    why.clear();
    const QString table = name + QStringLiteral(".dbf");
    const QString index = name + QStringLiteral(".cdx");
    if (QFileInfo::exists(table)
        && !CONFIRMDELETE(owner, QStringLiteral("File: ") + table + QStringLiteral(" exist. Overwrite ?")))
        return nullptr;
    if (!xbase::DbServer::create(table, archiveStructure(), &why))
        return nullptr;
    auto server = std::make_shared<ARCHSERVER>(table, true, false, QStringLiteral("DBFCDX"));
    if (!server->isOpen()) {
        why = server->lastError();
        return nullptr;
    }
    if (!createOrders(*server, index)) {
        // The reason is copied before Close, so closing cannot replace it.
        why = server->lastError();
        server->Close();
        return nullptr;
    }
    return server;
}
