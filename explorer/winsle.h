// WINSLE, the image cell of the thumbnail grid: draws one borrowed thumbnail centred in a box of
// the grid's thumbnail size; a left click asks the grid to open the image.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QWidget>

class IMAGETHUMBSWIN;

class WINSLE : public QWidget {
    Q_OBJECT
public:
    explicit WINSLE(IMAGETHUMBSWIN *owner);

    // Keeps the thumbnail (not owned: the grid row holds it) and centres it in the cell.
    void UPDATE(const img::RgbImage *thumbnail, int width, int height, const QString &key);

    const img::RgbImage *thumbnail() const { return thumbnail_; }
    const QString &key() const { return key_; }
    QPoint origin() const { return {x_, y_}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    IMAGETHUMBSWIN *grid_;
    const img::RgbImage *thumbnail_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    QString key_;
};
