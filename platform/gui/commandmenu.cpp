/*
 * Builds menus, accelerators and tool bars from tables and leads them all to one command dispatch.
 * Items with an id are kept in byId_, which ties the three together. A menu click goes through
 * run, while accelerators and tool buttons go through raise, which looks up the menu item, so
 * disabling that item stops them too. Either way the event name is dispatched from target_ and
 * commandRaised reports the handler, null when none was found.
 */
#include "platform/gui/commandmenu.h"

#include "platform/gui/dispatch.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace gui {

CommandMenu::CommandMenu(const MenuTable &table, QWidget *target)
    : QObject(target), name_(table.name), target_(target)
{
    setObjectName(table.name);
    // The popups become children of the target after this object did, so a dying target deletes
    // this object first, and its destructor the popups.
    for (int i = 0; i < int(table.popups.size()); ++i) {
        QMenu *popup = buildPopup(table.popups[i], target);
        popups_.append(popup);
        if (i == table.windowPopupPosition)
            windowPopup_ = popup;
    }
}

CommandMenu::~CommandMenu()
{
    // The popups are parented to the target for placement; they belong to the menu.
    qDeleteAll(popups_);
}

// Recurses for nested menus, each parented to the menu above it and deleted with it; only the top
// level is listed in popups_. An id of 0 means none and is not entered in byId_.
QMenu *CommandMenu::buildPopup(const MenuItem &item, QWidget *parent)
{
    auto *menu = new QMenu(item.text, parent);
    menu->setObjectName(item.event);
    menu->menuAction()->setData(item.id);
    menu->menuAction()->setProperty("id", item.id);
    if (item.id)
        byId_.insert(item.id, menu->menuAction());
    for (const MenuItem &child : item.children) {
        if (child.separator) {
            menu->addSeparator();
        } else if (!child.children.empty()) {
            QMenu *sub = buildPopup(child, menu);
            menu->addMenu(sub);
        } else {
            addItem(menu, child);
        }
    }
    return menu;
}

QAction *CommandMenu::addItem(QMenu *menu, const MenuItem &item)
{
    auto *action = menu->addAction(item.text);
    action->setObjectName(item.event);
    action->setData(item.id);
    // run and raise read the event name back from this property. Popups do not get it, so
    // searching for a command's name finds items only.
    action->setProperty("event", item.event);
    action->setProperty("id", item.id);
    if (item.id)
        byId_.insert(item.id, action);
    connect(action, &QAction::triggered, this, [this, action] { run(action); });
    return action;
}

// Searches byId_, so an item with id 0 is not found.
QAction *CommandMenu::actionForEvent(const QString &event) const
{
    for (QAction *a : byId_) {
        if (a->property("event").toString() == event)
            return a;
    }
    return nullptr;
}

void CommandMenu::run(QAction *action)
{
    const QString event = action->property("event").toString();
    QObject *handler = dispatchCommand(target_, event);
    emit commandRaised(event, action->property("id").toInt(), handler);
}

bool CommandMenu::raise(int id)
{
    QAction *a = action(id);
    // Popups are in byId_ as well but carry no command, so they are refused like unknown or
    // disabled items. The result is also false when no handler took the event, though the signal
    // is still emitted then.
    if (!a || !a->isEnabled() || a->menu())
        return false;
    const QString event = a->property("event").toString();
    QObject *handler = dispatchCommand(target_, event);
    emit commandRaised(event, id, handler);
    return handler != nullptr;
}

void CommandMenu::fillMenuBar(QMenuBar *bar) const
{
    // Clearing does not delete the popups, which stay with this object, so a bar can be filled
    // again later.
    bar->clear();
    for (QMenu *popup : popups_)
        bar->addMenu(popup);
}

QList<QAction *> CommandMenu::attachAccelerators(const AcceleratorTable &table)
{
    QList<QAction *> made;
    if (!target_)
        return made;
    const bool topLevel = target_->isWindow();
    for (const Accelerator &acc : table.entries) {
        auto *a = new QAction(target_);
        a->setObjectName(table.name);
        a->setShortcut(QKeySequence(acc.keys));
        // In a child window the keys work only while the focus is inside it, so several children
        // can use the same keys without ambiguity.
        a->setShortcutContext(topLevel ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
        a->setProperty("id", acc.id);
        const int id = acc.id;
        connect(a, &QAction::triggered, this, [this, id] { raise(id); });
        target_->addAction(a);
        made.append(a);
    }
    accelerators_ += made;
    return made;
}

void CommandMenu::setAcceleratorsEnabled(bool on)
{
    // Affects the shortcut actions alone; the menu items keep their own state.
    for (QAction *a : accelerators_)
        a->setEnabled(on);
}

QToolBar *CommandMenu::buildToolBar(const ToolBarTable &table, const QPixmap &strip, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(table.strip);
    bar->setIconSize(QSize(table.imageWidth, table.imageHeight));
    const QList<QPixmap> images = cutStrip(strip, table.imageWidth, table.imageHeight);
    for (const ToolBarButton &b : table.buttons) {
        // A button without an id has no command to raise, so it becomes a separator too.
        if (b.separator || b.id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction *a = bar->addAction(b.tip);
        // A button whose index lies outside the strip keeps its text and gets no icon.
        if (b.imageIndex >= 0 && b.imageIndex < images.size())
            a->setIcon(QIcon(images[b.imageIndex]));
        a->setToolTip(b.tip);
        a->setProperty("id", b.id);
        if (QAction *item = action(b.id))
            a->setProperty("event", item->property("event"));
        const int id = b.id;
        connect(a, &QAction::triggered, this, [this, id] { raise(id); });
    }
    return bar;
}

QList<QPixmap> cutStrip(const QPixmap &strip, int width, int height)
{
    QList<QPixmap> images;
    if (strip.isNull() || width <= 0 || height <= 0)
        return images;
    // A strip drawn at a larger scale (an SVG rendered big) is cut by its own cell height.
    const qreal scale = qreal(strip.height()) / height;
    // For cells of 16 x 16, a strip 320 wide and 32 high has scale 2, so cell is 32 and ten images
    // result. The minimum of 1 keeps the loop advancing, and a remainder narrower than a cell is
    // dropped.
    const int cell = qMax(1, int(width * scale + 0.5));
    for (int x = 0; x + cell <= strip.width(); x += cell)
        images.append(strip.copy(x, 0, cell, strip.height()));
    return images;
}

QPixmap loadStrip(const QString &name)
{
    // The first file found wins, so an SVG is preferred to a bitmap of the same name. If none
    // exists the pixmap is null, and cutStrip then returns no images.
    for (const char *ext : {".svg", ".png", ".bmp"}) {
        const QString path = QStringLiteral(":/bitmaps/") + name + QLatin1String(ext);
        if (QFile::exists(path))
            return QPixmap(path);
    }
    return {};
}

} // namespace gui
