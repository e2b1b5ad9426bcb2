/*
 * Gives settings pages a common base that finds controls by name, reads and writes them, and holds
 * the page's values. A click is passed on to ADJUSTCONTROLS, which the derived page supplies. A
 * name that finds no fitting control is tolerated: reading gives an empty text, 0 or false, and
 * writing does nothing. The group helpers match buttons to codes by position and rest on the
 * single-button ones.
 */
#include "batch/websettingspage.h"

#include "platform/gui/edits.h"

#include <QAbstractButton>
#include <QLineEdit>

gui::DialogStyle webPageStyle()
{
    gui::DialogStyle style;
    style.modal = false;
    style.centred = false;
    return style;
}

WebSettingsPage::WebSettingsPage(const QString &className, QWidget *owner)
    : gui::Dialog(className, owner, webPageStyle())
{
    setCaption(QStringLiteral("Dialog Caption"));
}

void WebSettingsPage::BUTTONCLICK(const gui::ControlEvent &)
{
    ADJUSTCONTROLS();
}

void WebSettingsPage::showEvent(QShowEvent *event)
{
    // The base class goes first, so that the move below has the last word on the position.
    gui::Dialog::showEvent(event);
    // A tab page fills its tab; the dialog's own placement applies only to a window.
    if (!isWindow())
        move(0, 0);
}

void WebSettingsPage::takeValues(const rt::Value &values, const rt::Value &defaults)
{
    values_ = values.isArray() ? values : defaults;
}

QString WebSettingsPage::textOf(const QString &edit) const
{
    const auto *e = control<QLineEdit>(edit);
    return e ? e->text().trimmed() : QString();
}

void WebSettingsPage::setText(const QString &edit, const QString &text)
{
    if (auto *e = control<QLineEdit>(edit))
        e->setText(text);
}

long long WebSettingsPage::numberOf(const QString &edit) const
{
    const auto *e = control<QLineEdit>(edit);
    return e ? gui::intIn(e) : 0;
}

void WebSettingsPage::setNumberText(const QString &edit, long long number)
{
    setText(edit, QString::number(number));
}

bool WebSettingsPage::isOn(const QString &button) const
{
    const auto *b = control<QAbstractButton>(button);
    return b && b->isChecked();
}

void WebSettingsPage::setOn(const QString &button, bool on)
{
    auto *b = control<QAbstractButton>(button);
    if (!b)
        return;
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the flag is lifted
    // for the change and then put back.
    const bool exclusive = b->autoExclusive();
    b->setAutoExclusive(false);
    b->setChecked(on);
    b->setAutoExclusive(exclusive);
}

void WebSettingsPage::enable(const QStringList &controls, bool on)
{
    for (const QString &name : controls)
        if (QWidget *w = control(name))
            w->setEnabled(on);
}

rt::Value WebSettingsPage::firstOn(const QStringList &buttons, const QList<int> &codes, const rt::Value &keep) const
{
    // The index runs over buttons, so codes must be at least as long. If several are on, the
    // earliest in the list wins.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (isOn(buttons[i]))
            return codes[i];
    return keep;
}

void WebSettingsPage::setGroup(const QStringList &buttons, const QList<int> &codes, long long value)
{
    // Each button is written, because setOn lifts the exclusivity and checking one does not clear
    // the others. With codes 1, 2, 3 and value 2 only the second ends up on; a value that matches
    // no code leaves them all off.
    for (qsizetype i = 0; i < buttons.size(); ++i)
        setOn(buttons[i], codes[i] == value);
}
