/*
 * Shows a borrowed RGB image in a framed white box, and prepares images that fit such a box.
 * UPDATE stores the pointer, size and origin and asks for a repaint; paintEvent later fills the
 * box and calls PAINT, which draws from the stored values. The image must therefore outlive every
 * repaint until UPDATE is given another one or nullptr.
 */
#include "engine/previewft.h"

#include "engine/errortexts.h"
#include "engine/imagefiles.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/dib.h"

#include <QPainter>

PREVIEWFT::PREVIEWFT(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
}

void PREVIEWFT::UPDATE(const img::RgbImage *image, int width, int height, const QString &name)
{
    image_ = image;
    width_ = width;
    height_ = height;
    name_ = name;
    // Cleared for each new picture, so that its first drawing failure is logged again.
    drawFailureLogged_ = false;
    // The origin is fixed here from the current size of the control, so resizing it later does not
    // centre the picture again until the next UPDATE. A picture larger than the box gets a
    // negative origin and loses its outer parts.
    left_ = (this->width() - width) / 2;
    top_ = (this->height() - height) / 2;
    update();
}

void PREVIEWFT::paintEvent(QPaintEvent *event)
{
    {
        // The inner block ends this painter before QFrame::paintEvent opens its own, as Qt allows
        // one active painter on a widget at a time. The frame is drawn last and lies over the
        // picture.
        QPainter painter(this);
        if (!painter.isActive())
            return;
        painter.fillRect(QRect(0, 0, this->width() - 1, this->height() - 1), Qt::white);
        PAINT(painter);
    }
    QFrame::paintEvent(event);
}

void PREVIEWFT::PAINT(QPainter &painter)
{
    if (!image_ || image_->isNull())
        return;
    // A picture that cannot be drawn leaves the box white: a message box from inside a paint would
    // come back with every repaint, so the reason goes to the log, once per picture.
    if (!img::ISDrawRGB(painter, *image_, QRect(left_, top_, width_, height_)) && !drawFailureLogged_) {
        drawFailureLogged_ = true;
        qWarning("preview of %s not drawn: %s", qUtf8Printable(name_), qUtf8Printable(GETERRORMSG(img::ISGetLastError())));
    }
}

img::RgbImage fittedPreviewImage(const QString &path, int boxWidth, int boxHeight)
{
    int width = 0, height = 0;
    QString error;
    img::RgbImage loaded = CREATERGBFROMFILE(path, width, height, error);
    if (loaded.isNull())
        return {};
    int w = 0, h = 0;
    // False means the image already fits, so it is returned without being resampled.
    if (!CALCNEWDIMS(width, height, boxWidth, boxHeight, w, h))
        return loaded;
    return img::ISDecimateRGB(loaded, w, h);
}

img::RgbImage fittedPreviewImage(const img::RgbImage &loaded, int boxWidth, int boxHeight)
{
    if (loaded.isNull())
        return {};
    int w = 0, h = 0;
    if (!CALCNEWDIMS(loaded.width(), loaded.height(), boxWidth, boxHeight, w, h))
        return loaded;
    return img::ISDecimateRGB(loaded, w, h);
}
