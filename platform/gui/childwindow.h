// A child window of the shell's MDI area. Its owner is the shell (commands it does not have go
// there); it may carry its own menu, shown in the shell's menu bar while the child is active.
#pragma once

#include "platform/gui/menutable.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include "platform/gui/commandmenu.h"

class QSplitter;

namespace gui {

class CommandMenu;
class ShellWindow;

class ChildWindow : public QWidget {
    Q_OBJECT
public:
    // The child lives in the shell's MDI area; without a shell it is a plain top-level window.
    explicit ChildWindow(ShellWindow *owner);
    ~ChildWindow() override;

    ShellWindow *shell() const;
    QMdiSubWindow *subWindow() const { return sub_; }

    // The child's own menu; its commands start at the child.
    CommandMenu *setMenuTable(const MenuTable &menu, const AcceleratorTable *accelerators = nullptr);
    CommandMenu *menuTable() const { return menu_; }

    void setCaption(const QString &caption);
    QString caption() const { return windowTitle(); }
    void setIcon(const QIcon &icon);

    // Shows the child (its sub-window) normally, maximised or minimised, and activates it.
    void showWindow(Qt::WindowState state = Qt::WindowNoState);
    // Closes the child (its sub-window); true when it closed.
    bool closeWindow();

    // After the shell cascaded or tiled its children: a child whose size follows rules of its
    // own restores it here. The default keeps what the arrangement gave.
    virtual void arranged() {}

    // The client rectangle in which coordinates handed to the layer count (lower left, y up).
    QSize clientSize() const { return size(); }

private:
    QPointer<QWidget> shell_; // the ShellWindow
    QPointer<QMdiSubWindow> sub_;
    QPointer<CommandMenu> menu_;
};

// A child window split into two panes side by side (a tree beside a grid, say).
class SplitWindow : public ChildWindow {
    Q_OBJECT
public:
    explicit SplitWindow(ShellWindow *owner, Qt::Orientation orientation = Qt::Horizontal);

    QSplitter *splitter() const { return splitter_; }
    // Sets the two panes (taken over) and the first pane's share of the width in pixels.
    void setPanes(QWidget *first, QWidget *second, int firstSize = -1);
    // The panes between a bar above (a tool bar) and one below (a status bar), the first pane taking
    // share of the width the window has now (at least 400 pixels).
    void setFramedPanes(QWidget *top, QWidget *first, QWidget *second, QWidget *bottom, double share);

private:
    QSplitter *splitter_;
};

} // namespace gui
