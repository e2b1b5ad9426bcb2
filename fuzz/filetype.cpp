// The content guess on any bytes: always a known code, never a read outside them.
#include "platform/imaging/filetype.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // An exact-size copy, so any read past the end is caught.
    std::vector<uint8_t> copy(data, data + size);
    const int type = img::guessFileType(copy.data(), copy.size());
    if (type < img::FileTypeUnknown || type > img::FileTypeTga)
        std::abort();
    return 0;
}
