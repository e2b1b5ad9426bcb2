// ENTERLABELWIN asks a volume label for a medium that has none and gives it to the volume;
// SHOWERRORSWIN lists the error texts of the files that could not be added.
#pragma once

#include "platform/gui/dialog.h"

#include <QStringList>

#include <functional>

// Gives a volume a label; false with the system's last error set when it cannot.
using VolumeLabelWriter = std::function<bool(const QString &root, const QString &label)>;
// Replaces the writer (tests); an empty function restores setVolumeLabel, which writes the label
// onto the medium or keeps it for that volume.
void setVolumeLabelWriter(VolumeLabelWriter writer);

class ENTERLABELWIN : public gui::Dialog {
    Q_OBJECT
public:
    ENTERLABELWIN(QWidget *owner, const QString &driveRoot);

    // The label the volume answers since OK (the medium's own reading when it was written there).
    QString NEWLABEL() const { return newLabel_; }
    QString driveRoot() const { return root_; }

public slots:
    void PBOK();
    void PBCANCEL();

private:
    void POSTINIT(const QString &driveRoot);

    QString root_;
    QString newLabel_;
};
