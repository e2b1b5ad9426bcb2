// The menus, accelerator tables and tool bars of every window of the program, as data. Each
// function is named after the menu class it stands for and returns a fresh table.
#pragma once

#include "platform/gui/menutable.h"

namespace menus {

// Main shell window.
gui::MenuTable EMPTYSHELLMENU();
gui::AcceleratorTable EMPTYSHELLMENU_ACCELERATOR();
gui::ToolBarTable shellToolBar();

// Image editor window and its two floating windows.
// The items of the editor's menu that code enables, checks or puts on the tool bar.
namespace editorItem {
enum : int {
    Open = 14997, Save = 14998, Close = 15004, Undo = 15006, UndoHistory = 15007, OverlayImage = 15010,
    OverlayText = 15011, Rotate = 15013, Flip = 15014, Mirror = 15015, Resize = 15016, AddBorder = 15018,
    ZoomInNextLevel = 15048, ZoomOutNextLevel = 15054, ShowHistograms = 15059, ShowToolBar = 15060,
};
}
gui::MenuTable EDITORMENU();
gui::AcceleratorTable EDITORMENU_ACCELERATOR();

// Image explorer window.
gui::MenuTable EXPLORERMENU();
gui::AcceleratorTable EXPLORERMENU_ACCELERATOR();
gui::ToolBarTable explorerToolBar();

// Archive explorer window.
gui::MenuTable ARCHIVESMENU();
gui::AcceleratorTable ARCHIVESMENU_ACCELERATOR();
gui::ToolBarTable archivesToolBar();

// Context menus: one popup named "_X" whose contents are shown.
gui::MenuTable FOLDERSMENU();
gui::MenuTable EXFILESCMENU();
gui::MenuTable ARCHIVECMENU();
gui::MenuTable FINDIMAGECM();

// The item with the id anywhere in the table (popups included); nullptr when there is none.
const gui::MenuItem *findItem(const gui::MenuTable &table, int id);

} // namespace menus
