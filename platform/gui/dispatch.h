// Commands by name. Every window has an owner (set explicitly: an MDI child's owner is the shell,
// a dialog's owner is the window that opened it, a control's owner is the window holding it).
// A command raised by a menu, an accelerator or a tool-bar button goes to the window that shows
// it, then up the owner chain, to the first object with an invokable method (slot or
// Q_INVOKABLE) of the command's name; a command nobody has is dropped without a word to the user.
#pragma once

#include <QLoggingCategory>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace gui {

// Sets (or with nullptr clears) the explicit owner of a window or control.
void setOwner(QObject *object, QObject *owner);

// The explicit owner when one is set and still alive, else the QObject parent.
QObject *ownerOf(const QObject *object);

// True when the object has an invokable method or slot of that name taking argCount arguments
// (-1: any number).
bool hasMethod(const QObject *object, const QString &name, int argCount = -1);

// Calls the object's method of that name with the arguments (converted to the parameter types);
// false when it has none that takes them. The return value goes to *result when asked for.
bool callMethod(QObject *object, const QString &name, const QVariantList &args = {},
                QVariant *result = nullptr);

// "Call the owner's X if it has one": only the direct owner is asked.
bool callOwner(QObject *object, const QString &name, const QVariantList &args = {},
               QVariant *result = nullptr);

// The first of the object's owners (not the object itself) that has the method gets the call.
bool sendUp(QObject *object, const QString &name, const QVariantList &args = {},
            QVariant *result = nullptr);

// The object that a command of that name reaches from start: start itself or the first owner
// with a method of that name taking no arguments; nullptr when nobody has it.
QObject *commandTarget(QObject *start, const QString &event);

// Runs the command; returns the object that ran it, nullptr when it was dropped. A dropped
// command is logged (category droppedCommands) in builds without NDEBUG.
QObject *dispatchCommand(QObject *start, const QString &event);

Q_DECLARE_LOGGING_CATEGORY(droppedCommands)

} // namespace gui
