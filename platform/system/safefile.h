// Writing a file through a temporary file beside it. Every write goes straight to the system
// (no buffer that could fail later, unseen), the data is synced and its size checked before the
// temporary file is renamed over the target, so a failure at any step (a full disk, a removed
// medium) leaves the old file as it was and no temporary file behind.
//
// The temporary file has no name while it is written (O_TMPFILE), so a writer killed mid-write
// leaves nothing; it gets a hidden name beside the target only for the rename. Where the file
// system has no unnamed files the temporary file is named from the start; it stays locked while
// its writer lives, and the next write of the same target removes such files of dead writers.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileDevice>
#include <QString>

namespace sys {

class SafeFile {
public:
    explicit SafeFile(const QString &target);
    // Without commit() the target stays as it was and the temporary file is removed.
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary file. Refused (false, lastError()) for an empty path, a folder, a
    // read-only target (whoever runs the program) or a folder that does not exist.
    bool open();
    bool isOpen() const { return fd_ >= 0; }

    // Writes all n bytes or fails; after a failure every later write and the commit fail too.
    bool write(const char *data, qint64 n);
    bool write(const QByteArray &bytes) { return write(bytes.constData(), bytes.size()); }

    // What the committed file gets instead of the defaults (an existing target's permissions,
    // else the usual ones for a new file; the time of the commit).
    void setPermissions(QFileDevice::Permissions permissions);
    void setModificationTime(const QDateTime &time);

    // Syncs, checks the size, and renames the temporary file over the target; false (lastError(),
    // target untouched, temporary file removed) when any step fails.
    bool commit();
    // Drops what was written.
    void discard();

    qint64 written() const { return written_; }
    // The errno of the first failure, 0 while there is none.
    int error() const { return error_; }
    const QString &target() const { return target_; }

private:
    bool fail(int code);
    bool openNamed(const QByteArray &stem);
    bool linkUnnamed(const QByteArray &stem);

    QString target_;
    QByteArray tempName_;
    QByteArray folder_; // native, the target's folder
    QByteArray stem_;   // native, the part of the target's name temporary names carry
    int fd_ = -1;
    bool unnamed_ = false; // tempName_ is empty until commit() links the file
    qint64 written_ = 0;
    int error_ = 0;
    bool hasPermissions_ = false;
    QFileDevice::Permissions permissions_;
    QDateTime modified_;
};

// Tests only: false makes every SafeFile take the named temporary file, as on a file system
// without unnamed files.
void setUnnamedTemporariesForTests(bool allowed);

// Writes bytes as the whole new content of target through a SafeFile; false and lastError()
// when it could not be written, the old file then being as it was.
bool writeFileSafely(const QString &target, const QByteArray &bytes);

} // namespace sys
