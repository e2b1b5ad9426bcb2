// The settings store's file as another program, an editor or a damaged disk may leave it: it
// is opened and read, or refused; a value written then reads back, in the same section and in
// a freshly opened one.
#include "platform/system/settingsstore.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

const char *const sections[] = {"Print Options", "View Options", "General Options", "Window", "Last Used"};
const char *const names[] = {"Starting Row", "Image Width", "ShowDetails", "Load", "MainX", "Archive", "Company Logo"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The store lives below XDG_CONFIG_HOME; the folder is read once, before the first use.
    static QTemporaryDir dir(QFileInfo::exists(QStringLiteral("/dev/shm"))
                                 ? QStringLiteral("/dev/shm/lumetra-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/lumetra-fuzz-XXXXXX"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString location = sys::settingsLocation();
    QDir().mkpath(QFileInfo(location).path());
    {
        QFile file(location);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        if (file.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1)) != qint64(size - 1) || !file.flush())
            std::abort();
        // A new time for every input: the store reads the file again instead of a cached copy.
        static qint64 inputs = 0;
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++inputs), QFileDevice::FileModificationTime);
    }
    const QString section = QString::fromLatin1(sections[data[0] % std::size(sections)]);
    const QString name = QString::fromLatin1(names[(data[0] / 8) % std::size(names)]);
    const qint32 written = qint32(size * 7919 % 100000);
    {
        const auto opened = sys::SettingsSection::open(section);
        if (!opened)
            return 0;
        for (const char *value : names) {
            (void)opened->readInt(QString::fromLatin1(value));
            (void)opened->readText(QString::fromLatin1(value));
        }
        if (!opened->writeInt(name, written))
            return 0;
        if (opened->readInt(name) != written)
            std::abort();
    }
    const auto again = sys::SettingsSection::open(section);
    if (!again || again->readInt(name) != written)
        std::abort();
    return 0;
}
