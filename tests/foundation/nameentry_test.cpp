/*
 * Drives the name entry dialog through its own buttons, both as a window object and through the
 * GETNAME call. GETNAME blocks until the dialog closes, so onModal is armed beforehand and acts
 * from inside the dialog's event loop. The typed text becomes THENAME only on OK, trimmed, while
 * Cancel leaves the caller's string as it was.
 */
#include "foundation/nameentry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Runs action on the next modal dialog as soon as it is up.
void onModal(std::function<void(QWidget *)> action)
{
    // The timer polls every 5 ms, because the dialog does not exist yet when onModal is called.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before the action runs, or an action that spins the event loop could be
            // started twice. deleteLater lets this slot return before the timer goes.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

TEST(NameEntry, TemplateControlsAndCaption)
{
    GETNAMEWIN dialog(nullptr);
    ASSERT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.caption(), "Dialog Caption");
    ASSERT_NE(dialog.nameEdit(), nullptr);
    EXPECT_EQ(dialog.control<QPushButton>("PBOK")->text(), "Ok");
    EXPECT_EQ(dialog.control<QPushButton>("PBCANCEL")->text(), "Cancel");
    dialog.setTHENAME("old name");
    EXPECT_EQ(dialog.nameEdit()->text(), "old name");
    EXPECT_EQ(dialog.THENAME(), ""); // nothing until OK
}

TEST(NameEntry, OkTrimsAndCancelKeepsTheCallersText)
{
    struct Case { const char *typed; const char *button; bool result; const char *name; };
    // Blank input with OK still returns true, with an empty name, so callers must check for that
    // themselves.
    const Case cases[] = {
        {"  new folder  ", "PBOK", true, "new folder"},
        {"", "PBOK", true, ""},
        {"   ", "PBOK", true, ""},
        {"changed", "PBCANCEL", false, "preset"},
    };
    for (const Case &c : cases) {
        QString name = "preset";
        QString shownCaption;
        QString shownText;
        onModal([&](QWidget *w) {
            auto *dialog = qobject_cast<GETNAMEWIN *>(w);
            ASSERT_NE(dialog, nullptr);
            shownCaption = dialog->caption();
            shownText = dialog->nameEdit()->text();
            dialog->nameEdit()->setText(c.typed);
            dialog->control<QPushButton>(c.button)->click();
        });
        EXPECT_EQ(GETNAME(nullptr, "Enter new folder name", name), c.result) << c.typed;
        EXPECT_EQ(name, c.name) << c.typed;
        EXPECT_EQ(shownCaption, "Enter new folder name");
        EXPECT_EQ(shownText, "preset");
    }
}

TEST(NameEntry, PropertiesSurviveTheClosedWindow)
{
    GETNAMEWIN dialog(nullptr);
    dialog.showModeless();
    dialog.nameEdit()->setText(" kept ");
    dialog.control<QPushButton>("PBOK")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.dialogResult(), 1);
    // Closing only hides the window; its properties stay readable while the object lives.
    EXPECT_EQ(dialog.THENAME(), "kept");
}

} // namespace
