// The menus, accelerator tables and tool bars of every window of the program, as data. Each
// function is named after the menu class it stands for and returns a fresh table.
#pragma once

#include "platform/gui/menutable.h"

namespace menus {

// Main shell window.
// The items of the shell's menu that its accelerators and tool bar raise.
namespace shellItem {
enum : int {
    ImageBrowser = 14955, ImageEditor = 14956, BatchProcessing = 14957, HtmlPages = 14958, OpenArchive = 14960,
    CompactArchive = 14963, Exit = 14967, HelpIndex = 14975,
};
}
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
    Copy = 15008, BrightnessContrast = 15030, GrayScale = 15031, InvertColors = 15032, ReplaceColor = 15036,
    SwapRedBlue = 15037, HistogramEqualize = 15039, ChangeColorDepth = 15041,
    Zoom2To1 = 15044, Zoom3To1 = 15045, Zoom4To1 = 15046, Zoom1To2 = 15050, Zoom1To3 = 15051, Zoom1To4 = 15052,
    NormalView = 15055, WindowTile = 15064, CloseAll = 15066,
};
}
gui::MenuTable EDITORMENU();
gui::AcceleratorTable EDITORMENU_ACCELERATOR();

// Image explorer window.
// The items of the explorer's menu that its accelerators, tool bar and code use.
namespace explorerItem {
enum : int {
    Close = 15063, Copy = 15065, Move = 15066, Rename = 15067, SaveAs = 15068, Properties = 15069,
    Remove = 15071, PreviewThumbnails = 15073, PrintThumbnails = 15074, Find = 15079, SlideShow = 15080,
    EditImage = 15084, BatchEdit = 15085, SelectAll = 15094, InvertSelection = 15095, NewFolder = 15098,
    SmallThumbnails = 15104, NormalThumbnails = 15105, LargeThumbnails = 15106, UserDefinedThumbnails = 15107,
    ArrangeByName = 15110, ArrangeByExtension = 15111, ArrangeBySize = 15112, ArrangeByDate = 15113,
    AscendingOrder = 15115, DescendingOrder = 15116, ThumbnailsFilter = 15117, RefreshThumbnails = 15118,
    PreviousPage = 15120, NextPage = 15121, FullScreen = 15123, HelpIndex = 15131,
};
}
gui::MenuTable EXPLORERMENU();
gui::AcceleratorTable EXPLORERMENU_ACCELERATOR();
gui::ToolBarTable explorerToolBar();

// Archive explorer window.
// The items of the archive explorer's menu that its accelerators and tool bar raise.
namespace archivesItem {
enum : int {
    CloseArchive = 28559, Exit = 28563, AddImages = 28565, ImageInfo = 28566, AddKeywords = 28567,
    ViewOriginal = 28569, CopyOriginal = 28571, CopyThumbnail = 28572, RemoveThumbnails = 28574,
    Preview = 28576, Print = 28577, FindImage = 28579, SelectAll = 28581, PreviousPage = 28587, NextPage = 28588,
    WindowTile = 28592, CloseAll = 28594,
};
}
gui::MenuTable ARCHIVESMENU();
gui::AcceleratorTable ARCHIVESMENU_ACCELERATOR();
gui::ToolBarTable archivesToolBar();

// Context menus: one popup named "_X" whose contents are shown.
// The items of the folder tree's context menu.
namespace foldersItem {
enum : int { NewFolder = 15247, RenameFolder = 15248, RefreshFolders = 15250 };
}
gui::MenuTable FOLDERSMENU();
// The items of the thumbnail grid's context menu that code and tests raise.
namespace explorerFilesItem {
enum : int { SelectAll = 15207, UnselectAll = 15208, InvertSelection = 15209 };
}
gui::MenuTable EXFILESCMENU();
gui::MenuTable ARCHIVECMENU();
// The items of the find dialog's context menu.
namespace findImageItem {
enum : int { CopyFile = 27945, MoveFile = 27946, FileProperties = 27947, RemoveFile = 27949 };
}
gui::MenuTable FINDIMAGECM();

// The item with the id anywhere in the table (popups included); nullptr when there is none.
const gui::MenuItem *findItem(const gui::MenuTable &table, int id);

} // namespace menus
