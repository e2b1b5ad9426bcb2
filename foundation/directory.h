// Listing folders, the directory row, file dates as sortable texts, and the drives (the mounted
// volumes) with their labels and kinds of medium.
//
// A directory row is the array {name, size in bytes, attribute letters, date YYYYMMDD in local
// time, extension}. A drive is named by its root folder ending with the separator ("/",
// "/media/usb/"); the media code is "1" fixed, "2" network, "3" CD/DVD, "4" removable, "x" other.
#pragma once

#include "platform/runtime/value.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The rows of every entry matching pattern (a folder path and a mask), "." and ".." included
// when the mask lists a folder's contents; an empty array when nothing matches.
rt::Value GETFILEDIR(const QString &pattern);
// The letters A C D H N R S T of the attribute bits set, in that order.
QString FINDFILEATTRIBUTES(quint32 bits);
// A Windows file time (UTC) as the local date YYYYMMDD; "" when it cannot be converted.
QString WINFILE2ANSILOCALTIME(qint64 fileTime);
QString DATE2ANSIFORMAT(const QDate &date);
// The rows of the pattern that are not folders.
rt::Value GETFILES(const QString &pattern);
// The rows of the files (not folders) in folder that match any of masks, from one read of the
// folder: mask by mask in order, each mask's rows as GETFILES orders them, each file once.
rt::Value GETFILES(const QString &folder, const QStringList &masks);
// The names of the subfolders of the pattern, without "." and "..", sorted (case ignored).
rt::Value GETSUBDIRECTORIES(const QString &pattern);
// The label of the volume; "" after an error box when it cannot be read. A volume whose file
// system has no label answers the one Lumetra keeps for it (see setVolumeLabel), if any.
QString GETVOLUMELABEL(const QString &root);
// Gives the volume at root a label, so that GETVOLUMELABEL answers it from now on: written onto
// the medium where the system lets an ordinary user do it, else kept in the settings for that
// file system (by its UUID; by its device and mount point when it has none). Answers the label
// the volume now has (the medium's own when it reads back, else label); "" with the system's
// last error set when the volume is not there or neither way works.
QString setVolumeLabel(const QString &root, const QString &label);
// The settings section that keeps the labels of volumes whose file system has none.
QString volumeLabelsSection();
QString GETMEDIATYPE(const QString &root);
// The drives that can be used, the root folder's first.
rt::Value GETVALIDDRIVES();
