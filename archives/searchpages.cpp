/*
 * Four pages of search criteria whose controls hold the only state: they are looked up by name on
 * each use, and no entry is copied into a member. Each constructor sets up its special fields, if
 * it has some, and then runs POSTINIT, which puts the default choices in place. The getters read
 * the controls at the moment they are called, so a later edit changes the next answer.
 */
#include "archives/searchpages.h"

#include "archives/keywordlist.h"
#include "explorer/datefield.h"
#include "foundation/messages.h"
#include "platform/gui/edits.h"
#include "platform/gui/listbox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const gui::DialogStyle pageStyle{false, false, false, false};

// Looks the control up as QAbstractButton, so the same helper serves check boxes and radio
// buttons. A missing control counts as off, just as setOn passes over one.
bool isOn(const gui::Dialog *page, const char *name)
{
    const auto *box = page->control<QAbstractButton>(QString::fromLatin1(name));
    return box && box->isChecked();
}

void setOn(gui::Dialog *page, const QString &name, bool on)
{
    if (auto *box = page->control<QAbstractButton>(name))
        box->setChecked(on);
}

// A field holding only blanks gives the same empty string as a missing field, so callers need just
// one test for "no entry".
QString trimmedText(const gui::Dialog *page, const char *name)
{
    const auto *e = page->control<QLineEdit>(QString::fromLatin1(name));
    return e ? e->text().trimmed() : QString();
}

} // namespace

GENERALFINDWIN::GENERALFINDWIN(QWidget *owner) : gui::Dialog(QStringLiteral("GENERALFINDWIN"), owner, pageStyle)
{
    explorer::setDateField(edit("MODAFTER"));
    explorer::setDateField(edit("MODBEFORE"));
    for (const char *name : {"SIZEGR", "SIZELESS"}) {
        // The picture last: it allows digits only, the numeric format a sign too.
        gui::setNumericFormat(edit(name), 6, 0);
        gui::setEntryPicture(edit(name), QStringLiteral("999999"));
    }
    // In a constructor the virtual call runs this class's own version, even if a derived class
    // overrides it.
    POSTINIT();
}

void GENERALFINDWIN::POSTINIT()
{
    for (const char *name : {"FIXEDDISKS", "NETWORKDISKS", "CD", "REMOVABLEDISKS"})
        setOn(this, QString::fromLatin1(name), true);
}

QLineEdit *GENERALFINDWIN::edit(const char *name) const
{
    return control<QLineEdit>(QString::fromLatin1(name));
}

QStringList GENERALFINDWIN::AMEDIATYPES() const
{
    QStringList codes;
    const char *boxes[] = {"FIXEDDISKS", "NETWORKDISKS", "CD", "REMOVABLEDISKS"};
    // The code is the box's place in the array plus one, so reordering the array changes the
    // result: with only FIXEDDISKS and CD checked the list is "1", "3". With no box checked it is
    // empty.
    for (int i = 0; i < 4; ++i)
        if (isOn(this, boxes[i]))
            codes << QString::number(i + 1);
    return codes;
}

QString GENERALFINDWIN::INCLUDEINFILE() const
{
    return trimmedText(this, "INCINFILE");
}

QString GENERALFINDWIN::EXCLUDEFROMFILE() const
{
    return trimmedText(this, "EXCFROMFILE");
}

QDate GENERALFINDWIN::MODIFIEDAFTER() const
{
    return explorer::dateIn(edit("MODAFTER"));
}

QDate GENERALFINDWIN::MODIFIEDBEFORE() const
{
    return explorer::dateIn(edit("MODBEFORE"));
}

long long GENERALFINDWIN::SIZEGREATER() const
{
    return gui::intIn(edit("SIZEGR"));
}

long long GENERALFINDWIN::SIZELESS() const
{
    return gui::intIn(edit("SIZELESS"));
}

FINDIMAGEFORMATWIN::FINDIMAGEFORMATWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("FINDIMAGEFORMATWIN"), owner, pageStyle)
{
    POSTINIT();
}

const QStringList &FINDIMAGEFORMATWIN::formatNames()
{
    // Each name serves both as the control's name and as the value handed back, so an entry
    // without a check box of the same name is silently left out of IMAGETYPES.
    static const QStringList names{"BMP", "EMF", "GIF", "JPG", "PCX", "PNG", "TGA", "TIF", "WMF"};
    return names;
}

void FINDIMAGEFORMATWIN::POSTINIT()
{
    for (const QString &name : formatNames())
        setOn(this, name, true);
}

QStringList FINDIMAGEFORMATWIN::IMAGETYPES() const
{
    QStringList types;
    for (const QString &name : formatNames())
        if (const auto *box = control<QCheckBox>(name); box && box->isChecked())
            types << name;
    return types;
}

FINDKEYWORDSWIN::FINDKEYWORDSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("FINDKEYWORDSWIN"), owner, pageStyle)
{
    archives::setUpKeywordList(keywordList());
    POSTINIT();
}

void FINDKEYWORDSWIN::POSTINIT()
{
    // ALL and EXACTMATCH read the buttons "ALL" and "EXACT" alone, so choosing ONE or PARTIAL
    // reaches the caller just as false from those getters.
    setOn(this, QStringLiteral("ONE"), true);
    setOn(this, QStringLiteral("PARTIAL"), true);
    setOn(this, QStringLiteral("CASESENSITIVE"), false);
}

gui::ListBox *FINDKEYWORDSWIN::keywordList() const
{
    return control<gui::ListBox>(QStringLiteral("KEYWORDSLB"));
}

QStringList FINDKEYWORDSWIN::KEYWORDS() const
{
    return archives::keywordsIn(keywordList());
}

bool FINDKEYWORDSWIN::ALL() const
{
    return isOn(this, "ALL");
}

bool FINDKEYWORDSWIN::EXACTMATCH() const
{
    return isOn(this, "EXACT");
}

bool FINDKEYWORDSWIN::CASESENSITIVE() const
{
    return isOn(this, "CASESENSITIVE");
}

void FINDKEYWORDSWIN::PBADDKEYWORD()
{
    QString word;
    // The word counts only when promptKeyword returns true; otherwise the list stays as it is.
    if (archives::promptKeyword(this, &word))
        if (gui::ListBox *list = keywordList())
            list->addEntry(word);
}

void FINDKEYWORDSWIN::PBREMOVEKEYWORD()
{
    // A false result is taken to mean that no entry was selected, so the user gets the warning
    // instead of a click without effect.
    if (!archives::removeSelectedKeywords(keywordList()))
        WARNINGMSG(this, QStringLiteral("Select at least one keyword to remove from the list"));
}

FINDCOMMENTSWIN::FINDCOMMENTSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("FINDCOMMENTSWIN"), owner, pageStyle)
{
    POSTINIT();
}

void FINDCOMMENTSWIN::POSTINIT()
{
    setOn(this, QStringLiteral("CASESENSITIVE"), false);
}

QString FINDCOMMENTSWIN::INCLUDEINCOMMENTS() const
{
    return trimmedText(this, "INCOMMENTS");
}

QString FINDCOMMENTSWIN::EXCLUDEFROMCOMMENTS() const
{
    return trimmedText(this, "EXCOMMENTS");
}

bool FINDCOMMENTSWIN::CASESENSITIVE() const
{
    return isOn(this, "CASESENSITIVE");
}
