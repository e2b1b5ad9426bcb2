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
    using xbase::DbServer::DbServer;

    // Leaves the server on the record of that key whose FULLPATH is fullPath; folder and
    // fileName are the uncut PATH and FILENAME. False (scope cleared) when there is none.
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
// after "Not a valid archive database" when its field names differ from the structure's.
ArchServerPtr OPENARCHIVE(QWidget *owner, const QString &name);
// A new, empty archive with its three orders, opened; null when the user declines to replace
// an existing table or any step fails (the caller reports it).
ArchServerPtr CREATENEWARCHIVE(QWidget *owner, const QString &name);

// Text brought to width: cut or padded with blanks on the right.
QString fitToWidth(const QString &text, int width);
// The width of a field of the archive structure.
int archiveFieldWidth(const QString &field);
