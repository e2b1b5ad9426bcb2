// The format of a file from its content: 1 BMP, 2 GIF, 3 JPEG, 4 PNG, 5 PCX, 6 TIFF, 7 WMF,
// 8 EMF, 9 TGA, 0 when none is recognised.
#pragma once

#include "platform/imaging/source.h"

#include <cstddef>
#include <cstdint>

namespace img {

enum FileType : int {
    FileTypeUnknown = 0,
    FileTypeBmp = 1,
    FileTypeGif = 2,
    FileTypeJpeg = 3,
    FileTypePng = 4,
    FileTypePcx = 5,
    FileTypeTiff = 6,
    FileTypeWmf = 7,
    FileTypeEmf = 8,
    FileTypeTga = 9,
};

// Looks at the whole source without moving its position. Targa has no signature, so it is
// guessed last, from the 2.0 footer or a header no other format would have.
int ISGuessFileType(const Source &source);
int guessFileType(const uint8_t *data, size_t size);

} // namespace img
