// ENTERLABELWIN asks a volume label for a medium that has none and writes it to the medium;
// SHOWERRORSWIN lists the error texts of the files that could not be added.
#pragma once

#include "platform/gui/dialog.h"

#include <QStringList>

#include <functional>

// Writes a volume label; false with the system's last error set when the medium refuses it.
using VolumeLabelWriter = std::function<bool(const QString &root, const QString &label)>;
// Replaces the writer (tests); an empty function restores the system's.
void setVolumeLabelWriter(VolumeLabelWriter writer);

class ENTERLABELWIN : public gui::Dialog {
    Q_OBJECT
public:
    ENTERLABELWIN(QWidget *owner, const QString &driveRoot);

    // The label written to the medium by OK.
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
