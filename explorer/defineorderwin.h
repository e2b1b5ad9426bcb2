// DEFINESEQUENCE lets the user put a list of image files in the order they are to be used (a
// contact sheet, a slide show, a thumbnail sheet) in the dialog DEFINEORDERWIN: moves of the
// selected entry, sorts of the whole list by name, and a small preview of the entry selected.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"

#include <QStringList>

class PREVIEWFT;
class QTreeWidgetItem;
namespace gui {
class ListView;
}

class DEFINEORDERWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit DEFINEORDERWIN(QWidget *owner);

    // Fills the list; meant to be assigned once.
    void setFILENAMES(const QStringList &files);
    // The list; after OK in the order shown.
    QStringList FILENAMES() const { return files_; }

    void BUILDLV();
    void UPDATELV();
    void PREVIEWFILE(const QString &path);

    gui::ListView *list() const;
    PREVIEWFT *preview() const;
    // The texts of the list's entries, top to bottom.
    QStringList shownOrder() const;

    static constexpr int PreviewBox = 100;

public slots:
    void PBMOVEUP();
    void PBMOVEDOWN();
    void PBNAMEASCENDING();
    void PBNAMEDESCENDING();
    void PBOK();
    void PBCANCEL();

protected:
    void LISTVIEWSELECTIONCHANGED(const gui::ControlEvent &event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QTreeWidgetItem *focusedSelected() const;
    void moveSelected(int step);
    void clearPreview();

    QStringList files_;
    img::RgbImage previewImage_;
    bool built_ = false;
};

// The list in the order the user set, or an empty list when the user cancelled.
QStringList DEFINESEQUENCE(QWidget *owner, const QStringList &files, const QString &caption);
