// A recorded page. It reports the printer's page size and resolution, so fonts and layout are
// resolved while recording exactly as they would be on the printer.
#pragma once

#include <QPicture>
#include <QSize>

class QPainter;

namespace report {

class PagePicture : public QPicture {
public:
    PagePicture(QSize pageSize, int dotsPerInch);

    // Draws the page onto painter's device with the origin at its top left corner.
    void replay(QPainter &painter) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size;
    int dpi;
};

} // namespace report
