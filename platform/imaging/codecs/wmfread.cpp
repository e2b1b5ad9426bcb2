// Plays the records of a Windows metafile.
#include "platform/imaging/codecs/metafileread.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/metafileplayer.h"
#include "platform/imaging/codecs/metafilerecords.h"
#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace img::codec {

namespace {

// Function numbers of the records that are played; the low byte tells them apart.
enum WmfFunction : uint16_t {
    MetaEof = 0x0000,
    MetaSaveDc = 0x001e,
    MetaCreatePalette = 0x00f7,
    MetaSetBkMode = 0x0102,
    MetaSetRop2 = 0x0104,
    MetaSetPolyFillMode = 0x0106,
    MetaSelectObject = 0x012d,
    MetaSetTextAlign = 0x012e,
    MetaRestoreDc = 0x0127,
    MetaDibCreatePatternBrush = 0x0142,
    MetaDeleteObject = 0x01f0,
    MetaCreatePatternBrush = 0x01f9,
    MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020b,
    MetaSetWindowExt = 0x020c,
    MetaSetViewportOrg = 0x020d,
    MetaSetViewportExt = 0x020e,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02fa,
    MetaCreateFontIndirect = 0x02fb,
    MetaCreateBrushIndirect = 0x02fc,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaExcludeClipRect = 0x0415,
    MetaIntersectClipRect = 0x0416,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041b,
    MetaTextOut = 0x0521,
    MetaPolyPolygon = 0x0538,
    MetaRoundRect = 0x061c,
    MetaCreateRegion = 0x06ff,
    MetaArc = 0x0817,
    MetaPie = 0x081a,
    MetaChord = 0x0830,
    MetaDibBitBlt = 0x0940,
    MetaExtTextOut = 0x0a32,
    MetaDibStretchBlt = 0x0b41,
    MetaStretchDib = 0x0f43,
};

struct WmfLayout {
    size_t records = 0; // offset of the first record
    QRect frame;        // logical units
    int width = 0;      // picture pixels
    int height = 0;
    bool placeable = false;
};

// A standard header and, before it, an optional placeable header giving the frame and its
// units per inch; a plain file takes its frame from its first window records.
bool layout(ByteView v, WmfLayout &out)
{
    size_t at = 0;
    int inch = 96;
    if (v.le32(0) == 0x9ac6cdd7u) {
        const int left = v.les16(6), top = v.les16(8), right = v.les16(10), bottom = v.les16(12);
        inch = v.le16(14);
        out.frame = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QSize(std::abs(right - left), std::abs(bottom - top)));
        out.placeable = true;
        at = 22;
    }
    const uint16_t type = v.le16(at);
    const uint16_t headerWords = v.le16(at + 2);
    if (v.bad() || (type != 1 && type != 2) || headerWords != 9)
        return false;
    out.records = at + 18;
    if (!out.placeable) {
        QPoint org;
        QSize ext(0, 0);
        size_t r = out.records;
        while (v.has(r, 6)) {
            const uint32_t words = v.le32(r);
            const uint16_t function = v.le16(r + 4);
            if (words < 3 || !v.has(r, size_t(words) * 2) || function == MetaEof)
                break;
            if (function == MetaSetWindowOrg && words >= 5 && org.isNull())
                org = QPoint(v.les16(r + 8), v.les16(r + 6));
            if (function == MetaSetWindowExt && words >= 5) {
                ext = QSize(v.les16(r + 8), v.les16(r + 6));
                break;
            }
            r += size_t(words) * 2;
        }
        if (ext.width() == 0 || ext.height() == 0)
            return false;
        out.frame = QRect(org, QSize(std::abs(ext.width()), std::abs(ext.height())));
        inch = 96;
    }
    if (inch <= 0 || out.frame.width() <= 0 || out.frame.height() <= 0)
        return false;
    const double w = std::round(double(out.frame.width()) * 96.0 / inch);
    const double h = std::round(double(out.frame.height()) * 96.0 / inch);
    if (!(w >= 1) || !(h >= 1))
        return false;
    // Held as the full size only when it fits; the player is given the fitted size.
    out.width = int(std::min(w, 1e9));
    out.height = int(std::min(h, 1e9));
    return true;
}

QPointF pointYX(ByteView v, size_t at)
{
    return QPointF(v.les16(at + 2), v.les16(at));
}

QRectF rectBRTL(ByteView v, size_t at)
{
    const double bottom = v.les16(at), right = v.les16(at + 2), top = v.les16(at + 4), left = v.les16(at + 6);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The rectangles of the bitmap records: height, width, y, x.
QRectF rectHWYX(ByteView v, size_t at)
{
    return QRectF(v.les16(at + 6), v.les16(at + 4), v.les16(at + 2), v.les16(at));
}

QString latinText(ByteView v, size_t at, size_t length)
{
    QByteArray bytes(reinterpret_cast<const char *>(v.data() + at), qsizetype(length));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

// LOGFONT: height, width, escapement, orientation, weight, italic, underline, strike-out, five
// more bytes, then the face name.
GdiObject fontObject(ByteView v, size_t at, size_t end)
{
    GdiObject font;
    font.kind = GdiObject::Font;
    font.fontHeight = v.les16(at);
    font.fontAngle = v.les16(at + 4);
    const int weight = v.les16(at + 8);
    font.font.setWeight(weight >= 600 ? QFont::Bold : QFont::Normal);
    font.font.setItalic(v.u8(at + 10));
    font.font.setUnderline(v.u8(at + 11));
    font.font.setStrikeOut(v.u8(at + 12));
    if (end > at + 18)
        font.font.setFamily(latinText(v, at + 18, std::min<size_t>(32, end - at - 18)));
    return font;
}

// The record's length in bytes, header included.
size_t recordBytes(const MetafileRecord &r)
{
    return r.end - r.at;
}

// Records of one point (y, x) or one rectangle (bottom, right, top, left) handed to a player call.
template <void (MetafilePlayer::*Call)(const QPointF &)>
void playWithPoint(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(4))
        (player.*Call)(pointYX(r.v, r.p));
}

template <void (MetafilePlayer::*Call)(const QRectF &)>
void playWithRect(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(8))
        (player.*Call)(rectBRTL(r.v, r.p));
}

// --- Drawing ------------------------------------------------------------------------------

// POLYLINE and POLYGON: count, points.
void playPoly(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(2))
        return;
    const size_t count = std::min<size_t>(r.v.le16(r.p), (r.params() - 2) / 4);
    const QPolygonF poly = points16(r.v, r.p + 2, count);
    if (r.type == MetaPolyline)
        player.polyline(poly);
    else
        player.polygon(poly);
}

// POLYPOLYGON: polygons, the count of each, then all points.
void playPolyPolygon(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(2))
        return;
    const size_t n = r.v.le16(r.p);
    if (!r.need(2 + n * 2))
        return;
    std::vector<QPolygonF> polygons;
    size_t pointAt = r.p + 2 + n * 2;
    for (size_t i = 0; i < n; ++i) {
        const size_t count = r.v.le16(r.p + 2 + i * 2);
        if (pointAt + count * 4 > r.end)
            break;
        polygons.push_back(points16(r.v, pointAt, count));
        pointAt += count * 4;
    }
    player.polyPolygon(polygons);
}

void playRectangle(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(8))
        player.rectangle(rectBRTL(r.v, r.p));
}

// ROUNDRECT: corner height, width, then the rectangle.
void playRoundRect(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(12))
        player.rectangle(rectBRTL(r.v, r.p + 4), r.v.les16(r.p + 2), r.v.les16(r.p));
}

// ARC, PIE, CHORD: end, start (y, x each), then the box (bottom, right, top, left).
void playArc(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(16))
        return;
    const int kind = r.type == MetaChord ? 1 : r.type == MetaPie ? 2 : 0;
    player.arc(rectBRTL(r.v, r.p + 8), pointYX(r.v, r.p + 4), pointYX(r.v, r.p), kind);
}

// --- Bitmaps ------------------------------------------------------------------------------

// STRETCHDIB: rop, usage, source h w y x, destination h w y x, DIB.
void playStretchDib(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(22))
        return;
    const ByteView &v = r.v;
    const QRectF src = rectHWYX(v, r.p + 6);
    const QRectF dest = rectHWYX(v, r.p + 14);
    player.bitmap(v.data() + r.p + 22, r.end - r.p - 22, dest, src, v.le32(r.p));
}

// DIBSTRETCHBLT: rop, source h w y x, destination h w y x, DIB; a record of 14 words has no
// bitmap (and one more reserved word) and is a plain raster operation.
void playDibStretchBlt(MetafilePlayer &player, const MetafileRecord &r)
{
    const ByteView &v = r.v;
    if (recordBytes(r) == 14 * 2 && r.need(22)) {
        player.fillRect(rectHWYX(v, r.p + 14), v.le32(r.p));
    } else if (r.need(20)) {
        const QRectF src = rectHWYX(v, r.p + 4);
        const QRectF dest = rectHWYX(v, r.p + 12);
        player.bitmap(v.data() + r.p + 20, r.end - r.p - 20, dest, src, v.le32(r.p));
    }
}

// DIBBITBLT: rop, source y x, height, width, destination y x, DIB; a record of 12 words has no
// bitmap and is a plain raster operation.
void playDibBitBlt(MetafilePlayer &player, const MetafileRecord &r)
{
    const ByteView &v = r.v;
    if (recordBytes(r) == 12 * 2 && r.need(18)) {
        player.fillRect(rectHWYX(v, r.p + 10), v.le32(r.p));
    } else if (r.need(16)) {
        const double h = v.les16(r.p + 8), w = v.les16(r.p + 10);
        const QRectF src(v.les16(r.p + 6), v.les16(r.p + 4), w, h);
        const QRectF dest(v.les16(r.p + 14), v.les16(r.p + 12), w, h);
        player.bitmap(v.data() + r.p + 16, r.end - r.p - 16, dest, src, v.le32(r.p));
    }
}

// --- Text ---------------------------------------------------------------------------------

// TEXTOUT: length, the string padded to words, then y, x.
void playTextOut(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(2))
        return;
    const size_t length = r.v.le16(r.p);
    const size_t padded = (length + 1) & ~size_t(1);
    if (r.need(2 + padded + 4))
        player.text(pointYX(r.v, r.p + 2 + padded), latinText(r.v, r.p + 2, length), nullptr);
}

// EXTTEXTOUT: y, x, length, options, a rectangle when the options name one, the string.
void playExtTextOut(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(8))
        return;
    const ByteView &v = r.v;
    const QPointF point = pointYX(v, r.p);
    const size_t length = v.le16(r.p + 4);
    const int options = v.le16(r.p + 6);
    size_t textAt = r.p + 8;
    QRectF rect;
    const bool hasRect = options & 0x06;
    if (hasRect) {
        if (!r.need(16))
            return;
        rect = QRectF(QPointF(v.les16(r.p + 8), v.les16(r.p + 10)), QPointF(v.les16(r.p + 12), v.les16(r.p + 14)));
        textAt += 8;
    }
    if (textAt + length > r.end)
        return;
    player.text(point, latinText(v, textAt, length), (options & 0x02) ? &rect : nullptr);
}

// --- Objects ------------------------------------------------------------------------------
// A created object takes the lowest free slot of the table.

void playSelectObject(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(2))
        player.selectObject(r.v.le16(r.p));
}

void playDeleteObject(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(2))
        player.deleteObject(r.v.le16(r.p));
}

// CREATEPENINDIRECT: style, width (x, y), colour.
void playCreatePen(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(10))
        return;
    GdiObject pen;
    pen.kind = GdiObject::Pen;
    pen.pen = QPen(colourRef(r.v.le32(r.p + 6)), std::max<int>(0, r.v.les16(r.p + 2)));
    pen.pen.setStyle(penStyle(r.v.le16(r.p)));
    player.addObject(pen);
}

// CREATEBRUSHINDIRECT: style, colour, hatch.
void playCreateBrush(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(8))
        return;
    GdiObject brush;
    brush.kind = GdiObject::Brush;
    brush.brush = logBrush(r.v.le16(r.p), colourRef(r.v.le32(r.p + 2)), r.v.le16(r.p + 6));
    player.addObject(brush);
}

void playCreateFont(MetafilePlayer &player, const MetafileRecord &r)
{
    player.addObject(fontObject(r.v, r.p, r.end));
}

// DIBCREATEPATTERNBRUSH: style, colour usage, then the bitmap.
void playDibPatternBrush(MetafilePlayer &player, const MetafileRecord &r)
{
    GdiObject brush;
    brush.kind = GdiObject::Brush;
    brush.brush = r.params() > 4 ? dibBrush(r.v.data() + r.p + 4, r.params() - 4) : QBrush(Qt::gray);
    player.addObject(brush);
}

// Palettes, old pattern brushes and regions are not used, but they hold their slot so that
// later objects get the index the file expects.
void playUnusedObject(MetafilePlayer &player, const MetafileRecord &)
{
    player.addObject(GdiObject());
}

// --- State --------------------------------------------------------------------------------

// SETWINDOWORG ... SETVIEWPORTEXT: y, x.
void playMapping(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(4))
        return;
    DeviceContext &dc = player.dc();
    const QPointF point = pointYX(r.v, r.p);
    const QSizeF size(point.x(), point.y());
    if (r.type == MetaSetWindowOrg)
        dc.windowOrg = point;
    else if (r.type == MetaSetWindowExt)
        dc.windowExt = size;
    else if (r.type == MetaSetViewportOrg)
        dc.viewportOrg = point;
    else
        dc.viewportExt = size;
    player.applyTransform();
}

// The records of one 16-bit mode.
void playMode(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(2))
        return;
    DeviceContext &dc = player.dc();
    const uint16_t value = r.v.le16(r.p);
    switch (r.type) {
    case MetaSetBkMode: dc.opaqueBackground = value == 2; break;
    case MetaSetTextAlign: dc.textAlign = value; break;
    case MetaSetPolyFillMode: dc.fillRule = value == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case MetaSetRop2: dc.rop2 = value; break;
    default: break;
    }
}

// SETBKCOLOR and SETTEXTCOLOR: a COLORREF.
void playColour(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(4))
        return;
    const QColor colour = colourRef(r.v.le32(r.p));
    if (r.type == MetaSetBkColor)
        player.dc().backColor = colour;
    else
        player.dc().textColor = colour;
}

// RESTOREDC: which saved context, counted back from the last (negative).
void playRestoreDc(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(2))
        player.restore(r.v.les16(r.p));
}

constexpr RecordEntry wmfEntries[] = {
    // Drawing
    {MetaMoveTo, playWithPoint<&MetafilePlayer::moveTo>},
    {MetaLineTo, playWithPoint<&MetafilePlayer::lineTo>},
    {MetaPolyline, playPoly},
    {MetaPolygon, playPoly},
    {MetaPolyPolygon, playPolyPolygon},
    {MetaRectangle, playRectangle},
    {MetaEllipse, playWithRect<&MetafilePlayer::ellipse>},
    {MetaRoundRect, playRoundRect},
    {MetaArc, playArc},
    {MetaPie, playArc},
    {MetaChord, playArc},
    // Bitmaps
    {MetaStretchDib, playStretchDib},
    {MetaDibStretchBlt, playDibStretchBlt},
    {MetaDibBitBlt, playDibBitBlt},
    // Text
    {MetaTextOut, playTextOut},
    {MetaExtTextOut, playExtTextOut},
    // Objects
    {MetaSelectObject, playSelectObject},
    {MetaDeleteObject, playDeleteObject},
    {MetaCreatePenIndirect, playCreatePen},
    {MetaCreateBrushIndirect, playCreateBrush},
    {MetaCreateFontIndirect, playCreateFont},
    {MetaDibCreatePatternBrush, playDibPatternBrush},
    {MetaCreatePalette, playUnusedObject},
    {MetaCreatePatternBrush, playUnusedObject},
    {MetaCreateRegion, playUnusedObject},
    // State
    {MetaSetWindowOrg, playMapping},
    {MetaSetWindowExt, playMapping},
    {MetaSetViewportOrg, playMapping},
    {MetaSetViewportExt, playMapping},
    {MetaSetBkMode, playMode},
    {MetaSetTextAlign, playMode},
    {MetaSetPolyFillMode, playMode},
    {MetaSetRop2, playMode},
    {MetaSetBkColor, playColour},
    {MetaSetTextColor, playColour},
    {MetaSaveDc, playCall<&MetafilePlayer::save>},
    {MetaRestoreDc, playRestoreDc},
    // Clipping
    {MetaIntersectClipRect, playWithRect<&MetafilePlayer::intersectClip>},
    {MetaExcludeClipRect, playWithRect<&MetafilePlayer::excludeClip>},
};

constexpr RecordTable<256> wmfRecords{wmfEntries};

} // namespace

RgbImage playWmf(ByteView v)
{
    WmfLayout wmf;
    if (!layout(v, wmf)) {
        ISSetLastError(IS_ERR_BADWMF);
        return {};
    }
    const QSize size = fitCanvas(wmf.width, wmf.height, v.size());
    wmf.width = size.width();
    wmf.height = size.height();
    MetafilePlayer player(wmf.width, wmf.height);
    if (!player.isValid()) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return {};
    }
    // The window maps onto the whole picture.
    player.scalesWindow = true;
    DeviceContext &dc0 = player.dc();
    dc0.windowOrg = wmf.frame.topLeft();
    dc0.windowExt = wmf.frame.size();
    dc0.viewportExt = QSizeF(wmf.width, wmf.height);
    player.applyTransform();

    size_t at = wmf.records;
    while (v.has(at, 6)) {
        const uint32_t words = v.le32(at);
        const uint16_t function = v.le16(at + 4);
        if (function == MetaEof)
            break;
        if (words < 3 || !v.has(at, size_t(words) * 2)) {
            ISSetLastError(IS_ERR_BADWMF);
            return {};
        }
        const MetafileRecord record{v, function, at, at + 6, at + size_t(words) * 2};
        if (const RecordPlay play = wmfRecords.find(function))
            play(player, record);
        at = record.end;
    }
    return player.finish();
}

} // namespace img::codec
