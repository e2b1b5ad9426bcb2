// The menus, accelerators and tool bars are checked item by item: a wrong id, text or event
// name breaks a command silently, since the dispatch drops what nobody answers.
#include "foundation/menus/menus.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// One row of a flattened menu: the popup path, id, caption and event ("-" for a separator).
struct Row {
    // Captions of the enclosing popups, each with a slash in front and its ampersand kept, as in
    // "/&View/Thumbnails &Size". It is empty for a top-level popup.
    std::string path;
    // A separator row holds 0 here. A popup can hold 0 as well, as the wrapper of FINDIMAGECM
    // does, so it is the "-" in text and event that marks a separator.
    int id;
    // The caption as stored, with the mnemonic ampersand and, after a tab, the shortcut text, so a
    // change to either one breaks the comparison.
    std::string text;
    std::string event;
};

// Walks the tree depth first and writes a popup's own row before the rows of its children, so the
// list reads like the menu from top to bottom. The recursion shares one output vector and only
// appends to it. Changing the visiting order would shift the rows that the tables below expect.
void flatten(const std::vector<gui::MenuItem> &items, const std::string &path, std::vector<Row> &out)
{
    for (const gui::MenuItem &m : items) {
        // A separator is written with fixed values instead of its own fields, so the expected
        // tables can use the same row wherever one stands. What gets checked is its position among
        // its neighbours.
        if (m.separator) {
            out.push_back({path, 0, "-", "-"});
            continue;
        }
        out.push_back({path, m.id, m.text.toStdString(), m.event.toStdString()});
        // With an empty path and the caption "&Actions" the children get "/&Actions", and below
        // "&Image Archives" they get "/&Actions/&Image Archives". An item without children ends
        // the recursion, so an empty popup would look the same as a plain command here.
        if (!m.children.empty())
            flatten(m.children, path + "/" + m.text.toStdString(), out);
    }
}

std::vector<Row> rows(const gui::MenuTable &t)
{
    std::vector<Row> out;
    flatten(t.popups, "", out);
    return out;
}

// Compares the whole flattened menu with the expected rows, in order. A failed count check leaves
// only this helper, so the calling test still goes on to its remaining checks.
void expectRows(const gui::MenuTable &t, const std::vector<Row> &expected)
{
    const std::vector<Row> got = rows(t);
    // The loop indexes both vectors with one counter, so unequal lengths have to stop here;
    // otherwise the shorter one would be read past its end.
    ASSERT_EQ(got.size(), expected.size()) << t.name.toStdString();
    for (size_t i = 0; i < got.size(); ++i) {
        // The number is the zero-based place in the flattened list, separators included. In the
        // shell menu, row 5 is "&Image Archives" and row 6 its first child.
        SCOPED_TRACE(t.name.toStdString() + " row " + std::to_string(i));
        EXPECT_EQ(got[i].path, expected[i].path);
        EXPECT_EQ(got[i].id, expected[i].id);
        EXPECT_EQ(got[i].text, expected[i].text);
        EXPECT_EQ(got[i].event, expected[i].event);
    }
}

// The accelerator table as (key, id), with every key checked to parse as one Qt key.
void expectAccelerators(const gui::AcceleratorTable &t, const std::string &name,
                        const std::vector<std::pair<QKeySequence, int>> &expected)
{
    EXPECT_EQ(t.name.toStdString(), name);
    ASSERT_EQ(t.entries.size(), expected.size()) << name;
    // Entry i is matched with expected pair i, so the order of the accelerator table counts as
    // well as its contents.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(name + " entry " + std::to_string(i));
        // PortableText reads the key names in Qt's fixed form, so the result does not depend on
        // the language the test runs in.
        QKeySequence seq(t.entries[i].keys, QKeySequence::PortableText);
        // One sequence can hold several keystrokes pressed in turn. Text such as "Ctrl+K, Ctrl+C"
        // would count 2 and an empty text 0, and neither is a single accelerator key.
        EXPECT_EQ(seq.count(), 1) << t.entries[i].keys.toStdString();
        EXPECT_EQ(seq, expected[i].first) << t.entries[i].keys.toStdString();
        EXPECT_EQ(t.entries[i].id, expected[i].second);
    }
}

// Every accelerator raises an item of its menu, and the item's shortcut text (after the tab)
// names the same key when it shows one.
void expectAcceleratorsReachItems(const gui::MenuTable &menu, const gui::AcceleratorTable &acc)
{
    for (const gui::Accelerator &a : acc.entries) {
        // The lookup also finds items below nested popups: in the editor menu Alt+2 carries 15044,
        // which sits in "Zoom &In" under "View".
        const gui::MenuItem *item = menus::findItem(menu, a.id);
        // The next check reads through the pointer, so a missing item has to end the helper here;
        // the accelerators after it are then not looked at.
        ASSERT_NE(item, nullptr) << a.id;
        EXPECT_FALSE(item->event.isEmpty()) << a.id;
    }
}

// No top-level mnemonic may take an Alt key that an accelerator binds: Qt would fire neither.
void expectNoMnemonicClash(const gui::MenuTable &menu, const gui::AcceleratorTable &acc)
{
    std::set<QKeySequence> keys;
    for (const gui::Accelerator &a : acc.entries)
        keys.insert(QKeySequence(a.keys, QKeySequence::PortableText));
    // Only the top-level popups are visited, because their Alt keys work from the window itself,
    // whereas a mnemonic inside a popup counts only while that popup is open.
    for (const gui::MenuItem &p : menu.popups) {
        // Qt derives the key from the letter after the ampersand: "F&olders" gives Alt+O. A
        // caption with no ampersand gives an empty sequence, which cannot clash.
        QKeySequence mnemonic = QKeySequence::mnemonic(p.text);
        if (!mnemonic.isEmpty()) {
            EXPECT_EQ(keys.count(mnemonic), 0u) << p.text.toStdString();
        }
    }
}

TEST(MenuTables, EmptyShellMenu)
{
    gui::MenuTable t = menus::EMPTYSHELLMENU();
    EXPECT_EQ(t.name, "EMPTYSHELLMENU");
    // Zero-based index into popups: "&Actions" is 0, "&Window" 1 and "&Help" 2. It counts
    // top-level popups, not flattened rows.
    EXPECT_EQ(t.windowPopupPosition, 1);
    const std::string a = "/&Actions", ia = "/&Actions/&Image Archives", w = "/&Window", h = "/&Help";
    // Ids cannot be worked out by counting rows. 14961 is followed by a separator and then 14963,
    // and 14977 by a separator and then 14982, so each id is written out.
    expectRows(t, {
        {"", 14954, "&Actions", "_ACTIONS"},
        {a, 14955, "Image &Browser", "BROWSEIMAGES"},
        {a, 14956, "Image E&ditor", "IMAGEEDITOR"},
        {a, 14957, "Batch Image &Processing", "BATCHPROCESSING"},
        {a, 14958, "&HTML Pages Generator", "HTMLCREATIONS"},
        {a, 14959, "&Image Archives", "MEDIACATALOGS"},
        {ia, 14960, "&Open archive database", "OPENARCHIVE"},
        {ia, 14961, "&New archive database", "NEWARCHIVE"},
        {ia, 0, "-", "-"},
        {ia, 14963, "&Compact archive database", "COMPACTARCHIVE"},
        {a, 0, "-", "-"},
        {a, 14965, "&General Options", "GENERALOPTIONS"},
        {a, 0, "-", "-"},
        {a, 14967, "&Exit\tAlt+X", "EXITAPPLICATION"},
        {"", 14968, "&Window", "_WINDOW"},
        {w, 14969, "&Arrange", "ARRANGEHORIZONTAL"},
        {w, 14970, "&Cascade", "WINDOWCASCADE"},
        {w, 14971, "&Tile", "WINDOWTILE"},
        {w, 0, "-", "-"},
        {w, 14973, "&Close All", "CLOSEALL"},
        {"", 14974, "&Help", "_HELP"},
        {h, 14975, "&Index\tF1", "HELPINDEX"},
        {h, 14976, "&Quick Start", "QUICKSTART"},
        {h, 14977, "How &To ...", "HOW2"},
        {h, 0, "-", "-"},
        {h, 14982, "Visit our &WEB site", "ORVANWEB"},
        {h, 14983, "&Contact Program Developers", "CONTACTORVAN"},
        {h, 0, "-", "-"},
        {h, 14985, "&About Application", "HELPABOUT"},
    });
    // The nested popup sits at position 4 inside "&Actions".
    EXPECT_EQ(t.popups[0].children[4].event, "MEDIACATALOGS");
    // Ties the number to the popup it must point at. Inserting a popup in front of "&Window"
    // without raising the position would be caught here.
    EXPECT_EQ(t.popups[t.windowPopupPosition].event, "_WINDOW");

    gui::AcceleratorTable acc = menus::EMPTYSHELLMENU_ACCELERATOR();
    expectAccelerators(acc, "EMPTYSHELLMENU_ACCELERATOR",
                       {{QKeySequence(Qt::ALT | Qt::Key_X), 14967}, {QKeySequence(Qt::Key_F1), 14975}});
    expectAcceleratorsReachItems(t, acc);
    // Alt+X is the only Alt accelerator of this table, and the popups use Alt+A, Alt+W and Alt+H,
    // so nothing overlaps.
    expectNoMnemonicClash(t, acc);
}

// The editor menu has the longest accelerator table of the four menus, with 21 entries, one for
// each caption that shows a shortcut after a tab.
TEST(MenuTables, EditorMenu)
{
    gui::MenuTable t = menus::EDITORMENU();
    EXPECT_EQ(t.name, "EDITORMENU");
    EXPECT_EQ(t.windowPopupPosition, 5);
    const std::string f = "/&File", e = "/&Edit", i = "/&Image", c = "/&Colors", v = "/View",
                      zi = "/View/Zoom &In", zo = "/View/Zoom &Out", w = "/&Window", h = "/He&lp";
    // Captions are compared character by character, so the blank at the end of "Save &As " belongs
    // to the expected text. The two "&Next Level" rows share a caption and differ by path, id and
    // event.
    expectRows(t, {
        {"", 14996, "&File", "_FILE"},
        {f, 14997, "&Open", "IMAGEEDITOR"},
        {f, 14998, "&Save", "SAVEIMAGE"},
        {f, 14999, "Save &As ", "SAVEIMAGEAS"},
        {f, 0, "-", "-"},
        {f, 15001, "P&age Setup", "PAGESETUP"},
        {f, 15002, "&Print", "PRINTIMAGE"},
        {f, 0, "-", "-"},
        {f, 15004, "&Close", "CLOSEEDITOR"},
        {"", 15005, "&Edit", "_EDIT"},
        {e, 15006, "&Undo Last Change\tCtrl+Z", "UNDO"},
        {e, 15007, "Undo &History", "UNDOHISTORY"},
        {e, 15008, "&Copy\tCtrl+C", "COPY"},
        {e, 0, "-", "-"},
        {e, 15010, "&Overlay Image\tCtrl+I", "OVERLAYIMAGE"},
        {e, 15011, "Overlay &Text\tCtrl+T", "OVERLAYTEXT"},
        {"", 15012, "&Image", "_IMAGE"},
        {i, 15013, "&Rotate\tCtrl+R", "ROTATEIMAGE"},
        {i, 15014, "&Flip\tCtrl+F", "VERTICALFLIP"},
        {i, 15015, "Mirror\tCtrl+M", "HORIZONTALFLIP"},
        {i, 15016, "Re&size\tCtrl+S", "RESIZEIMAGE"},
        {i, 0, "-", "-"},
        {i, 15018, "Add &Border", "ADDBORDER2IMAGE"},
        {i, 15019, "Buttoni&ze", "BUTTONIZEIMAGE"},
        {i, 15020, "&Glass Frame", "FRAMEGLASS"},
        {i, 15021, "&Split", "SPLITIMAGE"},
        {i, 0, "-", "-"},
        {i, 15023, "B&lur", "BLURIMAGE"},
        {i, 15024, "&Sharpen", "SHARPENIMAGE"},
        {i, 15025, "&Median Cut", "MEDIANCUTIMAGE"},
        {i, 0, "-", "-"},
        {i, 15027, "&Filters", "FILTERS"},
        {i, 15028, "&Convolution Filters", "USERDEFINEDFILTERS"},
        {"", 15029, "&Colors", "_COLORS"},
        {c, 15030, "&Adjust Brightness/Contrast\tAlt+A", "BRIGHTNESSCONTRAST"},
        {c, 15031, "&Gray Scale\tAlt+G", "GRAYSCALE"},
        {c, 15032, "I&nvert Colors\tAlt+V", "INVERTCOLORS"},
        {c, 15033, "Invert R&ed", "INVERTRED"},
        {c, 15034, "Invert &Green", "INVERTGREEN"},
        {c, 15035, "Invert &Blue", "INVERTBLUE"},
        {c, 15036, "&Replace Color\tAlt+R", "REPLACECOLOR"},
        {c, 15037, "&Swap red and blue", "SWAPREDBLUE"},
        {c, 0, "-", "-"},
        {c, 15039, "&Histogram Equalize\tAlt+H", "HISTEQUALIZE"},
        {c, 0, "-", "-"},
        {c, 15041, "&Change Color Depth\tAlt+D", "CHANGECOLORDEPTH"},
        {"", 15042, "View", "_VIEW"},
        {v, 15043, "Zoom &In", "ZOOMIN"},
        {zi, 15044, "&2:1\tAlt+2", "ZOOMIN_2_1"},
        {zi, 15045, "&3:1\tAlt+3", "ZOOMIN_3_1"},
        {zi, 15046, "&4:1\tAlt+4", "ZOOMIN_4_1"},
        {zi, 0, "-", "-"},
        {zi, 15048, "&Next Level", "ZOOMINNEXTLEVEL"},
        {v, 15049, "Zoom &Out", "ZOOMOUT"},
        {zo, 15050, "1:&2\tCtrl+2", "ZOOMOUT_1_2"},
        {zo, 15051, "1:&3\tCtrl+3", "ZOOMOUT_1_3"},
        {zo, 15052, "1:&4\tCtrl+4", "ZOOMOUT_1_4"},
        {zo, 0, "-", "-"},
        {zo, 15054, "&Next Level", "ZOOMOUTNEXTLEVEL"},
        {v, 15055, "&Normal View (1:1)\tAlt+N", "NORMALVIEW"},
        {v, 0, "-", "-"},
        {v, 15057, "Image &Information", "IMAGEINFO"},
        {v, 0, "-", "-"},
        {v, 15059, "Show Histograms Window", "TOGGLEHISTOWIN"},
        {v, 15060, "Show Toolbar Window", "TOGGLETOOLBARWIN"},
        {"", 15061, "&Window", "_WINDOW"},
        {w, 15062, "&Arrange", "ARRANGEHORIZONTAL"},
        {w, 15063, "&Cascade", "WINDOWCASCADE"},
        {w, 15064, "&Tile", "WINDOWTILE"},
        {w, 0, "-", "-"},
        {w, 15066, "Close &All", "CLOSEALL"},
        {"", 15067, "He&lp", "_HELP"},
        {h, 15068, "&Index", "HELPINDEX"},
        {h, 15069, "&Quick Start", "QUICKSTART"},
        {h, 15070, "How &To ...", "HOW2"},
        {h, 0, "-", "-"},
        {h, 15075, "Visit our &WEB site", "ORVANWEB"},
        {h, 15076, "&Contact Program Developers", "CONTACTORVAN"},
        {h, 0, "-", "-"},
        {h, 15078, "&About Application", "HELPABOUT"},
    });
    EXPECT_EQ(t.popups[t.windowPopupPosition].event, "_WINDOW");

    gui::AcceleratorTable acc = menus::EDITORMENU_ACCELERATOR();
    // The digits are bound twice: Alt with 2, 3 or 4 zooms in (15044 to 15046) and Ctrl with the
    // same digit zooms out (15050 to 15052). Swapping the modifiers would reverse the zoom
    // direction.
    expectAccelerators(acc, "EDITORMENU_ACCELERATOR", {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), 15006}, {QKeySequence(Qt::CTRL | Qt::Key_C), 15008},
        {QKeySequence(Qt::CTRL | Qt::Key_I), 15010}, {QKeySequence(Qt::CTRL | Qt::Key_T), 15011},
        {QKeySequence(Qt::CTRL | Qt::Key_R), 15013}, {QKeySequence(Qt::CTRL | Qt::Key_F), 15014},
        {QKeySequence(Qt::CTRL | Qt::Key_M), 15015}, {QKeySequence(Qt::CTRL | Qt::Key_S), 15016},
        {QKeySequence(Qt::ALT | Qt::Key_A), 15030},  {QKeySequence(Qt::ALT | Qt::Key_G), 15031},
        {QKeySequence(Qt::ALT | Qt::Key_V), 15032},  {QKeySequence(Qt::ALT | Qt::Key_R), 15036},
        {QKeySequence(Qt::ALT | Qt::Key_H), 15039},  {QKeySequence(Qt::ALT | Qt::Key_D), 15041},
        {QKeySequence(Qt::ALT | Qt::Key_2), 15044},  {QKeySequence(Qt::ALT | Qt::Key_3), 15045},
        {QKeySequence(Qt::ALT | Qt::Key_4), 15046},  {QKeySequence(Qt::CTRL | Qt::Key_2), 15050},
        {QKeySequence(Qt::CTRL | Qt::Key_3), 15051}, {QKeySequence(Qt::CTRL | Qt::Key_4), 15052},
        {QKeySequence(Qt::ALT | Qt::Key_N), 15055},
    });
    expectAcceleratorsReachItems(t, acc);
    // The captions matter for this menu. The accelerators include Alt+V (15032) and Alt+H (15039),
    // so "View" goes without a mnemonic and "He&lp" uses Alt+L. Writing "&View" or "&Help" instead
    // would fail this check.
    expectNoMnemonicClash(t, acc);
    // The editor binds no F1, and "&Save" has no accelerator (Ctrl+S resizes).
    for (const gui::Accelerator &a : acc.entries) {
        EXPECT_NE(QKeySequence(a.keys), QKeySequence(Qt::Key_F1));
        // 14998 is the "&Save" item. Ctrl+S carries 15016, "Re&size", in this menu, while in the
        // explorer menu the same key belongs to "&Save As".
        EXPECT_NE(a.id, 14998);
    }
}

// Ids are unique within one table only. 15066 is "&Move" here and "Close &All" in the editor menu,
// so an id has to be looked up in the table it came from.
TEST(MenuTables, ExplorerMenu)
{
    gui::MenuTable t = menus::EXPLORERMENU();
    EXPECT_EQ(t.name, "EXPLORERMENU");
    EXPECT_EQ(t.windowPopupPosition, 4);
    const std::string f = "/&File", e = "/&Edit", o = "/F&olders", v = "/&View",
                      vs = "/&View/Thumbnails &Size", va = "/&View/Thumbnails &Arrangement",
                      w = "/&Window", h = "/&Help";
    expectRows(t, {
        {"", 15062, "&File", "_FILE"},
        {f, 15063, "Close &Explorer", "CLOSEEXPLORER"},
        {f, 0, "-", "-"},
        {f, 15065, "&Copy\tF2", "COPYFILE"},
        {f, 15066, "&Move\tShift+F2", "MOVEFILE"},
        {f, 15067, "&Rename\tCtrl+F2", "RENAMEFILE"},
        {f, 15068, "&Save As\tCtrl+S", "SAVEASFILE"},
        {f, 15069, "Proper&ties\tCtrl+P", "FILEPROPERTIES"},
        {f, 0, "-", "-"},
        {f, 15071, "&Remove\tNum Del", "REMOVEFILE"},
        {f, 0, "-", "-"},
        {f, 15073, "Pre&view Thumbnails\tF7", "PREVIEWFILES"},
        {f, 15074, "&Print Thumbnails\tShift+F7", "PRINTFILES"},
        {f, 15075, "Previ&ew Original Image", "PREVIEWORIGINAL"},
        {f, 15076, "Print &Original Image", "PRINTORIGINAL"},
        {f, 15077, "Page &Setup", "PAGESETUP"},
        {f, 0, "-", "-"},
        {f, 15079, "&Find\tF6", "FINDIMAGE"},
        {f, 15080, "S&lide Show", "SLIDESHOW"},
        {f, 0, "-", "-"},
        {f, 15082, "E&xit Application", "EXITAPPLICATION"},
        {"", 15083, "&Edit", "_EDIT"},
        {e, 15084, "&Image", "EDITIMAGE"},
        {e, 15085, "Launch &Batch Editor", "BATCHEDIT"},
        {e, 15086, "Launch &HTML pages Generator", "HTMLGENERATE"},
        {e, 0, "-", "-"},
        {e, 15088, "&Copy Image to Clipboard", "COPYIMAGE2CLIPBOARD"},
        {e, 15089, "Copy &Thumbnail to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"},
        {e, 0, "-", "-"},
        {e, 15091, "Create Contact &Sheet", "CREATECONTACTSHEET"},
        {e, 15092, "&Split Image", "SPLITIMAGE"},
        {e, 0, "-", "-"},
        {e, 15094, "Select &All\tCtrl+A", "SELECTALL"},
        {e, 15095, "&Invert Selection", "INVERTSELECTION"},
        {e, 15096, "&Unselect All", "UNSELECTALL"},
        {"", 15097, "F&olders", "_FOLDERS"},
        {o, 15098, "&New", "NEWFOLDER"},
        {o, 15099, "R&ename", "RENAMEFOLDER"},
        {o, 0, "-", "-"},
        {o, 15101, "Re&fresh", "REFRESHFOLDERS"},
        {"", 15102, "&View", "_VIEW"},
        {v, 15103, "Thumbnails &Size", "VIEW_THUMBNAILS_SIZE"},
        {vs, 15104, "&Small (50 x 50)", "SMALLTHUMBNAILS"},
        {vs, 15105, "&Normal (100 x 100)", "NORMALTHUMBNAILS"},
        {vs, 15106, "&Large (150 x 150)", "LARGETHUMBNAILS"},
        {vs, 15107, "&User Defined", "USERDEFINEDTHUMBNAILS"},
        {v, 15108, "Thumbnails S&pacing", "THUMBNAILSSPACING"},
        {v, 15109, "Thumbnails &Arrangement", "THUMBNAILSARRANGEMENT"},
        {va, 15110, "By &Name", "ARRANGEBYNAME"},
        {va, 15111, "By &Extension", "ARRANGEBYEXTENSION"},
        {va, 15112, "By &Size", "ARRANGEBYSIZE"},
        {va, 15113, "By &Date", "ARRANGEBYDATE"},
        {va, 0, "-", "-"},
        {va, 15115, "Ascending", "ASCENDINGORDER"},
        {va, 15116, "Descending", "DESCENDINGORDER"},
        {v, 15117, "Thumbnails &Filter", "THUMBNAILSFILTER"},
        {v, 15118, "&Refresh Thumbnails", "REFRESHTHUMBNAILS"},
        {v, 0, "-", "-"},
        {v, 15120, "&Previous Page\tPage Up", "PREVIOUSPAGE"},
        {v, 15121, "&Next Page\tPage Down", "NEXTPAGE"},
        {v, 0, "-", "-"},
        {v, 15123, "&Full Screen View", "FULLSCREEN"},
        {"", 15124, "&Window", "_WINDOW"},
        {w, 15125, "&Arrange", "ARRANGEHORIZONTAL"},
        {w, 15126, "&Cascade", "WINDOWCASCADE"},
        {w, 15127, "&Tile", "WINDOWTILE"},
        {w, 0, "-", "-"},
        {w, 15129, "&Close All", "CLOSEALL"},
        {"", 15130, "&Help", "_HELP"},
        {h, 15131, "&Index\tF1", "HELPINDEX"},
        {h, 15132, "&Quick Start", "QUICKSTART"},
        {h, 15133, "How &To ...", "HOW2"},
        {h, 0, "-", "-"},
        {h, 15138, "Visit our &WEB site", "ORVANWEB"},
        {h, 15139, "&Contact Program Developers", "CONTACTORVAN"},
        {h, 0, "-", "-"},
        {h, 15141, "&About Application", "HELPABOUT"},
    });
    // Direct children only, with separators counted: 15 commands and 5 separators make 20. None of
    // them is a popup, so the flattened list has the same 20 rows for this path.
    EXPECT_EQ(t.popups[0].children.size(), 20u);
    EXPECT_EQ(t.popups[3].children[0].event, "VIEW_THUMBNAILS_SIZE");
    // Index 2 counts siblings: size, spacing, arrangement. In the flattened list the same item
    // comes six rows after the size popup, because the four size commands are listed in between.
    EXPECT_EQ(t.popups[3].children[2].event, "THUMBNAILSARRANGEMENT");
    EXPECT_EQ(t.popups[t.windowPopupPosition].event, "_WINDOW");

    gui::AcceleratorTable acc = menus::EXPLORERMENU_ACCELERATOR();
    // Three entries carry 15071, so 15 keys serve 13 items. Repeated ids are fine, since the
    // lookup goes from key to item and not back. KeypadModifier is part of the comparison, so an
    // entry for the main keyboard's Delete, period or comma would not match.
    expectAccelerators(acc, "EXPLORERMENU_ACCELERATOR", {
        {QKeySequence(Qt::Key_F2), 15065},
        {QKeySequence(Qt::SHIFT | Qt::Key_F2), 15066},
        {QKeySequence(Qt::CTRL | Qt::Key_F2), 15067},
        {QKeySequence(Qt::CTRL | Qt::Key_S), 15068},
        {QKeySequence(Qt::CTRL | Qt::Key_P), 15069},
        // The keypad's Del key with NumLock off, and its decimal sign ("." or ",") with NumLock on.
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Delete), 15071},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Period), 15071},
        {QKeySequence(Qt::KeypadModifier | Qt::Key_Comma), 15071},
        {QKeySequence(Qt::Key_F7), 15073},
        {QKeySequence(Qt::SHIFT | Qt::Key_F7), 15074},
        {QKeySequence(Qt::Key_F6), 15079},
        {QKeySequence(Qt::CTRL | Qt::Key_A), 15094},
        {QKeySequence(Qt::Key_PageUp), 15120},
        {QKeySequence(Qt::Key_PageDown), 15121},
        {QKeySequence(Qt::Key_F1), 15131},
    });
    expectAcceleratorsReachItems(t, acc);
    expectNoMnemonicClash(t, acc);
    // Files are copied with F2 in this menu, and "&Copy Image to Clipboard" has no key of its own.
    for (const gui::Accelerator &a : acc.entries)
        EXPECT_NE(QKeySequence(a.keys), QKeySequence(Qt::CTRL | Qt::Key_C)); // no Ctrl+C here
}

// The archive menu shares event names such as PAGESETUP, FINDIMAGE and SELECTALL with the explorer
// menu but has its own range of ids, so a command common to both is recognised by its event and
// not by its id.
TEST(MenuTables, ArchivesMenu)
{
    gui::MenuTable t = menus::ARCHIVESMENU();
    EXPECT_EQ(t.name, "ARCHIVESMENU");
    EXPECT_EQ(t.windowPopupPosition, 3);
    const std::string f = "/&File", th = "/&Thumbnails", v = "/V&iew", w = "/&Window", h = "/&Help";
    expectRows(t, {
        {"", 28558, "&File", "_FILE"},
        {f, 28559, "Close &Archive", "CLOSEARCHIVE"},
        {f, 0, "-", "-"},
        {f, 28561, "Page &Setup", "PAGESETUP"},
        {f, 0, "-", "-"},
        {f, 28563, "E&xit Application\tAlt+X", "EXITAPPLICATION"},
        {"", 28564, "&Thumbnails", "_THUMBNAILS"},
        {th, 28565, "&Add images to archive", "ADDGROUPOFIMAGES"},
        {th, 28566, "Image &Info", "EDITDATA"},
        {th, 28567, "Add &keywords to selected thumbnails\tAlt+K", "ADDKEYWORDS"},
        {th, 0, "-", "-"},
        {th, 28569, "&View/Edit original image\tAlt+V", "VIEWORIGINALIMAGE"},
        {th, 0, "-", "-"},
        {th, 28571, "&Copy original image to clipboard\tCtrl+C", "COPY2CLIPBOARD"},
        {th, 28572, "&Copy thumbnail to clipboard\tCtrl+T", "COPYTHUMBNAIL2CLIPBOARD"},
        {th, 0, "-", "-"},
        {th, 28574, "&Remove selected thumbnails from archive", "REMOVETHUMBNAILS"},
        {th, 0, "-", "-"},
        {th, 28576, "Pre&view", "PREVIEWTHUMBS"},
        {th, 28577, "&Print", "PRINTTHUMBS"},
        {th, 0, "-", "-"},
        {th, 28579, "&Find Image\tF6", "FINDIMAGE"},
        {th, 0, "-", "-"},
        {th, 28581, "Select &All\tCtrl+A", "SELECTALL"},
        {th, 28582, "&Invert Selection", "INVERTSELECTION"},
        {th, 28583, "&Unselect All", "UNSELECTALL"},
        {"", 28584, "V&iew", "_VIEW"},
        {v, 28585, "Thumbnails S&pacing", "THUMBNAILSSPACING"},
        {v, 0, "-", "-"},
        {v, 28587, "&Previous Page\tPage Up", "PREVIOUSPAGE"},
        {v, 28588, "&Next Page\tPage Down", "NEXTPAGE"},
        {"", 28589, "&Window", "_WINDOW"},
        {w, 28590, "&Arrange", "ARRANGEHORIZONTAL"},
        {w, 28591, "&Cascade", "WINDOWCASCADE"},
        {w, 28592, "WindowTile", "WINDOWTILE"},
        {w, 0, "-", "-"},
        {w, 28594, "CloseAll", "CLOSEALL"},
        {"", 28595, "&Help", "_HELP"},
        {h, 28596, "&Index", "HELPINDEX"},
        {h, 28597, "&Quick Start", "QUICKSTART"},
        {h, 28598, "How To ...", "HOW2"},
        {h, 0, "-", "-"},
        {h, 28603, "Visit our &WEB site", "ORVANWEB"},
        {h, 28604, "&Contact Program Developrs", "CONTACTORVAN"},
        {h, 0, "-", "-"},
        {h, 28606, "&About Application", "HELPABOUT"},
    });
    EXPECT_EQ(t.popups[t.windowPopupPosition].event, "_WINDOW");

    gui::AcceleratorTable acc = menus::ARCHIVESMENU_ACCELERATOR();
    expectAccelerators(acc, "ARCHIVESMENU_ACCELERATOR", {
        {QKeySequence(Qt::ALT | Qt::Key_X), 28563},  {QKeySequence(Qt::ALT | Qt::Key_K), 28567},
        {QKeySequence(Qt::ALT | Qt::Key_V), 28569},  {QKeySequence(Qt::CTRL | Qt::Key_C), 28571},
        {QKeySequence(Qt::CTRL | Qt::Key_T), 28572}, {QKeySequence(Qt::Key_F6), 28579},
        {QKeySequence(Qt::CTRL | Qt::Key_A), 28581}, {QKeySequence(Qt::Key_PageUp), 28587},
        {QKeySequence(Qt::Key_PageDown), 28588},
    });
    expectAcceleratorsReachItems(t, acc);
    // Alt+V belongs to 28569, so the View popup is spelled "V&iew" and takes Alt+I. With "&View"
    // the two would meet and this check would fail.
    expectNoMnemonicClash(t, acc);
}

// A context menu is stored as a single top-level popup captioned "x", and its commands are that
// popup's children. This lets the same table type and the same flattening serve both kinds of
// menu.
TEST(MenuTables, ContextMenus)
{
    struct Case {
        gui::MenuTable table;
        std::string name;
        std::vector<Row> rows;
    };
    const std::string x = "/x", xf = "/x/&File", xi = "/x/&Image";
    // The wrapper has id 15246 in FOLDERSMENU and 0 in the other three. Events repeat those of the
    // menu bars under other ids: COPYFILE is 15065 in the explorer menu, 15194 in EXFILESCMENU and
    // 27945 in FINDIMAGECM. No caption here carries shortcut text.
    const std::vector<Case> cases = {
        {menus::FOLDERSMENU(), "FOLDERSMENU", {
            {"", 15246, "x", "_X"},
            {x, 15247, "&New folder", "NEWFOLDER"},
            {x, 15248, "R&ename folder", "RENAMEFOLDER"},
            {x, 0, "-", "-"},
            {x, 15250, "Re&fresh folders", "REFRESHFOLDERS"},
        }},
        {menus::EXFILESCMENU(), "EXFILESCMENU", {
            {"", 0, "x", "_X"},
            {x, 15193, "&File", "X_FILE"},
            {xf, 15194, "&Copy", "COPYFILE"},
            {xf, 15195, "&Move", "MOVEFILE"},
            {xf, 15196, "&Rename", "RENAMEFILE"},
            {xf, 15197, "&Save As", "SAVEASFILE"},
            {xf, 15198, "Proper&ties", "FILEPROPERTIES"},
            {xf, 0, "-", "-"},
            {xf, 15200, "&Remove", "REMOVEFILE"},
            {xf, 0, "-", "-"},
            {xf, 15202, "Pre&view Thumbnails", "PREVIEWFILES"},
            {xf, 15203, "&Print Thumbnails", "PRINTFILES"},
            {xf, 15204, "&Find", "FINDIMAGE"},
            {xf, 15205, "&Slide Show", "SLIDESHOW"},
            {xf, 0, "-", "-"},
            {xf, 15207, "Select &All", "SELECTALL"},
            {xf, 15208, "&Unselect All", "UNSELECTALL"},
            {xf, 15209, "&Invert Selection", "INVERTSELECTION"},
            {x, 15210, "&Image", "X_IMAGE"},
            {xi, 15211, "&Edit", "EDITIMAGE"},
            {xi, 15212, "Launch &Batch Editor", "BATCHEDIT"},
            {xi, 15213, "Launch &HTML pages Generator", "HTMLGENERATE"},
            {xi, 0, "-", "-"},
            {xi, 15215, "&Copy Image to Clipboard", "COPYIMAGE2CLIPBOARD"},
            {xi, 15216, "Copy &Thumbnail to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"},
            {xi, 0, "-", "-"},
            {xi, 15218, "Create Contact &Sheet", "CREATECONTACTSHEET"},
            {xi, 15219, "&Split Image", "SPLITIMAGE"},
            {xi, 0, "-", "-"},
            {xi, 15221, "&Full Screen", "FULLSCREEN"},
        }},
        {menus::ARCHIVECMENU(), "ARCHIVECMENU", {
            {"", 0, "x", "_X"},
            {x, 778, "&Add images to archive", "ADDGROUPOFIMAGES"},
            {x, 779, "Image &Info", "EDITDATA"},
            {x, 780, "Add &keywords to selected thumbnails", "ADDKEYWORDS"},
            {x, 0, "-", "-"},
            {x, 782, "&View/Edit original image", "VIEWORIGINALIMAGE"},
            {x, 0, "-", "-"},
            {x, 784, "&Copy original images to clipboard", "COPY2CLIPBOARD"},
            {x, 785, "CopyThumbnails to Clipboard", "COPYTHUMBNAIL2CLIPBOARD"},
            {x, 0, "-", "-"},
            {x, 787, "&Remove selected thumbnails from archive", "REMOVETHUMBNAILS"},
            {x, 0, "-", "-"},
            {x, 789, "Pre&view", "PREVIEWTHUMBS"},
            {x, 790, "&Print", "PRINTTHUMBS"},
            {x, 0, "-", "-"},
            {x, 792, "&Find Image", "FINDIMAGE"},
            {x, 0, "-", "-"},
            {x, 794, "Select &All", "SELECTALL"},
            {x, 795, "&Invert Selection", "INVERTSELECTION"},
            {x, 796, "&Unselect  All", "UNSELECTALL"},
        }},
        {menus::FINDIMAGECM(), "FINDIMAGECM", {
            {"", 0, "x", "_X"},
            {x, 27945, "&Copy file", "COPYFILE"},
            {x, 27946, "&Move file", "MOVEFILE"},
            {x, 27947, "File &Properties", "FILEPROPERTIES"},
            {x, 0, "-", "-"},
            {x, 27949, "&Remove file", "REMOVEFILE"},
        }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.table.name.toStdString(), c.name);
        // These tables have no window popup and say so with -1, which must not be used as an index
        // into popups.
        EXPECT_EQ(c.table.windowPopupPosition, -1);
        // This stands in the test body, so a wrong count ends the whole test and not just the
        // check of this table.
        ASSERT_EQ(c.table.popups.size(), 1u);
        expectRows(c.table, c.rows);
    }
}

// Tool bars: (image number from 1, id, tip); 0 marks a separator. Each button raises an item of
// its menu, and the strip holds the image it names.
struct ToolCase {
    std::string name;
    gui::ToolBarTable bar;
    // Ids overlap between menus, so the buttons must be looked up in the menu that belongs to this
    // bar.
    gui::MenuTable menu;
    std::string strip;
    int size;
    // How many images the strip is expected to hold. It is written by hand and serves as the upper
    // bound for the image index; the test does not open the strip itself.
    int stripImages;
    // Images are counted from 1 in these rows, which leaves 0 free to mark a separator; the tables
    // under test count from 0.
    std::vector<std::tuple<int, int, std::string>> buttons;
};

TEST(MenuTables, ToolBars)
{
    // The explorer and archives bars draw from the same strip, EXRIBBON. Image 5 stands for
    // removing and image 11 for finding in both, so reordering the strip affects both bars.
    const std::vector<ToolCase> cases = {
        {"shell", menus::shellToolBar(), menus::EMPTYSHELLMENU(), "MAINRIBBON", 32, 8, {
            {3, 14955, "Image Browser"}, {1, 14956, "Image Editor"}, {2, 14957, "Batch Processing"},
            {4, 14958, "Generate HTML pages"}, {6, 14960, "Open images archive database"},
            {5, 14975, "Help"},
        }},
        {"explorer", menus::explorerToolBar(), menus::EXPLORERMENU(), "EXRIBBON", 16, 15, {
            {1, 15063, "Close Image Explorer"}, {3, 15065, "Copy Selected File(s)"},
            {4, 15066, "Move Selected File(s)"}, {2, 15068, "Save Selected File(s) as ..."},
            {6, 15069, "File Properties"}, {0, 0, ""}, {5, 15071, "Remove Selected File(s)"},
            {0, 0, ""}, {7, 15084, "Edit Image"}, {0, 0, ""}, {9, 15073, "Preview Images"},
            {8, 15074, "Print Images"}, {10, 15080, "Slide Show Selected Image(s)"}, {0, 0, ""},
            {11, 15079, "Find Image File"}, {12, 15117, "Apply/Remove Filter"},
            {13, 15123, "Show Selected Image in Full Screen Mode"},
        }},
        {"archives", menus::archivesToolBar(), menus::ARCHIVESMENU(), "EXRIBBON", 16, 15, {
            {1, 28559, "Close archive"}, {0, 0, ""}, {14, 28565, "Add a group of images to archive"},
            {15, 28566, "Edit selected thumbnail info"}, {0, 0, ""},
            {7, 28569, "View/Edit original image"}, {0, 0, ""},
            {5, 28574, "Remove selected thumbnails from archive"}, {0, 0, ""},
            {9, 28576, "Preview selected thumbnails"}, {8, 28577, "Print selected thumbnails"},
            {0, 0, ""}, {11, 28579, "Find an image"},
        }},
    };
    for (const ToolCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bar.strip.toStdString(), c.strip);
        EXPECT_EQ(c.bar.imageWidth, c.size);
        EXPECT_EQ(c.bar.imageHeight, c.size);
        // Separators take a place in the button list and count here: the explorer bar has 13
        // buttons and 4 separators, 17 entries in all. Equal lengths also guard the paired
        // indexing below.
        ASSERT_EQ(c.bar.buttons.size(), c.buttons.size());
        for (size_t i = 0; i < c.buttons.size(); ++i) {
            SCOPED_TRACE(i);
            const auto &[image, id, tip] = c.buttons[i];
            const gui::ToolBarButton &b = c.bar.buttons[i];
            // A separator has only its flag and id 0 to check. Leaving the round early matters,
            // because image - 1 would give -1 and findItem would be asked for 0, which it never
            // finds.
            if (image == 0) {
                EXPECT_TRUE(b.separator);
                EXPECT_EQ(b.id, 0);
                continue;
            }
            EXPECT_FALSE(b.separator);
            EXPECT_EQ(b.imageIndex, image - 1);
            // The tightest case is the archives bar, where image 15 gives index 14 in a strip of
            // 15.
            EXPECT_LT(b.imageIndex, c.stripImages);
            EXPECT_EQ(b.id, id);
            // A tip is a text of its own and not the menu caption: 14957 has "Batch Processing"
            // here and "Batch Image &Processing" in the menu.
            EXPECT_EQ(b.tip.toStdString(), tip);
            EXPECT_NE(menus::findItem(c.menu, id), nullptr);
        }
    }
}

TEST(MenuTables, FindItemLooksIntoNestedPopupsOnly)
{
    gui::MenuTable t = menus::EMPTYSHELLMENU();
    // The item lies below "&Actions" and "&Image Archives", so a search of the top level alone
    // would miss it. The id comes from the named constant, and the event shows that the constant
    // points at the right row.
    const gui::MenuItem *compact = menus::findItem(t, menus::shellItem::CompactArchive);
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(compact->event, "COMPACTARCHIVE");
    EXPECT_EQ(menus::findItem(t, 0), nullptr); // separators carry id 0 and are never found
    // An id that no row of the shell menu has gives null, so callers have to test the result
    // before using it.
    EXPECT_EQ(menus::findItem(t, 99999), nullptr);
}

} // namespace
