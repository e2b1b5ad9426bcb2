/*
 * Cuts a job's flat list of thumbnails into pages of rows times columns and builds, for each page,
 * its file name and one entry per picture. The thumbnail, actual image and source lists run in
 * parallel: one index means the same picture in all three. Sizes and missing-file flags are read
 * from the files on disk, so the images have to be written before this runs. Page names come from
 * a base name and a running number or, for image pages on request, from the image's own file name.
 */
#include "batch/virtualpages.h"

#include "batch/pagejob.h"
#include "engine/imagefiles.h"
#include "engine/naming.h"
#include "foundation/files.h"

#include "platform/system/fileidentity.h"

#include <algorithm>

using namespace pagejob;
using rt::Value;

namespace {

QString withoutSeparators(QString name)
{
    name.remove(QLatin1Char('/'));
    name.remove(QLatin1Char('\\'));
    return name;
}

// Header dimensions as texts; empty texts when the header cannot be read, so that a page shows
// the picture at its own size rather than another image's.
void dimensionTexts(const QString &path, QString &width, QString &height)
{
    int w = 0, h = 0, bits = 0;
    QString error;
    if (GETIMAGEDIMS(path, w, h, bits, error)) {
        width = QString::number(w);
        height = QString::number(h);
    } else {
        width.clear();
        height.clear();
    }
}

// Whether the run left that file behind; "" is a result that could not even be named.
bool written(const QString &path)
{
    if (path.isEmpty())
        return false;
    // By the file's real bytes: a result named after a source that is not UTF-8 is found too.
    const sys::PathStatus status = sys::pathStatus(path);
    // A folder that happens to have the name does not count as a written result.
    return status.exists && !status.isDir;
}

} // namespace

QString sequencedPageName(const QString &base, long long number, bool suffix)
{
    const QString clean = withoutSeparators(base);
    return suffix ? clean + NSEQ(number) + QStringLiteral(".htm") : NSEQ(number) + clean + QStringLiteral(".htm");
}

QString imagePageNameOf(const QString &imagePath)
{
    const QString file = withoutSeparators(PUREFILE(imagePath));
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // With "a.b.jpg" the last point is at 3, so left(4) keeps "a.b." and the result is "a.b.htm".
    return (dot < 0 ? QString() : file.left(dot + 1)) + QStringLiteral("htm");
}

Value CREATEVIRTUALPAGES(const Value &thumbnails, const Value &actualImages, const Value &job)
{
    Value pages = Value::array();
    const qsizetype n = thumbnails.size();
    const bool haveActual = actualImages.size() > 0;
    // Rows and columns below 1 count as 1, which also keeps the divisions by perPage from dividing
    // by zero.
    const long long perPage = std::max(1LL, number(job, Table, TbRows)) * std::max(1LL, number(job, Table, TbCols));
    // Rounds up: 25 thumbnails at 12 a page give 2 full pages and one more for the last picture,
    // so 3. No thumbnails give no pages.
    const long long pageCount = n / perPage + (n % perPage ? 1 : 0);
    const Value pageSettings = part(job, Pages);
    const Value sources = part(job, SourceFiles);

    for (long long j = 1; j <= pageCount; ++j) {
        const QString pageName = sequencedPageName(pageSettings.at(PThumbBase).toString(), j,
                                                   pageSettings.at(PThumbSuffix).toBool());
        Value entries = Value::array();
        // i counts pictures from 1 across all pages: at 12 a page, page 3 of 25 thumbnails runs
        // from 25 to min(36, 25) = 25. The lists start at 0, hence i - 1.
        for (long long i = (j - 1) * perPage + 1; i <= std::min<long long>(j * perPage, n); ++i) {
            Value entry = Value::arrayOfSize(vpage::EntrySize);
            const QString thumb = thumbnails.at(i - 1).toString();
            QString w, h;
            dimensionTexts(thumb, w, h);
            entry.set(vpage::Thumb, thumb);
            entry.set(vpage::ThumbWidth, w);
            entry.set(vpage::ThumbHeight, h);
            entry.set(vpage::Source, sources.at(i - 1).toString());
            entry.set(vpage::NoThumb, !written(thumb));
            if (haveActual) {
                const QString actual = actualImages.at(i - 1).toString();
                // The number is i, not j, so numbered image pages run on through the whole job
                // instead of starting again on each thumbnail page.
                const QString imagePage =
                    pageSettings.at(PUseImageName).toBool()
                        ? imagePageNameOf(actual)
                        : sequencedPageName(pageSettings.at(PImageBase).toString(), i,
                                            pageSettings.at(PImageSuffix).toBool());
                // w and h still hold the thumbnail's size here; dimensionTexts sets or clears
                // both, so it cannot be carried over.
                dimensionTexts(actual, w, h);
                entry.set(vpage::Actual, actual);
                entry.set(vpage::ActualWidth, w);
                entry.set(vpage::ActualHeight, h);
                entry.set(vpage::ImagePage, imagePage);
                entry.set(vpage::SizeText, QString::number(FILESIZEK(actual)) + QStringLiteral("kb"));
                entry.set(vpage::NoActual, !written(actual));
            } else {
                entry.set(vpage::Actual, QString());
                entry.set(vpage::ActualWidth, QString());
                entry.set(vpage::ActualHeight, QString());
                entry.set(vpage::ImagePage, QString());
                entry.set(vpage::SizeText, QStringLiteral("0kb"));
                // Without a list of actual images none can be missing, so the flag stays false
                // although the path is empty.
                entry.set(vpage::NoActual, false);
            }
            entries.append(entry);
        }
        pages.append(Value::array({pageName, entries}));
    }
    return pages;
}
