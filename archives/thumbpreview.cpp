/*
 * Decodes stored bytes, works out the fitted size and reduces the picture to it, stopping with a
 * null image when a step leaves nothing to show.
 */
#include "archives/thumbpreview.h"

#include "engine/imagefiles.h"
#include "engine/thumbstring.h"
#include "platform/imaging/ops/decimate.h"

namespace archives {

img::RgbImage fittedThumbnail(const QByteArray &stored, const QSize &box)
{
    if (stored.isEmpty())
        return {};
    int width = 0, height = 0;
    QString error;
    img::RgbImage decoded = CREATERGBFROMSTRING(stored, width, height, error);
    if (decoded.isNull())
        return {};
    int w = 0, h = 0;
    // On false the decoded picture goes back at its own size.
    if (!CALCNEWDIMS(width, height, box.width(), box.height(), w, h))
        return decoded;
    if (w < 1 || h < 1)
        return {};
    return img::ISDecimateRGB(decoded, w, h);
}

} // namespace archives
