/*
 * Drives parameter dialogs through real mouse and key events, checks their layout and reads their
 * results the way the command builder does. Controls are looked up by object name, and a missing
 * one fails the helper with that name while the calling test carries on. The database helper ties
 * a server to a temporary folder, so each test using it starts with its own files.
 */
#include "ops2testing.h"

#include "foundation/lumetrasysserver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVariant>

namespace ops2 {

void checkLayout(QWidget *w, const QString &name)
{
    w->show();
    // The size hint is taken first and then widened where the minimum hint is larger, so the
    // window is measured at its natural size.
    w->adjustSize();
    w->resize(w->size().expandedTo(w->minimumSizeHint()));
    QCoreApplication::processEvents();
    if (const QString dir = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + "/" + name + ".png");

    QList<QWidget *> shown;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (!c->isVisible() || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
            continue;
        // Overlaps are looked for among labels, buttons and line edits; the check against the
        // window's edges further down covers each visible named child.
        if (qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c) || qobject_cast<QLineEdit *>(c))
            shown << c;
        if (auto *label = qobject_cast<QLabel *>(c)) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        if (auto *button = qobject_cast<QAbstractButton *>(c)) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << qPrintable(name) << " " << qPrintable(c->objectName());
        }
        EXPECT_TRUE(w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())))
            << qPrintable(name) << " " << qPrintable(c->objectName()) << " outside the window";
    }
    for (int i = 0; i < shown.size(); ++i) {
        // Starting at i + 1 compares each pair once and no control with itself.
        for (int j = i + 1; j < shown.size(); ++j) {
            const QRect a(shown[i]->mapTo(w, QPoint(0, 0)), shown[i]->size());
            const QRect b(shown[j]->mapTo(w, QPoint(0, 0)), shown[j]->size());
            EXPECT_FALSE(a.intersects(b)) << qPrintable(name) << ": " << qPrintable(shown[i]->objectName())
                                          << " overlaps " << qPrintable(shown[j]->objectName());
        }
    }
}

void click(QWidget *dialog, const char *button)
{
    auto *b = dialog->findChild<QAbstractButton *>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
}

void typeInto(QWidget *dialog, const char *edit, const QString &text)
{
    auto *e = dialog->findChild<QLineEdit *>(QLatin1String(edit));
    ASSERT_NE(e, nullptr) << edit;
    e->setFocus();
    e->selectAll();
    // Backspace on the full selection empties the edit first, so the dialog sees an empty text and
    // then each key: "150" arrives as "", "1", "15", "150". An empty argument just clears the
    // edit.
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// The folder member is declared before the server, so its path exists here and it is removed after
// the server has gone.
TempDatabase::TempDatabase() : server_(std::make_unique<LUMETRASYSSERVER>(dir_.path()))
{
    EXPECT_TRUE(server_->ISVALID()) << qPrintable(server_->LASTERRORMESSAGE());
}

// Defined here because deleting the server needs its full type, which the header merely declares.
TempDatabase::~TempDatabase() = default;

rt::Value propertyValue(const QObject *dialog, const char *property)
{
    const QVariant v = dialog->property(property);
    // A name the dialog does not know gives an invalid variant and ends, like any type not listed,
    // in an empty value.
    switch (v.typeId()) {
    case QMetaType::Int:
        return v.toInt();
    case QMetaType::Double:
        return v.toDouble();
    case QMetaType::Bool:
        return v.toBool();
    case QMetaType::QString:
        return v.toString();
    default:
        return rt::Value();
    }
}

} // namespace ops2
