/*
 * Draws up to four histogram curves on a plot above a row of check boxes. An editor fills the
 * shared buffers and calls UPDATEHISTO, which scales the counts of the checked channels into
 * points_ and asks the plot to repaint; the plot's paint event then calls back DRAWAXIS and
 * DRAWHIST. A click on a box runs the same scaling again without a new caption. Painting uses only
 * the stored points, so new counts show up only after another UPDATEHISTO.
 */
#include "editor/histowin.h"

#include "editor/editorregistry.h"
#include "foundation/shellservices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QPainter>

#include <algorithm>

namespace {

const std::array<QColor, 4> curveColors = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(0, 0, 0)};

// The same index 0 to 3 selects the channel, its colour, its box and its points, so this order
// must match curveColors and the box layout.
const HistogramChannel channels[4] = {HistogramChannel::Red, HistogramChannel::Green, HistogramChannel::Blue,
                                      HistogramChannel::Brightness};

// The client area: the plot, the axes and the row of boxes below them.
const QSize clientArea(300, 180);

class HistogramPlot : public QWidget {
public:
    explicit HistogramPlot(HISTOWIN *window) : QWidget(window), window_(window)
    {
        // Qt does not clear the background of such a widget, so paintEvent has to fill the whole
        // rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        window_->DRAWAXIS(painter);
        window_->DRAWHIST(painter);
    }

private:
    HISTOWIN *window_;
};

} // namespace

HISTOWIN::HISTOWIN(gui::ShellWindow *owner) : BASICEDITWIN(owner)
{
    setObjectName(QStringLiteral("HISTOWIN"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setCaption(QStringLiteral("Histogram"));

    plot_ = new HistogramPlot(this);
    plot_->setGeometry(0, 0, clientArea.width(), clientArea.height());
    struct Box {
        const char *text;
        int left;
        int width;
    };
    const Box layout[4] = {{"Red", 5, 41}, {"Green", 75, 53}, {"Blue", 155, 45}, {"Luminance", 220, 76}};
    int right = clientArea.width();
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(QLatin1String(layout[i].text), this);
        box->setObjectName(QLatin1String(layout[i].text));
        box->setChecked(true);
        box->setStyleSheet(QStringLiteral("background: white;"));
        // The listed width is a minimum; a wider font makes the box grow.
        const int w = std::max(layout[i].width, box->sizeHint().width());
        box->setGeometry(layout[i].left, clientArea.height() - 1 - 18, w, 18);
        // Leaves 4 pixels after the box: "Luminance" at its listed width ends at 220 + 76 + 4 =
        // 300, exactly the default client width.
        right = std::max(right, layout[i].left + w + 4);
        connect(box, &QCheckBox::clicked, this, [this] { BUTTONCLICK(); });
        boxes_[size_t(i)] = box;
        // UPDATEHISTO writes by index, so the 256 points must exist beforehand.
        points_[size_t(i)].resize(256);
    }
    // Wider where this platform's font needs it, so that "Luminance" is not cut.
    setClientSize(QSize(right, clientArea.height()));
    plot_->resize(right, clientArea.height());
    // Bottom left corner of the area, or its top when the area is lower than the window.
    if (QMdiSubWindow *sub = subWindow())
        sub->move(0, std::max(0, sub->parentWidget()->height() - sub->height()));
    showWindow();
}

// Zero means nothing to draw: a buffer is missing, no box is checked or all counts are zero.
// UPDATEHISTO relies on this, using the buffers without a null check once the maximum is positive.
uint32_t HISTOWIN::FINDMAXVALUE() const
{
    for (HistogramChannel c : channels)
        if (!histogramBuffer(c))
            return 0;
    int64_t max = -1;
    for (int k = 0; k < 256; ++k)
        for (int i = 0; i < 4; ++i)
            if (boxes_[size_t(i)]->isChecked())
                max = std::max<int64_t>(max, (*histogramBuffer(channels[i]))[size_t(k)]);
    return max > 0 ? uint32_t(max) : 0;
}

void HISTOWIN::UPDATEHISTO(const QString &name)
{
    if (!name.isNull())
        setCaption(QStringLiteral("Histogram: ") + name);
    const uint32_t max = FINDMAXVALUE();
    if (max > 0) {
        for (int i = 0; i < 4; ++i) {
            if (!boxes_[size_t(i)]->isChecked())
                continue;
            const HistogramBuffer &table = *histogramBuffer(channels[i]);
            for (int k = 0; k < 256; ++k) {
                // All curves share one maximum, so unchecking the tallest makes the others grow.
                // With a maximum of 2000, a count of 500 gives 500 * 145 / 2000 = 36 and lies at y
                // = 150 - 36 = 114. The 64-bit product keeps large counts from overflowing.
                const int64_t scaled = int64_t(table[size_t(k)]) * plotHeight / int64_t(max);
                points_[size_t(i)][k] = QPoint(xOrigin + k + 1, baseline - int(scaled));
            }
        }
        pointCount_ = 256;
    } else {
        pointCount_ = 0;
    }
    plot_->update();
}

void HISTOWIN::DRAWAXIS(QPainter &painter) const
{
    // A QRect made from two points includes both, hence the - 1 at the right and bottom.
    painter.fillRect(QRect(QPoint(xOrigin, 5), QPoint(xOrigin + plotWidth - 1, baseline - 1)), QColor(255, 255, 192));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(15, baseline, 280, baseline);
    painter.drawLine(xOrigin, baseline + 5, xOrigin, -1);
}

void HISTOWIN::DRAWHIST(QPainter &painter) const
{
    if (pointCount_ == 0)
        return;
    for (int i = 0; i < 4; ++i) {
        if (!boxes_[size_t(i)]->isChecked())
            continue;
        painter.setPen(QPen(curveColors[size_t(i)], 1));
        painter.drawPolyline(points_[size_t(i)].constData(), pointCount_);
    }
}

void HISTOWIN::BUTTONCLICK()
{
    UPDATEHISTO();
}

void HISTOWIN::closeEvent(QCloseEvent *event)
{
    // Also runs when the window is closed by its own box, so the shared flag never stays on for a
    // closed window.
    if (editors())
        editors()->setHistogramsToggle(false);
    pointCount_ = 0;
    BASICEDITWIN::closeEvent(event);
}
