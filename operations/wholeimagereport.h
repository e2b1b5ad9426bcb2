// What the reports that print one whole picture on one page share: the "Print Options" they
// read, the printer they set up, the header line naming the file and the picture drawn at its
// own size or fitted into the page. A derived report says where the picture comes from.
#pragma once

#include "platform/imaging/rgbimage.h"
#include "platform/report/reportowner.h"

#include <QString>

class QWidget;

class WholeImageReport : public report::ReportOwner {
public:
    int PRINTSTART(int value) override;
    int PRINTSETPAGE(int first, int second) override;
    int PRINTPAGEHEADER(report::RpPrinter &printer) override;
    int PRINTEND() override;

protected:
    explicit WholeImageReport(const QString &path);

    // The printer calls back the page body while the job runs, so the derived constructor
    // calls this once its own members are set.
    void run(QWidget *owner, bool print);
    // Draws the picture of the given size on the page; always ends the document.
    int drawImage(report::RpPrinter &printer, const img::RgbImage &image, int width, int height) const;
    const QString &path() const { return path_; }

private:
    QString path_;
    QString logo_;
    int startingRow_ = 40;
    int startingCol_ = 10;
    bool actualSize_ = false;
};
