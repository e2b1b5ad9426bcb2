#include "platform/gui/shellwindow.h"

#include "platform/gui/childwindow.h"
#include "platform/gui/commandmenu.h"
#include "platform/gui/dispatch.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace gui {

ShellWindow::ShellWindow(QWidget *owner) : QMainWindow(nullptr)
{
    if (owner)
        setOwner(this, owner);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("mdiArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] { updateMenuBar(); });
}

ShellWindow::~ShellWindow()
{
    // Children still waiting for their deferred deletion die after this body, when the members
    // are gone: they must not call back into the shell.
    for (const QPointer<QWidget> &child : std::as_const(children_))
        if (child)
            child->disconnect(this);
    mdi_->disconnect(this);
    // Children go first, while the shell they talk to still exists.
    const auto subs = mdi_->subWindowList();
    for (QMdiSubWindow *sub : subs)
        delete sub;
}

CommandMenu *ShellWindow::setMenuTable(const MenuTable &menu, const AcceleratorTable *accelerators)
{
    delete menu_;
    menu_ = new CommandMenu(menu, this);
    if (accelerators)
        menu_->attachAccelerators(*accelerators);
    updateMenuBar();
    return menu_;
}

CommandMenu *ShellWindow::shownMenu() const
{
    return shown_;
}

QToolBar *ShellWindow::setToolBarTable(const ToolBarTable &table, const QPixmap &strip)
{
    if (!menu_)
        return nullptr;
    QToolBar *bar = menu_->buildToolBar(table, strip, this);
    bar->setMovable(false);
    addToolBar(Qt::TopToolBarArea, bar);
    return bar;
}

void ShellWindow::setIcons(const QIcon &large, const QIcon &small)
{
    QIcon icon = large;
    for (const QSize &s : small.availableSizes())
        icon.addPixmap(small.pixmap(s));
    setWindowIcon(icon);
}

void ShellWindow::enableStatusBar()
{
    statusBar()->show();
}

QList<ChildWindow *> ShellWindow::childWindows() const
{
    QList<ChildWindow *> list;
    for (const auto &c : children_) {
        if (c)
            if (auto *child = qobject_cast<ChildWindow *>(c.data()))
                list.append(child);
    }
    return list;
}

ChildWindow *ShellWindow::activeChild() const
{
    QMdiSubWindow *sub = mdi_->activeSubWindow();
    return sub ? qobject_cast<ChildWindow *>(sub->widget()) : nullptr;
}

void ShellWindow::arrange(int style)
{
    arrangeSubWindows(style);
    // A child with size rules of its own (an editor shows its picture) takes its size back;
    // it keeps the place the arrangement gave it.
    for (ChildWindow *child : childWindows())
        child->arranged();
}

void ShellWindow::arrangeSubWindows(int style)
{
    if (style == 1) {
        mdi_->cascadeSubWindows();
    } else if (style == 2) {
        mdi_->tileSubWindows();
    } else if (style == 3) {
        QList<QMdiSubWindow *> shown;
        for (QMdiSubWindow *sub : mdi_->subWindowList()) {
            if (sub->isVisible() && !sub->isMinimized())
                shown.append(sub);
        }
        if (shown.isEmpty())
            return;
        const QRect area = mdi_->viewport()->rect();
        const int w = area.width() / int(shown.size());
        for (int i = 0; i < shown.size(); ++i) {
            shown[i]->showNormal();
            shown[i]->setGeometry(i * w, 0, w, area.height());
        }
    }
}

QMdiSubWindow *ShellWindow::adopt(ChildWindow *child)
{
    // When a maximised child loses the activation, the area restores it and maximises the child
    // that takes over, as MDI frames do. A child without a maximise box is never maximised that
    // way: it opens at its own size over the maximised one. The choice is made for each
    // activation before the area acts on it, so this connection comes before the area's own.
    auto *sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose);
    connect(sub, &QMdiSubWindow::aboutToActivate, mdi_, [area = mdi_, sub] {
        area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation,
                        !(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    });
    sub->setWidget(child);
    mdi_->addSubWindow(sub);
    children_.append(child);
    connect(child, &QObject::destroyed, this, [this] {
        children_.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
        updateMenuBar();
    });
    return sub;
}

void ShellWindow::childMenuChanged()
{
    updateMenuBar();
}

void ShellWindow::updateMenuBar()
{
    ChildWindow *child = activeChild();
    CommandMenu *want = (child && child->menuTable()) ? child->menuTable() : menu_.data();
    if (menu_) {
        // As in a frame window, the shell's keys work under any child; only a key the active
        // child binds itself is left to the child, since Qt fires neither of two bindings.
        QList<QKeySequence> taken;
        if (want && want != menu_)
            for (const QAction *a : want->acceleratorActions())
                taken.append(a->shortcut());
        for (QAction *a : menu_->acceleratorActions())
            a->setEnabled(!taken.contains(a->shortcut()));
    }
    for (ChildWindow *c : childWindows()) {
        if (c->menuTable())
            c->menuTable()->setAcceleratorsEnabled(c->menuTable() == want);
    }
    if (want == shown_ && want)
        return;
    shown_ = want;
    if (!want) {
        menuBar()->clear();
        return;
    }
    want->fillMenuBar(menuBar());
    if (QMenu *popup = want->windowPopup()) {
        disconnect(popup, &QMenu::aboutToShow, this, nullptr);
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { fillWindowList(popup); });
    }
}

void ShellWindow::fillWindowList(QMenu *popup)
{
    for (QAction *a : popup->actions()) {
        if (a->property("windowList").toBool())
            delete a;
    }
    const QList<QMdiSubWindow *> subs = mdi_->subWindowList();
    if (subs.isEmpty())
        return;
    QAction *sep = popup->addSeparator();
    sep->setProperty("windowList", true);
    int n = 0;
    for (QMdiSubWindow *sub : subs) {
        ++n;
        const QString title = sub->windowTitle();
        QAction *a = popup->addAction(n < 10 ? QStringLiteral("&%1 %2").arg(n).arg(title)
                                             : QStringLiteral("%1 %2").arg(n).arg(title));
        a->setProperty("windowList", true);
        a->setCheckable(true);
        a->setChecked(sub == mdi_->activeSubWindow());
        QPointer<QMdiSubWindow> target = sub;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                mdi_->setActiveSubWindow(target);
            }
        });
    }
}

} // namespace gui
