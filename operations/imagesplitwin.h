// IMAGESPLITWIN, the image splitter: cuts one picture into rows x columns of tile files in a
// chosen format and folder, optionally with the split table, and remembers the folder of the
// last split ("Last Used" / "Split Directory"). Unlike the parameter dialogs it does the work
// itself at OK and hands nothing back.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

class PREVIEWFT;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// What the opener hands over: the picture's path, and the editor's picture (which stays the
// editor's and is split as it is, saved or not) or none, when the file is to be loaded.
struct SplitRequest {
    QString path;
    const img::RgbImage *image = nullptr;
    int width = 0;
    int height = 0;
};

class IMAGESPLITWIN : public gui::Dialog {
    Q_OBJECT
public:
    IMAGESPLITWIN(QWidget *owner, const SplitRequest &request);
    ~IMAGESPLITWIN() override;

    // The values PBOK reads, from the controls as they stand.
    int THEROW() const;
    int THECOL() const;
    int IMAGEFORMAT() const; // 0 when nothing is chosen
    QString THEFOLDER() const;
    bool CREATEHTML() const;
    int SAVEHTMLAS() const;  // 1 HTML file, 2 text file, 3 clipboard
    QString FILENAME() const;
    QString ALTTAG() const;

    // A new file type list, rows {label, format code}.
    static rt::Value GETIMAGEFORMATS();

    // Fits the request's picture (or the file's) into the preview control and shows it.
    void PREVIEWFILE(const QString &path);
    const img::RgbImage &previewImage() const { return preview_; }

    QLineEdit *edit(const char *name) const;
    QComboBox *formatList() const;
    QCheckBox *htmlBox() const;
    QRadioButton *radio(const char *name) const;
    QLabel *pathLabel() const;
    PREVIEWFT *previewControl() const;

public slots:
    void PBBROWSEFOLDERS();
    void PBOK();
    void PBCANCEL();

protected:
    void BUTTONCLICK(const gui::ControlEvent &event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void POSTINIT(const SplitRequest &request);
    void updateTableControls();
    void showPath();
    QString baseName(const QString &folder, int format) const;

    SplitRequest request_;
    img::RgbImage preview_;
    int sourceWidth_ = 0; // of the picture last previewed; 0 when it could not be loaded
    int sourceHeight_ = 0;
};
