// The multiple-document main window: an MDI area for the child windows, a menu bar built from a
// table (replaced by the active child's own menu while that child is active, as MDI frames do),
// accelerators, a tool bar and a status bar. Its "&Window" popup lists the child windows.
#pragma once

#include "platform/gui/commandmenu.h"
#include "platform/gui/menutable.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace gui {

class ChildWindow;

class ShellWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ShellWindow(QWidget *owner = nullptr);
    ~ShellWindow() override;

    QMdiArea *mdiArea() const { return mdi_; }

    // The shell's own menu; commands start at the shell. Replaces any earlier one.
    CommandMenu *setMenuTable(const MenuTable &menu, const AcceleratorTable *accelerators = nullptr);
    CommandMenu *menuTable() const { return menu_; }
    // The menu now in the menu bar: the active child's own, or the shell's.
    CommandMenu *shownMenu() const;

    // A tool bar raising the shell menu's items; flat by default.
    QToolBar *setToolBarTable(const ToolBarTable &table, const QPixmap &strip);

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }
    void setIcons(const QIcon &large, const QIcon &small);
    void enableStatusBar();

    // Children in the order they were added; closed ones are gone.
    QList<ChildWindow *> childWindows() const;
    ChildWindow *activeChild() const;

    // 1 cascade, 2 tile, 3 tile side by side horizontally (each child a full-height column).
    void arrange(int style);

    // Called by ChildWindow; adds its sub-window to the MDI area.
    QMdiSubWindow *adopt(ChildWindow *child);
    // The menu of a child changed (or the child went away).
    void childMenuChanged();

private:
    void arrangeSubWindows(int style);
    void updateMenuBar();
    void fillWindowList(QMenu *popup);

    QMdiArea *mdi_ = nullptr;
    QPointer<CommandMenu> menu_;
    QPointer<CommandMenu> shown_;
    QList<QPointer<QWidget>> children_; // ChildWindows
};

} // namespace gui
