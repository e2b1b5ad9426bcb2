// THUMPSREPORT prints, or shows in a print preview, a list of images as sheets of equal framed
// cells in rows, each holding the image scaled down to fit and a framed caption below it, with
// the title at the top of every page. The whole job runs while the report is made.
//
// The layout comes from "Print Options" in the printer's device units; the margins are read
// again on every page.
#pragma once

#include "platform/report/reportowner.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

class THUMPSREPORT : public report::ReportOwner {
public:
    // Image files by path.
    THUMPSREPORT(QWidget *owner, const QStringList &captions, const QStringList &images, bool print,
                 const QString &title = {});
    // Stored thumbnails: the bytes of small image files (stored is then true).
    THUMPSREPORT(QWidget *owner, const QStringList &captions, const QList<QByteArray> &thumbnails, bool print,
                 const QString &title, bool stored);

    int PRINTSTART(int value) override;
    int PRINTSETPAGE(int first, int second) override;
    int PRINTPAGEHEADER(report::RpPrinter &printer) override;
    int PRINTPAGEBODY(report::RpPrinter &printer) override;
    int PRINTEND() override;

    void IMAGE2PRINTER(int top, int rowNumber, int columnNumber, report::RpPrinter &printer);

    static constexpr int CaptionHeight = 15;

private:
    void run(QWidget *owner, bool print);
    QString captionAt(int position) const;

    int startingCol_ = 10;
    int cellWidth_ = 200;
    int cellHeight_ = 200;
    int perRow_ = 3;
    int horizontalSpacing_ = 10;
    int verticalSpacing_ = 10;
    QStringList captions_;
    QStringList paths_;
    QList<QByteArray> thumbnails_;
    int count_ = 0;
    int next_ = 1;
    QString title_;
    bool stored_ = false;
};
