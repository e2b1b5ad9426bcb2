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

} // namespace sys
