/*
 * Tests typed file names character by character and supplies the matching error text.
 */
#include "operations/plainfilename.h"

bool isPlainFileName(const QString &name)
{
    // An empty name has nothing to reject and passes.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

QString plainFileNameMessage()
{
    return QStringLiteral("A file name cannot contain any of the following characters: \\ / :");
}
