#include "editor/editreport.h"

EDITREPORT::EDITREPORT(QWidget *owner, const QString &path, bool print, const img::RgbImage &image, int width,
                       int height)
    : WholeImageReport(path), image_(image), width_(width), height_(height)
{
    run(owner, print);
}

int EDITREPORT::PRINTPAGEBODY(report::RpPrinter &printer)
{
    // A size that does not match the picture would read past it: draw nothing then.
    if (image_.isNull() || image_.width() != width_ || image_.height() != height_)
        return -2;
    return drawImage(printer, image_, width_, height_);
}
