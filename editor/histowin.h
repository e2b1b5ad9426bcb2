// The floating histogram window: red, green, blue and brightness curves of the image whose
// editor refreshed the histogram buffers last, each shown while its box is checked.
#pragma once

#include "editor/basiceditwin.h"

#include <QPoint>
#include <QVector>

#include <array>
#include <cstdint>

class QCheckBox;

class HISTOWIN : public BASICEDITWIN {
    Q_OBJECT
public:
    explicit HISTOWIN(gui::ShellWindow *owner);

    // Recomputes the curves of the checked channels and repaints; a name sets the caption.
    void UPDATEHISTO(const QString &name = QString());
    uint32_t FINDMAXVALUE() const;
    void DRAWAXIS(QPainter &painter) const;
    void DRAWHIST(QPainter &painter) const;

    QCheckBox *channelBox(int channel) const { return boxes_[size_t(channel)]; }
    const QVector<QPoint> &curve(int channel) const { return points_[size_t(channel)]; }
    int pointCount() const { return pointCount_; }
    QWidget *plot() const { return plot_; }

    static constexpr int xOrigin = 20;
    static constexpr int baseline = 150;
    static constexpr int plotWidth = 255;
    static constexpr int plotHeight = 145;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BUTTONCLICK();

    QWidget *plot_ = nullptr;
    std::array<QCheckBox *, 4> boxes_{};
    std::array<QVector<QPoint>, 4> points_;
    int pointCount_ = 0;
};
