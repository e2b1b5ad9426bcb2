// The drawing surface of an editor window: shows the part of the zoomed image in view.
#pragma once

#include <QWidget>

class EDITWIN;

class EditorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit EditorCanvas(EDITWIN *editor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    EDITWIN *editor_;
};
