#include "editor/undostack.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// A snapshot of width x height pixels, told apart by its label.
UndoEntry snapshot(const QString &label, int width, int height)
{
    UndoEntry e;
    e.image = img::RgbImage::filled(width, height, 0, 0, 0);
    e.width = width;
    e.height = height;
    e.label = label;
    return e;
}

QStringList labels(const UndoStack &stack)
{
    QStringList out;
    for (const UndoEntry &e : stack.entries())
        out << e.label;
    return out;
}

TEST(UndoStack, UndoesNewestFirst)
{
    UndoStack stack(1000);
    for (const char *label : {"a", "b", "c"}) {
        stack.beginOperation();
        ASSERT_TRUE(stack.push(snapshot(label, 2, 2)));
    }
    EXPECT_EQ(stack.byteCount(), 36);
    QStringList undone;
    while (!stack.empty())
        undone << stack.takeNewest().label;
    EXPECT_EQ(undone, QStringList({"c", "b", "a"}));
    EXPECT_EQ(stack.byteCount(), 0);
}

TEST(UndoStack, TheLimitDropsTheOldestFirst)
{
    // 300 bytes hold three 10 x 3 snapshots (90 bytes each); the fourth drops the oldest, and a
    // large one drops as many as it needs.
    UndoStack stack(300);
    for (const char *label : {"a", "b", "c", "d"}) {
        stack.beginOperation();
        ASSERT_TRUE(stack.push(snapshot(label, 10, 3)));
    }
    EXPECT_EQ(labels(stack), QStringList({"b", "c", "d"}));
    EXPECT_EQ(stack.byteCount(), 270);
    stack.beginOperation();
    ASSERT_TRUE(stack.push(snapshot("big", 10, 7))); // 210 bytes: only one of 90 may stay
    EXPECT_EQ(labels(stack), QStringList({"d", "big"}));
    EXPECT_EQ(stack.byteCount(), 300);
}

TEST(UndoStack, ASnapshotOverTheLimitIsNotStoredAndDropsNothing)
{
    UndoStack stack(300);
    stack.beginOperation();
    ASSERT_TRUE(stack.push(snapshot("a", 10, 3)));
    EXPECT_TRUE(stack.canHold(300));
    EXPECT_FALSE(stack.canHold(301));
    stack.beginOperation();
    EXPECT_FALSE(stack.push(snapshot("huge", 10, 11)));
    EXPECT_EQ(labels(stack), QStringList({"a"}));
    // The operation pushed nothing, so taking its entry back leaves the older one.
    stack.dropOperationEntry();
    EXPECT_EQ(labels(stack), QStringList({"a"}));
    EXPECT_EQ(stack.byteCount(), 90);
}

TEST(UndoStack, TakingBackRemovesOnlyTheEntryOfTheOperationInHand)
{
    UndoStack stack(1000);
    stack.beginOperation();
    ASSERT_TRUE(stack.push(snapshot("a", 2, 2)));
    stack.beginOperation();
    ASSERT_TRUE(stack.push(snapshot("b", 2, 2)));
    stack.dropOperationEntry(); // "b" failed
    EXPECT_EQ(labels(stack), QStringList({"a"}));
    stack.dropOperationEntry(); // a second call must not reach "a"
    EXPECT_EQ(labels(stack), QStringList({"a"}));
    stack.beginOperation(); // an operation that pushed nothing
    stack.dropOperationEntry();
    EXPECT_EQ(labels(stack), QStringList({"a"}));
    EXPECT_EQ(stack.byteCount(), 12);
}

TEST(UndoStack, UndoAndClearEndTheOperationInHand)
{
    UndoStack stack(1000);
    for (const char *label : {"a", "b"}) {
        stack.beginOperation();
        ASSERT_TRUE(stack.push(snapshot(label, 2, 2)));
    }
    EXPECT_EQ(stack.takeNewest().label, "b");
    stack.dropOperationEntry(); // nothing of the undone operation is left to take back
    EXPECT_EQ(labels(stack), QStringList({"a"}));
    stack.beginOperation();
    ASSERT_TRUE(stack.push(snapshot("c", 2, 2)));
    stack.clear();
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.byteCount(), 0);
    stack.dropOperationEntry();
    EXPECT_TRUE(stack.empty());
}

} // namespace
