/*
 * Loads the dialog's controls from the caller's values and, on Apply, reads them back into the
 * fields behind the getters. Controls are looked up by name at each use, so most accesses allow
 * for a control that is not there. The setters touch only the controls: until APPLYBUTTON has run,
 * the getters answer empty values, whatever was set before.
 */
#include "explorer/thumbsfilterwin.h"

#include "explorer/datefield.h"

#include <QCheckBox>
#include <QLineEdit>

THUMBSFILTERWIN::THUMBSFILTERWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("THUMBSFILTERWIN"), owner, gui::DialogStyle{true, true, true, true})
{
    setCaption(QStringLiteral("Image Files Filter"));
    // During construction a virtual call reaches this class's version, not an override in a
    // derived class.
    POSTINIT();
}

const QStringList &THUMBSFILTERWIN::boxNames()
{
    static const QStringList names{"JPG", "GIF", "PNG", "TGA", "TIF", "PCX", "BMP", "AVI", "EMF", "WMF"};
    return names;
}

void THUMBSFILTERWIN::POSTINIT()
{
    explorer::setDateField(edit(QStringLiteral("MODAFTER")));
    explorer::setDateField(edit(QStringLiteral("MODBEFORE")));
}

QCheckBox *THUMBSFILTERWIN::box(const QString &name) const
{
    return control<QCheckBox>(name);
}

QLineEdit *THUMBSFILTERWIN::edit(const QString &name) const
{
    return control<QLineEdit>(name);
}

void THUMBSFILTERWIN::setEXTENSIONS(const QStringList &extensions)
{
    // Boxes missing from the list are unticked. The test is on lower case, so "jpg" ticks JPG but
    // "JPG" does not.
    for (const QString &name : boxNames())
        if (QCheckBox *b = box(name))
            b->setChecked(extensions.contains(name.toLower()));
}

void THUMBSFILTERWIN::setINCLUDEFILES(const QString &text)
{
    if (QLineEdit *e = edit(QStringLiteral("INFILES")))
        e->setText(text);
}

void THUMBSFILTERWIN::setEXCLUDEFILES(const QString &text)
{
    if (QLineEdit *e = edit(QStringLiteral("EXFILES")))
        e->setText(text);
}

void THUMBSFILTERWIN::setMODIFIEDAFTER(const QDate &date)
{
    explorer::setDate(edit(QStringLiteral("MODAFTER")), date);
}

void THUMBSFILTERWIN::setMODIFIEDBEFORE(const QDate &date)
{
    explorer::setDate(edit(QStringLiteral("MODBEFORE")), date);
}

void THUMBSFILTERWIN::APPLYBUTTON()
{
    // Emptied first, so a second Apply does not add the same extensions again.
    extensions_.clear();
    for (const QString &name : boxNames())
        if (QCheckBox *b = box(name); b && b->isChecked())
            extensions_ << name.toLower();
    const QLineEdit *in = edit(QStringLiteral("INFILES"));
    const QLineEdit *ex = edit(QStringLiteral("EXFILES"));
    include_ = in ? in->text().trimmed() : QString();
    exclude_ = ex ? ex->text().trimmed() : QString();
    after_ = explorer::dateIn(edit(QStringLiteral("MODAFTER")));
    before_ = explorer::dateIn(edit(QStringLiteral("MODBEFORE")));
    closeWith(1);
}

void THUMBSFILTERWIN::PBREMOVE()
{
    closeWith(2);
}

void THUMBSFILTERWIN::PBCANCEL()
{
    closeWith(-1);
}
