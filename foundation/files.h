// Small file and folder services on path texts: sizes, copies, folder tests and creation, taking
// paths apart, and asking the user for one image file. Folder paths end with the native
// separator where the callers pass them around.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The size in kilobytes, rounded up by one (size div 1024 + 1); 0 when the file cannot be opened.
long long FILESIZEK(const QString &path);

// Copies source over target (an existing target is replaced). A failure never destroys either
// file; a copy onto itself, a read-only target and a missing target folder fail. On failure
// SDKERRSTRING tells why.
bool SAFECOPY(const QString &source, const QString &target);

// True when the folder can be entered. The current folder is not changed.
bool DIREXIST(const QString &path);
// DIREXIST, and the path (without leading and trailing blanks) ends with a separator.
bool FOLDEREXIST(const QString &path);
// Creates every missing level; false at the first level that cannot be made.
bool CREATENESTEDDIRS(const QString &path);

// The text after the last separator (both separators count); the whole text when it has none.
QString PUREFILE(const QString &path);
QString EXTRACTFILENAME(const QString &path);
// folder followed directly by the name part of path.
QString CHANGEFILEPATH(const QString &path, const QString &folder);

// The short form of the path, or the path unchanged.
QString CONVERTTO83(const QString &path);
// The system's temporary folder, ending with the separator.
QString GETTEMPORARYDIR();

// The file filters of the open-image dialog, in their order.
QStringList openImageFilters();
// The full path of the image file the user chose; "" when cancelled.
QString OPENIMAGEDIALOG(QWidget *owner, const QString &caption);
