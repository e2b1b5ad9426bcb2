// The stored thumbnail of an archive record and the file facts that go with it. The thumbnail
// is the image fitted into 80 x 80 pixels without enlarging, as the bytes of a JPEG file of
// quality 100, not progressive; readers decode it with CREATERGBFROMSTRING.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

constexpr int archiveThumbWidth = 80;
constexpr int archiveThumbHeight = 80;

// Makes the stored thumbnail of the file and reads its date, size in bytes and image size.
// False with errorText set ("File: <path> ... - Thumbnail not added") when it cannot.
bool CREATETHUMB(const QString &fullPath, QByteArray &thumbnail, QDate &date, int &width, int &height,
                 qint64 &size, QString &errorText);
