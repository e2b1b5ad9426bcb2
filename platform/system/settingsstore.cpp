#include "platform/system/settingsstore.h"

#include "platform/system/lasterror.h"
#include "platform/system/storeaccess.h"

#include <QCoreApplication>

#include <cerrno>

namespace sys {

namespace {
// Native on Windows is the registry; on other systems it is the INI file in the config folder.
QString organisation()
{
    const QString org = QCoreApplication::organizationName();
    return org.isEmpty() ? QStringLiteral("Orvan") : org;
}

QString application()
{
    const QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("Lumetra") : app;
}
} // namespace

namespace {
thread_local bool damagedStore = false;

// The reason for a store that failed: a file the system refuses, else one it cannot parse.
int storeProblem(const QSettings &settings)
{
    damagedStore = false;
    int problem = storeAccessError(settings.fileName());
    if (problem == 0)
        problem = storeWriteError(settings.fileName());
    if (problem == 0 && settings.status() == QSettings::FormatError) {
        damagedStore = true;
        return EIO;
    }
    return problem != 0 ? problem : EIO;
}
} // namespace

bool settingsStoreDamaged()
{
    return damagedStore;
}

QString settingsRootGroup()
{
    return QStringLiteral("1.00");
}

QString settingsLocation()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, organisation(), application());
    return settings.fileName();
}

SettingsSection::SettingsSection(const QString &section)
    : name(section)
    , settings(QSettings::NativeFormat, QSettings::UserScope, organisation(), application())
{
    settings.beginGroup(settingsRootGroup() + QLatin1Char('/') + section);
}

std::unique_ptr<SettingsSection> SettingsSection::open(const QString &section)
{
    auto opened = std::make_unique<SettingsSection>(section);
    if (opened->settings.status() != QSettings::NoError) {
        // A change that could not be written is still pending and failed again here.
        setLastError(storeProblem(opened->settings));
        return nullptr;
    }
    damagedStore = false;
    const int problem = storeAccessError(opened->settings.fileName());
    if (problem != 0) {
        setLastError(problem);
        return nullptr;
    }
    return opened;
}

std::optional<qint64> SettingsSection::readInt(const QString &valueName) const
{
    const QVariant value = settings.value(valueName);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<QString> SettingsSection::readText(const QString &valueName) const
{
    const QVariant value = settings.value(valueName);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

bool SettingsSection::flush()
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    setLastError(storeProblem(settings));
    return false;
}

bool SettingsSection::write(const QString &valueName, const QVariant &value)
{
    const QVariant previous = settings.value(valueName);
    settings.setValue(valueName, value);
    if (flush())
        return true;
    // QSettings shares its copy of the file within the process: without this, a value that
    // never reached the store would still be read back.
    if (previous.isValid())
        settings.setValue(valueName, previous);
    else
        settings.remove(valueName);
    return false;
}

bool SettingsSection::writeInt(const QString &valueName, qint32 value)
{
    return write(valueName, value);
}

bool SettingsSection::writeText(const QString &valueName, const QString &value)
{
    return write(valueName, value);
}

} // namespace sys
