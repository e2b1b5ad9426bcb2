#include "platform/system/volumes.h"

#include <QFile>
#include <QFileInfo>

namespace sys {

bool blockDeviceRemovable(const QString &device)
{
    // /sys/class/block/<name> is the device or one of its partitions; a partition's parent folder
    // is its disk, which carries the "removable" flag.
    const QString name = QFileInfo(QFileInfo(device).canonicalFilePath()).fileName();
    if (name.isEmpty())
        return false;
    const QString node = QFileInfo(QStringLiteral("/sys/class/block/") + name).canonicalFilePath();
    if (node.isEmpty())
        return false;
    for (const QString &candidate : {node + QStringLiteral("/removable"), QFileInfo(node).path() + QStringLiteral("/removable")}) {
        QFile flag(candidate);
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
    }
    return false;
}

} // namespace sys
