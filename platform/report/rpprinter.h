// The report kit's printer object. A report makes one for itself, with the window that owns the
// printing and itself as the owner of the page calls, tests ISVALID, sets LANDSCAPE and calls
// PRINT or PRINTPREVIEW; the whole run, every page call included, happens inside that call.
//
// During the page calls the report draws through this object in device units (see PtrDevice):
// TEXTOUT, DRAWTEXT and DRAWRECTANGLE at rows and columns of the print area, and pictures on
// DEVICECONTEXT, whose origin is the print area's top left corner as well.
#pragma once

#include <QFont>
#include <QString>

#include <memory>

class QPainter;
class QWidget;

namespace report {

class PtrDevice;
class ReportOwner;

class RpPrinter {
public:
    // The only unit of measure: the device's own units.
    static constexpr int DeviceUnits = 5;

    RpPrinter(QWidget *owner, ReportOwner *report);
    ~RpPrinter();
    RpPrinter(const RpPrinter &) = delete;
    RpPrinter &operator=(const RpPrinter &) = delete;

    // False without a report owner or without a usable printer; such a printer prints nothing.
    bool ISVALID() const;

    bool LANDSCAPE() const;
    void setLANDSCAPE(bool landscape);

    int UNITOFMEASURE() const;
    // Only DeviceUnits is known; any other value is refused and the unit stays.
    void setUNITOFMEASURE(int unit);

    // Margins of the paper in device units; the print area lies inside them. Negative values
    // count as 0.
    int LEFTMARGIN() const;
    void setLEFTMARGIN(int units);
    int RIGHTMARGIN() const;
    void setRIGHTMARGIN(int units);
    int TOPMARGIN() const;
    void setTOPMARGIN(int units);
    int BOTTOMMARGIN() const;
    void setBOTTOMMARGIN(int units);

    int PRINTAREAWIDTH() const;
    int PRINTAREALENGTH() const;

    // The current row; 0 at the top of each page, otherwise moved only by the report.
    int PROW() const;
    void setPROW(int row);

    // The font of the texts that follow, size in points; kept from page to page.
    void SETFONT(const QString &name, int size, bool bold, bool italic, bool underline);

    // One line with its top at row; alignment 0 starts it at column, 1 centres it on column,
    // 2 ends it at column.
    void TEXTOUT(int row, int column, const QString &text, int alignment = 0);
    // One line in the box of height and width from (row, column), cut at the box; alignment 0
    // left, 1 centred, 2 right.
    void DRAWTEXT(int row, int column, const QString &text, int height, int width, int alignment = 0);
    // The frame whose corner cells are (top, left) and (bottom, right), both inside it, in a
    // solid pen of width 1 and without fill.
    void DRAWRECTANGLE(int top, int left, int bottom, int right);

    // The painter of the page being made, origin at the print area's top left corner; outside
    // the page calls a painter that is not active (drawing on it fails).
    QPainter &DEVICECONTEXT();

    // Asks through the print dialog and, when the user confirms, prints the document.
    // docName names the job; fileName is written when the chosen printer is a file without a name
    // of its own. The kit opens no window of its own while printing, so caption and status are
    // not shown, and the flags are accepted for the callers and change nothing. True when the
    // document was printed; false when the printer is not valid, the dialog was cancelled or the
    // output could not be written.
    bool PRINT(const QString &docName, const QString &fileName, const QString &caption,
               const QString &status, bool flag1, bool flag2, bool flag3 = false);
    // Makes the document's pages once and shows them in the print preview captioned caption,
    // from which the user may print them; the other texts and flags as for PRINT. False (nothing
    // shown) when the printer is not valid.
    bool PRINTPREVIEW(const QString &docName, const QString &fileName, const QString &caption,
                      const QString &status, bool flag1, bool flag2, bool flag3 = false);

private:
    friend class PtrDevice;
    void startPage(QPainter *painter);
    void finishPage();
    // The page's painter with its origin moved to the print area as the margins now stand.
    QPainter &placed();

    QWidget *owner;
    ReportOwner *report;
    std::unique_ptr<PtrDevice> device;
    std::unique_ptr<QPainter> idle;
    QPainter *page = nullptr;
    QFont font;
    int row = 0;
    bool running = false;
};

} // namespace report
