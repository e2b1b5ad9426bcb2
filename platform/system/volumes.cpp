/*
 * Lists mounted volumes from QStorageInfo and derives a media code and a key text from a volume's
 * fields. mountedVolumes() is the entry that respects a replaced provider, while systemVolumes()
 * always asks the system. Classification compares text only: names of file system types and
 * prefixes of device paths. The provider is the one piece of state shared between calls.
 */
#include "platform/system/volumes.h"

#include "platform/system/paths.h"

#include <QDir>
#include <QStorageInfo>

#include <algorithm>

namespace sys {

namespace {

std::function<std::vector<Volume>()> &provider()
{
    static std::function<std::vector<Volume>()> theProvider;
    return theProvider;
}

bool oneOf(const QString &value, std::initializer_list<const char *> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char *n) { return value == QLatin1String(n); });
}

bool isNetworkType(const QString &type)
{
    return oneOf(type, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p", "ceph",
                        "glusterfs", "davfs", "fuse.sshfs", "sshfs", "fuse.davfs2", "coda", "lustre"});
}

bool isOpticalType(const QString &type)
{
    return oneOf(type, {"iso9660", "udf", "cd9660", "hsfs"});
}

bool isOpticalDevice(const QString &device)
{
    return device.startsWith(QLatin1String("/dev/sr")) || device.startsWith(QLatin1String("/dev/scd"))
        || device.startsWith(QLatin1String("/dev/cdrom")) || device.startsWith(QLatin1String("/dev/dvd"));
}

bool isBlockDevice(const QString &device)
{
    return device.startsWith(QLatin1String("/dev/"));
}

// Brings roots to one spelling for comparing and for keys: "/mnt/usb/" becomes "/mnt/usb". The
// size check keeps a lone "/" from being cut to nothing.
QString normalRoot(const QString &root)
{
    QString r = QDir::toNativeSeparators(root);
    while (r.size() > 1 && r.endsWith(QDir::separator()))
        r.chop(1);
    return r;
}

} // namespace

QString mediaCode(const Volume &volume)
{
    // The first match wins, so the order matters: /dev/sr0 also starts with "/dev/" and would get
    // "1" or "4" if the block device test came before the optical one. An ext4 volume on /dev/sda1
    // that is not removable passes the first two tests and gets "1".
    if (isNetworkType(volume.fileSystemType))
        return QStringLiteral("2");
    if (isOpticalType(volume.fileSystemType) || isOpticalDevice(volume.device))
        return QStringLiteral("3");
    if (isBlockDevice(volume.device))
        return volume.removable ? QStringLiteral("4") : QStringLiteral("1");
    return QStringLiteral("x");
}

std::vector<Volume> systemVolumes()
{
    std::vector<Volume> volumes;
    // The root can be listed more than once when mounts are stacked on it; the first entry is
    // kept. It is exempt from the filter below, so a container's overlay root still appears.
    bool haveRoot = false;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        const QString type = QString::fromLocal8Bit(storage.fileSystemType());
        const QString device = QString::fromLocal8Bit(storage.device());
        const bool isRoot = storage.isRoot();
        // Pseudo file systems (proc, sysfs, tmpfs, overlays of containers...) are no drives.
        if (!isRoot && !isBlockDevice(device) && !isNetworkType(type))
            continue;
        if (isRoot) {
            if (haveRoot)
                continue;
            haveRoot = true;
        }
        Volume v;
        v.root = withTrailingSeparator(QDir::toNativeSeparators(storage.rootPath()));
        v.label = storage.name();
        v.fileSystemType = type;
        v.device = device;
        v.ready = storage.isValid() && storage.isReady();
        // The device is queried only for /dev/ paths; a network source such as "server:/share"
        // names no local device.
        v.removable = isBlockDevice(device) && blockDeviceRemovable(device);
        v.uuid = isBlockDevice(device) ? fileSystemUuid(device) : QString();
        volumes.push_back(v);
    }
    // Makes sure the list has a root volume even when the system's mount list did not show one.
    if (!haveRoot) {
        const QStorageInfo root = QStorageInfo::root();
        Volume v;
        v.root = withTrailingSeparator(QDir::toNativeSeparators(root.rootPath()));
        v.label = root.name();
        v.fileSystemType = QString::fromLocal8Bit(root.fileSystemType());
        v.device = QString::fromLocal8Bit(root.device());
        v.ready = root.isValid() && root.isReady();
        v.uuid = isBlockDevice(v.device) ? fileSystemUuid(v.device) : QString();
        volumes.push_back(v);
    }
    // Puts the root first and orders the rest by path. The stable sort leaves volumes with the
    // same root in the order the system listed them.
    std::stable_sort(volumes.begin(), volumes.end(), [](const Volume &a, const Volume &b) {
        const bool aRoot = normalRoot(a.root) == QDir::rootPath() || normalRoot(a.root) == QDir::toNativeSeparators(QDir::rootPath());
        const bool bRoot = normalRoot(b.root) == QDir::rootPath() || normalRoot(b.root) == QDir::toNativeSeparators(QDir::rootPath());
        if (aRoot != bRoot)
            return aRoot;
        return a.root < b.root;
    });
    return volumes;
}

std::vector<Volume> mountedVolumes()
{
    // A provider's list is returned as it comes, without the filtering and sorting of
    // systemVolumes().
    if (provider())
        return provider()();
    return systemVolumes();
}

// The result points into the caller's vector, so it is valid only while that vector lives
// unchanged. The root matches with or without its trailing separator.
const Volume *findVolume(const std::vector<Volume> &volumes, const QString &root)
{
    const QString wanted = normalRoot(root);
    if (wanted.isEmpty())
        return nullptr;
    for (const Volume &v : volumes)
        if (normalRoot(v.root) == wanted)
            return &v;
    return nullptr;
}

void setVolumeProvider(std::function<std::vector<Volume>()> newProvider)
{
    provider() = std::move(newProvider);
}

QString volumeKey(const Volume &volume)
{
    const bool plain = !volume.uuid.isEmpty()
                       && std::all_of(volume.uuid.begin(), volume.uuid.end(), [](QChar c) {
                              // isLetterOrNumber() also accepts letters beyond ASCII, hence the
                              // limit of 128.
                              return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-');
                          });
    if (plain)
        return QStringLiteral("UUID-") + volume.uuid;
    // Hex keeps unusual characters out of the key: "AB CD" gives "UUIDX-4142204344". The separate
    // prefix stops such a key from matching a plain UUID made of the same digits.
    if (!volume.uuid.isEmpty())
        return QStringLiteral("UUIDX-") + QString::fromLatin1(volume.uuid.toUtf8().toHex());
    // Without a UUID, the device and mount point together identify the volume, so mounting it
    // elsewhere changes its key.
    const QString where = volume.device + QLatin1Char('\n') + normalRoot(volume.root);
    return QStringLiteral("DEV-") + QString::fromLatin1(where.toUtf8().toHex());
}

} // namespace sys
