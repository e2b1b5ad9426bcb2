/*
 * Searches an archive by walking its index, turning each record into a SearchRecord with its
 * derived parts and putting that through recordMatches; results leave through callbacks as they
 * are found. The walk does not check its criteria, so a caller runs criteriaError beforehand. File
 * names and extensions are compared in upper case, and the criteria must arrive in that form. The
 * server is shared state: its order and scopes are changed by a search, and the first order stays
 * selected afterwards.
 */
#include "archives/archivesearch.h"

#include "platform/system/paths.h"
#include "platform/xbase/dbserver.h"

namespace archives {

QString GETMEDIADESC(const QString &mediaCode)
{
    if (mediaCode == QLatin1String("1"))
        return QStringLiteral("Fixed Disk");
    if (mediaCode == QLatin1String("2"))
        return QStringLiteral("Network Disk");
    if (mediaCode == QLatin1String("3"))
        return QStringLiteral("CD");
    if (mediaCode == QLatin1String("4"))
        return QStringLiteral("Removable Disk");
    return {};
}

// Splits the path and sets names in upper case for the tests. "\photos\a.b.jpg" with 2048 bytes
// gives folder "\photos\", base name "A.B", extension "JPG" and a size of 3.
SearchRecord makeSearchRecord(const QString &media, const QString &label, const QString &fullPath,
                              const QDate &modified, long long sizeBytes, const rt::Value &keys,
                              const QString &comments)
{
    SearchRecord r;
    r.media = media;
    r.label = label.trimmed();
    r.fullPath = fullPath;
    // Stored paths may use either separator.
    const qsizetype slash = sys::lastSeparator(fullPath);
    r.folder = fullPath.left(slash + 1);
    r.fileName = fullPath.mid(slash + 1);
    const qsizetype dot = r.fileName.lastIndexOf(QLatin1Char('.'));
    // Without a dot the whole name is the base name and the extension stays empty.
    if (dot < 0) {
        r.baseName = r.fileName.toUpper();
    } else {
        r.baseName = r.fileName.left(dot).toUpper();
        r.extension = r.fileName.mid(dot + 1).toUpper();
    }
    r.modified = modified;
    // Whole kilobytes plus one: 1023 bytes give 1 and 1024 give 2. An empty file counts as 1, so a
    // minimum of 0 shuts out no file.
    r.sizeK = sizeBytes / 1024 + 1;
    r.keys = keys;
    r.comments = comments;
    return r;
}

// Reports the first problem found, in the order of the checks.
QString criteriaError(const SearchCriteria &c)
{
    if (c.mediaTypes.isEmpty())
        return QStringLiteral("Define at least one media type");
    if (c.imageTypes.isEmpty())
        return QStringLiteral("Define at least one image format");
    // Compared only when both dates are set; the same day for both is a valid range.
    if (c.modifiedBefore.isValid() && c.modifiedAfter.isValid() && c.modifiedBefore < c.modifiedAfter)
        return QStringLiteral("Define a valid dates range");
    if (c.sizeLess != 0 && c.sizeGreater > c.sizeLess)
        return QStringLiteral("File minimum size cannot be greater than maximum requested size");
    return {};
}

// Only the record's keywords are raised to upper case here, so a search word in lower case finds
// nothing unless the test is case-sensitive. A record without keywords fails in either mode.
bool CHECKKEYWORDS(const QStringList &search, const rt::Value &recordKeys, bool all, bool exact,
                   bool caseSensitive)
{
    if (recordKeys.size() == 0)
        return false;
    QStringList record;
    for (const rt::Value &k : recordKeys.elements())
        record << (caseSensitive ? k.toString() : k.toString().toUpper());
    for (const QString &word : search) {
        bool inRecord = false;
        // Without exact, a part is enough: "SEA" is found in "SEASIDE".
        for (const QString &k : record)
            if (exact ? k == word : k.contains(word)) {
                inRecord = true;
                break;
            }
        if (all && !inRecord)
            return false;
        if (!all && inRecord)
            return true;
    }
    // Getting here means no word was missing when all are wanted, or none was present when one
    // would do; the flag is therefore the answer.
    return all;
}

namespace {

// Both sides are raised here, so comment criteria may come in any case.
bool containsText(const QString &text, const QString &part, bool caseSensitive)
{
    return caseSensitive ? text.contains(part) : text.toUpper().contains(part.toUpper());
}

} // namespace

// All the conditions must hold, and the first that fails ends the test.
bool recordMatches(const SearchCriteria &c, const SearchRecord &r)
{
    // The base name has no extension, so "JPG" here does not find "a.jpg".
    if (!c.includeInFile.isEmpty() && !r.baseName.contains(c.includeInFile))
        return false;
    if (!c.excludeFromFile.isEmpty() && r.baseName.contains(c.excludeFromFile))
        return false;
    // The minimum is exclusive and the maximum inclusive: limits of 10 and 20 accept sizes 11 to
    // 20.
    if (r.sizeK <= c.sizeGreater)
        return false;
    if (c.sizeLess != 0 && r.sizeK > c.sizeLess)
        return false;
    // The limit day itself passes. A record without a valid date fails as soon as either limit is
    // set.
    if (c.modifiedBefore.isValid() && !(r.modified.isValid() && r.modified <= c.modifiedBefore))
        return false;
    if (c.modifiedAfter.isValid() && !(r.modified.isValid() && r.modified >= c.modifiedAfter))
        return false;
    // Unlike the other lists, this one has no exemption when empty: with no image types, nothing
    // matches.
    if (!c.imageTypes.contains(r.extension))
        return false;
    if (!c.keywords.isEmpty() && !CHECKKEYWORDS(c.keywords, r.keys, c.allKeywords, c.exactKeywords, c.keywordCase))
        return false;
    if (!c.includeInComments.isEmpty() && !containsText(r.comments, c.includeInComments, c.commentCase))
        return false;
    if (!c.excludeFromComments.isEmpty() && containsText(r.comments, c.excludeFromComments, c.commentCase))
        return false;
    return true;
}

int runArchiveSearch(xbase::DbServer &server, const SearchCriteria &criteria, const SearchCallbacks &callbacks)
{
    int searched = 0;
    int found = 0;
    server.SetOrder(1);
    bool moved = true;
    for (const QString &media : criteria.mediaTypes) {
        // The same code at both ends confines the walk to the keys that begin with it.
        server.OrderScope(xbase::DbServer::BottomScope, media);
        server.OrderScope(xbase::DbServer::TopScope, media);
        // The result of each move is kept apart from EoF, since a failed move and the normal end
        // of a scope must be told apart.
        for (moved = server.GoTop(); moved && !server.EoF(); moved = server.Skip(1)) {
            const SearchRecord record = makeSearchRecord(
                media, server.FIELDGET(QStringLiteral("VLABEL")).toString(),
                server.FIELDGET(QStringLiteral("FULLPATH")).toString(), server.FIELDGET(QStringLiteral("MODDATE")).toDate(),
                server.FIELDGET(QStringLiteral("SIZE")).toInt(), server.FIELDGET(QStringLiteral("KEYS")),
                server.FIELDGET(QStringLiteral("COMMENTS")).toString());
            ++searched;
            if (callbacks.examining)
                callbacks.examining(record, searched);
            if (recordMatches(criteria, record)) {
                ++found;
                if (callbacks.found)
                    callbacks.found(record, found);
            }
        }
        // Leaves the loop over the media codes too, with moved still false for the report below.
        if (!moved)
            break;
    }
    if (!moved && callbacks.failed)
        callbacks.failed(server.lastError());
    server.OrderScope(xbase::DbServer::BottomScope);
    server.OrderScope(xbase::DbServer::TopScope);
    // After an early end this counts the matches reported up to then.
    return found;
}

} // namespace archives
