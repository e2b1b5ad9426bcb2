/*
 * Shows and collects the settings of the master index and of four navigation links, each of which
 * is off, an image or a text. A table names the controls of each link, so one loop serves all four
 * in loading, reading, enabling and checking. UPDATEDATA fills the controls from the settings
 * array, NAVIGATIONDATA writes them back and returns the array, and VALIDATE reports the first
 * entry that fails. The home link alone also has an address, which each loop handles apart.
 */
#include "batch/navigationpage.h"

#include "batch/pagejob.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/system/filenames.h"

using namespace pagejob;

namespace {

// position is the index of the link's own array in the navigation settings. The names no, image
// and text are the three buttons of one group, of which the methods below test the state.
struct LinkControls {
    int position;
    QString no, image, text, imageEdit, browse, textEdit;
    QString what; // the link's name in the messages
};

// VALIDATE checks in this order and stops at the first error, so Home is reported before the
// others and Up last.
const LinkControls links[] = {
    {NHome, "NOHOMELINK", "LINK2HOMEWITHBUTTON", "LINK2HOMEWITHTEXT", "BUTTONIMAGE", "PBBROWSEHOME", "HOMELINK", "Home"},
    {NNext, "NONEXTPAGELINK", "LINK2NEXTPAGEWITHBUTTON", "LINK2NEXTPAGEWITHTEXT", "NEXTPAGEIMAGE", "PBBROWSENEXTPAGE",
     "NEXTPAGELINK", "Next Page"},
    {NPrev, "NOPREVPAGELINK", "LINK2PREVPAGEWITHBUTTON", "LINK2PREVPAGEWITHTEXT", "PREVPAGEIMAGE", "PBBROWSEPREVPAGE",
     "PREVPAGELINK", "Previous Page"},
    {NUp, "NOPREVLEVELLINK", "LINK2PREVLEVELWITHBUTTON", "LINK2PREVLEVELWITHTEXT", "PREVLEVELIMAGE", "PBBROWSEPREVLEVEL",
     "PREVLEVELLINK", "Up Page"},
};

} // namespace

NAVIGATIONWIN::NAVIGATIONWIN(QWidget *owner, const rt::Value &settings)
    : WebSettingsPage(QStringLiteral("NAVIGATIONWIN"), owner)
{
    UPDATEDATA(settings);
}

void NAVIGATIONWIN::UPDATEDATA(const rt::Value &values)
{
    takeValues(values, defaultNavigationData());
    setOn(QStringLiteral("MASTERINDEX"), values_.at(NIndex).toBool());
    for (const LinkControls &l : links) {
        const rt::Value link = values_.at(l.position);
        // The codes go with the buttons by place: 1 for no link, 2 for an image, 3 for a text.
        // NAVIGATIONDATA uses the same pairs, so a change belongs in both.
        setGroup({l.no, l.image, l.text}, {1, 2, 3}, link.at(LKind).toInt());
        setText(l.textEdit, link.at(LText).toString());
        setText(l.imageEdit, link.at(LImage).toString());
        if (l.position == NHome)
            setText(QStringLiteral("HOMEPAGE"), link.at(LUrl).toString());
    }
    // Comes last because it reads the button states set in the loop.
    ADJUSTCONTROLS();
}

rt::Value NAVIGATIONWIN::NAVIGATIONDATA()
{
    values_.set(NIndex, isOn(QStringLiteral("MASTERINDEX")));
    for (const LinkControls &l : links) {
        rt::Value link = values_.at(l.position);
        if (!link.isArray()) {
            link = rt::Value::array({3, "", ""});
            // The new array has to be put into values_, or the entries read below would be missing
            // from the returned settings.
            values_.set(l.position, link);
        }
        link.set(LKind, firstOn({l.no, l.image, l.text}, {1, 2, 3}, link.at(LKind)));
        link.set(LText, textOf(l.textEdit));
        link.set(LImage, textOf(l.imageEdit));
        if (l.position == NHome)
            link.set(LUrl, textOf(QStringLiteral("HOMEPAGE")));
    }
    return values_;
}

void NAVIGATIONWIN::ADJUSTCONTROLS()
{
    for (const LinkControls &l : links) {
        const bool home = l.position == NHome;
        QStringList textControls = {l.textEdit};
        if (home)
            textControls << QStringLiteral("HOMEPAGE");
        if (isOn(l.no)) {
            enable(textControls + QStringList{l.imageEdit, l.browse}, false);
        } else if (isOn(l.image)) {
            // The text stays open for an image link because linkCell uses it as the image's alt
            // text.
            enable(textControls + QStringList{l.imageEdit, l.browse}, true);
        } else if (isOn(l.text)) {
            enable(textControls, true);
            enable({l.imageEdit, l.browse}, false);
        }
    }
}

bool NAVIGATIONWIN::VALIDATE()
{
    QString error;
    for (const LinkControls &l : links) {
        // A link that is off, or whose group has no button on, needs no entries.
        if (isOn(l.no) || !(isOn(l.image) || isOn(l.text)))
            continue;
        // The tests form one chain, so a link gives at most one message: a home image link with
        // neither address nor image is reported for the address.
        if (l.position == NHome && textOf(QStringLiteral("HOMEPAGE")).isEmpty())
            error = QStringLiteral("Navigation - You ask to link to the home page - but you didn't specify any home URL");
        else if (isOn(l.image) && textOf(l.imageEdit).isEmpty())
            error = QStringLiteral("Navigation - Please define the image to be used as %1 Button").arg(l.what);
        else if (isOn(l.image) && !sys::isExistingFile(textOf(l.imageEdit)))
            error = QStringLiteral("Navigation - The specified, to be used as %1 Button, image file does not exist").arg(l.what);
        else if (isOn(l.text) && textOf(l.textEdit).isEmpty())
            error = QStringLiteral("Navigation - Please specify the text of %1 link")
                        .arg(l.position == NHome ? QStringLiteral("Home Page") : l.what);
        if (!error.isEmpty()) {
            ERRORMSG(this, error);
            return false;
        }
    }
    return true;
}

void NAVIGATIONWIN::PBBROWSEHOME()
{
    // An empty path leaves the entry as it was; the other three browse methods do the same.
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used as home button"));
    if (!path.isEmpty())
        setText(QStringLiteral("BUTTONIMAGE"), path);
}

void NAVIGATIONWIN::PBBROWSENEXTPAGE()
{
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used as Next Page button"));
    if (!path.isEmpty())
        setText(QStringLiteral("NEXTPAGEIMAGE"), path);
}

void NAVIGATIONWIN::PBBROWSEPREVPAGE()
{
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used as Previous Page button"));
    if (!path.isEmpty())
        setText(QStringLiteral("PREVPAGEIMAGE"), path);
}

void NAVIGATIONWIN::PBBROWSEPREVLEVEL()
{
    const QString path = OPENIMAGEDIALOG(this, QStringLiteral("Select image to be used as Up Level button"));
    if (!path.isEmpty())
        setText(QStringLiteral("PREVLEVELIMAGE"), path);
}
