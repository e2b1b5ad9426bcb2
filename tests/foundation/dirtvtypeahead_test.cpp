// Typing in the folder tree goes to the folder of that name, also when choosing a folder keeps
// the window busy for longer than the keyboard input interval (the explorer fills its grid then):
// the rest of a name typed quickly is not taken as a new search.
#include "foundation/dirtv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QThread>

namespace {

struct TypeCase {
    const char *label;
    int busyMs;        // how long the holder works on each new selection
    const char *keys;  // '|' is a pause longer than the keyboard input interval
    const char *lands; // the item current at the end
};

class TypeAhead : public ::testing::TestWithParam<TypeCase> {
protected:
    void SetUp() override
    {
        QTreeWidgetItem *pc = tree.addItem(nullptr, "MYPC", "My Computer", rt::Value::array({QString(), true}),
                                           DIRTV::ComputerImage);
        QTreeWidgetItem *drive =
            tree.addItem(pc, "Drive / []", "Drive / []", rt::Value::array({QString("/"), true}), DIRTV::DriveImage);
        for (const char *name : {"boot", "opt", "proc", "pub", "tmp", "usr", "var"})
            tree.addItem(drive, QString("/") + name + "/", name,
                         rt::Value::array({QString("/") + name + "/", false}), DIRTV::FolderImage);
        tree.expandAll();
        tree.setCurrentItem(drive);
        tree.resize(240, 320);
        tree.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
        tree.setFocus();
    }

    DIRTV tree;
};

TEST_P(TypeAhead, LandsOnTheTypedName)
{
    const TypeCase &c = GetParam();
    QObject::connect(&tree, &QTreeWidget::currentItemChanged, &tree, [&c] {
        if (c.busyMs > 0)
            QThread::msleep(c.busyMs);
    });
    for (const char *k = c.keys; *k; ++k) {
        if (*k == '|')
            QTest::qWait(QApplication::keyboardInputInterval() + 150);
        else
            QTest::keyClick(&tree, *k);
    }
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->text(0).toStdString(), c.lands);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TypeAhead,
    ::testing::Values(TypeCase{"WholeName", 0, "tmp", "tmp"},
                      TypeCase{"WholeNameWhileEachSelectionIsSlow", 600, "tmp", "tmp"},
                      TypeCase{"LongerPrefixKeepsTheCurrentMatch", 600, "pu", "pub"},
                      TypeCase{"SameLetterStepsThroughItsNames", 0, "pp", "pub"},
                      TypeCase{"PauseStartsANewName", 0, "t|v", "var"},
                      TypeCase{"CaseDoesNotMatter", 0, "USR", "usr"},
                      TypeCase{"NoMatchKeepsTheCurrentFolder", 0, "tx", "tmp"}),
    [](const ::testing::TestParamInfo<TypeCase> &info) { return std::string(info.param.label); });

} // namespace
