// The last separator of a path, of either kind.
#include "platform/system/paths.h"

#include <gtest/gtest.h>

TEST(Paths, LastSeparatorOfEitherKind)
{
    const struct { const char *path; qsizetype expected; } cases[] = {
        {"", -1},
        {"name.jpg", -1},
        {"/home/pictures/name.jpg", 14},
        {"C:\\PICTURES\\NAME.JPG", 11},
        {"C:\\pictures/holiday\\name.jpg", 19}, // mixed: the later one counts
        {"/home/pictures\\old/name.jpg", 18},
        {"folder/", 6},
        {"folder\\", 6},
        {"\\", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sys::lastSeparator(QString::fromLatin1(c.path)), c.expected) << c.path;
}
