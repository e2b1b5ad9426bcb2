// Plays the records of a Windows metafile.
#include "platform/imaging/codecs/metafileread.h"

#include "platform/imaging/codecs/bytes.h"
#include "platform/imaging/codecs/metafileplayer.h"
#include "platform/imaging/lasterror.h"

namespace img::codec {

namespace {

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
            if (words < 3 || !v.has(r, size_t(words) * 2) || function == 0)
                break;
            if (function == 0x020b && words >= 5 && org.isNull())
                org = QPoint(v.les16(r + 8), v.les16(r + 6));
            if (function == 0x020c && words >= 5) {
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

QString latinText(ByteView v, size_t at, size_t length)
{
    QByteArray bytes(reinterpret_cast<const char *>(v.data() + at), qsizetype(length));
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromLatin1(bytes);
}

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
        if (function == 0)
            break;
        if (words < 3 || !v.has(at, size_t(words) * 2)) {
            ISSetLastError(IS_ERR_BADWMF);
            return {};
        }
        const size_t p = at + 6;                 // first parameter
        const size_t end = at + size_t(words) * 2; // end of the record
        const size_t params = end - p;
        DeviceContext &dc = player.dc();
        auto need = [&](size_t bytes) { return params >= bytes; };
        switch (function) {
        case 0x020b: // SETWINDOWORG
            if (need(4)) {
                dc.windowOrg = pointYX(v, p);
                player.applyTransform();
            }
            break;
        case 0x020c: // SETWINDOWEXT
            if (need(4)) {
                dc.windowExt = QSizeF(v.les16(p + 2), v.les16(p));
                player.applyTransform();
            }
            break;
        case 0x020d: // SETVIEWPORTORG
            if (need(4)) {
                dc.viewportOrg = pointYX(v, p);
                player.applyTransform();
            }
            break;
        case 0x020e: // SETVIEWPORTEXT
            if (need(4)) {
                dc.viewportExt = QSizeF(v.les16(p + 2), v.les16(p));
                player.applyTransform();
            }
            break;
        case 0x001e: player.save(); break;
        case 0x0127: // RESTOREDC
            if (need(2))
                player.restore(v.les16(p));
            break;
        case 0x0201: if (need(4)) dc.backColor = colourRef(v.le32(p)); break;
        case 0x0209: if (need(4)) dc.textColor = colourRef(v.le32(p)); break;
        case 0x0102: if (need(2)) dc.opaqueBackground = v.le16(p) == 2; break;
        case 0x012e: if (need(2)) dc.textAlign = v.le16(p); break;
        case 0x0106: if (need(2)) dc.fillRule = v.le16(p) == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
        case 0x02fa: // CREATEPENINDIRECT
            if (need(10)) {
                GdiObject pen;
                pen.kind = GdiObject::Pen;
                pen.pen = QPen(colourRef(v.le32(p + 6)), std::max<int>(0, v.les16(p + 2)));
                pen.pen.setStyle(penStyle(v.le16(p)));
                player.addObject(pen);
            }
            break;
        case 0x02fc: // CREATEBRUSHINDIRECT
            if (need(8)) {
                GdiObject brush;
                brush.kind = GdiObject::Brush;
                brush.brush = logBrush(v.le16(p), colourRef(v.le32(p + 2)), v.le16(p + 6));
                player.addObject(brush);
            }
            break;
        case 0x02fb: // CREATEFONTINDIRECT
            player.addObject(fontObject(v, p, end));
            break;
        case 0x00f7: // CREATEPALETTE
        case 0x01f9: // CREATEPATTERNBRUSH
        case 0x06ff: // CREATEREGION
            player.addObject(GdiObject());
            break;
        case 0x0142: { // DIBCREATEPATTERNBRUSH: style, colour usage, then the bitmap
            GdiObject brush;
            brush.kind = GdiObject::Brush;
            brush.brush = params > 4 ? dibBrush(v.data() + p + 4, params - 4) : QBrush(Qt::gray);
            player.addObject(brush);
            break;
        }
        case 0x0104: if (need(2)) dc.rop2 = v.le16(p); break; // SETROP2
        case 0x0416: if (need(8)) player.intersectClip(rectBRTL(v, p)); break;
        case 0x0415: if (need(8)) player.excludeClip(rectBRTL(v, p)); break;
        case 0x0817: // ARC
        case 0x081a: // PIE
        case 0x0830: // CHORD: end, start (y, x each), then the box (bottom, right, top, left)
            if (need(16)) {
                const QPointF end = pointYX(v, p), start = pointYX(v, p + 4);
                player.arc(rectBRTL(v, p + 8), start, end, function == 0x0830 ? 1 : function == 0x081a ? 2 : 0);
            }
            break;
        case 0x012d: if (need(2)) player.selectObject(v.le16(p)); break;
        case 0x01f0: if (need(2)) player.deleteObject(v.le16(p)); break;
        case 0x0214: if (need(4)) player.moveTo(pointYX(v, p)); break;
        case 0x0213: if (need(4)) player.lineTo(pointYX(v, p)); break;
        case 0x0325: // POLYLINE
        case 0x0324: // POLYGON
            if (need(2)) {
                const size_t count = std::min<size_t>(v.le16(p), (params - 2) / 4);
                const QPolygonF poly = points16(v, p + 2, count);
                function == 0x0325 ? player.polyline(poly) : player.polygon(poly);
            }
            break;
        case 0x0538: // POLYPOLYGON
            if (need(2)) {
                const size_t n = v.le16(p);
                if (!need(2 + n * 2))
                    break;
                std::vector<QPolygonF> polygons;
                size_t pointAt = p + 2 + n * 2;
                for (size_t i = 0; i < n; ++i) {
                    const size_t count = v.le16(p + 2 + i * 2);
                    if (pointAt + count * 4 > end)
                        break;
                    polygons.push_back(points16(v, pointAt, count));
                    pointAt += count * 4;
                }
                player.polyPolygon(polygons);
            }
            break;
        case 0x041b: if (need(8)) player.rectangle(rectBRTL(v, p)); break;
        case 0x0418: if (need(8)) player.ellipse(rectBRTL(v, p)); break;
        case 0x061c: // ROUNDRECT: height, width, then the rectangle
            if (need(12))
                player.rectangle(rectBRTL(v, p + 4), v.les16(p + 2), v.les16(p));
            break;
        case 0x0521: // TEXTOUT
            if (need(2)) {
                const size_t length = v.le16(p);
                const size_t padded = (length + 1) & ~size_t(1);
                if (need(2 + padded + 4))
                    player.text(pointYX(v, p + 2 + padded), latinText(v, p + 2, length), nullptr);
            }
            break;
        case 0x0a32: // EXTTEXTOUT: y, x, length, options, [rectangle], text
            if (need(8)) {
                const QPointF point = pointYX(v, p);
                const size_t length = v.le16(p + 4);
                const int options = v.le16(p + 6);
                size_t textAt = p + 8;
                QRectF rect;
                const bool hasRect = options & 0x06;
                if (hasRect) {
                    if (!need(16))
                        break;
                    rect = QRectF(QPointF(v.les16(p + 8), v.les16(p + 10)), QPointF(v.les16(p + 12), v.les16(p + 14)));
                    textAt += 8;
                }
                if (textAt + length > end)
                    break;
                player.text(point, latinText(v, textAt, length), (options & 0x02) ? &rect : nullptr);
            }
            break;
        case 0x0f43: // STRETCHDIB: rop, usage, src h w y x, dest h w y x, DIB
            if (need(22)) {
                const QRectF src(v.les16(p + 12), v.les16(p + 10), v.les16(p + 8), v.les16(p + 6));
                const QRectF dest(v.les16(p + 20), v.les16(p + 18), v.les16(p + 16), v.les16(p + 14));
                player.bitmap(v.data() + p + 22, end - p - 22, dest, src, v.le32(p));
            }
            break;
        case 0x0b41: // DIBSTRETCHBLT: rop, src h w y x, dest h w y x, DIB
            if (words == 14 && need(22)) {
                player.fillRect(QRectF(v.les16(p + 20), v.les16(p + 18), v.les16(p + 16), v.les16(p + 14)),
                                v.le32(p));
            } else if (need(20)) {
                const QRectF src(v.les16(p + 10), v.les16(p + 8), v.les16(p + 6), v.les16(p + 4));
                const QRectF dest(v.les16(p + 18), v.les16(p + 16), v.les16(p + 14), v.les16(p + 12));
                player.bitmap(v.data() + p + 20, end - p - 20, dest, src, v.le32(p));
            }
            break;
        case 0x0940: // DIBBITBLT: rop, src y x, height, width, dest y x, DIB
            if (words == 12 && need(18)) {
                player.fillRect(QRectF(v.les16(p + 16), v.les16(p + 14), v.les16(p + 12), v.les16(p + 10)),
                                v.le32(p));
            } else if (need(16)) {
                const double h = v.les16(p + 8), w = v.les16(p + 10);
                const QRectF src(v.les16(p + 6), v.les16(p + 4), w, h);
                const QRectF dest(v.les16(p + 14), v.les16(p + 12), w, h);
                player.bitmap(v.data() + p + 16, end - p - 16, dest, src, v.le32(p));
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
