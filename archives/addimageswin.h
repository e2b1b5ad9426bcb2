// ADDIMAGESWIN: the user gathers image files from any number of folders into one selection
// (kept in the order of adding, each path once), chooses whether existing records are
// refreshed, and confirms with "Add".
#pragma once

#include "foundation/imagefilepicker.h"

#include <QStringList>

class ADDIMAGESWIN : public ImageFilePicker {
    Q_OBJECT
public:
    explicit ADDIMAGESWIN(QWidget *owner);

    QStringList SELECTEDFILES() const { return choice().paths(); }
    bool OVERWRITE() const { return overwrite_; }

public slots:
    void PBREFRESH();
    void PBADD();
    void PBCANCEL();

protected:
    void selectionChanged() override;

private:
    bool overwrite_ = false;
};
