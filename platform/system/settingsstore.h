// The settings store (the registry): one section per key below the program's key, one value per
// setting, integers stored as integers and texts as texts.
//
// QSettings in user scope for the application's organisation and name, group "1.00/<section>":
// the native registry key on Windows, one INI file in the user's config folder elsewhere
// (XDG_CONFIG_HOME is honoured, so tests isolate it).
#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace sys {

class SettingsSection {
public:
    // Opens the section, which need not exist yet. nullptr when the store can be neither read nor
    // written; lastError() then tells why.
    static std::unique_ptr<SettingsSection> open(const QString &section);

    const QString &section() const { return name; }

    // nullopt when the value is missing or cannot be read as the type asked for.
    std::optional<qint64> readInt(const QString &valueName) const;
    std::optional<QString> readText(const QString &valueName) const;

    // Written through to the store before returning; false (and lastError()) when that failed.
    bool writeInt(const QString &valueName, qint32 value);
    bool writeText(const QString &valueName, const QString &value);

    explicit SettingsSection(const QString &section);

private:
    bool flush();
    bool write(const QString &valueName, const QVariant &value);

    QString name;
    QSettings settings;
};

// True when the last failure of open() or a write was a store file that is not a settings file
// (as opposed to one the system refused).
bool settingsStoreDamaged();

// Where the store lives: the INI file, or the registry key on Windows.
QString settingsLocation();

// The group below which every section lives.
QString settingsRootGroup();

} // namespace sys
