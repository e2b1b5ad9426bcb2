/*
 * Shows a modeless message window and forces its painting while the calling code keeps the window
 * thread busy. Both constructors set the caption and then go through POSTINIT, which sets the text
 * before the window appears. Later texts go through setNEWMESSAGE, which repaints just the label.
 */
#include "foundation/waitwin.h"

#include <QCoreApplication>
#include <QLabel>

gui::DialogStyle busyWindowStyle()
{
    gui::DialogStyle s;
    s.modal = false;
    s.userClosable = false;
    return s;
}

void showAndPaintNow(QWidget *window)
{
    window->show();
    window->raise();
    // Let the window system map the window; user input stays queued so the work is not
    // interrupted by it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Draws at once, where update() would wait for an event loop that the busy caller does not
    // run.
    window->repaint();
}

PLEASEWAITWIN::PLEASEWAITWIN(QWidget *owner) : gui::Dialog(QStringLiteral("PLEASEWAITWIN"), owner, busyWindowStyle())
{
    setCaption(QStringLiteral("Please Wait ..."));
    POSTINIT(nullptr);
}

PLEASEWAITWIN::PLEASEWAITWIN(QWidget *owner, const QString &text)
    : gui::Dialog(QStringLiteral("PLEASEWAITWIN"), owner, busyWindowStyle())
{
    setCaption(QStringLiteral("Please Wait ..."));
    POSTINIT(&text);
}

QLabel *PLEASEWAITWIN::label() const
{
    return control<QLabel>(QStringLiteral("INFOFT"));
}

void PLEASEWAITWIN::POSTINIT(const QString *text)
{
    if (text && label())
        label()->setText(*text);
    showModeless();
    showAndPaintNow(this);
}

void PLEASEWAITWIN::setNEWMESSAGE(const QString &text)
{
    if (QLabel *l = label()) {
        l->setText(text);
        l->repaint();
    }
}

QString PLEASEWAITWIN::message() const
{
    return label() ? label()->text() : QString();
}
