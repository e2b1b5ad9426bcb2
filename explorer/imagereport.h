// IMAGEREPORT prints, or shows in a print preview, one image file on one page under a header
// line naming the file: at its own size or fitted into the page, as "Print Options" say. The
// whole job runs while the report is made.
#pragma once

#include "platform/report/reportowner.h"

#include <QString>

class QWidget;

class IMAGEREPORT : public report::ReportOwner {
public:
    IMAGEREPORT(QWidget *owner, const QString &path, bool print);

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
};
