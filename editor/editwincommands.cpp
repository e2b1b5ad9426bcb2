// The editor's image commands that need no values.
#include "editor/editwin.h"

#include "editor/editorcanvas.h"

#include "engine/errortexts.h"
#include "foundation/messages.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/flip.h"
#include "platform/imaging/ops/grayscale.h"
#include "platform/imaging/ops/lut.h"
#include "platform/imaging/ops/rgbtobgr.h"

#include <array>

void EDITWIN::runInPlace(const QString &label, Finish finish, const std::function<bool(img::RgbImage &)> &work)
{
    // The work runs on a copy, so that a routine failing half-way leaves the picture whole.
    runCommand(label, finish, [&](QString &) {
        img::RgbImage result = image_;
        if (result.isNull() || !work(result))
            return img::RgbImage();
        return result;
    });
}

void EDITWIN::runCommand(const QString &label, Finish finish, const std::function<img::RgbImage(QString &)> &work)
{
    if (image_.isNull())
        return;
    if (!ADD2UNDOSTACK(label, width_, height_, image_))
        return;
    img::ISClearLastError();
    QString failure;
    img::RgbImage result = work(failure);
    if (result.isNull()) {
        if (failure.isEmpty())
            failure = GETERRORMSG(img::ISGetLastError());
        CLEARUNDOLASTENTRY();
        ERRORMSG(this, failure);
        return;
    }
    image_ = std::move(result);
    width_ = image_.width();
    height_ = image_.height();
    stale_ = true;
    if (finish == Finish::View)
        CHANGEVIEW(zoom_.index(), true);
    else
        canvas_->update();
    modified_ = true;
    UPDATEHISTOGRAM();
}

void EDITWIN::invert(const QString &label, int channelMask)
{
    std::array<uint8_t, 256> table{};
    for (int k = 0; k < 256; ++k)
        table[size_t(k)] = uint8_t(255 - k);
    runInPlace(label, Finish::Repaint,
               [&](img::RgbImage &image) { return img::ISApplyLUTToRGB(image, channelMask, table.data()); });
}

void EDITWIN::INVERTCOLORS()
{
    invert(QStringLiteral("Invert Colors"), 7);
}

void EDITWIN::INVERTRED()
{
    invert(QStringLiteral("Invert Red Color"), 1);
}

void EDITWIN::INVERTGREEN()
{
    invert(QStringLiteral("Invert Green Color"), 2);
}

void EDITWIN::INVERTBLUE()
{
    invert(QStringLiteral("Invert Blue Color"), 4);
}

void EDITWIN::GRAYSCALE()
{
    runInPlace(QStringLiteral("Convert to Gray Scale"), Finish::Repaint,
               [](img::RgbImage &image) { return img::ISRGBToGrayScale24(image); });
}

void EDITWIN::VERTICALFLIP()
{
    runInPlace(QStringLiteral("Flip "), Finish::View, [](img::RgbImage &image) { return img::ISVertFlipBuf(image); });
}

void EDITWIN::HORIZONTALFLIP()
{
    runInPlace(QStringLiteral("Mirroring"), Finish::View,
               [](img::RgbImage &image) { return img::ISFlipHorizontalRGB(image); });
}

void EDITWIN::SWAPREDBLUE()
{
    runInPlace(QStringLiteral("Swap red and blue"), Finish::View,
               [](img::RgbImage &image) { return img::ISRGBToBGR(image); });
}
