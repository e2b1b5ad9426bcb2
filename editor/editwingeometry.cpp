// The editor's commands that put a text or another picture on the image or change its geometry.
#include "editor/editwin.h"

#include "engine/geometry.h"
#include "engine/imagefiles.h"
#include "engine/overlays.h"
#include "foundation/messages.h"
#include "operations/buttonizewin.h"
#include "operations/buttonizewin_1.h"
#include "operations/defineborderwin.h"
#include "operations/overlayimagewin.h"
#include "operations/overlaytextwin.h"
#include "operations/resizewin.h"
#include "operations/rotatewin.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/overlay.h"
#include "platform/runtime/numbers.h"

#include <QLocale>

#include <algorithm>

namespace {

const QString processFailedText = QStringLiteral("An error occured during this process");
const QString tooSmallForFrameText =
    QStringLiteral("The image is too small for this frame: it needs at least 2 x 2 pixels");

} // namespace

void EDITWIN::OVERLAYTEXT()
{
    OVERLAYTEXTWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runInPlace(QStringLiteral("Overlay Text"), Finish::Repaint, [&](img::RgbImage &image) {
        return OVERLAYTEXTBE(image, width_, height_, dialog.TEXT2WRITE(), dialog.FONTNAME(), dialog.FONTSIZE(),
                             dialog.FONTBOLD(), dialog.FONTITALIC(), dialog.FONTUNDERLINE(),
                             uint32_t(dialog.TEXTCOLOR()), dialog.TEXTALLIGN(), dialog.LEFT(), dialog.TOP(),
                             dialog.RIGHT(), dialog.BOTTOM(), dialog.TRANS(), uint8_t(dialog.BACKCOLORRED()),
                             uint8_t(dialog.BACKCOLORGREEN()), uint8_t(dialog.BACKCOLORBLUE()));
    });
}

void EDITWIN::OVERLAYIMAGE()
{
    OVERLAYIMAGEWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runCommand(QStringLiteral("Overlay Image"), Finish::Repaint, [&](QString &failure) {
        int overlayWidth = 0;
        int overlayHeight = 0;
        const img::RgbImage overlay = CREATERGBFROMFILE(dialog.OVERLAYFILE(), overlayWidth, overlayHeight, failure);
        if (overlay.isNull())
            return img::RgbImage();
        const QPoint at = alignmentOrigin(dialog.IMAGEALIGN(), overlayWidth, overlayHeight, width_, height_,
                                          dialog.LEFT(), dialog.TOP(), dialog.RIGHT(), dialog.BOTTOM());
        img::RgbImage result = image_;
        if (result.isNull())
            return result;
        const bool drawn = dialog.TRANSPARENT()
            ? img::ISOverlayRGBTrans(result, overlay, at.x(), at.y(), dialog.OPACITY(),
                                     uint32_t(dialog.TRANSPARENTCOLOR()))
            : img::ISOverlayRGB(result, overlay, at.x(), at.y(), dialog.OPACITY());
        return drawn ? result : img::RgbImage();
    });
}

void EDITWIN::ROTATEIMAGE()
{
    ROTATEWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const double angle = dialog.ANGLE();
    const QString number = rt::plainNumberText(angle).replace(QLatin1Char('.'), QLocale().decimalPoint());
    runCommand(QStringLiteral("Rotate ") + number, Finish::View, [&](QString &) {
        int width = width_;
        int height = height_;
        return ROTATEIMAGEBE(image_, width, height, angle, uint32_t(dialog.COLOR()));
    });
}

void EDITWIN::RESIZEIMAGE()
{
    RESIZEWIN dialog(this, rt::Value::array({rt::Value(width_), rt::Value(height_)}));
    if (dialog.showModal() != 1)
        return;
    runCommand(QStringLiteral("Resize"), Finish::View, [&](QString &failure) {
        int width = width_;
        int height = height_;
        img::RgbImage out = RESIZEIMAGEBE(image_, width, height, dialog.RESIZETYPE(), dialog.IWIDTH(), dialog.IHEIGHT());
        if (out.isNull())
            failure = img::ISGetLastError() == img::IS_ERR_OUTOFMEMORY
                ? QStringLiteral("Unsufficient system memory for this operation")
                : processFailedText;
        return out;
    });
}

void EDITWIN::ADDBORDER2IMAGE()
{
    DEFINEBORDERWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    runCommand(QStringLiteral("Add Border"), Finish::View, [&](QString &failure) {
        int width = width_;
        int height = height_;
        img::RgbImage out = ADDBORDERBE(image_, width, height, dialog.TOP(), dialog.LEFT(), dialog.RIGHT(),
                                        dialog.BOTTOM(), uint8_t(dialog.RED()), uint8_t(dialog.GREEN()),
                                        uint8_t(dialog.BLUE()));
        if (out.isNull())
            failure = processFailedText;
        return out;
    });
}

void EDITWIN::BUTTONIZEIMAGE()
{
    BUTTONIZEWIN dialog(this);
    if (dialog.showModal() != 1)
        return;
    const int size = dialog.THESIZE();
    if (size <= 0)
        return;
    // Any width is held at half the smaller side; below two pixels there is no room for one ring.
    if (std::min(width_, height_) < 2) {
        ERRORMSG(this, tooSmallForFrameText);
        return;
    }
    runCommand(QStringLiteral("Buttonize"), Finish::Repaint, [&](QString &failure) {
        img::RgbImage result = image_;
        if (result.isNull()
            || !CREATEBUTTONIMAGE(result, width_, height_, size, uint8_t(dialog.RED()), uint8_t(dialog.GREEN()),
                                  uint8_t(dialog.BLUE()))) {
            failure = processFailedText;
            return img::RgbImage();
        }
        return result;
    });
}

void EDITWIN::FRAMEGLASS()
{
    BUTTONIZEWIN_1 dialog(this);
    dialog.setCaption(QStringLiteral("Apply Glass Frame"));
    if (dialog.showModal() != 1)
        return;
    const int size = dialog.THESIZE();
    if (size <= 0)
        return;
    if (std::min(width_, height_) < 2) {
        ERRORMSG(this, tooSmallForFrameText);
        return;
    }
    runCommand(QStringLiteral("Glass Frame"), Finish::Repaint, [&](QString &failure) {
        img::RgbImage result = image_;
        if (result.isNull() || !APPLYFRAMEGLASS(result, width_, height_, size)) {
            failure = processFailedText;
            return img::RgbImage();
        }
        return result;
    });
}
