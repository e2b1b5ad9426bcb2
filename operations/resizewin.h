// RESIZEWIN, the "Resize Image" dialog: a resize type (1 best fit, 2 fixed width, 3 fixed height,
// 4 stretch) and a target width and height. It keeps nothing in proportion; it only disables the
// size the type leaves open, which the resize works out from the image's aspect ratio.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/runtime/value.h"

class QComboBox;
class QLineEdit;

class RESIZEWIN : public gui::Dialog {
    Q_OBJECT
public:
    // extra: {width, height} of the image to resize (the edits start from them), or nothing
    // (both start at 0).
    explicit RESIZEWIN(QWidget *owner, const rt::Value &extra = rt::Value());

    int RESIZETYPE() const { return resizeType_; }
    // Read at OK: the absolute value of the number in each edit.
    int IWIDTH() const { return width_; }
    int IHEIGHT() const { return height_; }

    QComboBox *typeList() const;
    QLineEdit *widthEdit() const;
    QLineEdit *heightEdit() const;

    void ADJUSTCONTROLS();

public slots:
    void PBOK();
    void PBCANCEL();

protected:
    void POSTINIT() override;
    void LISTBOXSELECT(const gui::ControlEvent &event) override;

private:
    rt::Value extra_;
    int resizeType_ = 1;
    int width_ = 0;
    int height_ = 0;
};
