/*
 * Turns metafile drawing calls into QPainter output on a single RGB picture. A shape is built in
 * logical units, then either mapped to picture pixels and added to the recorded path, or drawn at
 * once with the pen and brush as the ROP2 mode alters them. The device context holds the current
 * state, while the painter keeps its own copy of the transform and clip, so a change to either
 * must be pushed to it. finish ends the painting and gives the picture away, after which the
 * player is no longer valid. The free functions turn file values and bitmaps into Qt objects.
 */
#include "platform/imaging/codecs/metafileplayer.h"

#include "platform/imaging/codecs/bmp.h"
#include "platform/imaging/codecs/bytes.h"

#include <QGuiApplication>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace img::codec {

namespace {

// Bounds the table, since putObject grows it to whatever index it is given.
constexpr size_t maxObjects = 65536;

bool canDrawText()
{
    // Fonts need the GUI application's font database.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

} // namespace

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor colourRef(uint32_t value)
{
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

Qt::PenStyle penStyle(uint32_t style)
{
    switch (style & 0x0f) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

QBrush logBrush(uint32_t style, const QColor &colour, uint32_t hatch)
{
    if (style == 1)
        return QBrush(Qt::NoBrush);
    if (style == 2) {
        static const Qt::BrushStyle hatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                 Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        // A hatch number outside the table falls back to a solid fill in the same colour.
        return QBrush(colour, hatch < 6 ? hatches[hatch] : Qt::SolidPattern);
    }
    return QBrush(colour);
}

QPolygonF points16(ByteView v, size_t at, size_t count)
{
    QPolygonF polygon;
    polygon.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        polygon << QPointF(v.les16(at + i * 4), v.les16(at + i * 4 + 2));
    return polygon;
}

QSize fitCanvas(double width, double height, size_t fileBytes)
{
    // Written as negated comparisons so that NaN is refused too.
    if (!(width >= 1) || !(height >= 1))
        return {};
    // A drawing costs its picture's memory however few records it has: a frame alone must
    // not allocate gigabytes. Vector drawings get a few megapixels; a file holding bitmaps is
    // given about as many pixels as its bytes could carry.
    const double cap = std::clamp(double(fileBytes) * 4 / 3, double(canvasPixels), double(maxImagePixels));
    double scale = 1;
    // The root spreads the reduction over both sides: 8192 x 8192 against a cap of 4194304 pixels
    // is 16 times too many, so each side shrinks to a quarter, 2048.
    if (width * height > cap)
        scale = std::sqrt(cap / (width * height));
    scale = std::min({scale, double(maxImageSide) / width, double(maxImageSide) / height});
    // A very thin drawing can scale to less than a pixel across; the lower bound keeps such a side
    // at 1.
    const int w = int(std::clamp(std::floor(width * scale), 1.0, double(maxImageSide)));
    const int h = int(std::clamp(std::floor(height * scale), 1.0, double(maxImageSide)));
    return QSize(w, h);
}

// Each early return leaves the painter inactive, which is what isValid reports and what finish
// turns into a null image.
MetafilePlayer::MetafilePlayer(int width, int height)
{
    if (!RgbImage::sizeAllowed(width, height))
        return;
    // The painter draws straight into the picture handed out at the end: one copy only.
    picture_ = RgbImage::create(width, height);
    if (picture_.isNull())
        return;
    // The QImage wraps the picture's memory without owning it, so picture_ has to keep its pixels
    // for as long as the painter is active.
    canvas_ = QImage(picture_.data(), width, height, qsizetype(picture_.rowBytes()), QImage::Format_RGB888);
    if (canvas_.isNull())
        return;
    canvas_.fill(Qt::white);
    painter_.begin(&canvas_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    applyTransform();
}

MetafilePlayer::~MetafilePlayer()
{
    // The painter is still active here only when finish was not called.
    if (painter_.isActive())
        painter_.end();
}

// Qt applies the left factor first: world transform, then window to viewport, then the base. With
// window origin 100 and extent 200 on a viewport of origin 0 and extent 400, sx is 2 and the shift
// is -200, so x = 150 lands on 100 before the base is applied.
QTransform MetafilePlayer::logicalToPicture() const
{
    QTransform view;
    const bool scaled = scalesWindow || dc_.mapMode == 7 || dc_.mapMode == 8;
    // A zero window extent would divide by zero; the mapping then only shifts by the origins, as
    // in the unscaled modes.
    if (scaled && dc_.windowExt.width() != 0 && dc_.windowExt.height() != 0) {
        double sx = dc_.viewportExt.width() / dc_.windowExt.width();
        double sy = dc_.viewportExt.height() / dc_.windowExt.height();
        if (dc_.mapMode == 7 && !scalesWindow) { // isotropic keeps the aspect
            // Both axes take the smaller magnitude but keep their direction: 2 and -3 become 2 and
            // -2.
            const double s = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        view = QTransform(sx, 0, 0, sy, dc_.viewportOrg.x() - dc_.windowOrg.x() * sx,
                          dc_.viewportOrg.y() - dc_.windowOrg.y() * sy);
    } else {
        view = QTransform::fromTranslate(dc_.viewportOrg.x() - dc_.windowOrg.x(),
                                         dc_.viewportOrg.y() - dc_.windowOrg.y());
    }
    return dc_.world * view * base_;
}

void MetafilePlayer::applyTransform()
{
    if (painter_.isActive())
        painter_.setTransform(logicalToPicture());
}

void MetafilePlayer::save()
{
    // Past 1024 levels the state is not stored, which bounds the memory that repeated saves can
    // take.
    if (saved_.size() < 1024)
        saved_.push_back(dc_);
}

// Only negative values count, -1 being the latest save. With three states saved, -2 brings back
// the second and leaves one on the stack; a value beyond the depth goes back to the oldest.
void MetafilePlayer::restore(int relative)
{
    if (relative >= 0 || saved_.empty())
        return;
    // Widened before negating, because the negative of the smallest int does not fit in an int.
    const size_t drop = std::min(saved_.size(), size_t(-int64_t(relative)));
    dc_ = saved_[saved_.size() - drop];
    saved_.resize(saved_.size() - drop);
    // Assigning dc_ does not reach the painter, so the transform and the clip are both set again.
    applyTransform();
    applyClip();
}

QPainterPath MetafilePlayer::canvasArea() const
{
    QPainterPath area;
    area.addRect(QRectF(0, 0, canvas_.width(), canvas_.height()));
    return area;
}

void MetafilePlayer::applyClip()
{
    if (!painter_.isActive())
        return;
    // Clip paths are kept in picture pixels: set them with no transform in the way.
    const QTransform current = painter_.transform();
    painter_.resetTransform();
    if (dc_.clipped)
        painter_.setClipPath(dc_.clip, Qt::ReplaceClip);
    else
        painter_.setClipping(false);
    painter_.setTransform(current);
}

void MetafilePlayer::combineClip(const QPainterPath &area, int mode)
{
    // Without a clip the whole picture stands in for it, so excluding an area leaves the rest of
    // the picture drawable.
    const QPainterPath base = dc_.clipped ? dc_.clip : canvasArea();
    switch (mode) {
    case RegionCopy:
        dc_.clipped = !area.isEmpty();
        dc_.clip = area;
        break;
    case RegionAnd:
        // An empty result still counts as a clip: clipped stays true and nothing shows, unlike the
        // unclipped state.
        dc_.clip = base.intersected(area);
        dc_.clipped = true;
        break;
    case RegionOr:
        // Adding to an unclipped picture changes nothing, so clipped stays false.
        dc_.clip = dc_.clipped ? base.united(area) : base;
        break;
    case RegionXor:
        dc_.clip = base.subtracted(area).united(area.subtracted(base));
        dc_.clipped = true;
        break;
    case RegionDiff:
        dc_.clip = base.subtracted(area);
        dc_.clipped = true;
        break;
    default:
        return;
    }
    applyClip();
}

void MetafilePlayer::intersectClip(const QRectF &rect)
{
    QPainterPath area;
    area.addRect(rect.normalized());
    // The rectangle is mapped now, so later changes of window or world transform do not move the
    // clip.
    combineClip(logicalToPicture().map(area), RegionAnd);
}

void MetafilePlayer::excludeClip(const QRectF &rect)
{
    QPainterPath area;
    area.addRect(rect.normalized());
    combineClip(logicalToPicture().map(area), RegionDiff);
}

void MetafilePlayer::beginPath()
{
    path_ = QPainterPath();
    recording_ = true;
}

void MetafilePlayer::abortPath()
{
    path_ = QPainterPath();
    recording_ = false;
}

void MetafilePlayer::closeFigure()
{
    if (recording_)
        path_.closeSubpath();
}

// Uses up the recorded path: it ends the recording and empties path_ even when neither fill nor
// stroke is asked for.
void MetafilePlayer::fillPath(bool fill, bool stroke)
{
    recording_ = false;
    if (path_.isEmpty())
        return;
    QPainterPath shape = path_;
    path_ = QPainterPath();
    shape.setFillRule(dc_.fillRule);
    // The path is in picture pixels; the pen's width is in logical units.
    const QTransform current = painter_.transform();
    // The geometric mean of the two axis scales: 2 across and 8 down widen the pen by 4. It must
    // be read before the transform is reset.
    const double scale = std::sqrt(std::abs(current.determinant()));
    painter_.resetTransform();
    const QPen saved = dc_.pen;
    // The scaled width goes through dc_ because draw takes its pen from there; the logical width
    // is put back afterwards. Width 0 is left alone, as Qt draws it one pixel wide at any scale.
    if (dc_.pen.widthF() > 0)
        dc_.pen.setWidthF(dc_.pen.widthF() * scale);
    draw(shape, fill, stroke);
    dc_.pen = saved;
    painter_.setTransform(current);
}

void MetafilePlayer::clipToPath(int mode)
{
    recording_ = false;
    QPainterPath area = path_;
    path_ = QPainterPath();
    area.setFillRule(dc_.fillRule);
    // No mapping here: the recorded path is already in the pixels that combineClip expects.
    combineClip(area, mode);
}

std::optional<QPen> MetafilePlayer::effectivePen() const
{
    QPen pen = dc_.pen;
    // An absent pen is returned as it is, not as nullopt, because draw gives up on nullopt and
    // would then skip the fill as well.
    if (pen.style() == Qt::NoPen)
        return pen;
    // The modes that only change the colour; the others draw as the plain copy does.
    switch (dc_.rop2) {
    case 11: return std::nullopt; // R2_NOP
    case 1: pen.setColor(Qt::black); break;
    case 16: pen.setColor(Qt::white); break;
    case 4: {
        const QColor c = pen.color();
        // The inverted colour: 10, 20, 30 becomes 245, 235, 225.
        pen.setColor(QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()));
        break;
    }
    default: break;
    }
    return pen;
}

std::optional<QBrush> MetafilePlayer::effectiveBrush() const
{
    QBrush brush = dc_.brush;
    if (brush.style() == Qt::NoBrush)
        return brush;
    switch (dc_.rop2) {
    case 11: return std::nullopt;
    case 1: brush.setColor(Qt::black); break;
    case 16: brush.setColor(Qt::white); break;
    case 4: {
        const QColor c = brush.color();
        brush.setColor(QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()));
        break;
    }
    default: break;
    }
    // Patterns and hatches are laid in picture pixels, whatever the mapping.
    if (brush.style() != Qt::SolidPattern) {
        const QTransform t = painter_.transform();
        const QTransform inverse = t.inverted();
        // Undoes the scale and rotation that the painter would apply to the pattern: at a scale of
        // 4 the brush gets 0.25 and its tile keeps its size. The shift is left out, so the
        // pattern's origin still follows the mapping.
        brush.setTransform(QTransform(inverse.m11(), inverse.m12(), inverse.m21(), inverse.m22(), 0, 0));
    }
    return brush;
}

// The shape must be in the units of the painter's current transform: logical units normally,
// pixels when fillPath has reset it. The fill goes first so that the outline lies on top of it.
void MetafilePlayer::draw(const QPainterPath &shape, bool fill, bool stroke)
{
    const std::optional<QPen> pen = effectivePen();
    const std::optional<QBrush> brush = effectiveBrush();
    if (!pen || !brush)
        return;
    if (fill && brush->style() != Qt::NoBrush) {
        const Qt::BrushStyle style = brush->style();
        // A hatch in opaque mode fills its gaps with the background colour.
        if (style >= Qt::HorPattern && style <= Qt::DiagCrossPattern && dc_.opaqueBackground) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(dc_.backColor);
            painter_.drawPath(shape);
        }
        painter_.setPen(Qt::NoPen);
        painter_.setBrush(*brush);
        painter_.drawPath(shape);
    }
    if (stroke && pen->style() != Qt::NoPen) {
        painter_.setPen(*pen);
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(shape);
    }
}

void MetafilePlayer::moveTo(const QPointF &point)
{
    dc_.position = point;
    // Recorded points are stored in pixels, so one path can span several changes of the mapping.
    if (recording_)
        path_.moveTo(logicalToPicture().map(point));
}

void MetafilePlayer::addObject(const GdiObject &object)
{
    // Files refer to these objects by slot number, so the order matters: after slot 1 of three is
    // deleted, the next object becomes number 1 again.
    for (auto &slot : objects_) {
        if (!slot) {
            slot = object;
            return;
        }
    }
    if (objects_.size() < maxObjects)
        objects_.push_back(object);
}

void MetafilePlayer::putObject(uint32_t index, const GdiObject &object)
{
    if (index >= maxObjects)
        return;
    // Slots skipped by the growth stay empty, and selecting them does nothing.
    if (objects_.size() <= index)
        objects_.resize(index + 1);
    objects_[index] = object;
}

// The context receives a copy, so deleting or replacing the object later does not affect what is
// currently selected. An empty slot or an index past the table leaves the selection unchanged.
void MetafilePlayer::selectObject(uint32_t index)
{
    if (index >= objects_.size() || !objects_[index])
        return;
    const GdiObject &object = *objects_[index];
    if (object.kind == GdiObject::Pen)
        dc_.pen = object.pen;
    else if (object.kind == GdiObject::Brush)
        dc_.brush = object.brush;
    else if (object.kind == GdiObject::Font)
        dc_.font = object;
}

void MetafilePlayer::selectStock(uint32_t stock)
{
    switch (stock) {
    case 0: dc_.brush = QBrush(Qt::white); break;
    case 1: dc_.brush = QBrush(QColor(192, 192, 192)); break;
    case 2: dc_.brush = QBrush(QColor(128, 128, 128)); break;
    case 3: dc_.brush = QBrush(QColor(64, 64, 64)); break;
    case 4: dc_.brush = QBrush(Qt::black); break;
    case 5: dc_.brush = QBrush(Qt::NoBrush); break;
    // Width 0 makes these stock pens one pixel wide whatever the mapping.
    case 6: dc_.pen = QPen(Qt::white, 0); break;
    case 7: dc_.pen = QPen(Qt::black, 0); break;
    case 8: dc_.pen = QPen(Qt::NoPen); break;
    default: break;
    }
}

void MetafilePlayer::deleteObject(uint32_t index)
{
    if (index < objects_.size())
        objects_[index].reset();
}

namespace {

// Parametric angle (degrees, counter-clockwise on the screen) of a point seen from the centre
// of an ellipse's box.
double ellipseAngle(const QRectF &box, const QPointF &point)
{
    const QPointF c = box.center();
    // The lower bound keeps a flat box from dividing by zero.
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    // Each offset is divided by its own radius, and y is negated because it grows downwards. In a
    // 200 x 100 box the top right corner gives 45 degrees, though the ray to it rises by only
    // about 27.
    return std::atan2(-(point.y() - c.y()) / ry, (point.x() - c.x()) / rx) * 180 / M_PI;
}

} // namespace

void MetafilePlayer::polyline(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath shape(points[0]);
    for (qsizetype i = 1; i < points.size(); ++i)
        shape.lineTo(points[i]);
    if (recording_) {
        path_.addPath(logicalToPicture().map(shape));
        return;
    }
    draw(shape, false, true);
}

void MetafilePlayer::polylineTo(const QPolygonF &points)
{
    if (points.isEmpty())
        return;
    if (recording_) {
        const QTransform t = logicalToPicture();
        // A new subpath starts only if the recorded path does not already end at the current
        // position. Successive line records thus form one figure that can be joined, filled and
        // closed.
        if (path_.elementCount() == 0 || path_.currentPosition() != t.map(dc_.position))
            path_.moveTo(t.map(dc_.position));
        for (const QPointF &p : points)
            path_.lineTo(t.map(p));
    } else {
        QPolygonF all = points;
        all.prepend(dc_.position);
        polyline(all);
    }
    dc_.position = points.last();
}

void MetafilePlayer::polyBezier(const QPolygonF &points, bool fromPosition)
{
    QPolygonF all = points;
    if (fromPosition)
        all.prepend(dc_.position);
    if (all.size() < 4)
        return;
    QPainterPath shape(all[0]);
    qsizetype i = 1;
    // Takes whole curves only: six points give one curve from the first four, and the last two are
    // ignored.
    for (; i + 2 < all.size(); i += 3)
        shape.cubicTo(all[i], all[i + 1], all[i + 2]);
    // i - 1 is the end of the last whole curve, not necessarily the last point supplied.
    if (fromPosition)
        dc_.position = all[i - 1];
    if (recording_) {
        const QPainterPath mapped = logicalToPicture().map(shape);
        if (fromPosition && path_.elementCount() > 0 && path_.currentPosition() == mapped.elementAt(0)) {
            // Continues the figure rather than starting one.
            for (int e = 1; e + 2 < mapped.elementCount(); e += 3)
                path_.cubicTo(mapped.elementAt(e), mapped.elementAt(e + 1), mapped.elementAt(e + 2));
        } else {
            path_.addPath(mapped);
        }
        return;
    }
    draw(shape, false, true);
}

void MetafilePlayer::arc(const QRectF &rawBox, const QPointF &start, const QPointF &end, int kind, bool arcTo)
{
    const QRectF box = rawBox.normalized();
    if (box.isEmpty())
        return;
    const double a0 = ellipseAngle(box, start);
    const double a1 = ellipseAngle(box, end);
    double sweep = a1 - a0;
    // Qt counts angles counter-clockwise, so the sign of the sweep is the direction. From 90 to 0
    // degrees the difference is -90: kept when clockwise, turned into 270 otherwise. Equal angles
    // give a full turn, not an empty arc.
    if (dc_.clockwiseArcs) {
        while (sweep >= 0)
            sweep -= 360;
    } else {
        while (sweep <= 0)
            sweep += 360;
    }
    QPainterPath shape;
    if (kind == 2) {
        // Starting at the centre makes arcTo add the first radius, and closing the figure adds the
        // second.
        shape.moveTo(box.center());
        shape.arcTo(box, a0, sweep);
        shape.closeSubpath();
    } else {
        // Moves to the arc's start first; otherwise arcTo would draw a line to it from the origin.
        shape.arcMoveTo(box, a0);
        shape.arcTo(box, a0, sweep);
        if (kind == 1)
            shape.closeSubpath();
    }
    if (arcTo) {
        QPainterPath withLine(dc_.position);
        withLine.connectPath(shape);
        shape = withLine;
        // Taken while the shape is still in logical units, the units in which the position is
        // kept.
        dc_.position = shape.currentPosition();
    }
    if (recording_) {
        const QPainterPath mapped = logicalToPicture().map(shape);
        if (arcTo && path_.elementCount() > 0)
            path_.connectPath(mapped);
        else
            path_.addPath(mapped);
        return;
    }
    draw(shape, kind != 0, true);
}

void MetafilePlayer::polygon(const QPolygonF &points)
{
    if (points.size() < 2)
        return;
    QPainterPath shape;
    shape.addPolygon(points);
    shape.closeSubpath();
    // This rule serves direct drawing; for a recorded path, fillPath and clipToPath set the rule
    // in force when the path is used.
    shape.setFillRule(dc_.fillRule);
    if (recording_) {
        path_.addPath(logicalToPicture().map(shape));
        return;
    }
    draw(shape, true, true);
}

void MetafilePlayer::polyPolygon(const std::vector<QPolygonF> &polygons)
{
    // The polygons share one path so that the fill rule works across them: with odd-even filling,
    // an inner one cuts a hole in the outer.
    QPainterPath shape;
    shape.setFillRule(dc_.fillRule);
    for (const QPolygonF &p : polygons) {
        shape.addPolygon(p);
        shape.closeSubpath();
    }
    if (recording_) {
        path_.addPath(logicalToPicture().map(shape));
        return;
    }
    draw(shape, true, true);
}

void MetafilePlayer::rectangle(const QRectF &rect, double cornerW, double cornerH)
{
    QPainterPath shape;
    if (cornerW > 0 && cornerH > 0)
        shape.addRoundedRect(rect.normalized(), cornerW / 2, cornerH / 2);
    else
        shape.addRect(rect.normalized());
    if (recording_) {
        path_.addPath(logicalToPicture().map(shape));
        return;
    }
    draw(shape, true, true);
}

void MetafilePlayer::ellipse(const QRectF &rect)
{
    QPainterPath shape;
    shape.addEllipse(rect.normalized());
    if (recording_) {
        path_.addPath(logicalToPicture().map(shape));
        return;
    }
    draw(shape, true, true);
}

void MetafilePlayer::lineTo(const QPointF &point)
{
    polylineTo(QPolygonF{point});
}

void MetafilePlayer::text(const QPointF &point, const QString &text, const QRectF *opaqueRect)
{
    if (opaqueRect) {
        // Done before the checks on the text, so a record with an empty string still paints its
        // background rectangle.
        painter_.fillRect(opaqueRect->normalized(), dc_.backColor);
    }
    if (text.isEmpty() || !canDrawText())
        return;
    // Text is laid out in picture pixels so that flipped axes do not mirror the glyphs.
    const QTransform toPicture = logicalToPicture();
    // Bit 0 of the alignment places the text at the current position instead of the given point;
    // the position is then advanced at the end.
    const QPointF anchor = toPicture.map((dc_.textAlign & 1) ? dc_.position : point);
    const double scale = std::sqrt(std::abs(toPicture.determinant()));
    double height = std::abs(dc_.font.fontHeight) * scale;
    // Covers a font height of 0 and text scaled below one pixel.
    if (height < 1)
        height = 12;
    // Limits the glyph size to four times the picture's height, whatever height the font asks for.
    height = std::min(height, double(std::max(canvas_.height(), 16)) * 4);
    QFont font = dc_.font.kind == GdiObject::Font ? dc_.font.font : QFont();
    // A positive height counts the internal leading; about 0.8 of it is the character height.
    font.setPixelSize(std::max(1, int(std::lround(dc_.font.fontHeight > 0 ? height * 0.8 : height))));
    painter_.save();
    painter_.resetTransform();
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &canvas_);
    const double width = metrics.horizontalAdvance(text);
    double x = 0;
    // These two bits are read together: 6 centres the text on the anchor, 2 ends it there and 0
    // starts it there.
    const int horizontal = dc_.textAlign & 6;
    if (horizontal == 6)
        x = -width / 2;
    else if (horizontal == 2)
        x = -width;
    // y is the baseline's offset from the anchor. By default the anchor is the top of the text, so
    // the baseline lies one ascent below; 24 puts it on the anchor and 8 puts the descent's lower
    // edge there.
    double y = metrics.ascent();
    const int vertical = dc_.textAlign & 24;
    if (vertical == 24)
        y = 0;
    else if (vertical == 8)
        y = -metrics.descent();
    painter_.translate(anchor);
    if (dc_.font.fontAngle != 0)
        painter_.rotate(-dc_.font.fontAngle / 10.0);
    if (dc_.opaqueBackground && !opaqueRect)
        painter_.fillRect(QRectF(x, y - metrics.ascent(), width, metrics.height()), dc_.backColor);
    painter_.setPen(dc_.textColor);
    painter_.drawText(QPointF(x, y), text);
    painter_.restore();
    if (dc_.textAlign & 1)
        dc_.position = toPicture.inverted().map(anchor + QPointF(width, 0));
}

RgbImage decodeDib(const uint8_t *dib, size_t size)
{
    ByteView v(dib, size);
    const uint32_t header = v.le32(0);
    if (v.bad() || header < 12 || header > size)
        return {};
    int bpp = 0;
    uint32_t colours = 0;
    uint32_t compression = 0;
    size_t entry = 4;
    // The 12-byte header keeps its bit count at another offset and has three-byte palette entries.
    if (header == 12) {
        bpp = v.le16(10);
        entry = 3;
    } else {
        bpp = v.le16(14);
        compression = v.le32(16);
        colours = v.le32(32);
    }
    size_t paletteBytes = 0;
    // A colour count of 0, or one too large for the depth, means the full palette: 256 entries of
    // 4 bytes, 1024 in all, at 8 bits.
    if (bpp <= 8)
        paletteBytes = size_t(colours && colours < (1u << bpp) ? colours : (1u << bpp)) * entry;
    // With a 40-byte header the channel masks follow it, three or four of 4 bytes each, and push
    // the pixels further back.
    if (header == 40 && (compression == 3 || compression == 6))
        paletteBytes += compression == 6 ? 16 : 12;
    // The BMP reader does the decoding once a file header is put in front.
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // Where the pixels start: 14 + 40 + 1024 = 1078 for a full 8-bit palette behind a 40-byte
    // header.
    const uint64_t offset = 14 + uint64_t(header) + paletteBytes;
    const uint64_t total = 14 + uint64_t(size);
    for (int i = 0; i < 4; ++i) {
        // Both values are stored lowest byte first, the file size at 2 and the pixel offset at 10.
        file[2 + i] = char((total >> (8 * i)) & 0xff);
        file[10 + i] = char((offset >> (8 * i)) & 0xff);
    }
    file.append(reinterpret_cast<const char *>(dib), qsizetype(size));
    Source source = ISOpenMemorySource(file);
    return ISReadBMPToRGB(source);
}

QBrush dibBrush(const uint8_t *dib, size_t size)
{
    const RgbImage picture = decodeDib(dib, size);
    // A pattern is a small tile; anything else is not worth a brush of its size.
    if (picture.isNull() || int64_t(picture.width()) * picture.height() > 1 << 20)
        return QBrush(Qt::gray);
    const QImage tile(picture.data(), picture.width(), picture.height(), int(picture.rowBytes()), QImage::Format_RGB888);
    // The tile only borrows the picture's pixels, which are freed on return, so the brush needs a
    // deep copy.
    return QBrush(tile.copy());
}

void MetafilePlayer::bitmap(const uint8_t *dib, size_t size, const QRectF &dest, QRectF src, uint32_t rasterOp)
{
    ByteView v(dib, size);
    const uint32_t header = v.le32(0);
    if (v.bad() || header < 12 || header > size)
        return;
    const RgbImage picture = decodeDib(dib, size);
    if (picture.isNull())
        return;
    const QImage image(picture.data(), picture.width(), picture.height(), int(picture.rowBytes()),
                       QImage::Format_RGB888);
    if (src.isEmpty())
        src = QRectF(0, 0, picture.width(), picture.height());
    else if (v.les32(8) > 0 || header == 12) // bottom-up: source rows count from the bottom
        src.moveTop(picture.height() - src.top() - src.height());
    // Only the part inside the bitmap exists; a source rectangle from the file is never trusted
    // with an allocation of its own size.
    const QRect inside = src.normalized().toAlignedRect() & QRect(0, 0, picture.width(), picture.height());
    if (inside.isEmpty())
        return;
    QImage part = image.copy(inside);
    // A negative extent means a mirrored bitmap. The flip is done on the pixels because
    // normalising the rectangle for drawing loses the sign.
    const bool mirrorX = dest.width() < 0;
    const bool mirrorY = dest.height() < 0;
    if (mirrorX || mirrorY)
        part = part.mirrored(mirrorX, mirrorY);
    // Keeps the composition mode set below from leaking into later drawing.
    painter_.save();
    if (rasterOp == 0x00cc0020) {
        painter_.drawImage(dest.normalized(), part);
    } else if (rasterOp == 0x008800c6) { // SRCAND
        painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        painter_.drawImage(dest.normalized(), part);
    } else if (rasterOp == 0x00ee0086) { // SRCPAINT
        painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        painter_.drawImage(dest.normalized(), part);
    } else if (rasterOp == 0x00660046) { // SRCINVERT
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_.drawImage(dest.normalized(), part);
    } else {
        // An operation not listed above is drawn as a plain copy.
        painter_.drawImage(dest.normalized(), part);
    }
    painter_.restore();
}

void MetafilePlayer::fillRect(const QRectF &rect, uint32_t rasterOp)
{
    const QRectF r = rect.normalized();
    switch (rasterOp) {
    case 0x00000042: painter_.fillRect(r, Qt::black); break; // BLACKNESS
    case 0x00ff0062: painter_.fillRect(r, Qt::white); break; // WHITENESS
    case 0x00f00021:                                         // PATCOPY
        if (dc_.brush.style() != Qt::NoBrush)
            painter_.fillRect(r, dc_.brush);
        break;
    // Unlike in bitmap, an unknown operation paints nothing here.
    default: break;
    }
}

RgbImage MetafilePlayer::finish()
{
    if (!painter_.isActive())
        return {};
    // The order matters: the painter lets go of the canvas, then the canvas of the borrowed
    // pixels, before the picture that owns them moves out. A second call finds no active painter
    // and returns a null image.
    painter_.end();
    canvas_ = QImage();
    return std::move(picture_);
}

} // namespace img::codec
