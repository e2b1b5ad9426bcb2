/*
 * Shows the page-naming settings in the controls of a settings page and reads them back. Data goes
 * from the given array through takeValues into values_, from there into the controls by
 * UPDATEDATA, and back into values_ by HTMLPAGESDATA, which returns it. What the user types stays
 * in the controls until HTMLPAGESDATA is called.
 */
#include "batch/pagelocationpage.h"

#include "batch/batchrun.h"
#include "batch/pagejob.h"
#include "foundation/messages.h"

using namespace pagejob;

namespace {
// This list and overwriteCodes are parallel: the button at an index stands for the code at the
// same index, so change them together.
const QStringList overwriteButtons = {QStringLiteral("PAGESOVERNEVER"), QStringLiteral("PAGESOVERALWAYS"),
                                      QStringLiteral("PAGESOVERASK")};
const QList<int> overwriteCodes = {OverwriteRule::Never, OverwriteRule::Always, OverwriteRule::Ask};
} // namespace

HTMLPAGESWIN::HTMLPAGESWIN(QWidget *owner, const rt::Value &settings)
    : WebSettingsPage(QStringLiteral("HTMLPAGESWIN"), owner)
{
    UPDATEDATA(settings);
}

void HTMLPAGESWIN::UPDATEDATA(const rt::Value &values)
{
    takeValues(values, defaultHtmlPagesData());
    setText(QStringLiteral("THUMBSPAGESFOLDER"), values_.at(PThumbFolder).toString());
    setText(QStringLiteral("THUMBSPAGESBASENAME"), values_.at(PThumbBase).toString());
    // One stored flag drives two opposite buttons: true turns the suffix button on and the prefix
    // button off. Reading back therefore needs only the suffix button.
    setOn(QStringLiteral("PREFIXTHUMBPAGES"), !values_.at(PThumbSuffix).toBool());
    setOn(QStringLiteral("SUFFIXTHUMBPAGES"), values_.at(PThumbSuffix).toBool());
    setText(QStringLiteral("AIPAGESFOLDER"), values_.at(PImageFolder).toString());
    setOn(QStringLiteral("USEIMAGENAME"), values_.at(PUseImageName).toBool());
    setText(QStringLiteral("AIPAGESBASENAME"), values_.at(PImageBase).toString());
    setOn(QStringLiteral("PREFIXAIPAGES"), !values_.at(PImageSuffix).toBool());
    setOn(QStringLiteral("SUFFIXAIPAGES"), values_.at(PImageSuffix).toBool());
    setGroup(overwriteButtons, overwriteCodes, values_.at(POverwrite).toInt());
    // Must come last, because it reads the state of USEIMAGENAME set above.
    ADJUSTCONTROLS();
}

rt::Value HTMLPAGESWIN::HTMLPAGESDATA()
{
    values_.set(PThumbFolder, textOf(QStringLiteral("THUMBSPAGESFOLDER")));
    values_.set(PThumbBase, textOf(QStringLiteral("THUMBSPAGESBASENAME")));
    values_.set(PThumbSuffix, isOn(QStringLiteral("SUFFIXTHUMBPAGES")));
    values_.set(PImageFolder, textOf(QStringLiteral("AIPAGESFOLDER")));
    values_.set(PUseImageName, isOn(QStringLiteral("USEIMAGENAME")));
    values_.set(PImageBase, textOf(QStringLiteral("AIPAGESBASENAME")));
    values_.set(PImageSuffix, isOn(QStringLiteral("SUFFIXAIPAGES")));
    values_.set(POverwrite, firstOn(overwriteButtons, overwriteCodes, values_.at(POverwrite)));
    return values_;
}

void HTMLPAGESWIN::ADJUSTCONTROLS()
{
    enable({QStringLiteral("AIPAGESBASENAME"), QStringLiteral("PREFIXAIPAGES"), QStringLiteral("SUFFIXAIPAGES")},
           !isOn(QStringLiteral("USEIMAGENAME")));
}

bool HTMLPAGESWIN::VALIDATE()
{
    if (textOf(QStringLiteral("THUMBSPAGESBASENAME")).isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please define thumbnails pages, base name"));
        return false;
    }
    // The base name counts only while image names are not used, the same condition under which
    // ADJUSTCONTROLS enables its field.
    if (!isOn(QStringLiteral("USEIMAGENAME")) && textOf(QStringLiteral("AIPAGESBASENAME")).isEmpty()) {
        ERRORMSG(this, QStringLiteral("Please define actual image page, base name"));
        return false;
    }
    return true;
}
