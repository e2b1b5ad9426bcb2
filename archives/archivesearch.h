// The archive search without its window: the criteria, their checks, the test of one record and
// the walk over the records of the chosen media codes in index order.
#pragma once

#include "platform/runtime/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace xbase {
class DbServer;
}

namespace archives {

// "Fixed Disk", "Network Disk", "CD", "Removable Disk" for "1" to "4"; "" for any other code.
QString GETMEDIADESC(const QString &mediaCode);

struct SearchCriteria {
    QStringList mediaTypes;   // codes "1".."4" in that order
    QString includeInFile;    // upper case, trimmed; empty: no condition
    QString excludeFromFile;
    long long sizeGreater = 0; // kilobytes; 0: no minimum
    long long sizeLess = 0;    // kilobytes; 0: no maximum
    QDate modifiedBefore;      // invalid: no limit
    QDate modifiedAfter;
    QStringList imageTypes;    // upper-case extensions
    QStringList keywords;      // upper case unless keywordCase
    bool allKeywords = false;
    bool exactKeywords = false;
    bool keywordCase = false;
    QString includeInComments;
    QString excludeFromComments;
    bool commentCase = false;
};

// What the search reads and derives of one record.
struct SearchRecord {
    QString media;
    QString label; // trimmed
    QString fullPath;
    QString folder;    // up to and including the last backslash
    QString fileName;
    QString extension; // upper case, after the last dot
    QString baseName;  // upper case, before the last dot
    QDate modified;
    long long sizeK = 0;
    rt::Value keys;
    QString comments;
};

// Fills the derived parts from media, label, full path, size in bytes and the rest.
SearchRecord makeSearchRecord(const QString &media, const QString &label, const QString &fullPath,
                              const QDate &modified, long long sizeBytes, const rt::Value &keys,
                              const QString &comments);

// The message that refuses the criteria, or "" when a search may run.
QString criteriaError(const SearchCriteria &criteria);

// The keyword test: search keywords (already upper case when not case-sensitive) against a
// record's keyword array.
bool CHECKKEYWORDS(const QStringList &search, const rt::Value &recordKeys, bool all, bool exact,
                   bool caseSensitive);

bool recordMatches(const SearchCriteria &criteria, const SearchRecord &record);

struct SearchCallbacks {
    // Before a record is tested; searched counts from 1.
    std::function<void(const SearchRecord &, int searched)> examining;
    // After a record passed every test; found counts from 1.
    std::function<void(const SearchRecord &, int found)> found;
    // The walk ended early: a record could not be reached (a lock another program held past the
    // wait, a damaged file); the reason names the file.
    std::function<void(const QString &reason)> failed;
};

// Walks the first order, one media code at a time within a scope on that code, and reports each
// record. A move that fails ends the whole search (no record is visited twice) and is reported
// through failed. The scope is cleared afterwards. Returns the number of matches.
int runArchiveSearch(xbase::DbServer &server, const SearchCriteria &criteria, const SearchCallbacks &callbacks);

} // namespace archives
