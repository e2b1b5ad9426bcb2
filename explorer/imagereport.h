// IMAGEREPORT prints, or shows in a print preview, one image file on one page under a header
// line naming the file: at its own size or fitted into the page, as "Print Options" say. The
// whole job runs while the report is made.
#pragma once

#include "operations/wholeimagereport.h"

class IMAGEREPORT : public WholeImageReport {
public:
    IMAGEREPORT(QWidget *owner, const QString &path, bool print);

    int PRINTPAGEBODY(report::RpPrinter &printer) override;
};
