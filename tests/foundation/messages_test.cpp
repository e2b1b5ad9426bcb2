/*
 * Checks the message box helpers and the text built from the last system error. The helpers run
 * against a recording answerer, which keeps each request for inspection and supplies the answers
 * queued beforehand, so no user is needed. The error text is read from shared state that a failing
 * call leaves behind, so it has to be fetched right after that call.
 */
#include "foundation/messages.h"
#include "platform/gui/uiseam.h"
#include "platform/system/fileops.h"
#include "platform/system/lasterror.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>

namespace {

class Messages : public ::testing::Test {
protected:
    gui::RecordingAnswerer answerer;
    // Declared after answerer because it takes its address; members are destroyed in reverse
    // order, so the scope ends first.
    gui::ScopedAnswerer scope{&answerer};
    QWidget owner;
};

TEST_F(Messages, CaptionsIconsAndButtons)
{
    struct Case {
        std::function<void(QWidget *, const QString &)> call;
        const char *caption; gui::MsgIcon icon; gui::MsgButtons buttons;
    } cases[] = {
        {[](QWidget *o, const QString &t) { ERRORMSG(o, t); }, "Error", gui::MsgIcon::Error, gui::MsgButtons::Ok},
        {[](QWidget *o, const QString &t) { WARNINGMSG(o, t); }, "Warning", gui::MsgIcon::Information, gui::MsgButtons::Ok},
        {[](QWidget *o, const QString &t) { CONFIRMDELETE(o, t); }, "Warning!", gui::MsgIcon::Warning, gui::MsgButtons::YesNo},
        {[](QWidget *o, const QString &t) { INFOMESSAGE(o, t); }, "Info", gui::MsgIcon::Information, gui::MsgButtons::Ok},
        {[](QWidget *o, const QString &t) { ERRMESSAGE(o, t); }, "Info", gui::MsgIcon::Error, gui::MsgButtons::Ok},
    };
    for (const auto &c : cases) {
        // The cast gives both list elements the type QWidget *, without which the list type could
        // not be deduced.
        for (QWidget *o : {&owner, static_cast<QWidget *>(nullptr)}) {
            answerer.clear();
            c.call(o, "Some text");
            ASSERT_EQ(answerer.messages.size(), 1u) << c.caption;
            const gui::MessageRequest &r = answerer.messages[0];
            EXPECT_EQ(r.caption, QString(c.caption));
            EXPECT_EQ(r.text, QString("Some text"));
            EXPECT_EQ(r.icon, c.icon) << c.caption;
            EXPECT_EQ(r.buttons, c.buttons) << c.caption;
            EXPECT_EQ(r.owner, o);
        }
    }
}

TEST_F(Messages, Results)
{
    answerer.messageAnswers = {gui::IdYes, gui::IdNo};
    EXPECT_TRUE(CONFIRMDELETE(&owner, "Selected action will be removed"));
    EXPECT_FALSE(CONFIRMDELETE(&owner, "Selected action will be removed"));
    // Only IdYes counts as consent, so a cancelled box must not delete anything.
    answerer.messageAnswers = {gui::IdCancel};
    EXPECT_FALSE(CONFIRMDELETE(nullptr, "closed some other way"));
    EXPECT_TRUE(INFOMESSAGE(&owner, "Select at least one image file"));
    EXPECT_TRUE(ERRMESSAGE(&owner, "Unable to copy file"));
    EXPECT_EQ(ERRORMSG(nullptr, "x"), gui::IdOk);
}

TEST(SdkErrString, TextOfTheLastError)
{
    sys::setLastError(ENOENT);
    EXPECT_EQ(SDKERRSTRING(), QString("\r\nError: No such file or directory"));
    // A code without a known message still yields the prefix, with nothing after it.
    sys::setLastError(123456);
    EXPECT_EQ(SDKERRSTRING(), QString("\r\nError: "));
}

TEST(SdkErrString, RightAfterAFailedCopy)
{
    QTemporaryDir dir;
    // The new directory is empty, so the source cannot exist and the copy fails with ENOENT.
    EXPECT_FALSE(sys::copyFile(dir.filePath("missing.jpg"), dir.filePath("b.jpg")));
    EXPECT_EQ(SDKERRSTRING(), QString("\r\nError: No such file or directory"));
}

} // namespace
