// EDITREPORT shows in a print preview, or prints, the picture an editor window holds, with every
// edit made so far, on one page under a header line naming its file: at its own size or fitted
// into the page, as "Print Options" say. The whole job runs while the report is made; the
// picture stays the caller's and is only read.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/report/reportowner.h"

#include <QString>

class QWidget;

class EDITREPORT : public report::ReportOwner {
public:
    EDITREPORT(QWidget *owner, const QString &path, bool print, const img::RgbImage &image, int width, int height);

    int PRINTSTART(int value) override;
    int PRINTSETPAGE(int first, int second) override;
    int PRINTPAGEHEADER(report::RpPrinter &printer) override;
    int PRINTPAGEBODY(report::RpPrinter &printer) override;
    int PRINTEND() override;

private:
    QString path_;
    QString logo_;
    int startingRow_ = 40;
    int startingCol_ = 10;
    bool actualSize_ = false;
    const img::RgbImage &image_;
    int width_ = 0;
    int height_ = 0;
};
