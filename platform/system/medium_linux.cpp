// What the system knows and lets a user change about a mounted file system: its UUID (from
// udev's links) and its label (through udisks2, which relabels a file system for an ordinary
// user where its policy allows it, mounted or not).
#include "platform/system/volumes.h"

#include "platform/system/lasterror.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>

namespace sys {

namespace {

const QString udisksService = QStringLiteral("org.freedesktop.UDisks2");
const QString udisksManagerPath = QStringLiteral("/org/freedesktop/UDisks2/Manager");
const QString udisksManager = QStringLiteral("org.freedesktop.UDisks2.Manager");
const QString udisksFilesystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString udisksBlockPrefix = QStringLiteral("/org/freedesktop/UDisks2/block_devices/");
// Relabelling a large file system can take a while; a hung service must not hang us for long.
constexpr int labelTimeoutMs = 30000;
constexpr int lookupTimeoutMs = 5000;

std::function<bool(const Volume &, const QString &)> &writerOverride()
{
    static std::function<bool(const Volume &, const QString &)> writer;
    return writer;
}

// Never asks the user for a password: where the policy wants one, the label goes elsewhere.
QVariantMap noInteraction()
{
    return {{QStringLiteral("auth.no_user_interaction"), true}};
}

int errnoFor(const QDBusMessage &reply)
{
    const QString name = reply.errorName();
    if (name.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized"))
        || name == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return EACCES;
    if (name == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
        || name == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return ENOSYS;
    if (name == QLatin1String("org.freedesktop.DBus.Error.UnknownObject")
        || name == QLatin1String("org.freedesktop.DBus.Error.UnknownInterface"))
        return ENODEV;
    if (name == QLatin1String("org.freedesktop.DBus.Error.NoReply")
        || name == QLatin1String("org.freedesktop.DBus.Error.Timeout"))
        return ETIMEDOUT;
    return EPERM;
}

// udisks names a block device's object after the device's name, every byte other than an ASCII
// letter or digit (underscores too) written as "_" and two hexadecimal digits.
QString udisksObjectName(const QString &deviceName)
{
    QString name;
    for (const char c : deviceName.toUtf8()) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9'))
            name += QLatin1Char(c);
        else
            name += QStringLiteral("_%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return name;
}

// The udisks object of the block device: asked of the manager, or, from a udisks too old to
// resolve devices, formed from the device's name.
QString udisksObject(QDBusConnection &bus, const QString &device)
{
    QDBusMessage resolve = QDBusMessage::createMethodCall(udisksService, udisksManagerPath, udisksManager,
                                                          QStringLiteral("ResolveDevice"));
    resolve << QVariantMap{{QStringLiteral("path"), device}} << noInteraction();
    const QDBusMessage reply = bus.call(resolve, QDBus::Block, lookupTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
        const auto paths = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().constFirst());
        return paths.isEmpty() ? QString() : paths.constFirst().path();
    }
    if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod")) {
        setLastError(errnoFor(reply));
        return {};
    }
    const QString canonical = QFileInfo(device).canonicalFilePath();
    const QString name = QFileInfo(canonical.isEmpty() ? device : canonical).fileName();
    return name.isEmpty() ? QString() : udisksBlockPrefix + udisksObjectName(name);
}

bool mountedAt(const Volume &volume)
{
    for (const Volume &v : systemVolumes())
        if (v.device == volume.device && QDir::cleanPath(v.root) == QDir::cleanPath(volume.root))
            return true;
    return false;
}

bool labelOnBus(QDBusConnection bus, const Volume &volume, const QString &label)
{
    if (!bus.isConnected()) {
        setLastError(ENOSYS);
        return false;
    }
    if (!volume.device.startsWith(QLatin1String("/dev/"))) {
        setLastError(EOPNOTSUPP);
        return false;
    }
    setLastError(ENODEV);
    const QString object = udisksObject(bus, volume.device);
    if (object.isEmpty())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(udisksService, object, udisksFilesystem,
                                                       QStringLiteral("SetLabel"));
    call << label << noInteraction();
    const QDBusMessage reply = bus.call(call, QDBus::Block, labelTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        setLastError(errnoFor(reply));
        return false;
    }
    return true;
}

} // namespace

QString fileSystemUuid(const QString &device, const QString &byUuidFolder)
{
    const QString wanted = QFileInfo(device).canonicalFilePath();
    if (wanted.isEmpty())
        return {};
    const QDir folder(byUuidFolder);
    const QFileInfoList links = folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &link : links)
        if (link.isSymLink() && link.canonicalFilePath() == wanted)
            return link.fileName();
    return {};
}

bool writeVolumeLabel(const Volume &volume, const QString &label)
{
    if (writerOverride())
        return writerOverride()(volume, label);
    // Only a file system really mounted there: a stale or made-up entry never relabels a disk.
    if (!mountedAt(volume)) {
        setLastError(ENODEV);
        return false;
    }
    return labelOnBus(QDBusConnection::systemBus(), volume, label);
}

void setVolumeLabelWriter(std::function<bool(const Volume &, const QString &)> writer)
{
    writerOverride() = std::move(writer);
}

bool writeVolumeLabelOnBus(const QString &busAddress, const Volume &volume, const QString &label)
{
    const QString name = QStringLiteral("lumetra-label-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(busAddress, name);
        ok = labelOnBus(bus, volume, label);
    }
    QDBusConnection::disconnectFromBus(name);
    return ok;
}

} // namespace sys
