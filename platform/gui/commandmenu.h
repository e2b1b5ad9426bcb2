// Builds the platform menus, shortcuts and tool bars from the tables of menutable.h. Every
// action carries its event name (objectName, property "event") and its resource id (data(),
// property "id"); choosing it dispatches the event from the menu's target window.
#pragma once

#include "platform/gui/menutable.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace gui {

class CommandMenu : public QObject {
    Q_OBJECT
public:
    // target: the window that shows the menu; commands start there. The menus are owned by
    // the CommandMenu (a child of target).
    CommandMenu(const MenuTable &table, QWidget *target);
    ~CommandMenu() override;

    const QString &name() const { return name_; }
    QWidget *target() const { return target_; }

    // The top-level popups in order (for a menu bar) or, for a context menu, the one popup.
    const QList<QMenu *> &popups() const { return popups_; }
    // The first popup's contents as a context menu.
    QMenu *contextMenu() const { return popups_.isEmpty() ? nullptr : popups_.first(); }
    // The "&Window" popup, nullptr when the table has none.
    QMenu *windowPopup() const { return windowPopup_; }

    QAction *action(int id) const { return byId_.value(id); }
    QAction *actionForEvent(const QString &event) const;
    QList<QAction *> actions() const { return byId_.values(); }

    // Raises the item with that id as if it were chosen: nothing when there is none or it is
    // disabled. Returns true when the command ran somewhere.
    bool raise(int id);

    // Puts the popups into a menu bar (clearing it first).
    void fillMenuBar(QMenuBar *bar) const;

    // Accelerators: for each entry an action with that shortcut on the target window that raises
    // the item of its id. The table's actions are returned (owned by the target). For a child
    // window the shortcuts act while the child has the focus; for a top-level window while it is
    // active.
    QList<QAction *> attachAccelerators(const AcceleratorTable &table);
    const QList<QAction *> &acceleratorActions() const { return accelerators_; }
    void setAcceleratorsEnabled(bool on);

    // A tool bar whose buttons raise the menu items of their ids; images cut from strip.
    QToolBar *buildToolBar(const ToolBarTable &table, const QPixmap &strip, QWidget *parent);

signals:
    // After a command ran (or was dropped: handler nullptr).
    void commandRaised(const QString &event, int id, QObject *handler);

private:
    QMenu *buildPopup(const MenuItem &item, QWidget *parent);
    QAction *addItem(QMenu *menu, const MenuItem &item);
    void run(QAction *action);

    QString name_;
    QPointer<QWidget> target_;
    QList<QMenu *> popups_;
    QMenu *windowPopup_ = nullptr;
    QHash<int, QAction *> byId_;
    QList<QAction *> accelerators_;
};

// The images of a strip laid side by side, each width x height, left to right.
QList<QPixmap> cutStrip(const QPixmap &strip, int width, int height);

// A strip from the resources: ":/bitmaps/<name>" with .svg, .png or .bmp; a null pixmap when
// none exists.
QPixmap loadStrip(const QString &name);

} // namespace gui
