// A temporary archive filled with generated records, some with real JPEG thumbnails.
#pragma once

#include "archives/archivedb.h"
#include "platform/runtime/value.h"

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>


namespace generatedarchive {

struct Record {
    QString media;
    QString label;
    QString fullPath; // folder and file name, no drive
    QDate modified;
    long long size = 0;
    QStringList keys;
    QString comments;
    int thumbWidth = 0; // 0: no thumbnail stored
    int thumbHeight = 0;
};

// The bytes of a JPEG file of that size, patterned by seed.
QByteArray jpegBytes(int width, int height, int seed);

class Archive {
public:
    Archive();
    ARCHSERVER &server() { return *server_; }
    // The open server, to hand to a window that shares it.
    ArchServerPtr shared() const { return server_; }
    bool isOpen() const { return server_ != nullptr; }
    // Appends the record and commits.
    void add(const Record &record);
    void add(const std::vector<Record> &records);
    // Positions on the record of that full path (any media and label).
    bool goToPath(const QString &fullPath);
    QString path() const { return dir_.filePath(QStringLiteral("arch")); }

private:
    QTemporaryDir dir_;
    ArchServerPtr server_;
};

} // namespace generatedarchive
