// EDITREPORT shows in a print preview, or prints, the picture an editor window holds, with every
// edit made so far, on one page under a header line naming its file: at its own size or fitted
// into the page, as "Print Options" say. The whole job runs while the report is made; the
// picture stays the caller's and is only read.
#pragma once

#include "operations/wholeimagereport.h"

class EDITREPORT : public WholeImageReport {
public:
    EDITREPORT(QWidget *owner, const QString &path, bool print, const img::RgbImage &image, int width, int height);

    int PRINTPAGEBODY(report::RpPrinter &printer) override;

private:
    const img::RgbImage &image_;
    int width_ = 0;
    int height_ = 0;
};
