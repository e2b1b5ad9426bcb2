// Shared drawing state of the WMF and EMF players: the device context (pens, brushes, fonts,
// colours, modes, window and viewport, world transform), the object table and the QPainter
// that draws onto the picture.
#pragma once

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/rgbimage.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>

#include <optional>
#include <vector>

namespace img::codec {

struct GdiObject {
    enum Kind { Pen, Brush, Font, Other } kind = Other;
    QPen pen;
    QBrush brush;
    QFont font;
    double fontHeight = 0; // logical units; negative: character height, positive: cell height
    double fontAngle = 0;  // tenths of a degree, counter-clockwise
};

struct DeviceContext {
    QPen pen{Qt::black, 0};
    QBrush brush{Qt::white};
    GdiObject font;
    QColor textColor = Qt::black;
    QColor backColor = Qt::white;
    bool opaqueBackground = true;
    int textAlign = 0;
    Qt::FillRule fillRule = Qt::OddEvenFill;
    QPointF position;
    int mapMode = 1;
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    QTransform world;
};

class MetafilePlayer {
public:
    // A white picture of the size; isValid is false when it cannot be made.
    MetafilePlayer(int width, int height);
    ~MetafilePlayer();
    bool isValid() const { return painter_.isActive(); }

    DeviceContext &dc() { return dc_; }
    // Placeable WMF and EMF map the window straight onto the picture (anisotropic), plain EMF
    // starts in pixels.
    void setBase(const QTransform &base) { base_ = base; }
    bool scalesWindow = false; // true: window and viewport apply whatever the map mode

    void save();
    void restore(int relative);

    // Object table: WMF fills the lowest free slot, EMF names the slot.
    void addObject(const GdiObject &object);
    void putObject(uint32_t index, const GdiObject &object);
    void selectObject(uint32_t index);
    void selectStock(uint32_t stock);
    void deleteObject(uint32_t index);

    void polyline(const QPolygonF &points);
    void polygon(const QPolygonF &points);
    void polyPolygon(const std::vector<QPolygonF> &polygons);
    void rectangle(const QRectF &rect, double cornerW = 0, double cornerH = 0);
    void ellipse(const QRectF &rect);
    void lineTo(const QPointF &point);
    void text(const QPointF &point, const QString &text, const QRectF *opaqueRect);
    // A device-independent bitmap (info header, palette, bits) stretched onto the rectangle;
    // src is in the bitmap's own pixels, rows counted
    // from the bottom of a bottom-up bitmap as GDI does; an empty src takes the whole bitmap.
    void bitmap(const uint8_t *dib, size_t size, const QRectF &dest, QRectF src, uint32_t rasterOp);
    void fillRect(const QRectF &rect, uint32_t rasterOp);

    RgbImage finish();
    // To be called after the mapping (window, viewport, map mode, world transform) changed.
    void applyTransform();

private:
    QTransform logicalToPicture() const;

    RgbImage picture_;
    QImage canvas_; // draws on picture_'s pixels
    QPainter painter_;
    DeviceContext dc_;
    std::vector<DeviceContext> saved_;
    std::vector<std::optional<GdiObject>> objects_;
    QTransform base_;
};

// Pixels a drawing without bitmaps may cost at most.
constexpr int64_t canvasPixels = int64_t(1) << 22;
// The picture size for a drawing of width x height pixels in a file of fileBytes: scaled down,
// aspect kept, to what the file's content can justify; an empty size for a side below 1.
QSize fitCanvas(double width, double height, size_t fileBytes);

// A colour from a COLORREF (0x00BBGGRR).
QColor colourRef(uint32_t value);
// The line style of a pen style value (its low four bits), the same in both formats.
Qt::PenStyle penStyle(uint32_t style);
// A brush from a LOGBRUSH's style, colour and hatch, the same in both formats.
QBrush logBrush(uint32_t style, const QColor &colour, uint32_t hatch);
// count points of two 16-bit signed coordinates (x, y) from at.
QPolygonF points16(ByteView v, size_t at, size_t count);

} // namespace img::codec
