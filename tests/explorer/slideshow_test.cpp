// The slide show: the pause dialog, the show window's stepping on its timer, fitting and
// centring, failed files, and ending on a key or a mouse button.
#include "explorer/definepausewin.h"
#include "explorer/fullscreenshowwin.h"
#include "dialogfixtures.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

using namespace dialogfixtures;

namespace {

// Hands the window a timer event with its own timer id, so a step happens at once instead of after
// the real pause. An id of 0 means that no timer runs, and a tick would then prove nothing.
void tick(FULLSCREENSHOWWIN &show)
{
    ASSERT_NE(show.slideTimerId(), 0);
    QTimerEvent event(show.slideTimerId());
    QCoreApplication::sendEvent(&show, &event);
}

} // namespace

// End takes the slider to 30 and the further step right has to stay there. The box starts checked,
// so one click turns looping off.
TEST(PauseDialog, StartsAtFiveSecondsLoopedWithinOneToThirty)
{
    DEFINEPAUSEWIN dialog(nullptr);
    EXPECT_EQ(dialog.caption(), "Slide show");
    EXPECT_EQ(dialog.slider()->value(), 5);
    EXPECT_EQ(dialog.slider()->minimum(), 1);
    EXPECT_EQ(dialog.slider()->maximum(), 30);
    EXPECT_TRUE(dialog.loopBox()->isChecked());
    EXPECT_EQ(dialog.loopBox()->text(), "Loop");
    dialog.showModeless();
    screenshot(&dialog, "DEFINEPAUSEWIN");
    dialog.slider()->setFocus();
    QTest::keyClick(dialog.slider(), Qt::Key_End);
    QTest::keyClick(dialog.slider(), Qt::Key_Right);
    EXPECT_EQ(dialog.slider()->value(), 30);
    QTest::mouseClick(dialog.loopBox(), Qt::LeftButton);
    QTest::mouseClick(dialog.control<QPushButton>("PBOK"), Qt::LeftButton);
    EXPECT_EQ(dialog.dialogResult(), 1);
    EXPECT_EQ(dialog.INTERVAL(), 30);
    EXPECT_FALSE(dialog.LOOPED());
}

TEST(PauseDialog, CancelStartsNoShow)
{
    // Has to be set up before the call below, which does not return until the dialog is closed.
    whenModal<DEFINEPAUSEWIN>([](DEFINEPAUSEWIN *d) { d->PBCANCEL(); });
    // The path need not exist, since a cancelled dialog means that no picture is ever opened.
    EXPECT_FALSE(SLIDESHOW(nullptr, {"/nowhere/a.jpg"}));
}

TEST(SlideShow, StepsOnEachTickAndEndsAfterTheLastWithoutLoop)
{
    ImageFolder folder;
    const QStringList files{folder.image("1.png", 40, 30), folder.image("2.png", 40, 30), folder.image("3.png", 40, 30)};
    // The request holds the files, the pause and the loop flag. Places count from 1, so three
    // files go 1, 2, 3, and the third tick finds no next picture and ends the show.
    FULLSCREENSHOWWIN show(nullptr, ShowRequest{files, 5, false});
    show.showModeless();
    EXPECT_EQ(show.place(), 1);
    EXPECT_EQ(show.caption(), files[0] + " (Press any mouse button to close ...)");
    tick(show);
    EXPECT_EQ(show.place(), 2);
    tick(show);
    EXPECT_EQ(show.place(), 3);
    EXPECT_EQ(show.caption(), files[2] + " (Press any mouse button to close ...)");
    EXPECT_FALSE(show.ended());
    tick(show);
    EXPECT_TRUE(show.ended());
    EXPECT_FALSE(show.ready());
}

TEST(SlideShow, LoopStartsAgainAtTheFirstPicture)
{
    ImageFolder folder;
    const QStringList files{folder.image("1.png", 40, 30), folder.image("2.png", 40, 30)};
    FULLSCREENSHOWWIN show(nullptr, ShowRequest{files, 1, true});
    show.showModeless();
    // With two files the tick after place 2 leads back to place 1, and a picture has to be ready
    // after every step.
    for (int expected : {2, 1, 2, 1}) {
        tick(show);
        EXPECT_EQ(show.place(), expected);
        EXPECT_TRUE(show.ready());
    }
    EXPECT_FALSE(show.ended());
}

TEST(FullScreen, FitsWithoutEnlargingAndCentres)
{
    ImageFolder folder;
    // A show without files, made just to learn the size of the area that pictures are fitted into.
    FULLSCREENSHOWWIN probe(nullptr, ShowRequest{{}, 0, false});
    const QSize box = probe.box();
    ASSERT_GT(box.width(), 100);
    struct Case { QSize image; QSize shown; };
    // In a box of 800 x 600 the first picture is 400 x 200, keeps its size and is drawn at (200,
    // 200). The second is 1600 x 600, is halved to 800 x 300 by its width, and is drawn at (0,
    // 150).
    const Case cases[] = {{{box.width() / 2, box.height() / 3}, {box.width() / 2, box.height() / 3}},
                          {{box.width() * 2, box.height()}, {box.width(), box.height() / 2}}};
    for (const Case &c : cases) {
        const QString path = folder.image("p.png", c.image.width(), c.image.height());
        FULLSCREENSHOWWIN show(nullptr, ShowRequest{{path}, 0, false});
        EXPECT_EQ(show.slideTimerId(), 0); // no timer for one picture
        ASSERT_TRUE(show.ready());
        EXPECT_EQ(show.shownSize(), c.shown);
        EXPECT_EQ(show.drawingPosition(),
                  QPoint((box.width() - c.shown.width()) / 2, (box.height() - c.shown.height()) / 2));
        show.showModeless();
        const QImage picture = show.grab().toImage();
        const QPoint centre = show.drawingPosition() + QPoint(c.shown.width() / 2, c.shown.height() / 2);
        // The centre of the drawn area must have the blue of the test picture, which proves that
        // the picture is painted where drawingPosition says.
        EXPECT_EQ(QColor(picture.pixel(centre)), QColor(0, 0, 255));
        // Neither picture reaches the top right corner, so that pixel shows the background.
        EXPECT_EQ(QColor(picture.pixel(show.width() - 1, 0)).value(), 0) << "black around the picture";
    }
}

TEST(FullScreen, AFileThatIsNoPictureShowsNotValidImage)
{
    ImageFolder folder;
    const QString path = folder.file("clip.avi", 500);
    FULLSCREENSHOWWIN show(nullptr, ShowRequest{{path}, 0, false});
    show.showModeless();
    EXPECT_FALSE(show.ready());
    EXPECT_EQ(show.caption(), path + " (Press any mouse button to close ...)");
    const QImage picture = show.grab().toImage();
    screenshot(&show, "FULLSCREENSHOWWIN-invalid");
    EXPECT_EQ(QColor(picture.pixel(picture.width() / 2, picture.height() / 2)).value(), 0);
    // Counts bright pixels in the 120 x 20 corner where the message stands. A threshold is used
    // rather than an exact picture, since text is drawn differently from font to font.
    int white = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 120; ++x)
            white += QColor(picture.pixel(x, y)).value() > 200;
    EXPECT_GT(white, 100) << "the text box at the top left";
}

TEST(FullScreen, AnyKeyOrMouseButtonEndsTheShow)
{
    ImageFolder folder;
    const QString path = folder.image("p.png", 20, 20);
    // Two letters or control keys, the space bar and both main mouse buttons stand in for any
    // input.
    const std::function<void(FULLSCREENSHOWWIN &)> enders[] = {
        [](FULLSCREENSHOWWIN &w) { QTest::keyClick(&w, Qt::Key_A); },
        [](FULLSCREENSHOWWIN &w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](FULLSCREENSHOWWIN &w) { QTest::keyClick(&w, Qt::Key_Space); },
        [](FULLSCREENSHOWWIN &w) { QTest::mouseClick(&w, Qt::LeftButton); },
        [](FULLSCREENSHOWWIN &w) { QTest::mouseClick(&w, Qt::RightButton); },
    };
    for (const auto &end : enders) {
        // Two pictures in a loop never run out, so if the show has ended, the key or the button
        // did it.
        FULLSCREENSHOWWIN show(nullptr, ShowRequest{{path, path}, 5, true});
        show.showModeless();
        end(show);
        EXPECT_TRUE(show.ended());
        EXPECT_FALSE(show.ready()); // the pictures are let go
    }
}

TEST(FullScreen, ShowFullScreenReturnsWhenAKeyIsPressed)
{
    ImageFolder folder;
    const QString path = folder.image("p.png", 20, 20);
    // The window may be gone once the call below returns, so the caption is copied while it is
    // open. The shared pointer keeps the string alive for both the callback and the test.
    auto caption = std::make_shared<QString>();
    // Registered first because SHOWFULLSCREEN blocks; the key press in the callback is what lets
    // it return.
    whenModal<FULLSCREENSHOWWIN>([caption](FULLSCREENSHOWWIN *w) {
        *caption = w->caption();
        QTest::keyClick(w, Qt::Key_Q);
    });
    SHOWFULLSCREEN(nullptr, path);
    EXPECT_EQ(*caption, path + " (Press any mouse button to close ...)");
}
