/*
 * Lets the user set up a split of one picture, with a preview, and runs it on OK. The request is
 * kept first, because the path label, the preview and the final split all read it. Loading the
 * preview also records the picture's size, which OK uses to refuse too fine a grid before any work
 * starts. The preview control is given the address of a picture this dialog owns, so it is
 * detached whenever that picture is replaced or freed. OK checks the entries, remembers the folder
 * and hands everything to SPLITIMAGE.
 */
#include "operations/imagesplitwin.h"

#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"
#include "engine/previewft.h"
#include "foundation/files.h"
#include "foundation/folderselect.h"
#include "foundation/messages.h"
#include "foundation/settings.h"
#include "operations/imagesplit.h"
#include "operations/plainfilename.h"
#include "platform/gui/edits.h"
#include "platform/imaging/ops/decimate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString lastUsed = QStringLiteral("Last Used");
const QString splitDirectory = QStringLiteral("Split Directory");
constexpr int jpegFormat = 3;

gui::ControlFactories previewFactory()
{
    // Lets the base dialog build the PREVIEWFT control, which is a class of this program and not a
    // standard widget.
    return {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}};
}

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

} // namespace

IMAGESPLITWIN::IMAGESPLITWIN(QWidget *owner, const SplitRequest &request)
    : gui::Dialog(QStringLiteral("IMAGESPLITWIN"), owner, {}, previewFactory())
{
    if (QComboBox *list = formatList()) {
        const rt::Value types = GETIMAGEFORMATS();
        for (qsizetype i = 0; i < types.size(); ++i)
            list->addItem(types.at(i).at(0).toString(), int(types.at(i).at(1).toInt()));
    }
    gui::setEntryPicture(edit("ROWS"), QStringLiteral("99"));
    gui::setEntryPicture(edit("COLS"), QStringLiteral("99"));
    // Must come before POSTINIT, because PREVIEWFILE scales the picture to the control's current
    // size.
    if (PREVIEWFT *p = previewControl())
        p->resize(p->minimumSize());
    if (QLabel *label = pathLabel())
        label->installEventFilter(this);
    setCaption(QStringLiteral("Split Image"));
    POSTINIT(request);
}

IMAGESPLITWIN::~IMAGESPLITWIN()
{
    // Members are destroyed before the base class and its child widgets, so without this the
    // control would outlive the picture it was given.
    if (PREVIEWFT *p = previewControl())
        p->UPDATE(nullptr, 0, 0, QString());
}

QLineEdit *IMAGESPLITWIN::edit(const char *name) const
{
    return control<QLineEdit>(QLatin1String(name));
}

QComboBox *IMAGESPLITWIN::formatList() const
{
    return control<QComboBox>(QStringLiteral("IMAGETYPE"));
}

QCheckBox *IMAGESPLITWIN::htmlBox() const
{
    return control<QCheckBox>(QStringLiteral("CREATEHTML"));
}

QRadioButton *IMAGESPLITWIN::radio(const char *name) const
{
    return control<QRadioButton>(QLatin1String(name));
}

QLabel *IMAGESPLITWIN::pathLabel() const
{
    return control<QLabel>(QStringLiteral("FNAMEFT"));
}

PREVIEWFT *IMAGESPLITWIN::previewControl() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

rt::Value IMAGESPLITWIN::GETIMAGEFORMATS()
{
    return FILETYPES();
}

void IMAGESPLITWIN::POSTINIT(const SplitRequest &request)
{
    request_ = request;
    showPath();

    if (QComboBox *list = formatList())
        list->setCurrentIndex(list->findData(jpegFormat));
    edit("ROWS")->setText(QStringLiteral("2"));
    edit("COLS")->setText(QStringLiteral("2"));

    const QString stored = ORVAN_QUERYRTREGSTRING(lastUsed, splitDirectory);
    // The remembered folder may have been deleted since, so it is used only if it still exists;
    // otherwise the temporary folder is offered.
    edit("FOLDERNAME")->setText(!stored.isEmpty() && DIREXIST(stored) ? stored : GETTEMPORARYDIR());

    PREVIEWFILE(request.path);

    htmlBox()->setChecked(false);
    radio("HTMLFILE")->setChecked(true);
    edit("FILENAME")->setText(QStringLiteral("TMPIMAGE"));
    updateTableControls();
}

void IMAGESPLITWIN::showPath()
{
    QLabel *label = pathLabel();
    if (!label)
        return;
    // A long path is shortened in the middle, so the drive and the file name stay in sight.
    const int room = label->contentsRect().width() - 2 * label->margin() - label->indent() - 4;
    // The label's margin counts on both sides. With 300 pixels of contents, margin 0 and Qt's
    // default indent of -1, room is 300 - 0 + 1 - 4 = 297. When no room is left the full path is
    // set, and the tooltip shows it in full in either case.
    label->setText(room > 0 ? label->fontMetrics().elidedText(request_.path, Qt::ElideMiddle, room) : request_.path);
    label->setToolTip(request_.path);
}

bool IMAGESPLITWIN::eventFilter(QObject *watched, QEvent *event)
{
    // The text was shortened for the old width, so it is worked out again from the full path; the
    // event still goes on to the base class.
    if (watched == pathLabel() && event->type() == QEvent::Resize)
        showPath();
    return gui::Dialog::eventFilter(watched, event);
}

void IMAGESPLITWIN::PREVIEWFILE(const QString &path)
{
    PREVIEWFT *control = previewControl();
    if (!control)
        return;
    // 0 means the size is unknown, which makes PBOK skip its own size check and leave it to
    // SPLITIMAGE.
    sourceWidth_ = 0;
    sourceHeight_ = 0;
    const img::RgbImage *picture = nullptr;
    img::RgbImage loaded;
    int width = 0;
    int height = 0;
    // The caller's picture takes precedence over the file, as in SPLITIMAGE, so the preview shows
    // what will be split.
    if (request_.image && !request_.image->isNull()) {
        picture = request_.image;
        width = request_.image->width();
        height = request_.image->height();
    } else {
        QString error;
        loaded = CREATERGBFROMFILE(path, width, height, error);
        if (!loaded.isNull())
            picture = &loaded;
    }
    if (!picture)
        return;
    // Stored before scaling, so PBOK can check the grid even when no preview could be made.
    sourceWidth_ = width;
    sourceHeight_ = height;

    int fitWidth = 0;
    int fitHeight = 0;
    const bool scaled = CALCNEWDIMS(width, height, control->width(), control->height(), fitWidth, fitHeight);
    // Each side is kept at 1 or more, since a very long, thin picture could otherwise be scaled
    // down to a side of 0.
    img::RgbImage made = scaled ? img::ISDecimateRGB(*picture, std::max(fitWidth, 1), std::max(fitHeight, 1)) : *picture;
    if (made.isNull())
        return;
    // The control lets go of the old picture before preview_ is overwritten, then receives the new
    // one.
    control->UPDATE(nullptr, 0, 0, QString());
    preview_ = std::move(made);
    control->UPDATE(&preview_, preview_.width(), preview_.height(), path);
}

int IMAGESPLITWIN::THEROW() const
{
    return gui::intIn(edit("ROWS"));
}

int IMAGESPLITWIN::THECOL() const
{
    return gui::intIn(edit("COLS"));
}

int IMAGESPLITWIN::IMAGEFORMAT() const
{
    const QComboBox *list = formatList();
    if (!list || list->currentIndex() < 0)
        return 0;
    return list->currentData().toInt();
}

QString IMAGESPLITWIN::THEFOLDER() const
{
    return edit("FOLDERNAME")->text().trimmed();
}

bool IMAGESPLITWIN::CREATEHTML() const
{
    return htmlBox()->isChecked();
}

// The numbers are SPLITIMAGE's table targets: 1 HTML page, 2 text file, 3 clipboard.
int IMAGESPLITWIN::SAVEHTMLAS() const
{
    if (radio("HTMLFILE")->isChecked())
        return 1;
    if (radio("TEXTFILE")->isChecked())
        return 2;
    return 3;
}

QString IMAGESPLITWIN::FILENAME() const
{
    return edit("FILENAME")->text().trimmed();
}

QString IMAGESPLITWIN::ALTTAG() const
{
    return edit("ALTTAG")->text().trimmed();
}

void IMAGESPLITWIN::updateTableControls()
{
    const bool on = htmlBox()->isChecked();
    for (const char *name : {"HTMLFILE", "TEXTFILE", "WINCLIPBOARD"})
        radio(name)->setEnabled(on);
    // The clipboard needs no file name, so that edit is open only for the two file targets.
    edit("FILENAME")->setEnabled(on && !radio("WINCLIPBOARD")->isChecked());
    edit("ALTTAG")->setEnabled(on);
}

void IMAGESPLITWIN::BUTTONCLICK(const gui::ControlEvent &event)
{
    static const QStringList watched{QStringLiteral("CREATEHTML"), QStringLiteral("HTMLFILE"),
                                     QStringLiteral("TEXTFILE"), QStringLiteral("WINCLIPBOARD")};
    if (watched.contains(event.name))
        updateTableControls();
}

void IMAGESPLITWIN::PBBROWSEFOLDERS()
{
    QString folder;
    if (SELECTFOLDER(this, QStringLiteral("Select folder to place splited images"), folder))
        edit("FOLDERNAME")->setText(folder);
}

QString IMAGESPLITWIN::baseName(const QString &folder, int format) const
{
    // The tiles always go into the chosen folder, named after the source's file.
    QString name = PUREFILE(request_.path);
    // Only the last extension goes: trip.day1.png becomes trip.day1. The new extension is added
    // after a point, which is where GETPARTIALNAME later inserts the tile numbers.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return folder + name + QLatin1Char('.') + RETURNPROPEREXT(format);
}

void IMAGESPLITWIN::PBOK()
{
    const int rows = THEROW();
    const int columns = THECOL();
    const int format = IMAGEFORMAT();
    int quality = 0;
    int progressive = 0;
    // Cancelling the JPEG options returns to the open dialog with nothing saved or written.
    if (format == jpegFormat && !GETJPGSAVEOPTIONS(this, quality, progressive))
        return;

    QString folder = THEFOLDER();
    const bool createTable = CREATEHTML();
    const int target = SAVEHTMLAS();
    const QString tableName = FILENAME();
    const QString altText = ALTTAG();

    if (rows * columns <= 1) {
        ERRORMSG(this, QStringLiteral("At least one from rows or columns must be greater than 1"));
        return;
    }
    if (sourceWidth_ > 0 && (columns > sourceWidth_ || rows > sourceHeight_)) {
        ERRORMSG(this, splitTooSmallMessage(sourceWidth_, sourceHeight_, columns, rows));
        return;
    }
    // baseName joins folder and file name directly, so the folder must end in a separator. Either
    // slash is accepted, and an empty folder is left empty so that the next test refuses it.
    if (!folder.isEmpty() && !endsWithSeparator(folder))
        folder += QDir::separator();
    if (folder.isEmpty() || !FOLDEREXIST(folder)) {
        ERRORMSG(this, QStringLiteral("Folder ") + folder + QStringLiteral(" does not exist"));
        return;
    }
    // The file name matters only when a table goes to a file; it must be a plain name because the
    // folder is given separately.
    if (createTable && target != 3) {
        if (tableName.isEmpty()) {
            ERRORMSG(this, QStringLiteral("Define html or text file name"));
            return;
        }
        if (!isPlainFileName(tableName)) {
            ERRORMSG(this, plainFileNameMessage());
            return;
        }
    }

    // Remembered before the split runs, so the folder is offered again next time even if writing
    // fails.
    ORVAN_SETRTREGSTRING(lastUsed, splitDirectory, folder);
    // SPLITIMAGE shows its own error boxes, so only success is reported here; the dialog closes
    // with 1 either way.
    if (SPLITIMAGE(request_.path, columns, rows, baseName(folder, format), format, createTable, target, tableName,
                   altText, folder, request_.image, request_.width, request_.height, quality, progressive))
        INFOMESSAGE(this, QStringLiteral("Procedure finished."));
    closeWith(1);
}

void IMAGESPLITWIN::PBCANCEL()
{
    closeWith(-1);
}

void IMAGESPLITWIN::done(int result)
{
    // The control is detached first, then the picture is freed, and only then does the base class
    // finish closing.
    if (PREVIEWFT *p = previewControl())
        p->UPDATE(nullptr, 0, 0, QString());
    preview_ = img::RgbImage();
    gui::Dialog::done(result);
}
