// A file system's UUID, the key a volume keeps between mounts, and relabelling through udisks2,
// spoken to over a message bus of the test's own with a stand-in udisks service.
#include "platform/system/lasterror.h"
#include "platform/system/volumes.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>

namespace {

// Checks how a file system's UUID is found through a folder of links, how a volume's key is made
// from it, and how a label reaches a disk. The label tests over D-Bus start a private daemon in
// the fixture; serve() then puts fake udisks objects on it, whose slots run on a worker thread
// while the test's thread waits in the call under test. The slots note what they were asked in one
// Requests object, which the tests read afterwards under its lock. A test chooses itself when to
// call serve(), so it can also look at a bus without the service.
TEST(FileSystemUuid, IsTheNameOfTheLinkThatLeadsToTheDevice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString dev = dir.filePath("dev");
    const QString byUuid = dir.filePath("by-uuid");
    ASSERT_TRUE(QDir().mkpath(dev) && QDir().mkpath(byUuid));
    for (const char *name : {"sdq1", "sdq2", "sdq3"})
        ASSERT_TRUE(testutil::writeFile(dev + "/" + name, ""));
    // A relative link is resolved from the folder it lies in: ../dev/sdq1 seen from by-uuid is
    // dev/sdq1 in the temporary folder.
    ASSERT_TRUE(QFile::link("../dev/sdq1", byUuid + "/1234-ABCD"));
    ASSERT_TRUE(QFile::link("../dev/sdq2", byUuid + "/0b7c9a52-3e2f-4b5e-9f1a-6d2e8c4a1b00"));
    ASSERT_TRUE(QFile::link("sdq1", dev + "/alias"));

    struct Case { QString device; QString uuid; } cases[] = {
        {dev + "/sdq1", "1234-ABCD"},
        {dev + "/alias", "1234-ABCD"}, // the device named through another link
        {dev + "/sdq2", "0b7c9a52-3e2f-4b5e-9f1a-6d2e8c4a1b00"},
        {dev + "/sdq3", ""},           // a file system without a UUID
        {dev + "/missing", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sys::fileSystemUuid(c.device, byUuid), c.uuid) << c.device.toStdString();
    // A folder of links that does not exist gives an empty UUID, just as a device without a link
    // does.
    EXPECT_EQ(sys::fileSystemUuid(dev + "/sdq1", dir.filePath("nowhere")), QString());
}

sys::Volume volume(const QString &root, const QString &device, const QString &uuid)
{
    sys::Volume v;
    v.root = root;
    v.device = device;
    v.uuid = uuid;
    return v;
}

TEST(VolumeKey, FollowsTheFileSystemFromMountToMount)
{
    const QString stick = sys::volumeKey(volume("/media/me/STICK/", "/dev/sdb1", "1234-ABCD"));
    EXPECT_EQ(stick, QString("UUID-1234-ABCD"));
    // The same file system in another port and at another mount point keeps its key.
    EXPECT_EQ(sys::volumeKey(volume("/mnt/x/", "/dev/sdc1", "1234-ABCD")), stick);
    // One differing character at the end of the UUID is enough for another key, though root and
    // device are the same.
    EXPECT_NE(sys::volumeKey(volume("/media/me/STICK/", "/dev/sdb1", "1234-ABCE")), stick);

    // Without a UUID the device and the mount point name it; the final separator does not count.
    const QString share = sys::volumeKey(volume("/mnt/share/", "nas:/pictures", ""));
    EXPECT_TRUE(share.startsWith("DEV-")) << share.toStdString();
    EXPECT_EQ(sys::volumeKey(volume("/mnt/share", "nas:/pictures", "")), share);
    EXPECT_NE(sys::volumeKey(volume("/mnt/other/", "nas:/pictures", "")), share);
    EXPECT_NE(sys::volumeKey(volume("/mnt/share/", "nas:/photos", "")), share);

    // Every key can name a setting: letters, digits and '-' only.
    const QRegularExpression settingName("^[A-Za-z0-9-]+$");
    for (const sys::Volume &v : {volume("/mnt/share/", "nas:/pictures", ""), volume("/m/", "/dev/sdb1", "a b/c\\d=é"),
                                 volume("/", "overlay", "")})
        EXPECT_TRUE(settingName.match(sys::volumeKey(v)).hasMatch()) << sys::volumeKey(v).toStdString();
    // Making a UUID fit for a setting name must not fold two different ones into one key.
    EXPECT_NE(sys::volumeKey(volume("/m/", "/dev/sdb1", "a b")), sys::volumeKey(volume("/m/", "/dev/sdb1", "a c")));
}

TEST(WriteVolumeLabel, OnlyAFileSystemReallyMountedThere)
{
    // Made up: nothing is mounted at this root, so no label reaches any disk.
    const sys::Volume madeUp = volume("/nowhere/at/all/", "/dev/sdq1", "1234-ABCD");
    // Cleared first, so that the ENODEV checked below can only come from this call.
    sys::setLastError(0);
    EXPECT_FALSE(sys::writeVolumeLabel(madeUp, "HOLIDAY"));
    EXPECT_EQ(sys::lastError(), ENODEV);

    QStringList calls;
    // An installed writer takes the place of the real one together with its check for a mount, so
    // the made-up volume is accepted here. The lambda refers to the local list and has to be taken
    // out again before that list goes away.
    sys::setVolumeLabelWriter([&](const sys::Volume &v, const QString &label) {
        calls << v.root + "=" + label;
        return true;
    });
    EXPECT_TRUE(sys::writeVolumeLabel(madeUp, "HOLIDAY"));
    sys::setVolumeLabelWriter({});
    EXPECT_EQ(calls, QStringList{"/nowhere/at/all/=HOLIDAY"});
    // With the writer removed, the refusal of a volume that is not mounted is back.
    EXPECT_FALSE(sys::writeVolumeLabel(madeUp, "HOLIDAY"));
}

// What the stand-in udisks service was asked.
struct Requests {
    // Guards the three lists: the slots fill them on the worker thread, the tests read and clear
    // them on their own.
    QMutex lock;
    QStringList resolved;        // device paths asked of the manager
    QStringList labelled;        // object path and label of each SetLabel
    QList<QVariantMap> options;  // the options of each SetLabel
};

// Knows two devices and answers any other path with an empty list, which is a successful reply and
// not an error. With resolves set to false every call gets an error reply instead; QDBusContext is
// the base that lets a slot send one.
class FakeManager : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Manager")
public:
    FakeManager(Requests &requests, bool resolves) : requests_(requests), resolves_(resolves) {}

public slots:
    QList<QDBusObjectPath> ResolveDevice(const QVariantMap &devspec, const QVariantMap &)
    {
        const QString path = devspec.value("path").toString();
        QMutexLocker hold(&requests_.lock);
        requests_.resolved << path;
        if (!resolves_) {
            // An old udisks: the method is not there.
            sendErrorReply(QDBusError::UnknownMethod, "No such method");
            // Once an error reply has been sent, Qt ignores the slot's return value.
            return {};
        }
        // mid(5) cuts off "/dev/", so /dev/sdq1 becomes the object path ending in
        // block_devices/sdq1.
        if (path == "/dev/sdq1" || path == "/dev/sdq2")
            return {QDBusObjectPath("/org/freedesktop/UDisks2/block_devices/" + path.mid(5))};
        return {};
    }

private:
    Requests &requests_;
    bool resolves_;
};

// Stands for one block device. The request is noted before the permission is looked at, so a
// refused label appears in the list as well, and a test can tell "asked and refused" from "never
// asked".
class FakeFilesystem : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.UDisks2.Filesystem")
public:
    FakeFilesystem(Requests &requests, QString object, bool allowed)
        : requests_(requests), object_(std::move(object)), allowed_(allowed)
    {
    }

public slots:
    void SetLabel(const QString &label, const QVariantMap &options)
    {
        QMutexLocker hold(&requests_.lock);
        requests_.labelled << object_ + "=" + label;
        requests_.options << options;
        if (!allowed_)
            sendErrorReply("org.freedesktop.UDisks2.Error.NotAuthorized", "Not authorized to perform operation");
    }

private:
    Requests &requests_;
    QString object_;
    bool allowed_;
};

// A message bus of our own (dbus-daemon) with the stand-in service on a thread of its own, so
// that the blocking calls of the code under test get their answers.
class UdisksOnPrivateBus : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testutil::haveProgram("dbus-daemon"))
            GTEST_SKIP() << "dbus-daemon is not installed";
        // With --nofork the daemon stays the direct child of QProcess, so that terminate() in
        // TearDown reaches it; --print-address makes it write the address to its standard output.
        daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
        ASSERT_TRUE(daemon_.waitForStarted(10000));
        // Waits for a whole line, since the address may arrive in pieces. The loop also ends when
        // ten seconds bring nothing or the daemon exits; the address is then empty or cut short.
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(10000)) {
        }
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
        ASSERT_FALSE(address_.isEmpty()) << daemon_.readAllStandardError().toStdString();
        worker_.start();
    }

    // The order matters: the connection leaves the bus first so that no new calls come in, then
    // the worker's event loop ends, and only then are the objects deleted, as no thread may still
    // be running their slots. Tests that never called serve() have no connection to take down.
    void TearDown() override
    {
        if (serving_) {
            QDBusConnection bus(serviceName);
            bus.unregisterService("org.freedesktop.UDisks2");
            QDBusConnection::disconnectFromBus(serviceName);
        }
        worker_.quit();
        worker_.wait();
        objects_.clear();
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            daemon_.waitForFinished(5000);
        }
    }

    // Registers the manager and three file systems, and claims the service name last, so that
    // whoever finds the name on the bus finds the objects too. Of the three, only sdq2 refuses
    // labels.
    void serve(bool resolves)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address_, serviceName);
        ASSERT_TRUE(bus.isConnected());
        serving_ = true;
        auto add = [&](QObject *object, const QString &path, const char *interface) {
            objects_.emplace_back(object);
            // Calls to an object are delivered in the thread it belongs to. Left in the test's
            // thread, it could not answer while that thread is blocked waiting for the reply.
            object->moveToThread(&worker_);
            ASSERT_TRUE(bus.registerObject(path, interface, object, QDBusConnection::ExportAllSlots)) << path.toStdString();
        };
        add(new FakeManager(requests_, resolves), "/org/freedesktop/UDisks2/Manager", "org.freedesktop.UDisks2.Manager");
        // The object name dm_2d3 belongs to /dev/dm-3: '-' is not allowed in an object path and is
        // written as '_' and its hex code 2d.
        for (const char *name : {"sdq1", "sdq2", "dm_2d3"}) {
            const QString path = QString("/org/freedesktop/UDisks2/block_devices/") + name;
            add(new FakeFilesystem(requests_, path, QString(name) != "sdq2"), path, "org.freedesktop.UDisks2.Filesystem");
        }
        ASSERT_TRUE(bus.registerService("org.freedesktop.UDisks2"));
    }

    // Names the connection inside this process, by which TearDown finds it again; the name claimed
    // on the bus is org.freedesktop.UDisks2.
    static constexpr const char *serviceName = "lumetra-fake-udisks";
    QProcess daemon_;
    QString address_;
    QThread worker_;
    std::vector<std::unique_ptr<QObject>> objects_;
    bool serving_ = false;
    Requests requests_;
};

TEST_F(UdisksOnPrivateBus, SetsTheLabelWithoutAskingTheUser)
{
    serve(true);
    struct Case { const char *device; bool written; int error; const char *call; } cases[] = {
        {"/dev/sdq1", true, 0, "/org/freedesktop/UDisks2/block_devices/sdq1=HOLIDAY"},
        {"/dev/sdq2", false, EACCES, "/org/freedesktop/UDisks2/block_devices/sdq2=HOLIDAY"}, // policy says no
        {"/dev/sdq9", false, ENODEV, nullptr},                                                // udisks knows no such device
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        {
            // Held only while clearing. The slots take the same lock, so holding it during the
            // call below would keep the service from answering.
            QMutexLocker hold(&requests_.lock);
            requests_.labelled.clear();
            requests_.options.clear();
        }
        sys::setLastError(0);
        EXPECT_EQ(sys::writeVolumeLabelOnBus(address_, volume("/media/q/", c.device, ""), "HOLIDAY"), c.written);
        if (!c.written) {
            EXPECT_EQ(sys::lastError(), c.error);
        }
        QMutexLocker hold(&requests_.lock);
        // For sdq9 the manager returns no object, so no SetLabel may have been sent; for sdq2 it
        // was sent and refused.
        EXPECT_EQ(requests_.labelled, c.call ? QStringList{c.call} : QStringList{});
        for (const QVariantMap &options : requests_.options)
            EXPECT_TRUE(options.value("auth.no_user_interaction").toBool());
    }
    QMutexLocker hold(&requests_.lock);
    // This list is not cleared between the cases, so it holds one question for each device, in
    // order.
    EXPECT_EQ(requests_.resolved, (QStringList{"/dev/sdq1", "/dev/sdq2", "/dev/sdq9"}));
}

TEST_F(UdisksOnPrivateBus, AnOlderUdisksIsFoundByTheDeviceName)
{
    // ResolveDevice now fails with UnknownMethod, so the object path has to be worked out from the
    // device name: sdq1 stays as it is, dm-3 becomes dm_2d3.
    serve(false);
    EXPECT_TRUE(sys::writeVolumeLabelOnBus(address_, volume("/media/q/", "/dev/sdq1", ""), "Ürlaub"));
    EXPECT_TRUE(sys::writeVolumeLabelOnBus(address_, volume("/media/q/", "/dev/dm-3", ""), "X"));
    QMutexLocker hold(&requests_.lock);
    EXPECT_EQ(requests_.labelled, (QStringList{"/org/freedesktop/UDisks2/block_devices/sdq1=Ürlaub",
                                               "/org/freedesktop/UDisks2/block_devices/dm_2d3=X"}));
}

TEST_F(UdisksOnPrivateBus, NoServiceOrNoBusFailsAtOnce)
{
    sys::setLastError(0);
    // The daemon is running but serve() has not been called, so nobody owns the udisks name yet.
    EXPECT_FALSE(sys::writeVolumeLabelOnBus(address_, volume("/media/q/", "/dev/sdq1", ""), "HOLIDAY"));
    EXPECT_EQ(sys::lastError(), ENOSYS);
    sys::setLastError(0);
    // Here there is not even a bus to connect to; the error is the same.
    EXPECT_FALSE(sys::writeVolumeLabelOnBus("unix:path=/nonexistent/bus", volume("/media/q/", "/dev/sdq1", ""), "X"));
    EXPECT_EQ(sys::lastError(), ENOSYS);
    // A share is no block device: udisks is not asked.
    serve(true);
    sys::setLastError(0);
    EXPECT_FALSE(sys::writeVolumeLabelOnBus(address_, volume("/mnt/share/", "nas:/pictures", ""), "X"));
    EXPECT_EQ(sys::lastError(), EOPNOTSUPP);
    QMutexLocker hold(&requests_.lock);
    // The service is there and would have noted a question, so an empty list shows that the share
    // was turned down before any call to the manager.
    EXPECT_TRUE(requests_.resolved.isEmpty());
}

} // namespace

#include "medium_test.moc"
