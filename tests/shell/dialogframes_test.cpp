// The frame of the program's dialogs under a window manager: a caption without minimise or
// maximise box, a close box only where the dialog has a system menu, and a fixed size (so no
// window manager offers to maximise it), for modal and modeless dialogs alike.
#include "shelltesting.h"

#include "explorer/thumbsfilterwin.h"
#include "foundation/progresswin.h"
#include "foundation/waitwin.h"
#include "operations/defineborderwin.h"
#include "platform/gui/uiseam.h"
#include "shell/generalprogoptionswin.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class DialogFrames : public ::testing::Test {
protected:
    void SetUp() override { shelltest::clearSettings(); }
    void TearDown() override { shelltest::clearSettings(); }
    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
};

TEST_F(DialogFrames, CaptionWithoutMinimiseOrMaximiseBoxAndAFixedSize)
{
    struct Case {
        const char *label;
        std::function<std::unique_ptr<gui::Dialog>()> make;
        bool closeBox;
    };
    const Case cases[] = {
        {"Add Border (modal, no system menu)", [] { return std::make_unique<DEFINEBORDERWIN>(nullptr); }, false},
        {"General Options (modal)", [] { return std::make_unique<GENERALPROGOPTIONSWIN>(nullptr); }, false},
        {"Image Files Filter (modal, with a system menu)", [] { return std::make_unique<THUMBSFILTERWIN>(nullptr); },
         true},
        {"Please Wait (modeless)", [] { return std::make_unique<PLEASEWAITWIN>(nullptr, QStringLiteral("Reading")); },
         false},
        {"progress window (modeless)", [] { return std::make_unique<COLLECTDATAWIN>(nullptr); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<gui::Dialog> d = c.make();
        ASSERT_TRUE(d->loaded());
        if (!d->isVisible())
            d->showModeless();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        const Qt::WindowFlags flags = d->windowFlags();
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(flags & Qt::WindowCloseButtonHint), c.closeBox);
        EXPECT_EQ(d->minimumSize(), d->maximumSize()) << "the window manager may resize and maximise it";
        EXPECT_EQ(d->size(), d->minimumSize());
    }
}

} // namespace
