// The archive database: the twelve-field archive structure, the archive server with its two
// record look-ups, and the creation and opening of an archive. An archive is named by its path
// without extension; its table, index and memo files add ".dbf", ".cdx" and ".fpt".
#pragma once

#include "platform/xbase/dbserver.h"

#include <QString>

#include <memory>

class QWidget;

class ARCHSERVER : public xbase::DbServer {
public:
    // Records marked deleted (removed thumbnails) are left out of every walk and look-up of an
    // archive: they wait only for compaction.
    explicit ARCHSERVER(const QString &tableFile, bool shared = true, bool readOnly = false,
                        const QString &driver = QStringLiteral("DBFCDX"));

    // Leaves the server on the record of that key whose FULLPATH is fullPath; folder and
    // fileName are the uncut PATH and FILENAME. False (scope cleared) when there is none.
    // The label is compared as the tree shows it: a record stored with leading blanks in its label
    // is found by the trimmed label too.
    bool SEEK2REC(const QString &media, const QString &label, const QString &folder, const QString &fileName,
                  const QString &fullPath);
    // As SEEK2REC with folder and file name taken from fullPath (split at its last separator).
    bool LOCATEREC(const QString &media, const QString &label, const QString &fullPath);
};

using ArchServerPtr = std::shared_ptr<ARCHSERVER>;

// Makes "DBFCDX" the default driver and builds the archive structure; once at start-up.
void INITARCHIVESTRUCTURE();
// The archive structure (built on first use when start-up has not built it).
const xbase::DbStructure &archiveStructure();
QString defaultDriver();

// The open server on name + ".dbf"; null without a message when the table is missing, null
// after "Not a valid archive database" when its field names differ from the structure's, null
// after the database's reason (naming the file) when it cannot be opened. A compaction that was
// interrupted is finished or undone first; a damaged index alone is built again, and what was
// repaired is told once.
ArchServerPtr OPENARCHIVE(QWidget *owner, const QString &name);
// The same, opened for this program alone when exclusive: refused, with a message and nothing
// changed, while another program has the archive open.
ArchServerPtr openArchive(QWidget *owner, const QString &name, bool exclusive);
// A new, empty archive with its three orders, opened; null when the user declines to replace
// an existing table (reason left empty) or any step fails (reason set; the caller reports it).
ArchServerPtr CREATENEWARCHIVE(QWidget *owner, const QString &name, QString *reason = nullptr);

// The text as a character field of width bytes holds it: its UTF-8 cut to at most width bytes
// without splitting a character, then padded with blanks to exactly width bytes. Every record
// key, scope and label comparison is built from this, so it matches the stored field byte for
// byte (a text with letters beyond ASCII gives fewer than width characters).
QString fitFieldText(const QString &text, int width);
// The same rule under its older name.
QString fitToWidth(const QString &text, int width);
// The width of a field of the archive structure.
int archiveFieldWidth(const QString &field);

// True when a stored VLABEL is the label a medium has: the medium's label brought to the field's
// width as it was stored, compared as the archive's tree shows labels, with leading and trailing
// blanks on both sides ignored. A label longer than the field thus matches its cut form; a blank
// or empty medium label matches nothing.
bool labelMatchesStored(const QString &mediumLabel, const QString &stored);
// The VLABEL values that show as the label in the archive's tree, which shows labels trimmed: the
// trimmed label itself and after each number of leading blanks that still leaves it whole in the
// field, each brought to the field's width. A look-up by label tries each of them.
QStringList storedLabelForms(const QString &label);
