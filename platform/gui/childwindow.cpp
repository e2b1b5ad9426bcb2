/*
 * Wraps a widget in a sub-window of the shell and keeps the two in step. Caption and icon go to
 * both, while showing and closing act on the sub-window when there is one and on the widget itself
 * otherwise. SplitWindow adds a splitter that fills the window until setFramedPanes puts bars
 * around it.
 */
#include "platform/gui/childwindow.h"

#include <QVBoxLayout>

#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/shellwindow.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSplitter>

namespace gui {

ChildWindow::ChildWindow(ShellWindow *owner) : QWidget(nullptr), shell_(owner)
{
    if (owner) {
        setOwner(this, owner);
        sub_ = owner->adopt(this);
    }
}

ChildWindow::~ChildWindow() = default;

ShellWindow *ChildWindow::shell() const
{
    return qobject_cast<ShellWindow *>(shell_.data());
}

CommandMenu *ChildWindow::setMenuTable(const MenuTable &menu, const AcceleratorTable *accelerators)
{
    // The old menu goes first and takes its popups along, so pointers to them end here. The shell
    // is told last, when the new menu and its accelerators are complete.
    delete menu_;
    menu_ = new CommandMenu(menu, this);
    if (accelerators)
        menu_->attachAccelerators(*accelerators);
    if (shell_)
        shell()->childMenuChanged();
    return menu_;
}

void ChildWindow::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (sub_)
        sub_->setWindowTitle(caption);
}

void ChildWindow::setIcon(const QIcon &icon)
{
    setWindowIcon(icon);
    if (sub_)
        sub_->setWindowIcon(icon);
}

void ChildWindow::showWindow(Qt::WindowState state)
{
    QWidget *w = sub_ ? static_cast<QWidget *>(sub_.data()) : this;
    if (state == Qt::WindowMaximized)
        w->showMaximized();
    else if (state == Qt::WindowMinimized)
        w->showMinimized();
    else
        w->show();
    // Showing a sub-window does not reveal a content widget that was hidden explicitly, so the
    // child is shown as well.
    QWidget::show();
    if (sub_ && shell_ && state != Qt::WindowMinimized)
        shell()->mdiArea()->setActiveSubWindow(sub_);
}

bool ChildWindow::closeWindow()
{
    return sub_ ? sub_->close() : close();
}

SplitWindow::SplitWindow(ShellWindow *owner, Qt::Orientation orientation)
    : ChildWindow(owner), splitter_(new QSplitter(orientation, this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
}

void SplitWindow::setPanes(QWidget *first, QWidget *second, int firstSize)
{
    splitter_->addWidget(first);
    splitter_->addWidget(second);
    // Only the second pane stretches, so the first keeps its size when the window is resized.
    splitter_->setStretchFactor(1, 1);
    if (firstSize > 0) {
        const int total = splitter_->orientation() == Qt::Horizontal ? width() : height();
        // At least 1 pixel, since a size of 0 would collapse the second pane.
        splitter_->setSizes({firstSize, qMax(1, total - firstSize)});
    }
}

void SplitWindow::setFramedPanes(QWidget *top, QWidget *first, QWidget *second, QWidget *bottom, double share)
{
    // The split window's own layout holds only the panes; the two bars frame them.
    delete layout();
    // A widget holds one layout at a time, so the old one has to be deleted before this. The
    // splitter survives, being a child of the window.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    column->addWidget(splitter_, 1);
    column->addWidget(bottom);
    const int w = qMax(width(), 400);
    setPanes(first, second, int(w * share));
    splitter_->setSizes({int(w * share), int(w * (1.0 - share))});
}

} // namespace gui
