// The two record players behind ISReadMetafileToRGB.
#pragma once

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/rgbimage.h"

namespace img::codec {

RgbImage playWmf(ByteView data);
RgbImage playEmf(ByteView data);

} // namespace img::codec
