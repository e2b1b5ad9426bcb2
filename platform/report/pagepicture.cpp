#include "platform/report/pagepicture.h"

#include <QPainter>

namespace report {

PagePicture::PagePicture(QSize pageSize, int dotsPerInch) : size(pageSize), dpi(dotsPerInch) {}

void PagePicture::replay(QPainter &painter) const
{
    // QPicture scales its playback from the default (screen) resolution to the target's, but
    // the page was recorded at dpi: start from dpi instead, whatever the target's resolution.
    const QPicture plain;
    painter.save();
    painter.scale(qreal(plain.logicalDpiX()) / dpi, qreal(plain.logicalDpiY()) / dpi);
    painter.drawPicture(0, 0, *this);
    painter.restore();
}

int PagePicture::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return size.width();
    case PdmHeight:
        return size.height();
    case PdmWidthMM:
        return qRound(size.width() * 25.4 / dpi);
    case PdmHeightMM:
        return qRound(size.height() * 25.4 / dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    default:
        return QPicture::metric(metric);
    }
}

} // namespace report
