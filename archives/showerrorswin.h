// SHOWERRORSWIN lists the error texts of a run, sorted, until the user closes it.
#pragma once

#include "platform/gui/dialog.h"

#include <QStringList>

class SHOWERRORSWIN : public gui::Dialog {
    Q_OBJECT
public:
    SHOWERRORSWIN(QWidget *owner, const QStringList &errors);

public slots:
    void PBCLOSE();

private:
    void POSTINIT(const QStringList &errors);
};
