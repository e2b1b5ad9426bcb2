// Plays the records of an enhanced metafile.
#include "platform/imaging/codecs/metafileread.h"

#include "platform/imaging/codecs/metafileplayer.h"
#include "platform/imaging/lasterror.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace img::codec {

namespace {

QRectF rectL(ByteView v, size_t at)
{
    return QRectF(QPointF(v.les32(at), v.les32(at + 4)), QPointF(v.les32(at + 8), v.les32(at + 12)));
}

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

QTransform xform(ByteView v, size_t at)
{
    float m[6];
    for (int i = 0; i < 6; ++i) {
        const uint32_t bits = v.le32(at + size_t(i) * 4);
        std::memcpy(&m[i], &bits, 4);
        if (!std::isfinite(m[i]))
            m[i] = 0;
    }
    return QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
}

QString utf16Text(ByteView v, size_t at, size_t chars)
{
    QString text;
    text.reserve(qsizetype(chars));
    for (size_t i = 0; i < chars; ++i)
        text.append(QChar(v.le16(at + i * 2)));
    return text;
}

// A bitmap record: the four fields (offset and size of the info header, offset and size of the
// bits, from the record's start) at fields; no info header means a plain raster operation.
void playBitmap(MetafilePlayer &player, ByteView v, size_t at, size_t end, size_t fields, const QRectF &dest,
                const QRectF &src, uint32_t rop)
{
    const size_t offBmi = v.le32(fields), cbBmi = v.le32(fields + 4);
    const size_t offBits = v.le32(fields + 8), cbBits = v.le32(fields + 12);
    if (cbBmi == 0) {
        player.fillRect(dest, rop);
        return;
    }
    // The info header and the bits are placed apart; the player wants them together.
    if (offBmi < 8 || offBits < 8 || !v.has(at + offBmi, cbBmi) || !v.has(at + offBits, cbBits)
        || at + offBmi + cbBmi > end || at + offBits + cbBits > end)
        return;
    QByteArray dib(reinterpret_cast<const char *>(v.data() + at + offBmi), qsizetype(cbBmi));
    dib.append(reinterpret_cast<const char *>(v.data() + at + offBits), qsizetype(cbBits));
    player.bitmap(reinterpret_cast<const uint8_t *>(dib.constData()), size_t(dib.size()), dest, src, rop);
}

} // namespace

RgbImage playEmf(ByteView v)
{
    if (v.le32(0) != 1 || v.le32(40) != 0x464d4520u || v.le32(4) < 88 || v.bad()) {
        ISSetLastError(IS_ERR_BADWMF);
        return {};
    }
    // The picture is the frame (0.01 mm) at 96 pixels an inch, as other programs show it;
    // records are in the reference device's pixels, scaled onto it. A file without a frame
    // falls back to its drawn bounds.
    // Both edges of the frame are inside it.
    const QRectF frame(QPointF(v.les32(24), v.les32(28)), QPointF(double(v.les32(32)) + 1, double(v.les32(36)) + 1));
    const double devicePx = v.les32(72), deviceMm = v.les32(80);
    const double devicePxY = v.les32(76), deviceMmY = v.les32(84);
    const double pxPerMmX = devicePx > 0 && deviceMm > 0 ? devicePx / deviceMm : 96 / 25.4;
    const double pxPerMmY = devicePxY > 0 && deviceMmY > 0 ? devicePxY / deviceMmY : 96 / 25.4;
    double width = frame.width() / 2540 * 96;
    double height = frame.height() / 2540 * 96;
    QRectF device(frame.left() / 100 * pxPerMmX, frame.top() / 100 * pxPerMmY, frame.width() / 100 * pxPerMmX,
                  frame.height() / 100 * pxPerMmY);
    if (!(std::round(width) >= 1) || !(std::round(height) >= 1)) {
        const QRectF bounds(QPointF(v.les32(8), v.les32(12)), QPointF(v.les32(16), v.les32(20)));
        width = double(int64_t(bounds.right()) - int64_t(bounds.left()) + 1);
        height = double(int64_t(bounds.bottom()) - int64_t(bounds.top()) + 1);
        device = QRectF(bounds.left(), bounds.top(), width, height);
    }
    if (!(std::round(width) >= 1) || !(std::round(height) >= 1)) {
        ISSetLastError(IS_ERR_BADWMF);
        return {};
    }
    const QSize size = fitCanvas(std::round(width), std::round(height), v.size());
    MetafilePlayer player{size.width(), size.height()};
    if (!player.isValid()) {
        ISSetLastError(IS_ERR_OUTOFMEMORY);
        return {};
    }
    player.setBase(QTransform::fromTranslate(-device.left(), -device.top())
                   * QTransform::fromScale(size.width() / device.width(), size.height() / device.height()));
    player.applyTransform();

    size_t at = v.le32(4);
    while (v.has(at, 8)) {
        const uint32_t type = v.le32(at);
        const uint32_t size = v.le32(at + 4);
        if (size < 8 || size % 4 != 0 || !v.has(at, size)) {
            ISSetLastError(IS_ERR_BADWMF);
            return {};
        }
        if (type == 14) // EOF
            break;
        const size_t p = at + 8;
        const size_t end = at + size;
        const size_t params = end - p;
        auto need = [&](size_t bytes) { return params >= bytes; };
        DeviceContext &dc = player.dc();
        switch (type) {
        case 2:  // POLYBEZIER
        case 3:  // POLYGON
        case 4:  // POLYLINE
        case 5:  // POLYBEZIERTO
        case 6:  // POLYLINETO
        case 85: // POLYBEZIER16
        case 86: // POLYGON16
        case 87: // POLYLINE16
        case 88: // POLYBEZIERTO16
        case 89: // POLYLINETO16
            if (need(20)) {
                const bool small = type >= 85;
                const uint32_t shape = small ? type - 83 : type; // the 32-bit record of the same drawing
                const size_t count = std::min<size_t>(v.le32(p + 16), (params - 20) / (small ? 4 : 8));
                const QPolygonF poly = recordPoints(v, p + 20, count, small);
                if (shape == 3)
                    player.polygon(poly);
                else if (shape == 4)
                    player.polyline(poly);
                else if (shape == 6)
                    player.polylineTo(poly);
                else
                    player.polyBezier(poly, shape == 5);
            }
            break;
        case 7:  // POLYPOLYLINE
        case 8:  // POLYPOLYGON
        case 90: // POLYPOLYLINE16
        case 91: // POLYPOLYGON16
            if (need(24)) {
                const bool small = type >= 90;
                const size_t pointBytes = small ? 4 : 8;
                const size_t n = v.le32(p + 16);
                if (n > params / 4 || !need(24 + n * 4))
                    break;
                size_t pointAt = p + 24 + n * 4;
                std::vector<QPolygonF> polygons;
                for (size_t i = 0; i < n; ++i) {
                    const size_t count = v.le32(p + 24 + i * 4);
                    if (count > params / pointBytes || pointAt + count * pointBytes > end)
                        break;
                    polygons.push_back(recordPoints(v, pointAt, count, small));
                    pointAt += count * pointBytes;
                }
                if (type == 8 || type == 91)
                    player.polyPolygon(polygons);
                else
                    for (const QPolygonF &poly : polygons)
                        player.polyline(poly);
            }
            break;
        case 9:  // SETWINDOWEXTEX
        case 10: // SETWINDOWORGEX
        case 11: // SETVIEWPORTEXTEX
        case 12: // SETVIEWPORTORGEX
            if (need(8)) {
                const double x = v.les32(p), y = v.les32(p + 4);
                if (type == 9)
                    dc.windowExt = QSizeF(x, y);
                else if (type == 10)
                    dc.windowOrg = QPointF(x, y);
                else if (type == 11)
                    dc.viewportExt = QSizeF(x, y);
                else
                    dc.viewportOrg = QPointF(x, y);
                player.applyTransform();
            }
            break;
        case 17: // SETMAPMODE
            if (need(4)) {
                dc.mapMode = int(v.le32(p));
                player.applyTransform();
            }
            break;
        case 18: if (need(4)) dc.opaqueBackground = v.le32(p) == 2; break;
        case 19: if (need(4)) dc.fillRule = v.le32(p) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case 22: if (need(4)) dc.textAlign = int(v.le32(p)); break;
        case 24: if (need(4)) dc.textColor = colourRef(v.le32(p)); break;
        case 25: if (need(4)) dc.backColor = colourRef(v.le32(p)); break;
        case 27: if (need(8)) player.moveTo(QPointF(v.les32(p), v.les32(p + 4))); break;
        case 20: if (need(4)) dc.rop2 = int(v.le32(p)); break;           // SETROP2
        case 57: if (need(4)) dc.clockwiseArcs = v.le32(p) == 2; break;  // SETARCDIRECTION
        case 59: player.beginPath(); break;
        case 60: player.endPath(); break;
        case 61: player.closeFigure(); break;
        case 62: player.fillPath(true, false); break;                    // FILLPATH
        case 63: player.fillPath(true, true); break;                     // STROKEANDFILLPATH
        case 64: player.fillPath(false, true); break;                    // STROKEPATH
        case 67: if (need(4)) player.clipToPath(int(v.le32(p))); break;  // SELECTCLIPPATH
        case 68: player.abortPath(); break;
        case 29: if (need(16)) player.excludeClip(rectL(v, p)); break;   // EXCLUDECLIPRECT
        case 30: if (need(16)) player.intersectClip(rectL(v, p)); break; // INTERSECTCLIPRECT
        case 75: // EXTSELECTCLIPRGN: size, mode, then a region of rectangles in device units
            if (need(8)) {
                const size_t bytes = v.le32(p);
                const int mode = int(v.le32(p + 4));
                QPainterPath area;
                if (bytes >= 32 && need(8 + bytes)) {
                    const size_t count = std::min<size_t>(v.le32(p + 8 + 8), (bytes - 32) / 16);
                    for (size_t i = 0; i < count; ++i)
                        area.addRect(rectL(v, p + 8 + 32 + i * 16).normalized());
                    area = player.deviceToPicture().map(area.simplified());
                }
                if (bytes == 0 && mode != RegionCopy)
                    break; // only a copy may name no region
                player.combineClip(area, mode);
            }
            break;
        case 45: // ARC
        case 46: // CHORD
        case 47: // PIE
        case 55: // ARCTO: box, start, end
            if (need(32)) {
                const QPointF start(v.les32(p + 16), v.les32(p + 20)), end(v.les32(p + 24), v.les32(p + 28));
                player.arc(rectL(v, p), start, end, type == 46 ? 1 : type == 47 ? 2 : 0, type == 55);
            }
            break;
        case 56: // POLYDRAW
        case 92: // POLYDRAW16: bounds, count, points, then one type byte a point
            if (need(20)) {
                const bool small = type == 92;
                const size_t pointBytes = small ? 4 : 8;
                const size_t count = std::min<size_t>(v.le32(p + 16), (params - 20) / (pointBytes + 1));
                const QPolygonF points = recordPoints(v, p + 20, count, small);
                const size_t types = p + 20 + count * pointBytes;
                for (size_t i = 0; i < count; ++i) {
                    const uint8_t t = v.u8(types + i);
                    if ((t & 6) == 6) {
                        player.moveTo(points[qsizetype(i)]);
                    } else if ((t & 6) == 2) {
                        player.polylineTo(QPolygonF{points[qsizetype(i)]});
                    } else if ((t & 6) == 4 && i + 2 < count) {
                        player.polyBezier(QPolygonF{points[qsizetype(i)], points[qsizetype(i + 1)], points[qsizetype(i + 2)]}, true);
                        i += 2;
                    }
                    if (t & 1)
                        player.closeFigure();
                }
            }
            break;
        case 33: player.save(); break;
        case 34: if (need(4)) player.restore(v.les32(p)); break;
        case 35: // SETWORLDTRANSFORM
            if (need(24)) {
                dc.world = xform(v, p);
                player.applyTransform();
            }
            break;
        case 36: // MODIFYWORLDTRANSFORM
            if (need(28)) {
                const QTransform m = xform(v, p);
                const uint32_t mode = v.le32(p + 24);
                if (mode == 1)
                    dc.world = QTransform();
                else if (mode == 2)
                    dc.world = m * dc.world;
                else if (mode == 3)
                    dc.world = dc.world * m;
                else if (mode == 4)
                    dc.world = m;
                player.applyTransform();
            }
            break;
        case 37: // SELECTOBJECT
            if (need(4)) {
                const uint32_t index = v.le32(p);
                if (index & 0x80000000u)
                    player.selectStock(index & 0x7fffffffu);
                else
                    player.selectObject(index);
            }
            break;
        case 38: // CREATEPEN: index, style, width (POINTL), colour
            if (need(20)) {
                GdiObject pen;
                pen.kind = GdiObject::Pen;
                pen.pen = QPen(colourRef(v.le32(p + 16)), std::clamp(v.les32(p + 8), 0, 100000));
                pen.pen.setStyle(penStyle(v.le32(p + 4)));
                player.putObject(v.le32(p), pen);
            }
            break;
        case 95: // EXTCREATEPEN: index, bitmap offsets and sizes, then style, width, brush style, colour
            if (need(36)) {
                GdiObject pen;
                pen.kind = GdiObject::Pen;
                const uint32_t style = v.le32(p + 20);
                const bool geometric = (style & 0x000f0000u) == 0x00010000u;
                // A cosmetic pen is one pixel wide whatever its width field says.
                const double penWidth = geometric ? double(std::min<uint32_t>(v.le32(p + 24), 100000)) : 0.0;
                pen.pen = QPen(colourRef(v.le32(p + 32)), penWidth);
                pen.pen.setStyle(v.le32(p + 28) == 1 ? Qt::NoPen : penStyle(style));
                if (geometric) {
                    const uint32_t cap = style & 0x0f00u, join = style & 0xf000u;
                    pen.pen.setCapStyle(cap == 0x0100u ? Qt::SquareCap : cap == 0x0200u ? Qt::FlatCap : Qt::RoundCap);
                    pen.pen.setJoinStyle(join == 0x1000u ? Qt::BevelJoin : join == 0x2000u ? Qt::MiterJoin : Qt::RoundJoin);
                }
                player.putObject(v.le32(p), pen);
            }
            break;
        case 93: // CREATEMONOBRUSH
        case 94: // CREATEDIBPATTERNBRUSHPT: index, usage, offsets and sizes of the bitmap
            if (need(24)) {
                const size_t offBmi = v.le32(p + 8), cbBmi = v.le32(p + 12);
                const size_t offBits = v.le32(p + 16), cbBits = v.le32(p + 20);
                GdiObject brush;
                brush.kind = GdiObject::Brush;
                brush.brush = QBrush(Qt::gray);
                if (offBmi >= 8 && offBits >= 8 && cbBmi >= 12 && at + offBmi + cbBmi <= end && at + offBits + cbBits <= end) {
                    QByteArray dib(reinterpret_cast<const char *>(v.data() + at + offBmi), qsizetype(cbBmi));
                    dib.append(reinterpret_cast<const char *>(v.data() + at + offBits), qsizetype(cbBits));
                    brush.brush = dibBrush(reinterpret_cast<const uint8_t *>(dib.constData()), size_t(dib.size()));
                }
                player.putObject(v.le32(p), brush);
            }
            break;
        case 39: // CREATEBRUSHINDIRECT: index, style, colour, hatch
            if (need(16)) {
                GdiObject brush;
                brush.kind = GdiObject::Brush;
                brush.brush = logBrush(v.le32(p + 4), colourRef(v.le32(p + 8)), v.le32(p + 12));
                player.putObject(v.le32(p), brush);
            }
            break;
        case 82: // EXTCREATEFONTINDIRECTW: index, LOGFONTW
            if (need(4 + 92)) {
                GdiObject font;
                font.kind = GdiObject::Font;
                const size_t f = p + 4;
                font.fontHeight = v.les32(f);
                font.fontAngle = v.les32(f + 8);
                font.font.setWeight(v.les32(f + 16) >= 600 ? QFont::Bold : QFont::Normal);
                font.font.setItalic(v.u8(f + 20));
                font.font.setUnderline(v.u8(f + 21));
                font.font.setStrikeOut(v.u8(f + 22));
                QString face = utf16Text(v, f + 28, 32);
                const qsizetype nul = face.indexOf(QChar(0));
                if (nul >= 0)
                    face.truncate(nul);
                font.font.setFamily(face);
                player.putObject(v.le32(p), font);
            }
            break;
        case 40: if (need(4)) player.deleteObject(v.le32(p)); break;
        case 42: if (need(16)) player.ellipse(rectL(v, p)); break;
        case 43: if (need(16)) player.rectangle(rectL(v, p)); break;
        case 44: if (need(24)) player.rectangle(rectL(v, p), v.les32(p + 16), v.les32(p + 20)); break;
        case 54: if (need(8)) player.lineTo(QPointF(v.les32(p), v.les32(p + 4))); break;
        case 83: // EXTTEXTOUTA
        case 84: // EXTTEXTOUTW: bounds, mode, scales, then EMRTEXT
            if (need(36 + 40)) {
                const size_t t = p + 28;
                const QPointF reference(v.les32(t), v.les32(t + 4));
                const size_t chars = v.le32(t + 8);
                const size_t offString = v.le32(t + 12);
                const uint32_t options = v.le32(t + 16);
                const QRectF rect = rectL(v, t + 20);
                const size_t bytes = type == 84 ? chars * 2 : chars;
                if (chars > params || offString < 8 || !v.has(at + offString, bytes) || at + offString + bytes > end)
                    break;
                const QString text = type == 84 ? utf16Text(v, at + offString, chars)
                                                : QString::fromLatin1(reinterpret_cast<const char *>(v.data() + at + offString),
                                                                      qsizetype(chars));
                player.text(reference, text, (options & 0x02) ? &rect : nullptr);
            }
            break;
        case 81: // STRETCHDIBITS
            if (need(72)) {
                const QRectF dest(v.les32(p + 16), v.les32(p + 20), v.les32(p + 64), v.les32(p + 68));
                const QRectF src(v.les32(p + 24), v.les32(p + 28), v.les32(p + 32), v.les32(p + 36));
                playBitmap(player, v, at, end, p + 40, dest, src, v.le32(p + 60));
            }
            break;
        case 76: // BITBLT
        case 77: // STRETCHBLT
            if (need(92)) {
                const double x = v.les32(p + 16), y = v.les32(p + 20), w = v.les32(p + 24), h = v.les32(p + 28);
                const QRectF dest(x, y, w, h);
                QRectF src(v.les32(p + 36), v.les32(p + 40), w, h);
                if (type == 77 && need(100))
                    src.setSize(QSizeF(v.les32(p + 92), v.les32(p + 96)));
                playBitmap(player, v, at, end, p + 76, dest, src, v.le32(p + 32));
            }
            break;
        default:
            break; // not drawn
        }
        at = end;
    }
    return player.finish();
}

} // namespace img::codec
