/*
 * Measures and draws a single line of text with Qt. Both public functions build their font through
 * makeFont and cut the text through upToNul, so measuring and drawing work from the same font and
 * the same characters.
 */
#include "platform/imaging/ops/text.h"

#include "platform/imaging/lasterror.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace img {

namespace {

constexpr int faceNameLimit = 31;

QFont makeFont(const FontDescription &d)
{
    QFont font;
    font.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    if (!d.faceName.isEmpty())
        font.setFamilies({d.faceName.left(faceNameLimit)});
    font.setWeight(QFont::Weight(std::clamp(d.weight, 1, 1000)));
    font.setItalic(d.italic);
    font.setUnderline(d.underline);
    if (d.height < 0) {
        font.setPixelSize(-d.height);
    } else if (d.height > 0) {
        // A cell height: scale the character size until ascent + descent reach it.
        font.setPixelSize(d.height);
        // The cell height is known only once a font exists, so it is measured at a first guess and
        // scaled: 20 wanted and 24 measured gives 20 * 20 / 24, rounded to 17.
        const int cell = QFontMetrics(font).height();
        if (cell > 0 && cell != d.height)
            font.setPixelSize(std::max(1, int(std::lround(double(d.height) * d.height / cell))));
    }
    return font;
}

// A QString can carry NUL characters inside; without the cut they and what follows would be
// measured and drawn.
QString upToNul(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

} // namespace

QSize textExtent(const QString &text, const FontDescription &font)
{
    const QFontMetrics metrics(makeFont(font));
    const QString line = upToNul(text);
    return QSize(metrics.horizontalAdvance(line), metrics.height());
}

bool ISDrawTextOnRGB2(RgbImage &image, const QString &text, const FontDescription &font, int x, int y, uint32_t colour)
{
    if (image.isNull()) {
        ISSetLastError(IS_ERR_BADPARAM);
        return false;
    }
    const QString line = upToNul(text);
    if (line.isEmpty())
        return true;
    // Paint straight into the pixels: the QImage only borrows them for this call.
    QImage view(image.data(), image.width(), image.height(), qsizetype(image.rowBytes()), QImage::Format_RGB888);
    // Declared after view so that it is destroyed first: a painter has to end before its device
    // goes away.
    QPainter painter(&view);
    if (!painter.isActive()) {
        ISSetLastError(IS_ERR_DEVICECONTEXT);
        return false;
    }
    const QFont qfont = makeFont(font);
    painter.setFont(qfont);
    painter.setPen(QColor(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff)));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QFontMetrics metrics(qfont);
    // drawText takes the baseline, so the ascent is added to make y the top of the line.
    painter.drawText(QPoint(x, y + metrics.ascent()), line);
    return true;
}

} // namespace img
