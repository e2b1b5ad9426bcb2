#include "explorer/imagereport.h"

#include "engine/imagefiles.h"

IMAGEREPORT::IMAGEREPORT(QWidget *owner, const QString &path, bool print) : WholeImageReport(path)
{
    run(owner, print);
}

int IMAGEREPORT::PRINTPAGEBODY(report::RpPrinter &printer)
{
    // The file is read at print time, so the page shows it as it is then.
    int width = 0, height = 0;
    QString error;
    const img::RgbImage image = CREATERGBFROMFILE(path(), width, height, error);
    return drawImage(printer, image, width, height);
}
