// The header readers as the program calls them: on the first 64 KiB of a file, reading on
// through the file's path where the header reaches further (JPEG segments, a TIFF directory
// far into the file). The answer must be the one the same reader gives on the whole file.
//
// Input: one flag byte (odd: the file is spread past the first 64 KiB), two bytes of split
// offset, then the file's bytes. Spread, the bytes up to the split stay at the start and the
// rest begins at 64 KiB, zeros between.
#include "engine/imagefiles.h"
#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/source.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString filePath()
{
    // In memory where the system offers it: the file is rewritten for every input.
    static QTemporaryDir dir(QFileInfo::exists(QStringLiteral("/dev/shm"))
                                 ? QStringLiteral("/dev/shm/lumetra-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/lumetra-fuzz-XXXXXX"));
    return dir.filePath(QStringLiteral("header"));
}

bool wholeFileDims(const QByteArray &bytes, int &w, int &h, int &bpp)
{
    img::Source source = img::ISOpenMemorySource(bytes);
    switch (img::ISGuessFileType(source)) {
    case 1: return img::ISGetBMPDims(source, w, h, bpp);
    case 2: return img::ISGetGIFDims(source, w, h, bpp);
    case 3: return img::ISGetJPGDims(source, w, h, bpp);
    case 4: return img::ISGetPNGDims(source, w, h, bpp);
    case 5: return img::ISGetPCXDims(source, w, h, bpp);
    case 6: return img::ISGetTIFFDims(source, w, h, bpp);
    default: return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const bool spread = data[0] & 1;
    const QByteArray body(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    const qsizetype split = std::min<qsizetype>(body.size(), data[1] | (data[2] << 8));
    QByteArray bytes = body;
    if (spread)
        bytes = body.left(split) + QByteArray(qsizetype(img::defaultHeadBytes) - split, '\0') + body.mid(split);
    const QString path = filePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            std::abort();
    }
    int w = 0, h = 0, bpp = 0;
    QString error;
    const bool ok = GETIMAGEDIMS(path, w, h, bpp, error) != 0;
    if (ok && (w < 1 || h < 1))
        std::abort();
    if (!ok && error.isEmpty())
        std::abort(); // a refusal always says why
    // The head source reads on through the path: it must find what the whole file holds.
    int wholeW = 0, wholeH = 0, wholeBpp = 0;
    const bool wholeOk = wholeFileDims(bytes, wholeW, wholeH, wholeBpp);
    if (ok != wholeOk || (ok && (w != wholeW || h != wholeH || bpp != wholeBpp)))
        std::abort();
    return 0;
}
