#include "shell/helpdisplay.h"

#include "platform/system/paths.h"
#include "platform/system/urlopener.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

bool HelpDisplay::showTopic(const QString &topic) const
{
    Q_UNUSED(topic); // a desktop viewer opens the file at its start; it has no topic address
    return sys::openUrl(QUrl::fromLocalFile(file_));
}

std::unique_ptr<HelpDisplay> HelpDisplay::forProgram(const QString &folder)
{
    const QString base = folder.isEmpty() ? sys::programFolder() : sys::withTrailingSeparator(folder);
    const QString path = base + QStringLiteral("Lumetra.hlp");
    if (!QFileInfo(path).isFile())
        return nullptr;
    return std::make_unique<HelpDisplay>(QDir::toNativeSeparators(path));
}
