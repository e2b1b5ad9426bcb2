// The thumbnail road (type guess, then the scaled JPEG decode or a full decode) on any bytes.
#include "platform/imaging/lasterror.h"
#include "platform/imaging/thumbnail.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // The first two bytes choose the box, so scales from 1/8 to 1/1 are all reached.
    const int box = 8 << (data[0] % 6);
    const int boxHeight = 8 << (data[1] % 6);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    img::Source source = img::ISOpenMemorySource(bytes);
    int w = 0, h = 0;
    const img::RgbImage image = img::ISReadThumbnail(source, box, boxHeight, &w, &h);
    if (!image.isNull() && (w < image.width() || h < image.height()))
        std::abort(); // a thumbnail is never larger than the picture
    return 0;
}
