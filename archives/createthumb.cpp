#include "archives/createthumb.h"

#include "engine/imagefiles.h"
#include "platform/imaging/codecs/jpeg.h"
#include "platform/imaging/ops/decimate.h"

#include <QFileInfo>

bool CREATETHUMB(const QString &fullPath, QByteArray &thumbnail, QDate &date, int &width, int &height,
                 qint64 &size, QString &errorText)
{
    errorText.clear();
    const QString prefix = QStringLiteral("File: ") + fullPath;
    QString loadError;
    img::RgbImage image = CREATERGBFROMFILE(fullPath, width, height, loadError);
    if (image.isNull()) {
        errorText = prefix + QStringLiteral(" Error: ") + loadError + QStringLiteral(" - Thumbnail not added");
        return false;
    }
    int thumbWidth = 0, thumbHeight = 0;
    const bool scale = CALCNEWDIMS(width, height, archiveThumbWidth, archiveThumbHeight, thumbWidth, thumbHeight);
    // A long thin image would round one side to nothing; keep a line of one pixel instead.
    thumbWidth = qMax(1, thumbWidth);
    thumbHeight = qMax(1, thumbHeight);
    img::RgbImage thumb = scale ? img::ISDecimateRGB(image, thumbWidth, thumbHeight) : std::move(image);
    image = img::RgbImage();
    if (thumb.isNull()) {
        errorText = prefix + QStringLiteral(" Not enough system memory - Thumbnail not added");
        return false;
    }
    // Encoded in memory: no temporary file in the program's folder.
    img::Dest dest = img::ISOpenMemoryDest();
    if (!img::ISWriteRGBToJPG(dest, thumb, 100, 0) || !dest.commit() || dest.bytes().isEmpty()) {
        errorText = prefix + QStringLiteral(" Failed to create temporary thumbnail file - Thumbnail not added");
        return false;
    }
    const QFileInfo info(fullPath);
    date = info.lastModified().date();
    size = info.size();
    thumbnail = dest.bytes();
    return true;
}
