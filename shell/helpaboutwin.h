// The about box: logo, version and release date, the maker's addresses, a button to the maker's
// web site, a Close picture button and the program's notices. It has no title bar.
#pragma once

#include "platform/gui/dialog.h"

class HELPABOUTWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit HELPABOUTWIN(QWidget *owner);

public slots:
    void PBCLOSE();
    void PBVISITWEB();

protected:
    void POSTINIT() override;
};
