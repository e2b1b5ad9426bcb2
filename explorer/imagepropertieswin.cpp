/*
 * Shows a picture's figures beside a fitted preview. For a new path, setFILENAME fills the
 * preview, reads size and depth from the header, then decodes the whole picture to count its
 * colours. The memory figure joins both reads: the depth comes from the header, while the decoded
 * size replaces the header's. A step that fails writes none of its own fields, and the later ones
 * still run.
 */
#include "explorer/imagepropertieswin.h"

#include "engine/imagefiles.h"
#include "engine/previewft.h"
#include "platform/imaging/ops/colorcount.h"
#include "platform/imaging/ops/decimate.h"

#include <QLabel>

IMAGEPROPERTIESWIN::IMAGEPROPERTIESWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("IMAGEPROPERTIESWIN"), owner, gui::DialogStyle{false, false, false, true},
                  {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}})
{
    setCaption(QStringLiteral("Dialog Caption"));
    for (const char *name : {"WIDTH", "HEIGHT", "COLORS", "PIXDEPTH", "RAMUSED"})
        gui::whitePane(control<QLabel>(QString::fromLatin1(name)));
    POSTINIT();
}

PREVIEWFT *IMAGEPROPERTIESWIN::preview() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

void IMAGEPROPERTIESWIN::setField(const QString &name, const QString &text)
{
    if (QLabel *l = control<QLabel>(name))
        l->setText(text);
}

QString IMAGEPROPERTIESWIN::fieldText(const QString &name) const
{
    const QLabel *l = control<QLabel>(name);
    return l ? l->text() : QString();
}

void IMAGEPROPERTIESWIN::PREVIEWFILE(const QString &path)
{
    PREVIEWFT *p = preview();
    if (!p)
        return;
    img::RgbImage copy = fittedPreviewImage(path, p->width(), p->height());
    if (copy.isNull())
        return;
    // The control is handed a pointer, so the picture is moved into a member that lasts beyond
    // this call.
    previewImage_ = std::move(copy);
    p->UPDATE(&previewImage_, previewImage_.width(), previewImage_.height(), path);
}

void IMAGEPROPERTIESWIN::setFILENAME(const QString &path)
{
    path_ = path;
    PREVIEWFILE(path);

    int width = 0, height = 0, bits = 0;
    QString error;
    if (GETIMAGEDIMS(path, width, height, bits, error)) {
        if (bits == 0)
            bits = 24;
        setField(QStringLiteral("WIDTH"), QString::number(width));
        setField(QStringLiteral("HEIGHT"), QString::number(height));
        setField(QStringLiteral("PIXDEPTH"), QString::number(bits));
    } else {
        bits = 0;
    }

    int loadedWidth = 0, loadedHeight = 0;
    const img::RgbImage image = CREATERGBFROMFILE(path, loadedWidth, loadedHeight, error);
    if (!image.isNull()) {
        setField(QStringLiteral("COLORS"), QString::number(img::ISCountRGBColors(image)));
        width = loadedWidth;
        height = loadedHeight;
    }

    // Widened before multiplying, because 50000 by 50000 is 2500000000 and would overflow an int.
    const qint64 pixels = qint64(width) * height;
    // For 640 by 480, a depth of 8 gives 307200 + 1024 = 308224 bytes, shown as 301 kb; a depth of
    // 24, or a header that could not be read, gives 921600 bytes, shown as 900 kb.
    const qint64 bytes = (bits != 0 && bits != 24) ? pixels + 1024 : pixels * 3;
    setField(QStringLiteral("RAMUSED"), QString::number(bytes / 1024) + QStringLiteral(" kb"));
}
