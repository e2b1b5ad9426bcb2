/*
 * Opens the information window on one archive record and writes back what the user changed. The
 * old keywords and comments are kept beside the window, so that after it closes only fields that
 * differ are put. The server's current record is shared state: reads and writes both depend on its
 * position.
 */
#include "archives/imageinfo.h"

#include "archives/archivedb.h"
#include "archives/thumbdatawin.h"
#include "foundation/messages.h"
#include "foundation/valuehelpers.h"
#include "platform/system/paths.h"

namespace archives {

QString imageInfoPath(QWidget *owner, const QStringList &selectedPaths)
{
    if (selectedPaths.isEmpty()) {
        INFOMESSAGE(owner, QStringLiteral("Select image to view/edit info"));
        return {};
    }
    if (selectedPaths.size() > 1)
        WARNINGMSG(owner, QStringLiteral("More than one images selected. You will edit info only for the first one"));
    return selectedPaths.first();
}

bool editImageInfo(QWidget *owner, ARCHSERVER &server, const QString &media, const QString &label,
                   const QString &folder, const QString &fullPath)
{
    if (!server.LOCATEREC(media, label, fullPath))
        return false;
    THUMBDATAWIN window(owner);
    window.setCaption(fullPath);
    // In C:\pics\a.jpg the last separator is at index 7, so the name shown starts at 8: a.jpg.
    const qsizetype slash = sys::lastSeparator(fullPath);
    if (PHYSICALINFOWIN *page = window.FIRSTTAB()) {
        page->setMEDIA(media);
        page->setVOLUME(label);
        page->setFOLDER(folder);
        page->setFILENAME(fullPath.mid(slash + 1));
        page->setMODIFIED(server.FIELDGET(QStringLiteral("MODDATE")).toDate());
        page->setFILESIZE(server.FIELDGET(QStringLiteral("SIZE")).toInt());
        page->setWIDTH(server.FIELDGET(QStringLiteral("WIDTH")).toInt());
        page->setHEIGHT(server.FIELDGET(QStringLiteral("HEIGHT")).toInt());
        page->setRGB(server.fieldGetBytes(QStringLiteral("RGB")));
    }
    rt::Value oldKeywords = server.FIELDGET(QStringLiteral("KEYS"));
    // A field that holds no array counts as an empty list, so the page and the later comparison
    // both get an array.
    if (!oldKeywords.isArray())
        oldKeywords = rt::Value::array();
    const QString oldComments = server.FIELDGET(QStringLiteral("COMMENTS")).toString();
    if (window.KEYWORDSWIN())
        window.KEYWORDSWIN()->setKEYWORDS(oldKeywords);
    if (window.COMMENTSWIN())
        window.COMMENTSWIN()->setCOMMENTS(oldComments);
    const uint32_t record = server.RecNo();

    // Any result but 1 drops the edits. The answer is still true, since false is kept for a record
    // that was not found.
    if (window.showModal() != 1)
        return true;
    // The modal loop may have let other code move the server; write to the record shown.
    bool written = server.RecNo() == record || server.GoTo(record);
    const rt::Value newKeywords = window.KEYWORDS();
    const QString newComments = window.COMMENTS();
    // A failed step leaves written false, which skips the remaining puts, so nothing is written
    // when the record cannot be reached again.
    if (written && !SAMEARRAYS(oldKeywords, newKeywords))
        written = server.FIELDPUT(QStringLiteral("KEYS"), newKeywords);
    if (written && newComments != oldComments)
        written = server.FIELDPUT(QStringLiteral("COMMENTS"), newComments);
    // The user's edits must not pass for saved when they did not reach the file.
    if (!server.Commit() || !written)
        ERRORMSG(owner, server.lastError());
    return true;
}

} // namespace archives
