// The image editor window: one image file in a child window of the shell, shown at one of
// seven zoom levels, edited with an undo stack, saved, copied and closed. The zoom and scroll
// arithmetic (ZoomView) and the snapshots (UndoStack) are plain classes the window composes; it
// adds the widgets, the menus and the questions.
#pragma once

#include "editor/editorregistry.h"
#include "editor/undostack.h"
#include "editor/zoomview.h"
#include "platform/gui/childwindow.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include <deque>
#include <functional>

class EditorCanvas;
class QPainter;
class QScrollBar;

namespace gui {
class ShellWindow;
class Dialog;
}

class EDITWIN : public gui::ChildWindow {
    Q_OBJECT
public:
    // INIT: opens the file; a file that does not load is reported and the window closes itself.
    EDITWIN(gui::ShellWindow *owner, const QString &path);
    ~EDITWIN() override;

    const QString &filePath() const { return filePath_; }
    const QString &fileName() const { return fileName_; }
    const img::RgbImage &image() const { return image_; }
    int imageWidth() const { return width_; }
    int imageHeight() const { return height_; }
    int formatCode() const { return format_; }
    int colorCount() const { return colorCount_; }
    void setColorCount(int count) { colorCount_ = count; }
    bool modified() const { return modified_; }
    bool displayable() const { return displayable_; }
    bool closed() const { return closed_; }
    const ZoomView &zoomView() const { return zoom_; }
    int zoomIndex() const { return zoom_.index(); }
    double zoomFactor() const { return zoom_.factor(); }
    QSize zoomedSize() const { return zoom_.zoomed(); }
    QSize viewSize() const { return zoom_.view(); }
    QPoint scrollOrigin() const { return zoom_.origin(); }
    QSize windowSize() const { return windowSize_; }
    // The picture and its scroll bars, in the window's coordinates.
    QRect pictureArea() const;
    QScrollBar *horizontalBar() const { return hBar_; }
    QScrollBar *verticalBar() const { return vBar_; }
    EditorCanvas *canvas() const { return canvas_; }
    // What the editors of the window's shell share; null once the shell has let it go.
    EditorRegistry *editors() const { return editors_; }
    const UndoStack &undoStack() const { return undo_; }
    const std::deque<UndoEntry> &undoList() const { return undo_.entries(); }
    int64_t undoByteCount() const { return undo_.byteCount(); }

    // Zoom and view.
    void CALCULATEWINDOWSIZE(bool centre = false);
    void GETOWNERCLIENTSIZE(int &width, int &height) const;
    QPoint CENTERWITHINOWNER() const;
    double FINDZOOMSTEP(double ratio);
    void CHANGEVIEW(int index, bool force = false);
    void ADJUSTVIEW();
    void UPDATECAPTION();
    void ADJUSTVIEWMENU();
    void DRAWIMAGE(QPainter &painter);

    // Undo stack.
    bool ADD2UNDOSTACK(const QString &label, int width, int height, const img::RgbImage &image);
    void CLEARUNDOLASTENTRY();
    void ADJUSTUNDOMENU();

    // Closing. CLOSE releases everything and may run more than once.
    bool QUERYCLOSE();
    Q_INVOKABLE void CLOSE();

    // Floating windows.
    void FOCUSCHANGE(bool gained);
    void UPDATEHISTOGRAM();

    // Cascade and tile give the window a place; it keeps the size that shows its picture.
    void arranged() override;

    // Hands an edited image to the window: a new size re-lays out the view at the zoom in force.
    void replaceImage(img::RgbImage image);

    // The frame of an image command that keeps the size: snapshot, the work on a copy, then
    // either the new picture (repainted, or re-laid out for View) or, when the work fails, the
    // snapshot taken back and the imaging error shown.
    enum class Finish { Repaint, View };
    void runInPlace(const QString &label, Finish finish, const std::function<bool(img::RgbImage &)> &work);
    // The same frame for work that hands back the new picture, of any size, or a null image on
    // failure; the work may name the failure's text, otherwise the imaging error is shown.
    void runCommand(const QString &label, Finish finish, const std::function<img::RgbImage(QString &)> &work);
    // An editing command of the action table, applied in the same frame (its description is the
    // undo label), so the editor and the batch apply every action alike. A failed allocation shows
    // the command's memory text, any other failure its own text; an empty text leaves the imaging
    // error.
    struct FailureTexts {
        QString memory;
        QString other;
    };
    void runAction(Finish finish, const rt::Value &command, const FailureTexts &texts = {});
    // The command of an action without values, under the editor's own label.
    void runPlainAction(long long action, const QString &label, Finish finish);
    // Buttonize and glass frame: nothing for a width of 0 or less, a refusal for a picture too small
    // for one ring.
    void frame(gui::Dialog &dialog, long long action, const QString &label, int size);

public slots:
    void ZOOMINNEXTLEVEL();
    void ZOOMOUTNEXTLEVEL();
    void ZOOMOUT_1_4() { CHANGEVIEW(1); }
    void ZOOMOUT_1_3() { CHANGEVIEW(2); }
    void ZOOMOUT_1_2() { CHANGEVIEW(3); }
    void NORMALVIEW() { CHANGEVIEW(4); }
    void ZOOMIN_2_1() { CHANGEVIEW(5); }
    void ZOOMIN_3_1() { CHANGEVIEW(6); }
    void ZOOMIN_4_1() { CHANGEVIEW(7); }

    void SAVEIMAGE();
    void SAVEIMAGEAS();
    void CLOSEEDITOR();
    bool COPY();
    void SPLITIMAGE();

    void UNDO();
    void UNDOHISTORY();

    void TOGGLEHISTOWIN();
    void TOGGLETOOLBARWIN();
    void IMAGEINFO();

    void INVERTCOLORS();
    void INVERTRED();
    void INVERTGREEN();
    void INVERTBLUE();
    void GRAYSCALE();
    void VERTICALFLIP();
    void HORIZONTALFLIP();
    void SWAPREDBLUE();

    // Commands that ask for their values first.
    void BRIGHTNESSCONTRAST();
    void HISTEQUALIZE();
    void REPLACECOLOR();
    void SHARPENIMAGE();
    void BLURIMAGE();
    void MEDIANCUTIMAGE();
    void CHANGECOLORDEPTH();
    void FILTERS();
    void USERDEFINEDFILTERS();

    // Overlays and geometry.
    void OVERLAYTEXT();
    void OVERLAYIMAGE();
    void ROTATEIMAGE();
    void RESIZEIMAGE();
    void ADDBORDER2IMAGE();
    void BUTTONIZEIMAGE();
    void FRAMEGLASS();

    // Printing.
    void PAGESETUP();
    void PRINTIMAGE();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The histogram window shows the editor used last (the focus list's last entry, else the
    // newest open editor) once the editor it showed has closed.
    void followFocusList();
    void blurOrSharpen(bool sharpen);
    void storedFilter(bool matrix);
    void placeBars(bool horizontal, bool vertical);
    void setMenuChecked(int id, bool on);
    void followFocus();

    QString filePath_;
    QString fileName_;
    img::RgbImage image_;
    int width_ = 0;
    int height_ = 0;
    int format_ = 0;
    int colorCount_ = 0;
    bool modified_ = false;
    ZoomView zoom_;
    QSize windowSize_;
    bool stale_ = false;
    bool drawFailureTold_ = false; // a picture that cannot be drawn is told once, not per repaint
    img::RgbImage viewCrop_;
    QPoint cropOrigin_{0, 0};
    QSize cropViewSize_{0, 0};
    bool displayable_ = false;
    bool closed_ = false;

    UndoStack undo_;
    QPointer<EditorRegistry> editors_;

    EditorCanvas *canvas_ = nullptr;
    QScrollBar *hBar_ = nullptr;
    QScrollBar *vBar_ = nullptr;
};

// Opens an editor on the file under the shell and shows it; nullptr when the file did not load
// (it has been reported and the window closes itself). Every tool that opens a picture for
// editing comes this way.
EDITWIN *showEditor(gui::ShellWindow *shell, const QString &path);

