// Every codec of the imaging layer, and reading by file type.
#pragma once

#include "platform/imaging/codecs/bmp.h"
#include "platform/imaging/codecs/gif.h"
#include "platform/imaging/codecs/jpeg.h"
#include "platform/imaging/codecs/metafile.h"
#include "platform/imaging/codecs/pcx.h"
#include "platform/imaging/codecs/png.h"
#include "platform/imaging/codecs/tga.h"
#include "platform/imaging/codecs/tiff.h"
#include "platform/imaging/filetype.h"
#include "platform/imaging/source.h"

namespace img {

// Reads the source from its first byte with the reader of the file type (FileType codes); a
// null image with the last error left as it was for a code without a reader.
RgbImage readImage(Source &source, int fileType);

} // namespace img
