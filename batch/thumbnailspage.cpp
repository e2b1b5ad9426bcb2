/*
 * Edits how thumbnails are made, adding size, resize type and caption options to the settings
 * shared with other image output pages. The shared part is shown by showShared and read by
 * readShared of the base class; the rest is handled here, on the same values_. The resize type
 * decides which of width and height count, and ADJUSTCONTROLS and VALIDATE must agree on that.
 */
#include "batch/thumbnailspage.h"

#include "batch/pagejob.h"
#include "foundation/messages.h"
#include "platform/gui/edits.h"

#include <QComboBox>
#include <QLineEdit>

using namespace pagejob;

// The list tells the base class at which index of the thumbnails array each shared setting lies,
// since other arrays place them differently: the format is at TFormat (0) here but at FFormat (1)
// in the final-image array.
THUMBSWIN::THUMBSWIN(QWidget *owner, const rt::Value &settings)
    : ImageOutputPage(QStringLiteral("THUMBSWIN"), owner,
                      {TFormat, TFolder, TNaming, TSuffix, TPrefix, TOverwrite, TCommands, TQuality, TProgressive})
{
    gui::setEntryPicture(control<QLineEdit>(QStringLiteral("WIDTH")), QStringLiteral("9999"));
    gui::setEntryPicture(control<QLineEdit>(QStringLiteral("HEIGHT")), QStringLiteral("9999"));
    fillFormats();
    if (auto *types = control<QComboBox>(QStringLiteral("RESTYPE"))) {
        // The item data 1 to 4 is the code stored under TResizeType and tested in ADJUSTCONTROLS
        // and VALIDATE, so the numbers must stay while the captions may change.
        types->addItem(QStringLiteral("Best fit - keep aspect ratio"), 1);
        types->addItem(QStringLiteral("Fixed width - keep aspect ratio"), 2);
        types->addItem(QStringLiteral("Fixed height - keep aspect ratio"), 3);
        types->addItem(QStringLiteral("Stretch to fit"), 4);
        // Qt sends activated only when the user picks an item, not on setCurrentIndex, which is
        // why UPDATEDATA calls ADJUSTCONTROLS itself.
        connect(types, &QComboBox::activated, this, [this] { ADJUSTCONTROLS(); });
    }
    // The combo boxes are filled before this, so the stored values find their items.
    UPDATEDATA(settings);
}

void THUMBSWIN::UPDATEDATA(const rt::Value &values)
{
    takeValues(values, defaultThumbnailsData());
    showShared();
    if (auto *types = control<QComboBox>(QStringLiteral("RESTYPE")))
        types->setCurrentIndex(types->findData(int(values_.at(TResizeType).toInt())));
    setNumberText(QStringLiteral("WIDTH"), values_.at(TWidth).toInt());
    setNumberText(QStringLiteral("HEIGHT"), values_.at(THeight).toInt());
    setOn(QStringLiteral("FILENAME"), values_.at(TCaptionName).toBool());
    setOn(QStringLiteral("FILESIZE"), values_.at(TCaptionSize).toBool());
    setOn(QStringLiteral("IMAGEDIMENSIONS"), values_.at(TCaptionDims).toBool());
    ADJUSTCONTROLS();
}

rt::Value THUMBSWIN::THUMBNAILSDATA()
{
    readShared();
    // With nothing selected, the stored resize type is kept instead of being overwritten by 0.
    if (auto *types = control<QComboBox>(QStringLiteral("RESTYPE")); types && types->currentIndex() >= 0)
        values_.set(TResizeType, types->currentData().toInt());
    values_.set(TWidth, numberOf(QStringLiteral("WIDTH")));
    values_.set(THeight, numberOf(QStringLiteral("HEIGHT")));
    values_.set(TCaptionName, isOn(QStringLiteral("FILENAME")));
    values_.set(TCaptionSize, isOn(QStringLiteral("FILESIZE")));
    values_.set(TCaptionDims, isOn(QStringLiteral("IMAGEDIMENSIONS")));
    return values_;
}

void THUMBSWIN::ADJUSTCONTROLS()
{
    const auto *types = control<QComboBox>(QStringLiteral("RESTYPE"));
    // No combo box or no selection gives 0, which matches no branch below and leaves the two size
    // fields as they are.
    const int type = types ? types->currentData().toInt() : 0;
    if (type == 1 || type == 4) {
        enable({QStringLiteral("WIDTH"), QStringLiteral("HEIGHT")}, true);
    } else if (type == 2) {
        enable({QStringLiteral("WIDTH")}, true);
        enable({QStringLiteral("HEIGHT")}, false);
    } else if (type == 3) {
        enable({QStringLiteral("WIDTH")}, false);
        enable({QStringLiteral("HEIGHT")}, true);
    }
    enable({QStringLiteral("SUFFIX")}, isOn(QStringLiteral("APPENDSUFFIX")));
    enable({QStringLiteral("PREFIX")}, isOn(QStringLiteral("APPENDPREFIX")));
}

// Demands just the sizes that the resize type uses: both for 1 and 4, the width for 2, the height
// for 3. With type 2 and a width of 120, a height of 0 is therefore accepted.
bool THUMBSWIN::VALIDATE()
{
    const auto *types = control<QComboBox>(QStringLiteral("RESTYPE"));
    const int type = types ? types->currentData().toInt() : 0;
    const long long width = numberOf(QStringLiteral("WIDTH"));
    const long long height = numberOf(QStringLiteral("HEIGHT"));
    QString error;
    if ((type == 1 || type == 4) && (width <= 0 || height <= 0))
        error = QStringLiteral("Thumbnails - Define width and height");
    else if (type == 2 && width <= 0)
        error = QStringLiteral("Thumbnails - Define width");
    else if (type == 3 && height <= 0)
        error = QStringLiteral("Thumbnails - Define height");
    if (error.isEmpty())
        return true;
    ERRORMSG(this, error);
    return false;
}

