/*
 * Fills a page with a file's path parts, size, times and attributes. The constructor prepares the
 * labels, and setFILENAME then writes the values through setField, which passes over a label the
 * template lacks. Times travel from the path status through Windows file time to
 * FILETIME2MYFORMAT, which turns them into UTC text. If the file cannot be opened, size and times
 * are not written.
 */
#include "explorer/generalpropertieswin.h"

#include "foundation/files.h"
#include "platform/runtime/dates.h"
#include "platform/system/dirlist.h"
#include "platform/system/fileidentity.h"
#include "platform/system/filenames.h"
#include "platform/system/paths.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>

GENERALPROPERTIESWIN::GENERALPROPERTIESWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("GENERALPROPERTIESWIN"), owner, gui::DialogStyle{false, false, false, true})
{
    setCaption(QStringLiteral("Dialog Caption"));
    for (const char *name : {"LOCATION", "FILENAME", "SIZE", "MSDOSNAME", "CREATED", "MODIFIED", "ACCESSED"}) {
        if (QLabel *l = control<QLabel>(QString::fromLatin1(name))) {
            gui::whitePane(l);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        }
    }
    POSTINIT();
}

void GENERALPROPERTIESWIN::setField(const QString &name, const QString &text)
{
    if (QLabel *l = control<QLabel>(name)) {
        l->setText(text);
        // The tooltip shows the whole value where the label is too narrow for it.
        l->setToolTip(text);
    }
}

QString GENERALPROPERTIESWIN::fieldText(const QString &name) const
{
    const QLabel *l = control<QLabel>(name);
    return l ? l->text() : QString();
}

void GENERALPROPERTIESWIN::setFILENAME(const QString &path)
{
    path_ = path;
    // The separator stays with the folder: in "C:\a\b.jpg" the last one is at index 4, so k is 5
    // and the fields get "C:\a\" and "b.jpg".
    const int k = int(sys::lastSeparator(path)) + 1;
    setField(QStringLiteral("LOCATION"), path.left(k));
    setField(QStringLiteral("FILENAME"), path.mid(k));
    setField(QStringLiteral("MSDOSNAME"), CONVERTTO83(path));

    // Read by the file's real bytes, so a name Qt cannot carry shows its figures too.
    QFile file;
    // Taken before the open below, so the times shown are those from before this method opened the
    // file.
    const sys::PathStatus status = sys::pathStatus(path);
    if (sys::openFile(file, path, QIODevice::ReadOnly)) {
        setField(QStringLiteral("SIZE"), QString::number(file.size()));
        const auto timeText = [](const QDateTime &t) {
            return t.isValid() ? FILETIME2MYFORMAT(sys::toWindowsFileTime(t)) : QString();
        };
        setField(QStringLiteral("CREATED"), timeText(status.created));
        setField(QStringLiteral("MODIFIED"), timeText(status.modified));
        setField(QStringLiteral("ACCESSED"), timeText(status.accessed));
        file.close();
    }

    // The attributes depend on the file existing, not on opening it, so a file that refuses to
    // open still shows them.
    if (status.exists) {
        const quint32 bits = sys::fileAttributes(path);
        readOnly_ = bits & sys::AttrReadOnly;
        hidden_ = bits & sys::AttrHidden;
        system_ = bits & sys::AttrSystem;
        archive_ = bits & sys::AttrArchive;
        // The array copies the four flags, so it has to be built after they are set.
        const std::pair<const char *, bool> boxes[] = {
            {"READONLY", readOnly_}, {"ARCHIVE", archive_}, {"_HIDDEN", hidden_}, {"SYSTEM", system_}};
        for (const auto &[name, on] : boxes) {
            if (QCheckBox *b = control<QCheckBox>(QString::fromLatin1(name))) {
                b->setChecked(on);
                b->setEnabled(false); // the page shows; it never changes the file
            }
        }
    }
}

QString FILETIME2MYFORMAT(qint64 fileTime)
{
    const QDateTime time = sys::fromWindowsFileTime(fileTime).toUTC();
    if (!time.isValid())
        return {};
    static const char *const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const QDate date = time.date();
    const QDate stored = rt::stod(date.toString(QStringLiteral("yyyyMMdd")));
    // Qt numbers the days from Monday as 1 to Sunday as 7; the remainder by 7 moves Sunday to
    // index 0 and leaves the others in place. The names come from the table, so they do not follow
    // the user's locale.
    return QString::fromLatin1(days[date.dayOfWeek() % 7]) + QStringLiteral(", ") + rt::dateText(stored)
           + QLatin1Char(' ') + time.time().toString(QStringLiteral("hh:mm:ss"));
}
