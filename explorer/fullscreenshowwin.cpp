/*
 * Runs a modal picture show that covers the screen. The constructor sizes the window, starts the
 * timer if a pause is given and loads the first picture through ADVANCEIMAGE; run then shows the
 * window until endShow closes it. Each tick of the timer calls ADVANCEIMAGE again, which replaces
 * the image, position and ready flag that paintEvent draws from. A key, a mouse button or the end
 * of an unlooped list leads to endShow.
 */
#include "explorer/fullscreenshowwin.h"

#include "engine/imagefiles.h"
#include "explorer/definepausewin.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/imaging/ops/dib.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

FULLSCREENSHOWWIN::FULLSCREENSHOWWIN(QWidget *owner, const ShowRequest &request)
    : gui::Dialog(QStringLiteral("FULLSCREENSHOWWIN"), owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCaption(QStringLiteral("Full Screen mode. Press any mouse button to close ..."));
    FULLSCREENWIN();
    // Pictures are fitted to and centred in this size, so it is taken after FULLSCREENWIN has set
    // the geometry and before the first ADVANCEIMAGE.
    box_ = size();
    files_ = request.files;
    loop_ = request.pauseSeconds > 0 && request.loop;
    if (request.pauseSeconds > 0) {
        pauseMs_ = request.pauseSeconds * 1000;
        timerId_ = startTimer(pauseMs_);
    }
    // Places count from 1; 0 stands before the first file, and ADVANCEIMAGE steps on before it
    // loads.
    place_ = 0;
    ADVANCEIMAGE();
}

FULLSCREENSHOWWIN::~FULLSCREENSHOWWIN()
{
    if (timerId_)
        killTimer(timerId_);
}

void FULLSCREENSHOWWIN::FULLSCREENWIN()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    setMinimumSize(0, 0);
    setGeometry(area);
}

int FULLSCREENSHOWWIN::run()
{
    // An empty list reaches endShow inside the constructor, so the show can be over before the
    // modal loop starts.
    if (ended())
        return dialogResult();
    setWindowState(windowState() | Qt::WindowFullScreen);
    // The window that started the show gets the keyboard back, so its keys work at once.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Both pointers are QPointers because either widget may be destroyed while the modal loop
    // runs; they then read as null.
    const QPointer<QWidget> starter = owner();
    const int result = showModal();
    hide();
    if (starter) {
        starter->window()->activateWindow();
        // Activating the top-level window does not choose among its MDI children, so the nearest
        // enclosing subwindow is made active as well.
        for (QWidget *w = starter; w; w = w->parentWidget())
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                if (sub->mdiArea())
                    sub->mdiArea()->setActiveSubWindow(sub);
                break;
            }
        // The earlier focus widget gets the keyboard back only if it is the starter or lies inside
        // it; otherwise the starter takes it.
        QWidget *target = focus && (focus == starter || starter->isAncestorOf(focus)) ? focus.data() : starter.data();
        target->setFocus(Qt::OtherFocusReason);
    }
    return result;
}

void FULLSCREENSHOWWIN::release()
{
    loaded_ = img::RgbImage();
    shown_ = img::RgbImage();
    ready_ = false;
}

void FULLSCREENSHOWWIN::endShow()
{
    // Clearing the id keeps the destructor from killing the timer a second time, and the ended()
    // test below keeps a second call from closing twice.
    if (timerId_) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    release();
    if (!ended())
        closeWith(1);
}

void FULLSCREENSHOWWIN::ADVANCEIMAGE()
{
    release();
    // With three files, place 3 steps to 4: a looped show goes back to 1, any other ends. The
    // empty test stops a looped show without files from reading the first element.
    if (++place_ > files_.size()) {
        if (!loop_ || files_.isEmpty()) {
            endShow();
            return;
        }
        place_ = 1;
    }
    const QString &path = files_[place_ - 1];
    setCaption(path + QStringLiteral(" (Press any mouse button to close ...)"));
    int width = 0, height = 0;
    QString error;
    loaded_ = CREATERGBFROMFILE(path, width, height, error);
    if (loaded_.isNull())
        return; // what was drawn stays until the next paint shows "Not Valid Image"
    int w = 0, h = 0;
    const bool reduced = CALCNEWDIMS(width, height, box_.width(), box_.height(), w, h);
    shown_ = reduced ? img::ISDecimateRGB(loaded_, w, h) : loaded_;
    if (shown_.isNull())
        return;
    ready_ = true;
    // The margins are split evenly: a picture 1600 wide in a box of 1920 starts at 160.
    left_ = (box_.width() - shown_.width()) / 2;
    top_ = (box_.height() - shown_.height()) / 2;
    // Paints at once instead of queueing. During construction the window is still hidden, so this
    // does nothing and the first paint comes when run shows it.
    repaint();
}

void FULLSCREENSHOWWIN::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent stops Qt from erasing the background, so the whole area is filled here;
    // otherwise the margins could keep parts of the previous picture.
    painter.fillRect(rect(), Qt::black);
    QString text;
    if (ready_) {
        if (!img::ISDrawRGB(painter, shown_, QRect(left_, top_, shown_.width(), shown_.height())))
            text = QStringLiteral("Error Resizing Image");
    } else {
        text = QStringLiteral("Not Valid Image");
    }
    if (text.isEmpty())
        return;
    // The plain device defaults: black text in a white box.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font());
    // drawText takes the baseline, so the ascent is added to put the top of the text near the top
    // edge.
    painter.drawText(QPoint(1, 1 + metrics.ascent()), text);
}

void FULLSCREENSHOWWIN::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    endShow();
}

void FULLSCREENSHOWWIN::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    endShow();
}

void FULLSCREENSHOWWIN::timerEvent(QTimerEvent *event)
{
    if (timerId_ && event->timerId() == timerId_) {
        ADVANCEIMAGE();
        return;
    }
    gui::Dialog::timerEvent(event);
}

bool SLIDESHOW(QWidget *owner, const QStringList &files)
{
    DEFINEPAUSEWIN pause(owner);
    if (pause.showModal() != 1)
        return false;
    FULLSCREENSHOWWIN show(owner, ShowRequest{files, pause.INTERVAL(), pause.LOOPED()});
    show.run();
    return true;
}

void SHOWFULLSCREEN(QWidget *owner, const QString &path)
{
    // A pause of 0 starts no timer, so the picture stays until a key or mouse button ends the
    // show.
    FULLSCREENSHOWWIN show(owner, ShowRequest{{path}, 0, false});
    show.run();
}
