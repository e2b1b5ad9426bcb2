/*
 * Paints white, then lets the owning editor draw its picture on top.
 */
#include "editor/editorcanvas.h"

#include "editor/editwin.h"

#include <QPainter>

EditorCanvas::EditorCanvas(EDITWIN *editor) : QWidget(editor), editor_(editor)
{
    setObjectName(QStringLiteral("canvas"));
    setFocusPolicy(Qt::StrongFocus);
    // Qt then skips erasing the background, so paintEvent must cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EditorCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (editor_->displayable())
        editor_->DRAWIMAGE(painter);
}
