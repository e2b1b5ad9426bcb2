// PREVIEWFT, the picture box of the dialogs: one RGB image drawn one to one, centred, on white.
// The caller fits the image into the box beforehand and keeps it alive while it is shown; the
// control neither copies nor frees it.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QFrame>

// The picture of an image file fitted into a box without enlarging, as the dialogs that preview a
// file keep it for their PREVIEWFT; null when the file cannot be read or reduced.
img::RgbImage fittedPreviewImage(const QString &path, int boxWidth, int boxHeight);
// The same picture of an image already loaded (a copy when it fits as it is).
img::RgbImage fittedPreviewImage(const img::RgbImage &loaded, int boxWidth, int boxHeight);

class PREVIEWFT : public QFrame {
    Q_OBJECT
public:
    explicit PREVIEWFT(QWidget *parent = nullptr);

    // Shows image (nullptr: plain white) at its own size, centred in the control's current size.
    void UPDATE(const img::RgbImage *image, int width, int height, const QString &name);

    const img::RgbImage *image() const { return image_; }
    QPoint imageOrigin() const { return {left_, top_}; }
    const QString &name() const { return name_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void PAINT(QPainter &painter);

private:
    const img::RgbImage *image_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int left_ = 0;
    int top_ = 0;
    QString name_;
    bool drawFailureLogged_ = false;
};
