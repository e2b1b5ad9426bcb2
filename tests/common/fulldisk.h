// A small file system of its own (tmpfs) for tests that must see a write fail for want of room.
// Mounting needs the right to mount (root in CI); where it is missing the test is skipped with
// the reason shown. fill() takes every free byte, so the next write of any size fails.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testutil {

class FullDisk {
public:
    // Mounts a tmpfs of sizeKb; ok() tells whether it worked, reason() why not.
    explicit FullDisk(int sizeKb = 256)
    {
        char pattern[] = "/tmp/lumetra-fulldisk-XXXXXX";
        if (!::mkdtemp(pattern)) {
            reason_ = std::string("no temporary folder: ") + std::strerror(errno);
            return;
        }
        root_ = QString::fromLocal8Bit(pattern);
        const std::string options = "size=" + std::to_string(sizeKb) + "k,mode=0777";
        if (::mount("tmpfs", pattern, "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            reason_ = std::string("cannot mount a small tmpfs here (") + std::strerror(errno) +
                      "); the full-disk case needs the right to mount";
            ::rmdir(pattern);
            root_.clear();
            return;
        }
        mounted_ = true;
    }
    ~FullDisk()
    {
        if (!mounted_)
            return;
        const QByteArray native = QFile::encodeName(root_);
        ::umount2(native.constData(), MNT_DETACH);
        ::rmdir(native.constData());
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool ok() const { return mounted_; }
    const std::string &reason() const { return reason_; }
    QString path(const QString &name) const { return root_ + QLatin1Char('/') + name; }
    const QString &root() const { return root_; }

    // Takes all the room that is left with one filler file; true when the disk is then full.
    bool fill()
    {
        const QByteArray native = QFile::encodeName(path(QStringLiteral("zz-filler")));
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        for (int size = 4096; size >= 1; size /= 2) {
            while (::write(fd, block.constData(), size_t(size)) == size) {
            }
        }
        ::close(fd);
        const int probe = ::open(native.constData(), O_WRONLY | O_APPEND);
        const bool full = probe >= 0 && ::write(probe, "x", 1) < 0 && errno == ENOSPC;
        if (probe >= 0)
            ::close(probe);
        return full;
    }
    // Gives the room back.
    void empty() { QFile::remove(path(QStringLiteral("zz-filler"))); }

    // Every name in the folder (hidden ones too) but the filler: what a failed write must leave.
    QStringList names(const QString &folder = QString()) const
    {
        QStringList list = QDir(folder.isEmpty() ? root_ : folder)
                               .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        list.removeAll(QStringLiteral("zz-filler"));
        return list;
    }

private:
    QString root_;
    bool mounted_ = false;
    std::string reason_;
};

} // namespace testutil

// Mounts disk or skips the test, saying why.
#define LUMETRA_NEED_FULL_DISK(disk)                                                                                   \
    do {                                                                                                               \
        if (!(disk).ok())                                                                                              \
            GTEST_SKIP() << (disk).reason();                                                                           \
    } while (0)
