// Where a dialog opens and how its frame looks: over the window that opened it (centred, or at
// its template position from that window's client area), wholly on the screen, at least as wide
// as its caption needs, and a modal dialog fixed in size with the plain dialog frame.
#include "platform/gui/dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// The two-string arg() fills %1 and %2 in one pass; each later arg() then fills the lowest marker
// left, so x, y and width must follow in that order. PLACEWIN with 60, 40, 200 yields a rect at
// (60, 40), 200 wide and 90 high. The caption goes into the XML unescaped, so it must hold no
// markup characters, and no %3 to %5, which the later calls would replace.
QString templateText(const QString &className, const QString &caption, int x, int y, int width)
{
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>%1</class>
 <widget class="QWidget" name="%1">
  <property name="geometry"><rect><x>%3</x><y>%4</y><width>%5</width><height>90</height></rect></property>
  <property name="windowTitle"><string>%2</string></property>
  <layout class="QVBoxLayout" name="mainLayout">
   <item><widget class="QPushButton" name="PBOK"><property name="text"><string>Ok</string></property></widget></item>
  </layout>
 </widget>
 <resources/>
 <connections/>
</ui>
)")
        .arg(className, caption)
        .arg(x)
        .arg(y)
        .arg(width);
}

class DialogPlacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template folder is a static setting, so it has to point at the temporary folder
        // before a test builds its first dialog.
        gui::Dialog::setTemplateFolder(dir.path());
        write("PLACEWIN", "Place", 60, 40, 200);
        write("NARROWWIN", "Enter rotation parameters and the background colour ...", 0, 0, 120);
        owner.setGeometry(200, 150, 600, 400);
        owner.show();
        // The tests compare global positions and frame sizes, which are settled only once the
        // window system has shown the owner.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        // The owner as a tool window shows it: a child of the main window.
        client = new QWidget(&owner);
        // Relative to the owner's client area. The explicit show() is needed because a child added
        // to a visible parent stays hidden.
        client->setGeometry(300, 120, 250, 200);
        client->show();
    }
    // The setting would otherwise outlive the fixture and name a folder that QTemporaryDir
    // deletes.
    void TearDown() override { gui::Dialog::setTemplateFolder(QString()); }
    void write(const QString &name, const QString &caption, int x, int y, int width)
    {
        QFile f(dir.filePath(name + ".ui"));
        // A failed ASSERT in this helper leaves only write(); SetUp carries on with its next step.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(templateText(name, caption, x, y, width).toUtf8());
    }
    QTemporaryDir dir;
    QWidget owner;
    // Owned by owner through the Qt parent link, so it is never deleted here.
    QWidget *client = nullptr;
};

TEST_F(DialogPlacement, OpensOverTheWindowThatOpenedIt)
{
    struct Case {
        const char *label;
        bool centred;
        bool onClient;
    };
    for (const Case &c : {Case{"centred on the main window", true, false}, Case{"centred on a tool window", true, true},
                          Case{"at its template position in a tool window", false, true}}) {
        SCOPED_TRACE(c.label);
        gui::DialogStyle style;
        style.centred = c.centred;
        QWidget *opener = c.onClient ? client : &owner;
        gui::Dialog dialog(QStringLiteral("PLACEWIN"), opener, style);
        // The position is computed without showing the dialog.
        const QPoint at = dialog.openingPosition();
        const QRect openerArea(opener->mapToGlobal(QPoint(0, 0)), opener->size());
        if (c.centred) {
            // The dialog has not been shown, so its frame size may not be known yet; the larger of
            // frame and client size is taken.
            const QRect frame(at, dialog.frameGeometry().size().expandedTo(dialog.size()));
            // The main window is measured with its frame, a tool window by its client area alone.
            const QRect over = c.onClient ? openerArea : owner.frameGeometry();
            // The distance is the sum of both axes, so 2 allows one pixel of integer rounding on
            // each.
            EXPECT_LE((frame.center() - over.center()).manhattanLength(), 2);
        } else {
            // Counted from the top-left corner of the opener's client area, not of the screen
            // or of the main window.
            EXPECT_EQ(at, openerArea.topLeft() + QPoint(60, 40));
        }
    }
}

TEST_F(DialogPlacement, StaysOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The client starts 300 to the right of and 120 below the owner's client corner, so the
    // unclamped template position would lie beyond both screen edges.
    owner.move(screen.right() - 100, screen.bottom() - 100);
    gui::DialogStyle style;
    style.centred = false;
    gui::Dialog dialog(QStringLiteral("PLACEWIN"), client, style);
    const QPoint at = dialog.openingPosition();
    // QRect::right() is left + width - 1, so the + 1 gives the first column outside. On a screen
    // 1920 wide from 0, a dialog 200 wide may start at 1720 at most.
    EXPECT_LE(at.x() + dialog.width(), screen.right() + 1);
    EXPECT_LE(at.y() + dialog.height(), screen.bottom() + 1);
    EXPECT_GE(at.x(), screen.left());
}

TEST_F(DialogPlacement, IsAsWideAsItsCaptionNeedsAndModalOnesKeepTheirSize)
{
    gui::Dialog dialog(QStringLiteral("NARROWWIN"), &owner);
    const int needs = dialog.captionNeeds(dialog.caption());
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(needs, QFontMetrics(bold).horizontalAdvance(dialog.caption()));
    // Without this precondition the width check after showModal() would prove nothing, as the
    // dialog might have been wide enough from its template.
    ASSERT_LT(dialog.width(), needs);
    // Queued before showModal(), which blocks in its own event loop; the timer fires inside that
    // loop and ends it.
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.closeWith(1); });
    dialog.showModal();
    EXPECT_GE(dialog.width(), needs);
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    // The plain dialog frame: a caption, no minimise or maximise box, and no close box
    // without a system menu.
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(DialogPlacement, AModelessDialogIsFixedTooAndGrowsForLongerTexts)
{
    gui::DialogStyle style;
    style.modal = false;
    style.userClosable = false;
    gui::Dialog dialog(QStringLiteral("PLACEWIN"), &owner, style);
    dialog.showModeless();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const QSize before = dialog.size();
    auto *button = dialog.control<QPushButton>(QStringLiteral("PBOK"));
    ASSERT_NE(button, nullptr);
    button->setText(QString(120, QLatin1Char('W')));
    // Changing the text only posts a layout request. Handling it can queue further events, so a
    // second round lets the dialog reach its final size.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(dialog.width(), before.width());
    EXPECT_GE(button->width(), button->minimumSizeHint().width()) << "the text is cut at the edge";
    // The fixed size has to be raised along with the growth, not dropped to allow it.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    dialog.closeWith(0);
}

} // namespace
