/*
 * Finds and runs methods by name through Qt's meta-object system and passes commands from an
 * object up its chain of owners. ownerOf() supplies each step of that chain: the owner stored by
 * setOwner() while it is alive, else the QObject parent. commandTarget() picks the first object on
 * the way that has a method named after the event and taking no arguments, and dispatchCommand()
 * calls it directly, so the handler has finished when the call returns.
 */
#include "platform/gui/dispatch.h"

#include <QLoggingCategory>
#include <QMetaMethod>
#include <QPointer>

namespace gui {

// The user never hears of a command nobody handles; a developer's build says so, so that a
// misspelt event in a menu or tool-bar table shows at once.
#ifndef NDEBUG
Q_LOGGING_CATEGORY(droppedCommands, "lumetra.gui.droppedcommands", QtWarningMsg)
#else
Q_LOGGING_CATEGORY(droppedCommands, "lumetra.gui.droppedcommands", QtCriticalMsg)
#endif

namespace {

// The owner link lives as a hidden child object, so it dies with the window and never keeps a
// dangling pointer to an owner that was destroyed first.
class OwnerLink : public QObject {
public:
    explicit OwnerLink(QObject *parent, QObject *owner) : QObject(parent), owner(owner)
    {
        setObjectName(QStringLiteral("gui_owner_link"));
    }
    QPointer<QObject> owner;
};

OwnerLink *linkOf(const QObject *object)
{
    for (QObject *child : object->children()) {
        // OwnerLink has no Q_OBJECT macro, so qobject_cast could not tell it from other children.
        if (auto *link = dynamic_cast<OwnerLink *>(child))
            return link;
    }
    return nullptr;
}

bool isCallable(const QMetaMethod &m)
{
    // Signals and constructors are left out, so a name can never emit a signal.
    return m.methodType() == QMetaMethod::Slot || m.methodType() == QMetaMethod::Method;
}

// Candidates of that name and argument count, the most derived class first (moc lists the
// base class methods first, so walk backwards).
QList<QMetaMethod> methodsNamed(const QObject *object, const QByteArray &name, int argCount)
{
    QList<QMetaMethod> found;
    const QMetaObject *meta = object->metaObject();
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        QMetaMethod m = meta->method(i);
        if (!isCallable(m) || m.name() != name)
            continue;
        // A negative count accepts a method with any number of parameters.
        if (argCount >= 0 && m.parameterCount() != argCount)
            continue;
        found.append(m);
    }
    return found;
}

bool invokeWith(QObject *object, const QMetaMethod &method, const QVariantList &args, QVariant *result)
{
    // QMetaMethod::invoke takes at most ten arguments, and the arrays below have that size.
    if (args.size() > 10)
        return false;
    QVariantList converted;
    for (int i = 0; i < args.size(); ++i) {
        QVariant v = args[i];
        QMetaType want = method.parameterMetaType(i);
        if (want.isValid() && v.metaType() != want) {
            if (want.id() == QMetaType::QVariant) {
                v = QVariant::fromValue(v);
            } else if (!v.convert(want)) {
                // A string "12" becomes 12 for an int parameter, while "abc" refuses this overload
                // before anything has run.
                return false;
            }
        }
        converted.append(v);
    }
    QGenericArgument a[10];
    // QGenericArgument keeps bare pointers, so these names and the converted values must outlive
    // the invoke call.
    QByteArray typeNames[10];
    for (int i = 0; i < converted.size(); ++i) {
        typeNames[i] = method.parameterTypeName(i);
        a[i] = QGenericArgument(typeNames[i].constData(), converted[i].constData());
    }
    QVariant ret;
    QGenericReturnArgument r;
    const QByteArray retName = method.typeName();
    QMetaType retType = method.returnMetaType();
    if (retType.isValid() && retType.id() != QMetaType::Void) {
        // The call writes its return value into this ready-made variant; for a void method ret
        // stays invalid.
        ret = QVariant(retType);
        r = QGenericReturnArgument(retName.constData(), ret.data());
    }
    bool ok = method.invoke(object, Qt::DirectConnection, r, a[0], a[1], a[2], a[3], a[4], a[5],
                            a[6], a[7], a[8], a[9]);
    if (ok && result)
        *result = ret;
    return ok;
}

} // namespace

void setOwner(QObject *object, QObject *owner)
{
    if (!object)
        return;
    OwnerLink *link = linkOf(object);
    if (!owner) {
        // Without a link, ownerOf() falls back to the parent.
        delete link;
        return;
    }
    // An existing link is redirected, so an object has at most one and linkOf() need not choose.
    if (link)
        link->owner = owner;
    else
        new OwnerLink(object, owner);
}

QObject *ownerOf(const QObject *object)
{
    if (!object)
        return nullptr;
    // A link whose owner was destroyed counts as none.
    if (OwnerLink *link = linkOf(object); link && link->owner)
        return link->owner;
    return object->parent();
}

bool hasMethod(const QObject *object, const QString &name, int argCount)
{
    return object && !methodsNamed(object, name.toLatin1(), argCount).isEmpty();
}

bool callMethod(QObject *object, const QString &name, const QVariantList &args, QVariant *result)
{
    if (!object)
        return false;
    // Overloads with the same argument count are tried in turn until one accepts the arguments.
    for (const QMetaMethod &m : methodsNamed(object, name.toLatin1(), int(args.size()))) {
        if (invokeWith(object, m, args, result))
            return true;
    }
    return false;
}

bool callOwner(QObject *object, const QString &name, const QVariantList &args, QVariant *result)
{
    // Asks the direct owner only, without climbing further.
    return callMethod(ownerOf(object), name, args, result);
}

bool sendUp(QObject *object, const QString &name, const QVariantList &args, QVariant *result)
{
    int guard = 0;
    // The walk starts at the owner, so the object's own method of that name is passed over, and it
    // goes on upwards when a call fails.
    for (QObject *o = ownerOf(object); o && guard < 256; o = ownerOf(o), ++guard) {
        if (hasMethod(o, name, int(args.size())) && callMethod(o, name, args, result))
            return true;
    }
    return false;
}

QObject *commandTarget(QObject *start, const QString &event)
{
    if (event.isEmpty())
        return nullptr;
    int guard = 0; // an owner cycle must not hang the program
    // Unlike sendUp(), this walk tries the starting object itself first.
    for (QObject *o = start; o && guard < 256; o = ownerOf(o), ++guard) {
        if (hasMethod(o, event, 0))
            return o;
    }
    return nullptr;
}

QObject *dispatchCommand(QObject *start, const QString &event)
{
    QObject *target = commandTarget(start, event);
    // Only the nearest target is tried: if its call fails, the command counts as dropped and
    // owners further up are not asked.
    if (target && callMethod(target, event))
        return target;
    qCWarning(droppedCommands).noquote() << "command" << (QLatin1Char('"') + event + QLatin1Char('"')) << "from"
                                         << (start ? start->metaObject()->className() : "no window")
                                         << "reaches no window that handles it";
    return nullptr;
}

} // namespace gui
