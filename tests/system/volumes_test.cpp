/*
 * Checks the one-character code given to each kind of medium, the list of volumes read from the
 * running system, and the replacement of that list by a provider. The provider is process-wide, so
 * the test that sets one removes it at the end and checks that the system's list is back.
 */
#include "platform/system/volumes.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(MediaCode, FromFileSystemTypeAndDevice)
{
    // The device can outweigh the type: vfat on /dev/sr0 gives 3 even when not marked removable,
    // while vfat on the removable /dev/sdb1 gives 4.
    struct Case { const char *type; const char *device; bool removable; const char *code; } cases[] = {
        {"ext4", "/dev/sda1", false, "1"},       {"btrfs", "/dev/nvme0n1p2", false, "1"},
        {"nfs", "server:/export", false, "2"},   {"nfs4", "server:/", false, "2"},
        {"cifs", "//server/share", false, "2"},  {"fuse.sshfs", "me@host:", false, "2"},
        {"iso9660", "/dev/sr0", true, "3"},      {"udf", "/dev/sr1", true, "3"},
        {"vfat", "/dev/sr0", false, "3"},        {"vfat", "/dev/sdb1", true, "4"},
        {"exfat", "/dev/sdc", true, "4"},        {"tmpfs", "tmpfs", false, "x"},
        {"overlay", "overlay", false, "x"},      {"", "", false, "x"},
    };
    for (const Case &c : cases) {
        sys::Volume v;
        v.fileSystemType = c.type;
        v.device = c.device;
        v.removable = c.removable;
        EXPECT_EQ(sys::mediaCode(v), QString(c.code)) << c.type << " " << c.device;
    }
}

TEST(SystemVolumes, RootAlwaysFirstAndNoPseudoFileSystems)
{
    const auto volumes = sys::systemVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().root, QDir::toNativeSeparators(QDir::rootPath()));
    for (const auto &v : volumes) {
        EXPECT_TRUE(v.root.endsWith(QDir::separator())) << v.root.toStdString();
        EXPECT_NE(v.fileSystemType, QString("proc"));
        EXPECT_NE(v.fileSystemType, QString("sysfs"));
    }
}

TEST(VolumeProvider, ReplacesTheListAndFindsByRoot)
{
    sys::Volume usb;
    usb.root = "/media/usb/";
    usb.label = "HOLIDAYS";
    sys::setVolumeProvider([&] { return std::vector<sys::Volume>{usb}; });
    const auto volumes = sys::mountedVolumes();
    ASSERT_EQ(volumes.size(), 1u);
    // The root is found with or without its final separator, but /media, merely a folder above it,
    // must not match.
    ASSERT_NE(sys::findVolume(volumes, "/media/usb"), nullptr);
    EXPECT_EQ(sys::findVolume(volumes, "/media/usb/")->label, QString("HOLIDAYS"));
    EXPECT_EQ(sys::findVolume(volumes, "/media"), nullptr);
    EXPECT_EQ(sys::findVolume(volumes, ""), nullptr);
    sys::setVolumeProvider({});
    EXPECT_EQ(sys::mountedVolumes().front().root, QDir::toNativeSeparators(QDir::rootPath()));
}

} // namespace
