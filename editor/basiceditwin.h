// The base of the two floating editor windows: a child of the shell's MDI area that stays in
// front of the editors, shows the editor's menu and hands every editor command it gets to the
// editor used last.
#pragma once

#include "editor/editorregistry.h"
#include "platform/gui/childwindow.h"

#include <QList>
#include <QPointer>
#include <QRect>

namespace gui {
class ShellWindow;
}

class BASICEDITWIN : public gui::ChildWindow {
    Q_OBJECT
public:
    explicit BASICEDITWIN(gui::ShellWindow *owner);

    // Runs the command on the editor used last and gives that editor the focus; dropped when
    // there is none or it has no such command.
    void EXECUTECOMMAND(const QString &command);

    // Gives the window a client area of that size inside its frame.
    void setClientSize(QSize size);

    // Moves the window to a place of the area where it covers no other window's controls (nor
    // the rectangles given, in the area's coordinates), or as little of them as there is room.
    void placeClear(const QList<QRect> &alsoClear = {});

    // What the editors of the window's shell share; null once the shell has let it go.
    EditorRegistry *editors() const { return editors_; }

public slots:
    void SAVEIMAGE() { EXECUTECOMMAND(QStringLiteral("SAVEIMAGE")); }
    void SAVEIMAGEAS() { EXECUTECOMMAND(QStringLiteral("SAVEIMAGEAS")); }
    void UNDO() { EXECUTECOMMAND(QStringLiteral("UNDO")); }
    void UNDOHISTORY() { EXECUTECOMMAND(QStringLiteral("UNDOHISTORY")); }
    void OVERLAYIMAGE() { EXECUTECOMMAND(QStringLiteral("OVERLAYIMAGE")); }
    void OVERLAYTEXT() { EXECUTECOMMAND(QStringLiteral("OVERLAYTEXT")); }
    void ROTATEIMAGE() { EXECUTECOMMAND(QStringLiteral("ROTATEIMAGE")); }
    void VERTICALFLIP() { EXECUTECOMMAND(QStringLiteral("VERTICALFLIP")); }
    void HORIZONTALFLIP() { EXECUTECOMMAND(QStringLiteral("HORIZONTALFLIP")); }
    void RESIZEIMAGE() { EXECUTECOMMAND(QStringLiteral("RESIZEIMAGE")); }
    void ADDBORDER2IMAGE() { EXECUTECOMMAND(QStringLiteral("ADDBORDER2IMAGE")); }
    void BUTTONIZEIMAGE() { EXECUTECOMMAND(QStringLiteral("BUTTONIZEIMAGE")); }
    void FRAMEGLASS() { EXECUTECOMMAND(QStringLiteral("FRAMEGLASS")); }
    void SPLITIMAGE() { EXECUTECOMMAND(QStringLiteral("SPLITIMAGE")); }
    void BLURIMAGE() { EXECUTECOMMAND(QStringLiteral("BLURIMAGE")); }
    void SHARPENIMAGE() { EXECUTECOMMAND(QStringLiteral("SHARPENIMAGE")); }
    void MEDIANCUTIMAGE() { EXECUTECOMMAND(QStringLiteral("MEDIANCUTIMAGE")); }
    void BRIGHTNESSCONTRAST() { EXECUTECOMMAND(QStringLiteral("BRIGHTNESSCONTRAST")); }
    void GRAYSCALE() { EXECUTECOMMAND(QStringLiteral("GRAYSCALE")); }
    void INVERTCOLORS() { EXECUTECOMMAND(QStringLiteral("INVERTCOLORS")); }
    void INVERTRED() { EXECUTECOMMAND(QStringLiteral("INVERTRED")); }
    void INVERTGREEN() { EXECUTECOMMAND(QStringLiteral("INVERTGREEN")); }
    void INVERTBLUE() { EXECUTECOMMAND(QStringLiteral("INVERTBLUE")); }
    void HISTEQUALIZE() { EXECUTECOMMAND(QStringLiteral("HISTEQUALIZE")); }
    void CHANGECOLORDEPTH() { EXECUTECOMMAND(QStringLiteral("CHANGECOLORDEPTH")); }
    void ZOOMIN_2_1() { EXECUTECOMMAND(QStringLiteral("ZOOMIN_2_1")); }
    void ZOOMIN_3_1() { EXECUTECOMMAND(QStringLiteral("ZOOMIN_3_1")); }
    void ZOOMIN_4_1() { EXECUTECOMMAND(QStringLiteral("ZOOMIN_4_1")); }
    void ZOOMINNEXTLEVEL() { EXECUTECOMMAND(QStringLiteral("ZOOMINNEXTLEVEL")); }
    void ZOOMOUT_1_2() { EXECUTECOMMAND(QStringLiteral("ZOOMOUT_1_2")); }
    void ZOOMOUT_1_3() { EXECUTECOMMAND(QStringLiteral("ZOOMOUT_1_3")); }
    void ZOOMOUT_1_4() { EXECUTECOMMAND(QStringLiteral("ZOOMOUT_1_4")); }
    void ZOOMOUTNEXTLEVEL() { EXECUTECOMMAND(QStringLiteral("ZOOMOUTNEXTLEVEL")); }
    void NORMALVIEW() { EXECUTECOMMAND(QStringLiteral("NORMALVIEW")); }
    void TOGGLEHISTOWIN() { EXECUTECOMMAND(QStringLiteral("TOGGLEHISTOWIN")); }

private:
    QPointer<EditorRegistry> editors_;
};
