/*
 * Moves the settings for actual images between a settings value and the page's controls, with
 * values_ as the working copy. UPDATEDATA loads a value and shows it, and FINALIMAGEDATA reads the
 * controls back into values_ and returns it. The CREATEORIGINALPAGES box decides whether the other
 * controls can be used.
 */
#include "batch/actualimagespage.h"

#include "batch/pagejob.h"

using namespace pagejob;

FINALIMAGESWIN::FINALIMAGESWIN(QWidget *owner, const rt::Value &settings)
    : ImageOutputPage(QStringLiteral("FINALIMAGESWIN"), owner,
                      {FFormat, FFolder, FNaming, FSuffix, FPrefix, FOverwrite, FCommands, FQuality, FProgressive})
{
    // Done before UPDATEDATA, which shows the settings in the filled controls.
    fillFormats();
    UPDATEDATA(settings);
}

void FINALIMAGESWIN::UPDATEDATA(const rt::Value &values)
{
    takeValues(values, defaultFinalImageData());
    setOn(QStringLiteral("CREATEORIGINALPAGES"), values_.at(FCreate).toBool());
    showShared();
    // Comes last because it reads the check boxes set just above.
    ADJUSTCONTROLS();
}

rt::Value FINALIMAGESWIN::FINALIMAGEDATA()
{
    values_.set(FCreate, isOn(QStringLiteral("CREATEORIGINALPAGES")));
    readShared();
    return values_;
}

void FINALIMAGESWIN::ADJUSTCONTROLS()
{
    const bool on = isOn(QStringLiteral("CREATEORIGINALPAGES"));
    enable({QStringLiteral("FORMATTYPE"), QStringLiteral("FOLDER"), QStringLiteral("SAME"), QStringLiteral("APPENDSUFFIX"),
            QStringLiteral("APPENDPREFIX"), QStringLiteral("OVERALWAYS"), QStringLiteral("OVERNEVER"),
            QStringLiteral("OVERASK"), QStringLiteral("JPGQUALITY"), QStringLiteral("QUALITYSL"),
            QStringLiteral("PROGRESSIVE"), QStringLiteral("LISTBOX1"), QStringLiteral("PBADD"), QStringLiteral("PBREMOVE"),
            QStringLiteral("PBDETAILS"), QStringLiteral("PBMOVEUP"), QStringLiteral("PBMOVEDOWN")},
           on);
    // A text field needs both boxes: with CREATEORIGINALPAGES on and APPENDSUFFIX off, SUFFIX
    // stays disabled.
    enable({QStringLiteral("SUFFIX")}, on && isOn(QStringLiteral("APPENDSUFFIX")));
    enable({QStringLiteral("PREFIX")}, on && isOn(QStringLiteral("APPENDPREFIX")));
}
