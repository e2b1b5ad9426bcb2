/*
 * Measures dialogs as they appear on screen and supplies the mouse and file helpers their tests
 * need. The layout check shows the window, lets pending events settle its geometry, then compares
 * each named control with its size hint or text width, with the window's edges and with the other
 * controls. Failures there are non-fatal, so one run reports every control that is off. The file
 * helper hands the same temporary file to all callers and needs an application object before its
 * first call.
 */
#include "ops1testing.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/spinner.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryFile>
#include <QTest>

namespace ops1 {

namespace {

// Limits the layout check to controls a user reads or operates; frames, group boxes and other
// containers would overlap their own contents.
bool isCheckedControl(QWidget *c)
{
    return qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c) ||
           qobject_cast<QComboBox *>(c) || qobject_cast<QSlider *>(c) || qobject_cast<gui::ColorSwatch *>(c) ||
           qobject_cast<gui::Spinner *>(c);
}

} // namespace

void checkLayout(QWidget *w, const QString &name)
{
    w->show();
    w->resize(w->size().expandedTo(w->minimumSizeHint()));
    // Positions and sizes are final once the pending layout and resize events have run, so this
    // comes before any measuring.
    QCoreApplication::processEvents();
    if (const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + "/" + name + ".png");

    QList<QWidget *> shown;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
            continue;
        if (!isCheckedControl(c))
            continue;
        shown << c;
        // A label that wraps may be narrower than its hint, as its text continues on the next
        // line.
        if (auto *label = qobject_cast<QLabel *>(c); label && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            // The style's wish or, for a short caption such as "...", room for the caption.
            const int captionRoom = button->fontMetrics().horizontalAdvance(button->text()) + 16;
            // If the caption measures 12 pixels and the style asks for 80, 28 are enough. Without
            // a caption that sum would be a bare 16, so the style's width counts instead.
            const int needed = button->text().isEmpty() ? button->sizeHint().width() : qMin(button->sizeHint().width(), captionRoom);
            EXPECT_GE(button->width(), needed) << qPrintable(name) << " " << qPrintable(c->objectName());
            EXPECT_GE(button->height(), button->sizeHint().height()) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        if (auto *edit = qobject_cast<QLineEdit *>(c)) {
            // Room for four digits at least.
            EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance("9999") + 8) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())))
            << qPrintable(name) << " " << qPrintable(c->objectName()) << " outside the window";
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            // A composite control and a named part inside it share the same area by design.
            if (shown[i]->isAncestorOf(shown[j]) || shown[j]->isAncestorOf(shown[i]))
                continue;
            const QRect a(shown[i]->mapTo(w, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(w, QPoint(0, 0)), shown[j]->size());
            EXPECT_FALSE(a.intersects(b)) << qPrintable(name) << ": " << qPrintable(shown[i]->objectName())
                                          << " overlaps " << qPrintable(shown[j]->objectName());
        }
    }
}

// A failed assertion leaves this helper but not the calling test, which runs on with the old
// selection.
void chooseEntry(QComboBox *list, int index)
{
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count());
    list->showPopup();
    QAbstractItemView *view = list->view();
    ASSERT_TRUE(view->isVisible());
    // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
    // the view.
    const QRect entry = view->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
    QCoreApplication::processEvents();
    ASSERT_EQ(list->currentIndex(), index);
}

QString existingFile()
{
    // Created on the first call and owned by the application object, whose end deletes the file.
    // The flush puts the bytes on disk for code that opens the file by its path.
    static QTemporaryFile *file = [] {
        auto *f = new QTemporaryFile(QCoreApplication::instance());
        f->open();
        f->write("not an image");
        f->flush();
        return f;
    }();
    return file->fileName();
}

} // namespace ops1
