/*
 * Turns what the system layer reports about folders and volumes into rows and texts for the rest
 * of the program. Folder listings are built through rowFor, and the functions that start from
 * GETFILEDIR pick files or folders by the attribute letters in the finished row. The volume
 * functions read the mounted volumes afresh on each call and look the root up among them. A label
 * that the medium does not supply is looked for in a settings section, under a key made from the
 * volume.
 */
#include "foundation/directory.h"

#include "foundation/messages.h"
#include "platform/system/dirlist.h"
#include "platform/system/lasterror.h"
#include "platform/system/settingsstore.h"
#include "platform/system/volumes.h"

#include <QStringList>

#include <cerrno>

namespace {

// Takes what follows the last dot: "a.tar.gz" gives "gz", ".profile" gives "profile", and a name
// without a dot or ending in one gives "".
QString extensionOf(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString twoDigits(int n)
{
    return n < 10 ? QLatin1Char('0') + QString::number(n) : QString::number(n);
}

// Month and day are padded so that texts sort as dates do: 7 March 2024 becomes "20240307", which
// stands before "20241201".
QString ansiDate(int year, int month, int day)
{
    return QString::number(year) + twoDigits(month) + twoDigits(day);
}

// The column order is relied on elsewhere: GETSUBDIRECTORIES reads the name at 0, isFolderRow the
// letters at 2.
rt::Value rowFor(const sys::DirEntry &entry)
{
    return rt::Value::array({entry.name, (long long)entry.size, FINDFILEATTRIBUTES(entry.attributes),
                             WINFILE2ANSILOCALTIME(sys::toWindowsFileTime(entry.lastWrite)),
                             extensionOf(entry.name)});
}

// The label kept for a volume whose file system has none; "" when none is kept.
QString keptLabel(const sys::Volume &volume)
{
    const auto section = sys::SettingsSection::open(volumeLabelsSection());
    const std::optional<QString> label = section ? section->readText(sys::volumeKey(volume)) : std::nullopt;
    return label.value_or(QString());
}

// In the letter table D stands for the directory bit alone, so finding it anywhere in the text is
// enough.
bool isFolderRow(const rt::Value &row)
{
    return row.at(2).toString().contains(QLatin1Char('D'));
}

} // namespace

rt::Value GETFILEDIR(const QString &pattern)
{
    rt::Value rows = rt::Value::array();
    for (const sys::DirEntry &entry : sys::findEntries(pattern))
        rows.append(rowFor(entry));
    return rows;
}

QString FINDFILEATTRIBUTES(quint32 bits)
{
    // The order of the table is the order of the letters: a hidden system folder gives "DHS".
    static const std::pair<quint32, char> letters[] = {
        {sys::AttrArchive, 'A'}, {sys::AttrCompressed, 'C'}, {sys::AttrDirectory, 'D'},
        {sys::AttrHidden, 'H'},  {sys::AttrNormal, 'N'},     {sys::AttrReadOnly, 'R'},
        {sys::AttrSystem, 'S'},  {sys::AttrTemporary, 'T'},
    };
    QString text;
    for (const auto &[bit, letter] : letters)
        if (bits & bit)
            text += QLatin1Char(letter);
    return text;
}

QString WINFILE2ANSILOCALTIME(qint64 fileTime)
{
    const QDateTime utc = sys::fromWindowsFileTime(fileTime);
    if (!utc.isValid())
        return {};
    // The day can differ from the UTC one: 23:30 UTC falls on the next day in a zone two hours
    // ahead. If the conversion fails, the UTC date is used.
    QDateTime local = utc.toLocalTime();
    if (!local.isValid())
        local = utc;
    const QDate date = local.date();
    return ansiDate(date.year(), date.month(), date.day());
}

QString DATE2ANSIFORMAT(const QDate &date)
{
    if (!date.isValid())
        return {};
    return ansiDate(date.year(), date.month(), date.day());
}

rt::Value GETFILES(const QString &pattern)
{
    rt::Value files = rt::Value::array();
    const rt::Value rows = GETFILEDIR(pattern);
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (!isFolderRow(rows.at(i)))
            files.append(rows.at(i));
    return files;
}

rt::Value GETFILES(const QString &folder, const QStringList &masks)
{
    rt::Value files = rt::Value::array();
    for (const sys::DirEntry &entry : sys::findEntries(folder, masks))
        if (!(entry.attributes & sys::AttrDirectory))
            files.append(rowFor(entry));
    return files;
}

rt::Value GETSUBDIRECTORIES(const QString &pattern)
{
    QStringList names;
    const rt::Value rows = GETFILEDIR(pattern);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const rt::Value row = rows.at(i);
        const QString name = row.at(0).toString();
        // Trimmed just for the comparison with the dot entries; the name itself is kept exactly,
        // since callers build paths from it.
        const QString trimmed = name.trimmed();
        if (isFolderRow(row) && trimmed != QLatin1String(".") && trimmed != QLatin1String(".."))
            names << name;
    }
    // Names equal but for case are ordered by their exact characters, so "Docs" comes before
    // "docs" whatever order the folder was read in.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    rt::Value result = rt::Value::array();
    for (const QString &name : names)
        result.append(name);
    return result;
}

QString volumeLabelsSection()
{
    return QStringLiteral("Volume Labels");
}

QString GETVOLUMELABEL(const QString &root)
{
    const std::vector<sys::Volume> volumes = sys::mountedVolumes();
    // The result points into the list above, so the list must live as long as the pointer is used.
    const sys::Volume *volume = sys::findVolume(volumes, root);
    if (!volume || !volume->ready) {
        // A volume that is known but not ready gives ENOMEDIUM, an unknown root ENOENT. The error
        // is set before the message is built.
        sys::setLastError(volume ? ENOMEDIUM : ENOENT);
        ERRORMSG(nullptr, SDKERRSTRING());
        return {};
    }
    return volume->label.isEmpty() ? keptLabel(*volume) : volume->label;
}

QString setVolumeLabel(const QString &root, const QString &label)
{
    // An empty label is refused, because "" is the answer that means failure.
    if (label.isEmpty()) {
        sys::setLastError(EINVAL);
        return {};
    }
    const std::vector<sys::Volume> volumes = sys::mountedVolumes();
    const sys::Volume *volume = sys::findVolume(volumes, root);
    if (!volume || !volume->ready) {
        sys::setLastError(volume ? ENOMEDIUM : ENOENT);
        return {};
    }
    const bool written = sys::writeVolumeLabel(*volume, label);
    if (written) {
        // The file system may store the label its own way (upper case, shortened); records must
        // carry what the medium answers.
        const std::vector<sys::Volume> after = sys::mountedVolumes();
        const sys::Volume *relabelled = sys::findVolume(after, root);
        if (relabelled && !relabelled->label.isEmpty())
            return relabelled->label;
    }
    // Not writable by us, or not read back yet: kept for this file system.
    const auto section = sys::SettingsSection::open(volumeLabelsSection());
    // If the settings cannot take the label either, the call still succeeds when the medium was
    // written; with neither, the answer is "".
    if (!section || !section->writeText(sys::volumeKey(*volume), label))
        return written ? label : QString();
    return label;
}

QString GETMEDIATYPE(const QString &root)
{
    const std::vector<sys::Volume> volumes = sys::mountedVolumes();
    const sys::Volume *volume = sys::findVolume(volumes, root);
    return volume ? sys::mediaCode(*volume) : QStringLiteral("x");
}

rt::Value GETVALIDDRIVES()
{
    rt::Value drives = rt::Value::array();
    // Volumes that are not ready are left out; asking for the label of one would bring up an error
    // box.
    for (const sys::Volume &volume : sys::mountedVolumes())
        if (volume.ready)
            drives.append(volume.root);
    return drives;
}
