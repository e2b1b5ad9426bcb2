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
#include <QPainterPath>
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
    int rop2 = 13;             // R2_COPYPEN
    bool clockwiseArcs = false;
    // Clipping, in picture pixels; none while clipped is false.
    bool clipped = false;
    QPainterPath clip;
};

// Region combination modes (RGN_AND ... RGN_COPY), shared by both formats.
enum RegionMode { RegionAnd = 1, RegionOr = 2, RegionXor = 3, RegionDiff = 4, RegionCopy = 5 };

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

    // Paths: between beginPath and endPath the drawing records build the path instead of
    // drawing; it is then filled, stroked or made the clip.
    void beginPath();
    void endPath() { recording_ = false; }
    void abortPath();
    void closeFigure();
    void fillPath(bool fill, bool stroke);
    void clipToPath(int mode);
    bool recording() const { return recording_; }

    // Clipping: rectangles in logical units, regions in the pictures' device units (already
    // mapped by the caller); an empty region with RegionCopy removes the clip.
    void intersectClip(const QRectF &rect);
    void excludeClip(const QRectF &rect);
    void combineClip(const QPainterPath &pictureArea, int mode);
    // The transform from logical units to picture pixels, and from the file's device units.
    QTransform toPicture() const { return logicalToPicture(); }
    const QTransform &deviceToPicture() const { return base_; }

    void polyline(const QPolygonF &points);
    // Lines from the current position through the points; the position moves to the last.
    void polylineTo(const QPolygonF &points);
    // Cubic Béziers: the first point, then three points for each curve; fromPosition starts
    // at the current position instead (POLYBEZIERTO) and moves it to the last point.
    void polyBezier(const QPolygonF &points, bool fromPosition);
    // kind 0 arc, 1 chord, 2 pie; the arc runs from the ray to start to the ray to end in the
    // current arc direction. arcTo draws a line from the current position to the arc's start
    // and moves the position to its end.
    void arc(const QRectF &box, const QPointF &start, const QPointF &end, int kind, bool arcTo = false);
    void moveTo(const QPointF &point);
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
    // Draws an outline and a fill with the current pen, brush and ROP2 mode, in logical units.
    void draw(const QPainterPath &shape, bool fill, bool stroke);
    // The pen as the ROP2 mode makes it; nullopt when nothing is drawn.
    std::optional<QPen> effectivePen() const;
    std::optional<QBrush> effectiveBrush() const;
    void applyClip();
    QPainterPath canvasArea() const;

    RgbImage picture_;
    QImage canvas_; // draws on picture_'s pixels
    QPainter painter_;
    DeviceContext dc_;
    std::vector<DeviceContext> saved_;
    std::vector<std::optional<GdiObject>> objects_;
    QTransform base_;
    bool recording_ = false;
    QPainterPath path_; // in picture pixels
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
// A device-independent bitmap (info header, palette, bits) decoded; null when damaged.
RgbImage decodeDib(const uint8_t *dib, size_t size);
// A brush tiled with the bitmap, for pattern brushes; grey when it cannot be decoded.
QBrush dibBrush(const uint8_t *dib, size_t size);
// count points of two 16-bit signed coordinates (x, y) from at.
QPolygonF points16(ByteView v, size_t at, size_t count);

} // namespace img::codec
