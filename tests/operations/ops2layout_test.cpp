// Every parameter dialog and filter window shows its texts uncut and its controls apart. With
// LUMETRA_SCREENSHOT_DIR set, each window's picture is saved there for a look.
#include "ops2testing.h"

#include "operations/addfilterwin.h"
#include "operations/addfilterwin_1.h"
#include "operations/brightnesscontrastwin.h"
#include "operations/buttonizewin.h"
#include "operations/buttonizewin_1.h"
#include "operations/colordepthwin.h"
#include "operations/defineborderwin.h"
#include "operations/equalizehistogramwin.h"
#include "operations/filterswin.h"
#include "operations/replacecolorwin.h"
#include "operations/sharpenwin.h"
#include "operations/storedfilters.h"
#include "foundation/lumetrasysserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace ops2;

namespace {

// Each window is built by its own factory, measured and destroyed before the next one is made, so
// no two of them are open together.
TEST(Ops2Layout, TextsUncutAndControlsApart)
{
    // Declared ahead of the windows because FILTERSWIN is given a plain pointer to this server,
    // which has to outlive it.
    TempDatabase db;
    // Stored before FILTERSWIN is made; one name is short and the other long, to give the width
    // check something to catch.
    db.server().APPENDNEWFILTER("Emboss", newMatrixFilterValues());
    db.server().APPENDNEWFILTER("Sharpen edges strongly", newMatrixFilterValues());
    LUMETRASYSSERVER *server = &db.server();
    // std::function lets the factory that captures the server sit in one table with those that
    // capture nothing, and each result converts to a pointer to the common base dialog.
    struct Window { const char *name; std::function<std::unique_ptr<gui::Dialog>()> make; };
    const Window windows[] = {
        {"DEFINEBORDERWIN", [] { return std::make_unique<DEFINEBORDERWIN>(nullptr); }},
        {"BUTTONIZEWIN", [] { return std::make_unique<BUTTONIZEWIN>(nullptr); }},
        {"BUTTONIZEWIN_1", [] { return std::make_unique<BUTTONIZEWIN_1>(nullptr); }},
        {"BRIGHTNESSCONTRASTWIN", [] { return std::make_unique<BRIGHTNESSCONTRASTWIN>(nullptr); }},
        {"SHARPENWIN", [] { return std::make_unique<SHARPENWIN>(nullptr); }},
        {"REPLACECOLORWIN", [] { return std::make_unique<REPLACECOLORWIN>(nullptr); }},
        {"COLORDEPTHWIN", [] { return std::make_unique<COLORDEPTHWIN>(nullptr); }},
        {"EQUALIZEHISTOGRAMWIN", [] { return std::make_unique<EQUALIZEHISTOGRAMWIN>(nullptr); }},
        {"FILTERSWIN", [server] { return std::make_unique<FILTERSWIN>(nullptr, true, server); }},
        {"ADDFILTERWIN", [] { auto d = std::make_unique<ADDFILTERWIN>(nullptr); d->setCaption("Add new filter"); return d; }},
        {"ADDFILTERWIN_1", [] { auto d = std::make_unique<ADDFILTERWIN_1>(nullptr); d->setCaption("Add new convolutional filter"); return d; }},
    };
    for (const Window &w : windows) {
        std::unique_ptr<gui::Dialog> d = w.make();
        // A window that did not load ends the whole test here, while layout failures let the loop
        // go on to the next window.
        ASSERT_TRUE(d->loaded()) << w.name;
        checkLayout(d.get(), w.name);
        d->closeWith(0);
    }
}

} // namespace
