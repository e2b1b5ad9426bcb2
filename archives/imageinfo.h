// The archive explorer's image information: choosing the record from the grid's selection and
// editing its keywords and comments in THUMBDATAWIN, written back only after "Save".
#pragma once

#include <QString>
#include <QStringList>

class ARCHSERVER;
class QWidget;

namespace archives {

// The "Image Info" command's choice among the selected grid paths: the first one, after a
// warning when there are several; "" after the information box when there is none.
QString imageInfoPath(QWidget *owner, const QStringList &selectedPaths);

// Finds the record by media code, volume label and full path and opens THUMBDATAWIN on it
// (the folder is the explorer's current one). After "Save" a changed keyword list and changed
// comments are written and the server is committed. False when the record was not found.
bool editImageInfo(QWidget *owner, ARCHSERVER &server, const QString &media, const QString &label,
                   const QString &folder, const QString &fullPath);

} // namespace archives
