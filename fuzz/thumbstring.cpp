// A stored thumbnail (an archive record's image bytes) decoded as the archive views decode it:
// the content decides the reader, and every refusal comes with a text.
#include "engine/thumbstring.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Metafiles' text needs the GUI application's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    int w = -1, h = -1;
    QString error;
    const img::RgbImage image = CREATERGBFROMSTRING(bytes, w, h, error);
    if (image.isNull() && error.isEmpty())
        std::abort();
    if (!image.isNull() && (!error.isEmpty() || w != image.width() || h != image.height() || w < 1 || h < 1))
        std::abort();
    return 0;
}
