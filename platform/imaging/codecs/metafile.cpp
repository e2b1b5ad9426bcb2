/*
 * Chooses the player by the type guessed for the source; the path overload opens the file and
 * hands over to the Source one.
 */
#include "platform/imaging/codecs/metafile.h"

#include "platform/imaging/codecs/metafileread.h"
#include "platform/imaging/filetype.h"
#include "platform/imaging/lasterror.h"

namespace img {

RgbImage ISReadMetafileToRGB(Source &source)
{
    const codec::ByteView data(source.data(), source.size());
    switch (ISGuessFileType(source)) {
    case FileTypeWmf:
        return codec::playWmf(data);
    case FileTypeEmf:
        return codec::playEmf(data);
    default:
        // Neither kind: the null image comes with this error set.
        ISSetLastError(IS_ERR_BADWMF);
        return {};
    }
}

RgbImage ISReadMetafileToRGB(const QString &path)
{
    Source source = ISOpenFileSource(path);
    if (!source.isOpen())
        return {};
    return ISReadMetafileToRGB(source);
}

} // namespace img
