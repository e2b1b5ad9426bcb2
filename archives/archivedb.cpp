#include "archives/archivedb.h"

#include "foundation/messages.h"
#include "platform/system/paths.h"
#include "platform/xbase/fieldcodec.h"

#include <QFileInfo>

namespace {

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
    return {
        {QStringLiteral("VLABEL"), 'C', 11, 0},  {QStringLiteral("MEDIA"), 'C', 1, 0},
        {QStringLiteral("PATH"), 'C', 50, 0},    {QStringLiteral("FILENAME"), 'C', 25, 0},
        {QStringLiteral("FULLPATH"), 'M', 0, 0}, {QStringLiteral("MODDATE"), 'D', 0, 0},
        {QStringLiteral("SIZE"), 'N', 9, 0},     {QStringLiteral("WIDTH"), 'N', 5, 0},
        {QStringLiteral("HEIGHT"), 'N', 5, 0},   {QStringLiteral("KEYS"), 'M', 0, 0},
        {QStringLiteral("COMMENTS"), 'M', 0, 0}, {QStringLiteral("RGB"), 'M', 0, 0},
    };
}

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    text.truncate(end);
    return text;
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
    const QString medium = withoutTrailingBlanks(fitFieldText(mediumLabel, width));
    // A medium without a label is never the one a record names.
    return !medium.isEmpty() && medium == withoutTrailingBlanks(stored);
}

int archiveFieldWidth(const QString &field)
{
    for (const xbase::DbField &f : archiveStructure())
        if (f.name == field)
            return f.length;
    return 0;
}

bool ARCHSERVER::SEEK2REC(const QString &media, const QString &label, const QString &folder,
                          const QString &fileName, const QString &fullPath)
{
    const QString key = media + fitFieldText(label, archiveFieldWidth(QStringLiteral("VLABEL")))
                        + fitFieldText(folder, archiveFieldWidth(QStringLiteral("PATH")))
                        + fitFieldText(fileName, archiveFieldWidth(QStringLiteral("FILENAME")));
    SetOrder(1);
    OrderScope(BottomScope, key);
    OrderScope(TopScope, key);
    uint32_t match = 0;
    for (GoTop(); !EoF(); Skip(1)) {
        if (FIELDGET(QStringLiteral("FULLPATH")).toString() == fullPath) {
            match = RecNo();
            break;
        }
    }
    OrderScope(BottomScope);
    OrderScope(TopScope);
    return match != 0 && GoTo(match);
}

bool ARCHSERVER::LOCATEREC(const QString &media, const QString &label, const QString &fullPath)
{
    const int cut = int(sys::lastSeparator(fullPath));
    return SEEK2REC(media, label, fullPath.left(cut + 1), fullPath.mid(cut + 1), fullPath);
}

ArchServerPtr OPENARCHIVE(QWidget *owner, const QString &name)
{
    const QString table = name + QStringLiteral(".dbf");
    if (!QFileInfo(table).isFile())
        return nullptr;
    auto server = std::make_shared<ARCHSERVER>(table, true, false, QStringLiteral("DBFCDX"));
    bool valid = server->isOpen();
    if (valid) {
        const xbase::DbStructure found = server->DbStruct();
        const xbase::DbStructure &wanted = archiveStructure();
        valid = found.size() == wanted.size();
        for (qsizetype i = 0; valid && i < found.size(); ++i)
            valid = found[i].name.trimmed() == wanted[i].name.trimmed();
    }
    if (!valid) {
        server->Close();
        ERRORMSG(owner, QStringLiteral("Not a valid archive database"));
        return nullptr;
    }
    return server;
}

ArchServerPtr CREATENEWARCHIVE(QWidget *owner, const QString &name)
{
    const QString table = name + QStringLiteral(".dbf");
    const QString index = name + QStringLiteral(".cdx");
    if (QFileInfo::exists(table)
        && !CONFIRMDELETE(owner, QStringLiteral("File: ") + table + QStringLiteral(" exist. Overwrite ?")))
        return nullptr;
    if (!xbase::DbServer::create(table, archiveStructure()))
        return nullptr;
    auto server = std::make_shared<ARCHSERVER>(table, true, false, QStringLiteral("DBFCDX"));
    if (!server->isOpen())
        return nullptr;
    if (!server->CreateIndex(index, QStringLiteral("MEDIA + VLABEL + PATH + FILENAME"))
        || !server->CreateOrder(QStringLiteral("VOLUME"), index, QStringLiteral("VLABEL"))
        || !server->CreateOrder(QStringLiteral("MEDIA"), index, QStringLiteral("MEDIA"))) {
        server->Close();
        return nullptr;
    }
    return server;
}
