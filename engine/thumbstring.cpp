/*
 * Wraps the bytes in a memory source and decodes them through readRgbFromSource, the reader for
 * open sources.
 */
#include "engine/thumbstring.h"

#include "engine/imagefiles.h"

img::RgbImage CREATERGBFROMSTRING(const QByteArray &bytes, int &width, int &height, QString &errorText)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    return readRgbFromSource(source, QString(), width, height, errorText);
}
