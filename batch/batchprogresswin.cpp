/*
 * Shows the progress of a batch run: texts, bar, log and a reduced preview of the current source.
 * The run drives it through the setters and ends it with ENDDIALOG. Controls are looked up by name
 * at each use, and most setters do nothing when one is absent. The preview control is handed a
 * pointer to preview_, so releasePreview must come before that image is replaced or destroyed.
 */
#include "batch/batchprogresswin.h"

#include "engine/imagefiles.h"
#include "engine/previewft.h"
#include "platform/gui/listbox.h"
#include "platform/imaging/ops/decimate.h"
#include "platform/system/memoryfigures.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Tells the dialog how to create the PREVIEWFT control, which is then found under the name
// PREVIEW.
gui::ControlFactories progressControls()
{
    return {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}};
}

// No system menu and no Escape: only Close ends the window, and only once the run allows it.
gui::DialogStyle progressStyle()
{
    gui::DialogStyle style;
    style.modal = false;
    style.centred = true;
    style.systemMenu = false;
    style.userClosable = false;
    return style;
}

} // namespace

BATCHPROGRESSWIN::BATCHPROGRESSWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("BATCHPROGRESSWIN"), owner, progressStyle(), progressControls())
{
    setCaption(QStringLiteral("Batch Editing in Progress ..."));
    for (const char *name : {"CURRENTFILE", "CURRENTACTION", "DYMMEMORYUSED"})
        gui::whitePane(label(name));
    gui::whitePane(preview());
}

BATCHPROGRESSWIN::~BATCHPROGRESSWIN()
{
    // Members are destroyed before the child widgets, which go with the base class, so the control
    // must let go of preview_ while it still exists.
    releasePreview();
}

QLabel *BATCHPROGRESSWIN::label(const char *name) const
{
    return control<QLabel>(QLatin1String(name));
}

QProgressBar *BATCHPROGRESSWIN::PB() const
{
    return control<QProgressBar>(QStringLiteral("PB"));
}

QPushButton *BATCHPROGRESSWIN::THEBUTTON() const
{
    return control<QPushButton>(QStringLiteral("PBABORT"));
}

gui::ListBox *BATCHPROGRESSWIN::LOG() const
{
    return control<gui::ListBox>(QStringLiteral("LOGLB"));
}

PREVIEWFT *BATCHPROGRESSWIN::preview() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

QString BATCHPROGRESSWIN::currentFileText() const
{
    // An absent label reads as empty text, as in the other text getters.
    return label("CURRENTFILE") ? label("CURRENTFILE")->text() : QString();
}

QString BATCHPROGRESSWIN::currentActionText() const
{
    return label("CURRENTACTION") ? label("CURRENTACTION")->text() : QString();
}

QString BATCHPROGRESSWIN::fileNumberText() const
{
    return label("FILENO") ? label("FILENO")->text() : QString();
}

QString BATCHPROGRESSWIN::memoryText() const
{
    return label("DYMMEMORYUSED") ? label("DYMMEMORYUSED")->text() : QString();
}

void BATCHPROGRESSWIN::setFILE(const QString &text)
{
    if (QLabel *l = label("CURRENTFILE"))
        l->setText(text);
}

void BATCHPROGRESSWIN::setCURRENTACTION(const QString &text)
{
    if (QLabel *l = label("CURRENTACTION"))
        l->setText(text);
}

void BATCHPROGRESSWIN::NOOFFILES(long long i, long long n)
{
    // i counts from 1: the run passes its index plus one, so index 2 of 12 files reads "File 3 of
    // 12".
    if (QLabel *l = label("FILENO"))
        l->setText(QStringLiteral("File ") + QString::number(i) + QStringLiteral(" of ") + QString::number(n));
    // Whole kilobytes, with the remainder dropped: 2047 bytes show as 1 kb. The figure is taken
    // only here, so it changes once per file.
    if (QLabel *l = label("DYMMEMORYUSED"))
        l->setText(QString::number(sys::heapBytesInUse() / 1024) + QStringLiteral(" kb"));
}

void BATCHPROGRESSWIN::setPosition(int value)
{
    QProgressBar *bar = PB();
    if (!bar)
        return;
    // With updates off, the repaint inside setValue has no effect.
    bar->setUpdatesEnabled(false);
    bar->setValue(value);
    bar->setUpdatesEnabled(true); // asks for the paint
}

void BATCHPROGRESSWIN::UPDATELOG(const QString &text)
{
    if (gui::ListBox *log = LOG())
        log->addEntry(text, text);
    // Recorded even without a list box, and in order of arrival, which the sorted list cannot give
    // back.
    added_ << text;
}

void BATCHPROGRESSWIN::releasePreview()
{
    // The control is cleared first, so it is never left pointing at an image already dropped.
    if (PREVIEWFT *p = preview())
        p->UPDATE(nullptr, 0, 0, QString());
    preview_ = img::RgbImage();
}

void BATCHPROGRESSWIN::PREVIEWFILE(const QString &path)
{
    // The old preview goes before the new one is loaded, so a file that cannot be read leaves the
    // box empty and not showing the previous file.
    releasePreview();
    PREVIEWFT *box = preview();
    if (!box)
        return;
    // Loads and fits the image on the calling thread, unlike showPreview, which takes one already
    // fitted.
    preview_ = fittedPreviewImage(path, box->width(), box->height());
    if (preview_)
        box->UPDATE(&preview_, preview_.width(), preview_.height(), path);
}

void BATCHPROGRESSWIN::showPreview(img::RgbImage fitted, const QString &path)
{
    releasePreview();
    PREVIEWFT *box = preview();
    if (!box)
        return;
    // Moved into the member because the control gets its address, and the parameter is gone when
    // this method returns.
    preview_ = std::move(fitted);
    if (preview_)
        box->UPDATE(&preview_, preview_.width(), preview_.height(), path);
}

void BATCHPROGRESSWIN::SHOWCONTROLS()
{
    // The run returns to the event loop, which paints the window whole; nothing is forced.
    update();
}

void BATCHPROGRESSWIN::ENDDIALOG(int result)
{
    releasePreview();
    closeWith(result);
    // Deletion waits for the event loop because PBABORT reaches this from the window's own button,
    // which is still handling its click.
    deleteLater();
}

void BATCHPROGRESSWIN::PBABORT()
{
    // Closes the window and does not stop a run: BATCHPROCESS disables the button at the start,
    // and the run enables it when it ends.
    ENDDIALOG(1);
}
