/*
 * Picks the decoder for a file type and runs it from the start of the source.
 */
#include "platform/imaging/codecs.h"

namespace img {

// The type alone decides; the content is not examined here. A closed source, a failed rewind or an
// unknown type gives a default RgbImage, without this function setting an error.
RgbImage readImage(Source &source, int fileType)
{
    if (!source.isOpen() || !source.seek(0, 0))
        return {};
    switch (fileType) {
    case FileTypeBmp:
        return ISReadBMPToRGB(source);
    case FileTypeGif:
        return ISReadGIFToRGB(source);
    case FileTypeJpeg:
        return ISReadJPGToRGB(source);
    case FileTypePng:
        return ISReadPNGToRGB(source);
    case FileTypePcx:
        return ISReadPCXToRGB(source);
    case FileTypeTiff:
        return ISReadTIFFToRGB(source);
    case FileTypeWmf:
    case FileTypeEmf:
        return ISReadMetafileToRGB(source);
    case FileTypeTga:
        return ISReadTGAToRGB(source);
    default:
        return {};
    }
}

} // namespace img
