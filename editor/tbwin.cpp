/*
 * Builds a small floating window around a single tool bar whose buttons carry editor menu command
 * ids. The constructor creates the bar from a fixed table through the window's menu table, sizes
 * the window to fit, finds it a clear place and only then shows it. Closing it turns off the
 * shared flag that the editors' toggle and menu check go by.
 */
#include "editor/tbwin.h"

#include "editor/editorregistry.h"
#include "foundation/menus/menus.h"
#include "foundation/resourceclasses.h"
#include "platform/gui/commandmenu.h"

#include <QCloseEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

gui::ToolBarTable editorToolBar()
{
    const auto button = [](int image, int id, const char *tip) {
        gui::ToolBarButton b;
        // The table numbers its pictures from 1, the strip's index starts at 0: button 1 uses
        // picture 0.
        b.imageIndex = image - 1;
        b.id = id;
        b.tip = QLatin1String(tip);
        return b;
    };
    // One separator value, copied into the list wherever a group ends.
    gui::ToolBarButton line;
    line.separator = true;
    gui::ToolBarTable t;
    t.strip = QStringLiteral("EDITORRIBBON");
    t.buttons = {
        button(1, menus::editorItem::Close, "Close Image Editor"),
        button(2, menus::editorItem::Open, "Open an image file"),
        button(3, menus::editorItem::Save, "Save image file"),
        line,
        button(4, menus::editorItem::ZoomInNextLevel, "Zoom In"),
        button(5, menus::editorItem::ZoomOutNextLevel, "Zoom Out"),
        line,
        button(6, menus::editorItem::Rotate, "Rotate image"),
        button(7, menus::editorItem::Mirror, "Mirror"),
        button(8, menus::editorItem::Flip, "Flip"),
        button(9, menus::editorItem::Resize, "Resize"),
        button(10, menus::editorItem::AddBorder, "Add Border"),
        button(11, menus::editorItem::OverlayText, "Overlay Text"),
        button(12, menus::editorItem::OverlayImage, "Overlay Image"),
    };
    return t;
}

} // namespace

QToolBar *CREATEEDITORTOOLBAR(TBWIN *window)
{
    // The ids are resolved by the window's own menu table, so the window must have one before this
    // is called.
    QToolBar *bar = window->menuTable()->buildToolBar(editorToolBar(), res::EDITORRIBBON(), window);
    bar->setObjectName(QStringLiteral("editorToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

TBWIN::TBWIN(gui::ShellWindow *owner, const QList<QRect> &alsoClear) : BASICEDITWIN(owner)
{
    setObjectName(QStringLiteral("TBWIN"));
    setCaption(QStringLiteral("Editor ToolBar"));
    bar_ = CREATEEDITORTOOLBAR(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar_);
    // The stretch takes up spare height and keeps the bar at the top.
    layout->addStretch();
    // Every button stays visible, also where the platform's buttons are wider than 16 pixels.
    setClientSize(QSize(std::max(300, bar_->sizeHint().width()), std::max(20, bar_->sizeHint().height())));
    // Needs the final size, so it follows setClientSize, and comes before showing so that the
    // window does not appear elsewhere first.
    placeClear(alsoClear);
    showWindow();
}

void TBWIN::closeEvent(QCloseEvent *event)
{
    // This also runs when an editor replaces the window, which is why TOGGLETOOLBARWIN sets the
    // flag after destroying the old one.
    if (editors())
        editors()->setToolBarToggle(false);
    BASICEDITWIN::closeEvent(event);
}
