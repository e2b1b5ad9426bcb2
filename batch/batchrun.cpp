#include "batch/batchrun.h"

#include "batch/batchprogresswin.h"
#include "engine/applyaction.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "foundation/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString notReplaced = QStringLiteral(" - Final file exist and will not be replaced");

QString withFinalSeparator(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder;
    return folder + QDir::separator();
}

// The last place in the list of each source file, by its real path, so a result that would
// land on a source still to be read (or the one in hand) is recognised whatever the spelling.
QHash<QString, qsizetype> lastPlaceOfSources(const rt::Value &sources)
{
    QHash<QString, qsizetype> places;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString real = QFileInfo(sources.at(i).toString()).canonicalFilePath();
        if (!real.isEmpty())
            places.insert(real, i);
    }
    return places;
}

// Works one source file through; returns the log line ("" when none is due).
QString processFile(QWidget *owner, BATCHPROGRESSWIN &window, const QString &source, const QString &result,
                    bool protectedSource, long long format, long long overwrite, long long jpegQuality,
                    long long progressive, const rt::Value &commands, int &colorCount)
{
    if (QFileInfo::exists(result)) {
        if (protectedSource || overwrite == OverwriteRule::Never)
            return source + notReplaced;
        if (overwrite == OverwriteRule::Ask
            && !CONFIRMDELETE(owner, QStringLiteral("File: ") + result + QStringLiteral(" exist and will be overwritten")))
            return source + notReplaced;
    }

    window.setCURRENTACTION(QStringLiteral("Retrieve file ..."));
    int width = 0;
    int height = 0;
    QString error;
    img::RgbImage image = CREATERGBFROMFILE(source, width, height, error);
    if (!image)
        return source + QStringLiteral(" - ") + error;

    for (qsizetype c = 0; c < commands.size(); ++c) {
        const rt::Value command = commands.at(c);
        window.setCURRENTACTION(command.at(1).toString());
        ActionResult answer = APPLYACTION(image, width, height, colorCount, command);
        if (answer.replaced)
            image = std::move(answer.image);
    }

    window.setCURRENTACTION(QStringLiteral("Saving ..."));
    const bool saved = SAVERGB2FILE(image, width, height, result, int(format), int(jpegQuality),
                                    progressive != 0 ? 1 : 0, 0.0, colorCount);
    return source + (saved ? QStringLiteral(" - Finished") : QStringLiteral(" - An error occured during saving"));
}

} // namespace

rt::Value BATCHPROCESS(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                       long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                       long long jpegQuality, long long progressive, const rt::Value &commands,
                       bool autoClose, const QString &caption, bool showThumbnail)
{
    rt::Value results = rt::Value::array();
    int colorCount = 256;
    const qsizetype n = sourceFiles.isArray() ? sourceFiles.size() : 0;
    const QString outputFolder = withFinalSeparator(folder);
    const QHash<QString, qsizetype> sourcePlaces = lastPlaceOfSources(sourceFiles);

    auto *window = new BATCHPROGRESSWIN(owner);
    window->setCaption(caption);
    window->PB()->setRange(n > 0 ? 1 : 0, n > 0 ? int(n) : 1);
    window->PB()->setValue(0);
    window->showModeless();
    window->THEBUTTON()->setEnabled(false);
    window->SHOWCONTROLS();

    for (qsizetype i = 0; i < n; ++i) {
        const QString source = sourceFiles.at(i).toString();
        window->NOOFFILES(i + 1, n);
        window->PB()->setValue(int(i + 1));
        window->PB()->repaint();
        window->setFILE(source);
        if (showThumbnail)
            window->PREVIEWFILE(source);

        const QString result = FINDNEWNAME(source, outputFolder, naming, prefix, suffix, format, i + 1);
        results.append(result);
        if (result.isEmpty())
            continue;

        const QString realResult = QFileInfo(result).canonicalFilePath();
        const bool protectedSource = !realResult.isEmpty() && sourcePlaces.value(realResult, -1) >= i;
        const QString line = processFile(owner, *window, source, result, protectedSource, format, overwrite,
                                         jpegQuality, progressive, commands, colorCount);
        if (!line.isEmpty())
            window->UPDATELOG(line);
    }

    window->setCURRENTACTION(QStringLiteral("Idle"));
    window->setFILE(QString());
    window->THEBUTTON()->setEnabled(true);
    if (autoClose)
        window->ENDDIALOG(1);
    return results;
}
