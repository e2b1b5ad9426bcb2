// The mounted volumes that stand for the drives of the original platform: real file systems
// only, and the root folder always. The list can be replaced in tests.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace sys {

struct Volume {
    QString root;            // the mount point, ending with the native separator
    QString label;           // the file-system label; "" when it has none
    QString fileSystemType;  // "ext4", "nfs", "iso9660", ...
    QString device;          // "/dev/sdb1", "server:/export", ...
    bool ready = true;       // false: no medium or not readable
    bool removable = false;  // the block device says its medium can be removed
    QString uuid;            // the file system's UUID as the system names it; "" when unknown
};

// The volumes, the root folder's first, the others by root.
std::vector<Volume> mountedVolumes();

// The volume whose root is root (with or without its final separator); nullptr when none is.
const Volume *findVolume(const std::vector<Volume> &volumes, const QString &root);

// The kind of medium: "2" network, "3" CD/DVD or other optical, "4" removable block device,
// "1" another block device, "x" anything else.
QString mediaCode(const Volume &volume);

// Replaces the system's list (tests); an empty function restores it.
void setVolumeProvider(std::function<std::vector<Volume>()> provider);

// The system's own list, without any replacement.
std::vector<Volume> systemVolumes();

// True when the block device's medium can be removed (the system tells); false when unknown.
bool blockDeviceRemovable(const QString &device);

// The UUID of the file system on the device: the name of the link in byUuidFolder that leads to
// it (udev keeps one per file system); "" when none does.
QString fileSystemUuid(const QString &device, const QString &byUuidFolder = QStringLiteral("/dev/disk/by-uuid"));

// A name for the file system that stays the same from mount to mount: "UUID-" and its UUID (or
// "UUIDX-" and its hexadecimal UTF-8 when it holds other characters); for
// one without a UUID (network shares, some media) "DEV-" and the hexadecimal UTF-8 of its device
// and mount point. Only letters, digits and '-', so it can name a setting.
QString volumeKey(const Volume &volume);

// Writes the label onto the volume's file system through udisks2 on the system bus, as the
// current user and without asking for authorisation, and only for a volume that is really
// mounted at its root. False with the last error set when there is no bus or no udisks2, the
// policy or the file system refuses, or the volume is not mounted there. Replaceable in tests.
bool writeVolumeLabel(const Volume &volume, const QString &label);
// Replaces writeVolumeLabel (tests); an empty function restores the system's.
void setVolumeLabelWriter(std::function<bool(const Volume &, const QString &)> writer);
// The udisks2 call itself over the message bus at busAddress (tests run a bus of their own);
// no check that the volume is mounted.
bool writeVolumeLabelOnBus(const QString &busAddress, const Volume &volume, const QString &label);

} // namespace sys
