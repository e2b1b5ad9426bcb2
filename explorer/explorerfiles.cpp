/*
 * Cuts a path after its last separator, so "pics/a.jpg" gives "pics/" and "a.jpg"; without one the
 * outputs stay untouched.
 */
#include "explorer/explorerfiles.h"

#include <QDir>

namespace explorerfiles {

bool splitPath(const QString &path, QString &folder, QString &name)
{
    const int cut = int(qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator())));
    if (cut < 0)
        return false;
    folder = path.left(cut + 1);
    name = path.mid(cut + 1);
    return true;
}

} // namespace explorerfiles
