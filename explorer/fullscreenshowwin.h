// FULLSCREENSHOWWIN covers the screen in black and shows pictures centred and fitted to the
// screen (never enlarged): one picture for the full-screen view, or a list at a fixed pause,
// once or in a loop, for the slide show. Any key or mouse button ends it.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"

#include <QStringList>

// What to show: one path (the full-screen view) or a slide show of a list.
struct ShowRequest {
    QStringList files;
    int pauseSeconds = 0; // 0: no timer (the full-screen view)
    bool loop = false;
};

class FULLSCREENSHOWWIN : public gui::Dialog {
    Q_OBJECT
public:
    // Prepares the show and its first picture; run() shows it until it ends.
    FULLSCREENSHOWWIN(QWidget *owner, const ShowRequest &request);
    ~FULLSCREENSHOWWIN() override;

    int run();

    void FULLSCREENWIN();
    void ADVANCEIMAGE();

    // For the show's observers: where it stands.
    int place() const { return place_; }
    bool ready() const { return ready_; }
    QSize box() const { return box_; }
    QPoint drawingPosition() const { return {left_, top_}; }
    QSize shownSize() const { return shown_.isNull() ? QSize() : QSize(shown_.width(), shown_.height()); }
    int slideTimerId() const { return timerId_; }
    bool ended() const { return dialogResult() != 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void release();
    void endShow();

    QStringList files_;
    int pauseMs_ = 0;
    bool loop_ = false;
    int place_ = 0;
    QSize box_;
    img::RgbImage loaded_;
    img::RgbImage shown_;
    int left_ = 0;
    int top_ = 0;
    bool ready_ = false;
    int timerId_ = 0;
};

// The pause dialog and, on OK, the slide show of the files in their order. True when it ran.
bool SLIDESHOW(QWidget *owner, const QStringList &files);
// The full-screen view of one file.
void SHOWFULLSCREEN(QWidget *owner, const QString &path);
