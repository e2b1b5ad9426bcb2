// Plays the records of an enhanced metafile.
#include "platform/imaging/codecs/metafileread.h"

#include "platform/imaging/codecs/metafileplayer.h"
#include "platform/imaging/codecs/metafilerecords.h"
#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace img::codec {

namespace {

// Record types that are played, and the end of the records.
enum EmfType : uint32_t {
    // The polygon, polyline and Bézier values must keep the order of their 16-bit twins from 85
    // on, because playPoly turns one into the other by subtracting a constant.
    EmrPolyBezier = 2,
    EmrPolygon = 3,
    EmrPolyline = 4,
    EmrPolyBezierTo = 5,
    EmrPolylineTo = 6,
    EmrPolyPolyline = 7,
    EmrPolyPolygon = 8,
    EmrSetWindowExtEx = 9,
    EmrSetWindowOrgEx = 10,
    EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12,
    // Has no entry in emfEntries, since playEmf tests for it itself and leaves its loop.
    EmrEof = 14,
    EmrSetMapMode = 17,
    EmrSetBkMode = 18,
    EmrSetPolyFillMode = 19,
    EmrSetRop2 = 20,
    EmrSetTextAlign = 22,
    EmrSetTextColor = 24,
    EmrSetBkColor = 25,
    EmrMoveToEx = 27,
    EmrExcludeClipRect = 29,
    EmrIntersectClipRect = 30,
    EmrSaveDc = 33,
    EmrRestoreDc = 34,
    EmrSetWorldTransform = 35,
    EmrModifyWorldTransform = 36,
    EmrSelectObject = 37,
    EmrCreatePen = 38,
    EmrCreateBrushIndirect = 39,
    EmrDeleteObject = 40,
    EmrEllipse = 42,
    EmrRectangle = 43,
    EmrRoundRect = 44,
    EmrArc = 45,
    EmrChord = 46,
    EmrPie = 47,
    EmrLineTo = 54,
    EmrArcTo = 55,
    EmrPolyDraw = 56,
    EmrSetArcDirection = 57,
    EmrBeginPath = 59,
    EmrEndPath = 60,
    EmrCloseFigure = 61,
    EmrFillPath = 62,
    EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64,
    EmrSelectClipPath = 67,
    EmrAbortPath = 68,
    EmrExtSelectClipRgn = 75,
    EmrBitBlt = 76,
    EmrStretchBlt = 77,
    EmrStretchDiBits = 81,
    EmrExtCreateFontIndirectW = 82,
    EmrExtTextOutA = 83,
    EmrExtTextOutW = 84,
    // From here to EmrPolylineTo16 each value is its 32-bit counterpart plus 83, and playPoly
    // takes any type from this one up as a 16-bit record. A type given to playPoly must fit that
    // rule.
    EmrPolyBezier16 = 85,
    EmrPolygon16 = 86,
    EmrPolyline16 = 87,
    EmrPolyBezierTo16 = 88,
    EmrPolylineTo16 = 89,
    EmrPolyPolyline16 = 90,
    EmrPolyPolygon16 = 91,
    EmrPolyDraw16 = 92,
    EmrCreateMonoBrush = 93,
    EmrCreateDibPatternBrushPt = 94,
    EmrExtCreatePen = 95,
};

// Reads left, top, right and bottom as two corners, not as a corner and a size. Nothing is
// normalised here, so reversed corners give a negative width or height.
QRectF rectL(ByteView v, size_t at)
{
    return QRectF(QPointF(v.les32(at), v.les32(at + 4)), QPointF(v.les32(at + 8), v.les32(at + 12)));
}

// Callers test the record's length first, as a read beyond the view would just give 0 and a read
// beyond the record would take bytes of the next one.
QPointF pointL(ByteView v, size_t at)
{
    return QPointF(v.les32(at), v.les32(at + 4));
}

// Each point takes eight bytes. The count must already be limited to what the record holds, since
// it sets both the memory reserved and the length of the loop.
QPolygonF points32(ByteView v, size_t at, size_t count)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        polygon << QPointF(v.les32(at + i * 8), v.les32(at + i * 8 + 4));
    return polygon;
}

// The 16-bit records carry the same points as the 32-bit ones in half the bytes.
QPolygonF recordPoints(ByteView v, size_t at, size_t count, bool small)
{
    return small ? points16(v, at, count) : points32(v, at, count);
}

// Six little-endian floats in the order of QTransform's constructor: the four matrix terms, then
// the two offsets.
QTransform xform(ByteView v, size_t at)
{
    float m[6];
    for (int i = 0; i < 6; ++i) {
        // The bits are assembled as an integer and copied into the float, which works at any
        // alignment and byte order. An infinity or NaN becomes 0, because one such term would
        // spread through every transform multiplied with it.
        const uint32_t bits = v.le32(at + size_t(i) * 4);
        std::memcpy(&m[i], &bits, 4);
        if (!std::isfinite(m[i]))
            m[i] = 0;
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

// Two bytes a character, so callers check for chars * 2 bytes. NUL characters are kept in the
// text; playCreateFont cuts its name at the first one.
QString utf16Text(ByteView v, size_t at, size_t chars)
{
    QString text;
    text.reserve(qsizetype(chars));
    for (size_t i = 0; i < chars; ++i)
        text.append(QChar(v.le16(at + i * 2)));
    return text;
}

// A device-independent bitmap whose info header and bits a record keeps apart (offsets from
// the record's start, at fields); empty when either lies outside the record.
QByteArray recordDib(const MetafileRecord &r, size_t fields, size_t minInfo)
{
    // The offsets in the fields count from r.at, where the record's type and size stand, while
    // fields itself is a position in the view, based on r.p.
    const ByteView &v = r.v;
    const size_t offBmi = v.le32(fields), cbBmi = v.le32(fields + 4);
    const size_t offBits = v.le32(fields + 8), cbBits = v.le32(fields + 12);
    // An offset below 8 would point into the record's own type and size. Both pieces must lie in
    // the view and also end by r.end, so that a bitmap cannot reach into the records after it.
    if (offBmi < 8 || offBits < 8 || cbBmi < minInfo || !v.has(r.at + offBmi, cbBmi) || !v.has(r.at + offBits, cbBits)
        || r.at + offBmi + cbBmi > r.end || r.at + offBits + cbBits > r.end)
        return {};
    // The bits are put straight after the info header and a gap between them is dropped. A 40-byte
    // header at offset 80 and 400 bytes of bits at offset 128 become one block of 440 bytes.
    QByteArray dib(reinterpret_cast<const char *>(v.data() + r.at + offBmi), qsizetype(cbBmi));
    dib.append(reinterpret_cast<const char *>(v.data() + r.at + offBits), qsizetype(cbBits));
    return dib;
}

// Records of one point (POINTL) or one rectangle (RECTL) handed to a player call.
template <void (MetafilePlayer::*Call)(const QPointF &)>
void playWithPoint(MetafilePlayer &player, const MetafileRecord &r)
{
    // The player call is a template argument, so each use makes a plain function that fits the
    // record table. A record too short for its point is skipped without an error.
    if (r.need(8))
        (player.*Call)(pointL(r.v, r.p));
}

template <void (MetafilePlayer::*Call)(const QRectF &)>
void playWithRect(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(16))
        (player.*Call)(rectL(r.v, r.p));
}

// --- Drawing ------------------------------------------------------------------------------

// POLYBEZIER ... POLYLINETO and their 16-bit twins: bounds, count, points.
void playPoly(MetafilePlayer &player, const MetafileRecord &r)
{
    // Sixteen bytes of bounds, which are not used, and four of count come before the points.
    if (!r.need(20))
        return;
    const bool small = r.type >= EmrPolyBezier16;
    // Brings a 16-bit type down to its 32-bit twin so that the choice below is written once:
    // EmrPolygon16 is 86, and 86 - 83 gives 3, EmrPolygon.
    const uint32_t shape = small ? r.type - (EmrPolyBezier16 - EmrPolyBezier) : r.type;
    // The stored count is cut to the points that fit in the record. With 60 bytes of parameters,
    // 40 are left for points: at most 5 of eight bytes or 10 of four. The subtraction cannot wrap
    // because need(20) has passed.
    const size_t count = std::min<size_t>(r.v.le32(r.p + 16), (r.params() - 20) / (small ? 4 : 8));
    const QPolygonF poly = recordPoints(r.v, r.p + 20, count, small);
    if (shape == EmrPolygon)
        player.polygon(poly);
    else if (shape == EmrPolyline)
        player.polyline(poly);
    else if (shape == EmrPolylineTo)
        player.polylineTo(poly);
    else
        player.polyBezier(poly, shape == EmrPolyBezierTo);
}

// POLYPOLYLINE, POLYPOLYGON and their 16-bit twins: bounds, figures, points, the count of each
// figure, then all points.
void playPolyPoly(MetafilePlayer &player, const MetafileRecord &r)
{
    // The total number of points at r.p + 20 is not read; the counts of the figures decide how far
    // the points are walked.
    if (!r.need(24))
        return;
    const bool small = r.type >= EmrPolyPolyline16;
    const size_t pointBytes = small ? 4 : 8;
    const size_t n = r.v.le32(r.p + 16);
    // The first test bounds n before it is multiplied, so n * 4 cannot overflow in the second.
    if (n > r.params() / 4 || !r.need(24 + n * 4))
        return;
    // Points start after the whole list of counts. With two figures of 3 and 4 small points they
    // start at r.p + 32, and pointAt moves on by 12 and then 16 bytes.
    size_t pointAt = r.p + 24 + n * 4;
    std::vector<QPolygonF> polygons;
    for (size_t i = 0; i < n; ++i) {
        const size_t count = r.v.le32(r.p + 24 + i * 4);
        // The count is bounded before it is multiplied here too. A figure that runs past the
        // record ends the walk, but the figures read before it are still drawn.
        if (count > r.params() / pointBytes || pointAt + count * pointBytes > r.end)
            break;
        polygons.push_back(recordPoints(r.v, pointAt, count, small));
        pointAt += count * pointBytes;
    }
    // Polygons go to the player in one call, as the figures of one shape; polylines are
    // independent and go one by one.
    if (r.type == EmrPolyPolygon || r.type == EmrPolyPolygon16)
        player.polyPolygon(polygons);
    else
        for (const QPolygonF &poly : polygons)
            player.polyline(poly);
}

// ARC, CHORD, PIE, ARCTO: box, start, end.
void playArc(MetafilePlayer &player, const MetafileRecord &r)
{
    // A box of 16 bytes and two points of 8.
    if (!r.need(32))
        return;
    // The kind is 0 for an open arc, 1 for a chord and 2 for a pie. ARCTO is an open arc as well
    // and differs only in the last argument.
    const int kind = r.type == EmrChord ? 1 : r.type == EmrPie ? 2 : 0;
    player.arc(rectL(r.v, r.p), pointL(r.v, r.p + 16), pointL(r.v, r.p + 24), kind, r.type == EmrArcTo);
}

// POLYDRAW and POLYDRAW16: bounds, count, points, then one type byte a point.
void playPolyDraw(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(20))
        return;
    const bool small = r.type == EmrPolyDraw16;
    const size_t pointBytes = small ? 4 : 8;
    // Each point costs its own bytes and one type byte, so the space is divided by their sum: 27
    // bytes after the first 20 hold three 32-bit points, 27 / 9.
    const size_t count = std::min<size_t>(r.v.le32(r.p + 16), (r.params() - 20) / (pointBytes + 1));
    const QPolygonF points = recordPoints(r.v, r.p + 20, count, small);
    const size_t types = r.p + 20 + count * pointBytes;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t t = r.v.u8(types + i);
        // Bits 1 and 2 of the type say what the point does: 6 moves, 2 draws a line, 4 starts a
        // curve. The two bits are compared together, since a move has both the line bit and the
        // curve bit set.
        if ((t & 6) == 6) {
            player.moveTo(points[qsizetype(i)]);
        } else if ((t & 6) == 2) {
            player.polylineTo(QPolygonF{points[qsizetype(i)]});
        } else if ((t & 6) == 4 && i + 2 < count) {
            // A curve uses three points, two controls and the end, so the two after this one are
            // stepped over. A curve with fewer than three points left is not drawn.
            player.polyBezier(QPolygonF{points[qsizetype(i)], points[qsizetype(i + 1)], points[qsizetype(i + 2)]}, true);
            i += 2;
        }
        if (t & 1)
            player.closeFigure();
    }
}

void playRectangle(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(16))
        player.rectangle(rectL(r.v, r.p));
}

// ROUNDRECT: the rectangle, then the corner's width and height.
void playRoundRect(MetafilePlayer &player, const MetafileRecord &r)
{
    // The corner sizes follow the 16 bytes of the rectangle, which makes 24.
    if (r.need(24))
        player.rectangle(rectL(r.v, r.p), r.v.les32(r.p + 16), r.v.les32(r.p + 20));
}

// --- Bitmaps ------------------------------------------------------------------------------

// The four bitmap fields (offset and size of the info header, offset and size of the bits) at
// fields; no info header means a plain raster operation.
void playBitmap(MetafilePlayer &player, const MetafileRecord &r, size_t fields, const QRectF &dest, const QRectF &src,
                uint32_t rop)
{
    // The second field is the size of the info header. Callers have already checked that all four
    // fields lie in the record.
    if (r.v.le32(fields + 4) == 0) {
        player.fillRect(dest, rop);
        return;
    }
    // No minimum is asked of the header, as a size of zero was dealt with above. An empty result
    // means that the pieces lie outside the record, and then nothing is drawn. The joined copy
    // lives only until this function returns.
    const QByteArray dib = recordDib(r, fields, 0);
    if (!dib.isEmpty())
        player.bitmap(reinterpret_cast<const uint8_t *>(dib.constData()), size_t(dib.size()), dest, src, rop);
}

// STRETCHDIBITS: bounds, destination corner, source rectangle, the bitmap fields, usage, raster
// operation, destination size.
void playStretchDiBits(MetafilePlayer &player, const MetafileRecord &r)
{
    // The last field read is the destination's height at offset 68, which ends at 72.
    if (!r.need(72))
        return;
    const ByteView &v = r.v;
    // Built from a corner and a size, unlike rectL. The two halves of the destination are far
    // apart in the record, the corner at 16 and the size at 64. Signs are kept as stored.
    const QRectF dest(v.les32(r.p + 16), v.les32(r.p + 20), v.les32(r.p + 64), v.les32(r.p + 68));
    const QRectF src(v.les32(r.p + 24), v.les32(r.p + 28), v.les32(r.p + 32), v.les32(r.p + 36));
    playBitmap(player, r, r.p + 40, dest, src, v.le32(r.p + 60));
}

// BITBLT and STRETCHBLT: bounds, destination, raster operation, source corner, transform and
// colour, the bitmap fields; STRETCHBLT adds the source's size.
void playBlt(MetafilePlayer &player, const MetafileRecord &r)
{
    // The four bitmap fields start at offset 76 and end at 92.
    if (!r.need(92))
        return;
    const ByteView &v = r.v;
    const double x = v.les32(r.p + 16), y = v.les32(r.p + 20), w = v.les32(r.p + 24), h = v.les32(r.p + 28);
    // BITBLT does not scale, so its source takes the destination's width and height; only
    // STRETCHBLT replaces them with the pair stored after the bitmap fields.
    QRectF src(v.les32(r.p + 36), v.les32(r.p + 40), w, h);
    if (r.type == EmrStretchBlt && r.need(100))
        src.setSize(QSizeF(v.les32(r.p + 92), v.les32(r.p + 96)));
    playBitmap(player, r, r.p + 76, QRectF(x, y, w, h), src, v.le32(r.p + 32));
}

// --- Text ---------------------------------------------------------------------------------

// EXTTEXTOUTA and EXTTEXTOUTW: bounds, mode, scales, then EMRTEXT (reference point, count,
// offset of the string, options, rectangle).
void playExtTextOut(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(36 + 40))
        return;
    const ByteView &v = r.v;
    // The EMRTEXT part begins after 16 bytes of bounds, 4 of mode and 8 of scales.
    const size_t t = r.p + 28;
    const bool wide = r.type == EmrExtTextOutW;
    const size_t chars = v.le32(t + 8);
    const size_t offString = v.le32(t + 12);
    const uint32_t options = v.le32(t + 16);
    const QRectF rect = rectL(v, t + 20);
    const size_t bytes = wide ? chars * 2 : chars;
    // The string's offset counts from the start of the record, so it must be past the eight bytes
    // of type and size, and the string must end inside the record. Otherwise no text is drawn.
    if (chars > r.params() || offString < 8 || !v.has(r.at + offString, bytes) || r.at + offString + bytes > r.end)
        return;
    // Single-byte text is read as Latin-1, whatever character set the selected font names.
    const QString text = wide ? utf16Text(v, r.at + offString, chars)
                              : QString::fromLatin1(reinterpret_cast<const char *>(v.data() + r.at + offString),
                                                    qsizetype(chars));
    // Option 0x02 asks for the rectangle to be filled with the background colour. Without it the
    // rectangle is not passed on, even if the record has one.
    player.text(pointL(v, t), text, (options & 0x02) ? &rect : nullptr);
}

// --- Objects ------------------------------------------------------------------------------

// SELECTOBJECT: an index into the table, or a stock object with the high bit set.
void playSelectObject(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(4))
        return;
    // The high bit is removed before the lookup, so 0x80000005 selects stock object 5, while plain
    // 5 selects entry 5 of the file's own table.
    const uint32_t index = r.v.le32(r.p);
    if (index & 0x80000000u)
        player.selectStock(index & 0x7fffffffu);
    else
        player.selectObject(index);
}

void playDeleteObject(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(4))
        player.deleteObject(r.v.le32(r.p));
}

// CREATEPEN: index, style, width (POINTL), colour.
void playCreatePen(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(20))
        return;
    GdiObject pen;
    pen.kind = GdiObject::Pen;
    // Only the x part of the width is used. A negative width becomes 0, which Qt draws as a
    // one-pixel line at any scale, and the upper limit keeps a damaged record from asking for an
    // enormous pen.
    pen.pen = QPen(colourRef(r.v.le32(r.p + 16)), std::clamp(r.v.les32(r.p + 8), 0, 100000));
    pen.pen.setStyle(penStyle(r.v.le32(r.p + 4)));
    player.putObject(r.v.le32(r.p), pen);
}

// EXTCREATEPEN: index, bitmap offsets and sizes, then style, width, brush style, colour.
void playExtCreatePen(MetafilePlayer &player, const MetafileRecord &r)
{
    // The bitmap offsets and sizes at 4 to 19 are not read, so a patterned pen is drawn in its
    // plain colour.
    if (!r.need(36))
        return;
    const ByteView &v = r.v;
    GdiObject pen;
    pen.kind = GdiObject::Pen;
    const uint32_t style = v.le32(r.p + 20);
    // The pen's type is in bits 16 to 19 of the style, and the dash style, cap and join share the
    // same number. A style of 0x00012100 is geometric with a miter join and a square cap.
    const bool geometric = (style & 0x000f0000u) == 0x00010000u;
    // A cosmetic pen is one pixel wide whatever its width field says.
    const double penWidth = geometric ? double(std::min<uint32_t>(v.le32(r.p + 24), 100000)) : 0.0;
    pen.pen = QPen(colourRef(v.le32(r.p + 32)), penWidth);
    // Brush style 1 is the hollow brush, which makes the pen invisible whatever its line style
    // says.
    pen.pen.setStyle(v.le32(r.p + 28) == 1 ? Qt::NoPen : penStyle(style));
    if (geometric) {
        const uint32_t cap = style & 0x0f00u, join = style & 0xf000u;
        // Round is both the value 0 and the fallback for values not known here, for caps and joins
        // alike.
        pen.pen.setCapStyle(cap == 0x0100u ? Qt::SquareCap : cap == 0x0200u ? Qt::FlatCap : Qt::RoundCap);
        pen.pen.setJoinStyle(join == 0x1000u ? Qt::BevelJoin : join == 0x2000u ? Qt::MiterJoin : Qt::RoundJoin);
    }
    player.putObject(v.le32(r.p), pen);
}

// CREATEBRUSHINDIRECT: index, style, colour, hatch.
void playCreateBrush(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(16))
        return;
    GdiObject brush;
    brush.kind = GdiObject::Brush;
    // Style, colour and hatch are handed over together because the style decides whether the hatch
    // counts.
    brush.brush = logBrush(r.v.le32(r.p + 4), colourRef(r.v.le32(r.p + 8)), r.v.le32(r.p + 12));
    player.putObject(r.v.le32(r.p), brush);
}

// CREATEMONOBRUSH and CREATEDIBPATTERNBRUSHPT: index, usage, offsets and sizes of the bitmap;
// grey when the bitmap cannot be had.
void playPatternBrush(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(24))
        return;
    GdiObject brush;
    brush.kind = GdiObject::Brush;
    // Grey is set before the bitmap is tried, so the table entry is filled in either case and a
    // later SELECTOBJECT for this index finds a brush.
    brush.brush = QBrush(Qt::gray);
    // Twelve bytes is the size of the smallest bitmap info header, the OS/2 core header; anything
    // shorter cannot be one.
    const QByteArray dib = recordDib(r, r.p + 8, 12);
    if (!dib.isEmpty())
        brush.brush = dibBrush(reinterpret_cast<const uint8_t *>(dib.constData()), size_t(dib.size()));
    player.putObject(r.v.le32(r.p), brush);
}

// EXTCREATEFONTINDIRECTW: index, LOGFONTW (height, width, escapement, orientation, weight,
// italic, underline, strike-out, five more bytes, face name of 32 characters).
void playCreateFont(MetafilePlayer &player, const MetafileRecord &r)
{
    // Four bytes of index, then LOGFONTW: five 32-bit numbers, eight single bytes and 64 bytes of
    // face name, 92 in all.
    if (!r.need(4 + 92))
        return;
    const ByteView &v = r.v;
    GdiObject font;
    font.kind = GdiObject::Font;
    const size_t f = r.p + 4;
    // The sign is kept, since in LOGFONT a negative height measures the characters and a positive
    // one the whole cell.
    font.fontHeight = v.les32(f);
    // Escapement, in tenths of a degree. The orientation at f + 12 is not read.
    font.fontAngle = v.les32(f + 8);
    // Weights run to 1000 with 400 as normal; they are reduced to two, so 600 (semi-bold) already
    // counts as bold.
    font.font.setWeight(v.les32(f + 16) >= 600 ? QFont::Bold : QFont::Normal);
    font.font.setItalic(v.u8(f + 20));
    font.font.setUnderline(v.u8(f + 21));
    font.font.setStrikeOut(v.u8(f + 22));
    QString face = utf16Text(v, f + 28, 32);
    // The name field has a fixed length and may hold leftovers after its NUL. A name that fills
    // all 32 characters has no NUL and is kept whole.
    const qsizetype nul = face.indexOf(QChar(0));
    if (nul >= 0)
        face.truncate(nul);
    font.font.setFamily(face);
    player.putObject(v.le32(r.p), font);
}

// --- State --------------------------------------------------------------------------------

// SETWINDOWEXTEX ... SETVIEWPORTORGEX: one point or size.
void playMapping(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(8))
        return;
    // A reference to the player's current context, so the assignments below change it in place.
    DeviceContext &dc = player.dc();
    const double x = r.v.les32(r.p), y = r.v.les32(r.p + 4);
    if (r.type == EmrSetWindowExtEx)
        dc.windowExt = QSizeF(x, y);
    else if (r.type == EmrSetWindowOrgEx)
        dc.windowOrg = QPointF(x, y);
    else if (r.type == EmrSetViewportExtEx)
        dc.viewportExt = QSizeF(x, y);
    else
        dc.viewportOrg = QPointF(x, y);
    // Needed after each of the four, because the player's transform depends on these values and
    // would otherwise stay as it was for the next drawing record.
    player.applyTransform();
}

// The records of one 32-bit mode or colour.
void playSetting(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(4))
        return;
    DeviceContext &dc = player.dc();
    const uint32_t value = r.v.le32(r.p);
    switch (r.type) {
    case EmrSetMapMode:
        // The map mode is the only setting here that affects coordinates, hence the only one
        // followed by applyTransform.
        dc.mapMode = int(value);
        player.applyTransform();
        break;
    case EmrSetBkMode: dc.opaqueBackground = value == 2; break;
    // Mode 2 is winding; 1, alternate, and anything else give the odd-even rule.
    case EmrSetPolyFillMode: dc.fillRule = value == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
    case EmrSetRop2: dc.rop2 = int(value); break;
    case EmrSetTextAlign: dc.textAlign = int(value); break;
    case EmrSetTextColor: dc.textColor = colourRef(value); break;
    case EmrSetBkColor: dc.backColor = colourRef(value); break;
    case EmrSetArcDirection: dc.clockwiseArcs = value == 2; break;
    default: break;
    }
}

// RESTOREDC: which saved context, counted back from the last (negative).
void playRestoreDc(MetafilePlayer &player, const MetafileRecord &r)
{
    // Read as signed: -1 names the context saved last.
    if (r.need(4))
        player.restore(r.v.les32(r.p));
}

void playSetWorldTransform(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(24))
        return;
    // Replaces the world transform outright; playModifyWorldTransform is the one that combines.
    player.dc().world = xform(r.v, r.p);
    player.applyTransform();
}

// MODIFYWORLDTRANSFORM: a transform, then 1 identity, 2 before the current one, 3 after it,
// 4 instead of it.
void playModifyWorldTransform(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(28))
        return;
    // Held by reference, so each branch below changes the player's context directly.
    QTransform &world = player.dc().world;
    const QTransform m = xform(r.v, r.p);
    const uint32_t mode = r.v.le32(r.p + 24);
    // In Qt the left factor of a product is applied first. With m scaling by 2 and a current
    // transform that adds 10, mode 2 takes x = 3 to 3 * 2 + 10 = 16 and mode 3 takes it to (3 +
    // 10) * 2 = 26. An unknown mode leaves the transform alone.
    if (mode == 1)
        world = QTransform();
    else if (mode == 2)
        world = m * world;
    else if (mode == 3)
        world = world * m;
    else if (mode == 4)
        world = m;
    player.applyTransform();
}

// --- Clipping -----------------------------------------------------------------------------

// EXTSELECTCLIPRGN: size, mode, then a region (header of 32 bytes, its rectangles) in device
// units.
void playExtSelectClipRgn(MetafilePlayer &player, const MetafileRecord &r)
{
    if (!r.need(8))
        return;
    const size_t bytes = r.v.le32(r.p);
    const int mode = int(r.v.le32(r.p + 4));
    QPainterPath area;
    if (bytes >= 32 && r.need(8 + bytes)) {
        // The number of rectangles is at offset 8 of the region header. It is cut to what the
        // stated size can hold: 64 bytes leave room for (64 - 32) / 16 = 2.
        const size_t count = std::min<size_t>(r.v.le32(r.p + 8 + 8), (bytes - 32) / 16);
        for (size_t i = 0; i < count; ++i)
            area.addRect(rectL(r.v, r.p + 8 + 32 + i * 16).normalized());
        // Adjoining rectangles are merged into one outline first. The result is then mapped out of
        // device units, which the other clip records do not need as they use the same units as
        // drawing.
        area = player.deviceToPicture().map(area.simplified());
    }
    // A copy without a region goes on with an empty area.
    if (bytes == 0 && mode != RegionCopy)
        return; // only a copy may name no region
    player.combineClip(area, mode);
}

// --- Paths --------------------------------------------------------------------------------

// FILLPATH, STROKEANDFILLPATH, STROKEPATH.
void playPaintPath(MetafilePlayer &player, const MetafileRecord &r)
{
    // The arguments are fill and stroke: FILLPATH gives true and false, STROKEPATH false and true,
    // STROKEANDFILLPATH true for both.
    player.fillPath(r.type != EmrStrokePath, r.type != EmrFillPath);
}

// SELECTCLIPPATH: the region mode.
void playSelectClipPath(MetafilePlayer &player, const MetafileRecord &r)
{
    if (r.need(4))
        player.clipToPath(int(r.v.le32(r.p)));
}

// A new record type needs a value in EmfType, a function with this signature and a line here.
// Types without a line are passed over by playEmf, which still uses their size to reach the next
// record.
constexpr RecordEntry emfEntries[] = {
    // Drawing
    {EmrPolyBezier, playPoly},
    {EmrPolygon, playPoly},
    {EmrPolyline, playPoly},
    {EmrPolyBezierTo, playPoly},
    {EmrPolylineTo, playPoly},
    {EmrPolyBezier16, playPoly},
    {EmrPolygon16, playPoly},
    {EmrPolyline16, playPoly},
    {EmrPolyBezierTo16, playPoly},
    {EmrPolylineTo16, playPoly},
    {EmrPolyPolyline, playPolyPoly},
    {EmrPolyPolygon, playPolyPoly},
    {EmrPolyPolyline16, playPolyPoly},
    {EmrPolyPolygon16, playPolyPoly},
    {EmrArc, playArc},
    {EmrChord, playArc},
    {EmrPie, playArc},
    {EmrArcTo, playArc},
    {EmrPolyDraw, playPolyDraw},
    {EmrPolyDraw16, playPolyDraw},
    {EmrMoveToEx, playWithPoint<&MetafilePlayer::moveTo>},
    {EmrLineTo, playWithPoint<&MetafilePlayer::lineTo>},
    {EmrEllipse, playWithRect<&MetafilePlayer::ellipse>},
    {EmrRectangle, playRectangle},
    {EmrRoundRect, playRoundRect},
    // Bitmaps
    {EmrStretchDiBits, playStretchDiBits},
    {EmrBitBlt, playBlt},
    {EmrStretchBlt, playBlt},
    // Text
    {EmrExtTextOutA, playExtTextOut},
    {EmrExtTextOutW, playExtTextOut},
    // Objects
    {EmrSelectObject, playSelectObject},
    {EmrDeleteObject, playDeleteObject},
    {EmrCreatePen, playCreatePen},
    {EmrExtCreatePen, playExtCreatePen},
    {EmrCreateBrushIndirect, playCreateBrush},
    {EmrCreateMonoBrush, playPatternBrush},
    {EmrCreateDibPatternBrushPt, playPatternBrush},
    {EmrExtCreateFontIndirectW, playCreateFont},
    // State
    {EmrSetWindowExtEx, playMapping},
    {EmrSetWindowOrgEx, playMapping},
    {EmrSetViewportExtEx, playMapping},
    {EmrSetViewportOrgEx, playMapping},
    {EmrSetMapMode, playSetting},
    {EmrSetBkMode, playSetting},
    {EmrSetPolyFillMode, playSetting},
    {EmrSetRop2, playSetting},
    {EmrSetTextAlign, playSetting},
    {EmrSetTextColor, playSetting},
    {EmrSetBkColor, playSetting},
    {EmrSetArcDirection, playSetting},
    {EmrSaveDc, playCall<&MetafilePlayer::save>},
    {EmrRestoreDc, playRestoreDc},
    {EmrSetWorldTransform, playSetWorldTransform},
    {EmrModifyWorldTransform, playModifyWorldTransform},
    // Clipping
    {EmrExcludeClipRect, playWithRect<&MetafilePlayer::excludeClip>},
    {EmrIntersectClipRect, playWithRect<&MetafilePlayer::intersectClip>},
    {EmrExtSelectClipRgn, playExtSelectClipRgn},
    // Paths
    {EmrBeginPath, playCall<&MetafilePlayer::beginPath>},
    {EmrEndPath, playCall<&MetafilePlayer::endPath>},
    {EmrAbortPath, playCall<&MetafilePlayer::abortPath>},
    {EmrCloseFigure, playCall<&MetafilePlayer::closeFigure>},
    {EmrFillPath, playPaintPath},
    {EmrStrokeAndFillPath, playPaintPath},
    {EmrStrokePath, playPaintPath},
    {EmrSelectClipPath, playSelectClipPath},
};

// Every record type played is below 128.
constexpr RecordTable<128> emfRecords{emfEntries};

} // namespace

// Checks the header, works out the size of the picture, sets the transform from record units to
// the canvas, then plays the records in file order. On failure the last error is set and an empty
// image is returned.
RgbImage playEmf(ByteView v)
{
    // The test of bad() must come last: the reads before it are what mark the view when the file
    // is too short. A header of 88 bytes is the least that holds the fields read below, the last
    // of which starts at 84.
    if (v.le32(0) != 1 || v.le32(40) != 0x464d4520u || v.le32(4) < 88 || v.bad()) {
        ISSetLastError(IS_ERR_BADWMF);
        return {};
    }
    // The picture is the frame (0.01 mm) at 96 pixels an inch, as other programs show it;
    // records are in the reference device's pixels, scaled onto it. A file without a frame
    // falls back to its drawn bounds.
    // Both edges of the frame are inside it.
    const QRectF frame(QPointF(v.les32(24), v.les32(28)), QPointF(double(v.les32(32)) + 1, double(v.les32(36)) + 1));
    // The reference device's size in pixels and in millimetres gives its resolution in each
    // direction; where either is zero or negative, 96 pixels an inch is assumed.
    const double devicePx = v.les32(72), deviceMm = v.les32(80);
    const double devicePxY = v.les32(76), deviceMmY = v.les32(84);
    const double pxPerMmX = devicePx > 0 && deviceMm > 0 ? devicePx / deviceMm : 96 / 25.4;
    const double pxPerMmY = devicePxY > 0 && deviceMmY > 0 ? devicePxY / deviceMmY : 96 / 25.4;
    // An inch is 2540 frame units, so a frame from 0 to 2539 is 2540 units wide and gives 96
    // pixels.
    double width = frame.width() / 2540 * 96;
    double height = frame.height() / 2540 * 96;
    // The same frame in the reference device's pixels, the units of the records. For a device of
    // 1920 pixels on 508 mm, those 2540 units are 25.4 mm and again 96 pixels.
    QRectF device(frame.left() / 100 * pxPerMmX, frame.top() / 100 * pxPerMmY, frame.width() / 100 * pxPerMmX,
                  frame.height() / 100 * pxPerMmY);
    // An all-zero frame counts as one unit because of its inclusive edges, which is about 0.04 of
    // a pixel and rounds to 0, so it ends up here.
    if (!(std::round(width) >= 1) || !(std::round(height) >= 1)) {
        const QRectF bounds(QPointF(v.les32(8), v.les32(12)), QPointF(v.les32(16), v.les32(20)));
        // Bounds include both edges, so 0 to 99 makes 100. The 64-bit arithmetic matters because
        // the difference of two 32-bit values may not fit in 32 bits.
        width = double(int64_t(bounds.right()) - int64_t(bounds.left()) + 1);
        height = double(int64_t(bounds.bottom()) - int64_t(bounds.top()) + 1);
        device = QRectF(bounds.left(), bounds.top(), width, height);
    }
    // Reached with a size still below one pixel when the bounds are reversed as well.
    if (!(std::round(width) >= 1) || !(std::round(height) >= 1)) {
        ISSetLastError(IS_ERR_BADWMF);
        return {};
    }
    // The canvas may come out different from the size asked for, so everything below scales to
    // this result and not to width and height.
    const QSize size = fitCanvas(std::round(width), std::round(height), v.size());
    MetafilePlayer player{size.width(), size.height()};
    if (!player.isValid()) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return {};
    }
    // The translation is applied first, then the scale. With device.left() 100, a device width of
    // 200 and a canvas of 400, x = 100 lands on 0 and x = 300 on 400. The divisors are above zero
    // because the size checks have passed.
    player.setBase(QTransform::fromTranslate(-device.left(), -device.top())
                   * QTransform::fromScale(size.width() / device.width(), size.height() / device.height()));
    // Puts the base into effect before the first record, as a file may draw without ever setting a
    // mapping.
    player.applyTransform();

    // The header is itself a record, and its size leads to the next one.
    size_t at = v.le32(4);
    // The loop also ends when fewer than eight bytes remain, so a file without an end record still
    // gives its picture.
    while (v.has(at, 8)) {
        const uint32_t type = v.le32(at);
        const uint32_t size = v.le32(at + 4);
        // The size counts the eight bytes of type and size, so a smaller one is invalid, and zero
        // would keep the loop on the same record for ever. A bad size discards the whole picture,
        // including what has been drawn.
        if (size < 8 || size % 4 != 0 || !v.has(at, size)) {
            ISSetLastError(IS_ERR_BADWMF);
            return {};
        }
        if (type == EmrEof)
            break;
        // Parameters start at at + 8 and the record ends at at + size; the play functions measure
        // everything against these two and the record's start.
        const MetafileRecord record{v, type, at, at + 8, at + size};
        if (const RecordPlay play = emfRecords.find(type))
            play(player, record);
        at = record.end;
    }
    return player.finish();
}

} // namespace img::codec
