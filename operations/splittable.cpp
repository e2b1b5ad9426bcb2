/*
 * Turns a grid of tiles into lines of HTML and delivers them to a page, a text file or the
 * clipboard. splitTableLines builds the bare table and splitTablePageLines wraps it, while
 * CREATESPLITTABLE picks the form for the target. Every target goes through crlfText, so files and
 * clipboard get the same line ends. Tile names are percent-encoded for the src attribute;
 * alternative text gets character references instead.
 */
#include "operations/splittable.h"

#include "foundation/files.h"
#include "operations/plainfilename.h"
#include "platform/system/lasterror.h"
#include "platform/system/safefile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <cerrno>

namespace {

// Text in a double-quoted attribute; characters beyond ASCII become references, so the page
// reads the same whatever encoding a browser assumes.
QString attributeText(const QString &text)
{
    QString out;
    // Walks whole code points, not UTF-16 units, so a character beyond the basic plane gives one
    // reference: U+1F600 becomes &#128512; and not two surrogate halves.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&': out += QLatin1String("&amp;"); break;
        case U'<': out += QLatin1String("&lt;"); break;
        case U'>': out += QLatin1String("&gt;"); break;
        case U'"': out += QLatin1String("&quot;"); break;
        default:
            // Control characters become references too, a tab being &#9;. What is left lies
            // between 0x20 and 0x7e, so the narrowing below loses nothing.
            if (c < 0x20 || c > 0x7e)
                out += QStringLiteral("&#%1;").arg(uint(c));
            else
                out += QChar(char16_t(c));
        }
    }
    return out;
}

// A file name as a relative address: characters that would end or redirect it (such as "#",
// "?", "%" and blanks) and those beyond ASCII are percent-encoded.
QString fileAddress(const QString &fileName)
{
    // "&" and the double quote are not in the list of kept characters, so the result can stand in
    // the attribute without attributeText: "a b&c.jpg" becomes "a%20b%26c.jpg". The encoded text
    // is pure ASCII, which makes fromLatin1 exact.
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName, "!$'()*+,;=@"));
}

QString cellLine(const SplitCell &cell, int percent)
{
    return QStringLiteral("<td width=\"") + QString::number(percent) + QStringLiteral("%\"><img src=\"") +
           fileAddress(EXTRACTFILENAME(cell.path)) + QStringLiteral("\" width=\"") + QString::number(cell.width) +
           QStringLiteral("\" height=\"") + QString::number(cell.height) + QStringLiteral("\" alt=\"") +
           attributeText(cell.altText) + QLatin1Char('"') + QStringLiteral("></td>");
}

QByteArray crlfText(const QStringList &lines)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + "\r\n";
    return text;
}

bool writeFile(const QString &path, const QStringList &lines)
{
    return sys::writeFileSafely(path, crlfText(lines));
}

// A table file whose name would leave the folder is refused like one that cannot be created.
bool writeTableFile(const QString &folder, const QString &fileName, const QString &extension,
                    const QStringList &lines, QString *failedPath)
{
    const QString path = folder + fileName + extension;
    if (isPlainFileName(fileName) && writeFile(path, lines))
        return true;
    // A refused name never reached the file writer, so the reason is set here; after a failed
    // write the writer's own error is left alone.
    if (!isPlainFileName(fileName))
        sys::setLastError(EINVAL);
    if (failedPath)
        *failedPath = path;
    return false;
}

} // namespace

QStringList splitTableLines(const SplitTable &table)
{
    QStringList lines;
    lines << QStringLiteral("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"20%\">");
    // The first row sets the column count for the whole table, so the widths add up to 100 only
    // when all rows are equally long. Without columns the division is skipped.
    const int columns = table.empty() ? 0 : int(table.front().size());
    const int percent = columns > 0 ? 100 / columns : 0;
    for (const auto &row : table) {
        lines << QStringLiteral("<tr>");
        for (size_t c = 0; c < row.size(); ++c) {
            const bool last = c + 1 == row.size();
            // Integer division leaves a remainder that the last cell takes: 3 columns give 33, 33
            // and 34, and 7 give six times 14 and then 16.
            lines << cellLine(row[c], last ? 100 - percent * (columns - 1) : percent);
        }
        lines << QStringLiteral("</tr>");
    }
    lines << QStringLiteral("</table>");
    return lines;
}

QStringList splitTablePageLines(const SplitTable &table)
{
    QStringList lines{
        QStringLiteral("<html>"),
        QString(),
        QStringLiteral("<head>"),
        QStringLiteral("<title>New Page 1</title>"),
        QStringLiteral("<meta name=\"GENERATOR\" content=\"Lumetra 1.0.5\">"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
        QStringLiteral("<div align=\"center\"><center>"),
    };
    lines << splitTableLines(table);
    lines << QString() << QStringLiteral("</center></div>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

bool CREATESPLITTABLE(const SplitTable &table, const QString &folder, const QString &fileName, int target,
                      QString *failedPath)
{
    switch (target) {
    case HtmlPageTarget:
        return writeTableFile(folder, fileName, QStringLiteral(".htm"), splitTablePageLines(table), failedPath);
    case TextFileTarget:
        return writeTableFile(folder, fileName, QStringLiteral(".txt"), splitTableLines(table), failedPath);
    // Any target other than 1 and 2 ends here, not just ClipboardTarget.
    default:
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(QString::fromUtf8(crlfText(splitTableLines(table))));
        break;
    }
    return true;
}
