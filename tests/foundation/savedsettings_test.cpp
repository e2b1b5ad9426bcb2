/*
 * Fills a server with saved settings of two kinds and opens the settings window on each kind. The
 * window lists only the entries of its kind, and its buttons load or remove the selected one.
 * Loading does not hand over the data itself: the window closes with the entry's KEY, and the
 * caller fetches the contents with GETINFO.
 */
#include "foundation/lumetrasysserver.h"
#include "foundation/savedsettings.h"
#include "platform/gui/listbox.h"
#include "platform/gui/uiseam.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>

namespace {

TEST(SavedSettings, ListsOneKindLoadsAndRemoves)
{
    QTemporaryDir dir;
    LUMETRASYSSERVER server(dir.path());
    ASSERT_TRUE(server.ISVALID());
    // The payloads 1, 2 and 3 differ so that the final lookup can tell which entry was loaded.
    ASSERT_TRUE(server.APPENDNEWBATCHEDIT("zebra run", rt::Value::array({1})));
    ASSERT_TRUE(server.APPENDNEWHTML("web pages", rt::Value::array({2})));
    ASSERT_TRUE(server.APPENDNEWBATCHEDIT("Alpha run", rt::Value::array({3})));
    gui::RecordingAnswerer answers;
    // Message boxes are recorded from here on, so a click on a button without a selection cannot
    // block the test.
    gui::ScopedAnswerer scope(&answers);

    SETTINGSWIN batch(nullptr, "BE", server);
    ASSERT_TRUE(batch.loaded());
    EXPECT_EQ(batch.caption(), "Dialog Caption");
    ASSERT_EQ(batch.list()->count(), 2);
    EXPECT_EQ(batch.list()->item(0)->text(), "Alpha run"); // sorted, case ignored
    EXPECT_EQ(batch.list()->item(1)->text(), "zebra run");

    batch.showModeless();
    batch.control<QPushButton>("PBLOAD")->click();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].text, "Select settings to load");
    EXPECT_TRUE(batch.isVisible());
    batch.control<QPushButton>("PBREMOVE")->click();
    EXPECT_EQ(answers.messages[1].text, "Select settings to remove");

    // Row 1 is "zebra run"; once it is removed, "Alpha run" is the only row left, at index 0.
    batch.list()->selectRow(1);
    batch.control<QPushButton>("PBREMOVE")->click();
    ASSERT_EQ(batch.list()->count(), 1);
    EXPECT_TRUE(batch.isVisible());
    batch.list()->selectRow(0);
    // Read before the click, to compare with the KEY the closed window reports.
    const QString alphaKey = batch.list()->selectedValue().toString();
    batch.control<QPushButton>("PBLOAD")->click();
    EXPECT_EQ(batch.dialogResult(), 1);
    EXPECT_EQ(batch.KEY(), alphaKey);
    EXPECT_EQ(server.GETINFO(alphaKey), rt::Value::array({3}));

    SETTINGSWIN html(nullptr, "HTML", server);
    ASSERT_EQ(html.list()->count(), 1);
    EXPECT_EQ(html.list()->item(0)->text(), "web pages");
}

} // namespace
