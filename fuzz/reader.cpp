// One image reader and its header reader on an in-memory source (FUZZ_FORMAT is the file type).
#include "platform/imaging/codecs.h"
#include "platform/imaging/lasterror.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
#if FUZZ_FORMAT == 7
    // Text in metafiles needs the GUI application's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, because the application object must still be alive for each input handled after this
    // function returns.
    static QGuiApplication app(*argc, *argv);
#else
    (void)argc;
    (void)argv;
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The last error outlasts a call, so it is cleared first; otherwise an error left by the
    // previous input could pass for the reason of this refusal.
    img::ISClearLastError();
    img::Source source = img::ISOpenMemorySource(bytes);
#if FUZZ_FORMAT == 7
    const img::RgbImage image = img::ISReadMetafileToRGB(source);
#else
    const img::RgbImage image = img::readImage(source, FUZZ_FORMAT);
#endif
    // A refusal always says why.
    if (image.isNull() && img::ISGetLastError() == img::IS_ERR_OK)
        std::abort();
    if (!image.isNull() && (image.width() < 1 || image.height() < 1))
        std::abort();
    int w = 0, h = 0, bpp = 0;
    // A second source over the same bytes, so the header reader starts at the beginning and not
    // where the image reader stopped.
    img::Source again = img::ISOpenMemorySource(bytes);
    bool ok = false;
    switch (FUZZ_FORMAT) {
    case 1: ok = img::ISGetBMPDims(again, w, h, bpp); break;
    case 2: ok = img::ISGetGIFDims(again, w, h, bpp); break;
    case 3: ok = img::ISGetJPGDims(again, w, h, bpp); break;
    case 4: ok = img::ISGetPNGDims(again, w, h, bpp); break;
    case 5: ok = img::ISGetPCXDims(again, w, h, bpp); break;
    case 6: ok = img::ISGetTIFFDims(again, w, h, bpp); break;
    default: break;
    }
    // The result is not compared with the image reader's, since a header can be sound while the
    // pixel data is damaged. Formats outside 1 to 6 leave ok false and pass.
    if (ok && (w < 1 || h < 1))
        std::abort();
    return 0;
}
