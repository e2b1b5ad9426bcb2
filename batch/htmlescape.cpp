#include "batch/htmlescape.h"

#include "platform/system/filenames.h"

namespace webtext {

QString escapeHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const QList<uint> codes = text.toUcs4();
    for (uint c : codes) {
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            if (c < 0x20 && c != '\t')
                out += QLatin1Char(' ');
            else if (c < 0x80)
                out += QChar(char16_t(c));
            else
                out += QStringLiteral("&#%1;").arg(c);
        }
    }
    return out;
}

QString encodeSegment(const QString &name)
{
    // The name's own bytes, so a browser asks the file system for the very file, also where the
    // name is not UTF-8.
    return QString::fromLatin1(sys::nativeFileName(name).toPercentEncoding());
}

QString escapeUrl(const QString &url)
{
    return escapeHtml(url);
}

} // namespace webtext
