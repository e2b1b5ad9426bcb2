// The sorted list box: each new entry goes after every entry whose text sorts the same or
// before it, letter case ignored, however the entries arrive.
#include "platform/gui/listbox.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <algorithm>
#include <numeric>

namespace {

// Reads the rows from top to bottom, so comparing the result checks the order.
QStringList shown(const gui::ListBox &list)
{
    QStringList texts;
    for (int r = 0; r < list.count(); ++r)
        texts << list.item(r)->text();
    return texts;
}

TEST(ListBoxFill, EntriesStandInListBoxOrder)
{
    // rows holds what addEntry returned at the moment of adding, not the final place. For B, a, b,
    // A: B takes row 0, a goes before it at 0, b after B at 2, and A after a at 1.
    struct Case { QStringList added; QStringList expected; std::vector<int> rows; };
    const Case cases[] = {
        {{"b", "a", "c"}, {"a", "b", "c"}, {0, 0, 2}},
        {{"B", "a", "b", "A"}, {"a", "A", "B", "b"}, {0, 0, 2, 1}}, // equal texts keep their arrival order
        {{"img10.jpg", "img9.jpg", "IMG1.jpg"}, {"IMG1.jpg", "img10.jpg", "img9.jpg"}, {0, 1, 0}},
        {{"", "x", ""}, {"", "", "x"}, {0, 1, 1}},
        {{"z", "y", "x", "w"}, {"w", "x", "y", "z"}, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.added.join(',').toStdString());
        gui::ListBox list;
        list.setSorted(true);
        std::vector<int> rows;
        for (const QString &text : c.added)
            rows.push_back(list.addEntry(text, text + "!"));
        EXPECT_EQ(shown(list), c.expected);
        EXPECT_EQ(rows, c.rows);
        // The value must travel with its text when later entries push the row down.
        for (int r = 0; r < list.count(); ++r)
            EXPECT_EQ(list.value(r).toString(), list.item(r)->text() + "!");
    }
}

TEST(ListBoxFill, ManyEntriesInRandomOrderAreSortedStably)
{
    // A fixed seed keeps the sequence the same from run to run.
    QRandomGenerator rng(13);
    gui::ListBox list;
    list.setSorted(true);
    QStringList added;
    for (int i = 0; i < 3000; ++i) {
        // 500 numbers in two letter cases for 3000 entries, so many texts sort as equal.
        const QString text = QStringLiteral("%1file%2").arg(rng.bounded(2) ? "P" : "p").arg(rng.bounded(500));
        added << text;
        list.addEntry(text, i);
    }
    QList<int> order(added.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts arrival numbers, not texts. Each entry's value is its arrival number, so the
    // comparison below also catches equal texts that changed places.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return gui::listBoxLess(added[a], added[b]); });
    ASSERT_EQ(list.count(), int(order.size()));
    for (int r = 0; r < list.count(); ++r)
        ASSERT_EQ(list.value(r).toInt(), order[r]) << "row " << r;
}

TEST(ListBoxFill, UnsortedListsKeepArrivalOrder)
{
    // setSorted is not called, so entries are simply appended.
    gui::ListBox list;
    for (const char *text : {"b", "a", "c"})
        list.addEntry(text);
    EXPECT_EQ(shown(list), QStringList({"b", "a", "c"}));
}

} // namespace
