/*
 * Loads the program's pictures by name from the compiled-in resources; the Bitmap, Icon and
 * Pointer bases differ only in folder and Qt type.
 */
#include "foundation/resourceclasses.h"

#include <QFile>

namespace res {

QPixmap loadPicture(const QString &folder, const QString &name)
{
    // The order matters: an .svg is taken before a .png of the same name.
    for (const char *ext : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/") + folder + QLatin1Char('/') + name + QLatin1String(ext);
        if (QFile::exists(path))
            return QPixmap(path);
    }
    return {};
}

// QPixmap needs a running QGuiApplication, so do not create these objects as globals.
Bitmap::Bitmap(const char *name) : QPixmap(loadPicture(QStringLiteral("bitmaps"), QLatin1String(name)))
{
}

Icon::Icon(const char *name) : QIcon(loadPicture(QStringLiteral("icons"), QLatin1String(name)))
{
}

Pointer::Pointer(const char *name)
    : QCursor(loadPicture(QStringLiteral("cursors"), QLatin1String(name)), 0, 0)
{
}

} // namespace res
