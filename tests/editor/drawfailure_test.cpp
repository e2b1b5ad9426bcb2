// A picture the editor cannot draw is told once, not again on the repaint that closing the
// box brings; a new picture is told again.
#include "editortesting.h"

#include "common/testimages.h"

#include <QApplication>
#include <QPainter>

using namespace editortest;

namespace {

class DrawFailure : public EditorTest {};

TEST_F(DrawFailure, ToldOncePerPicture)
{
    EDITWIN *e = open(writeImage("a.png", testimages::noise(40, 30, 3)));
    answers.messages.clear();
    // A painter that is not painting on anything: the drawing fails every time.
    QPainter idle;
    for (int repaint = 0; repaint < 5; ++repaint) {
        e->DRAWIMAGE(idle);
        QApplication::processEvents();
    }
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0].caption, "Error");
    EXPECT_EQ(answers.messages[0].owner, e);
    EXPECT_FALSE(answers.messages[0].text.isEmpty());

    e->replaceImage(testimages::noise(20, 20, 4));
    for (int repaint = 0; repaint < 3; ++repaint) {
        e->DRAWIMAGE(idle);
        QApplication::processEvents();
    }
    EXPECT_EQ(answers.messages.size(), 2u);
    e->CLOSE();
}

} // namespace
