// The shell stand-in and the set-up that every editor test shares.
#pragma once

#include "editor/editorregistry.h"
#include "editor/editwin.h"
#include "foundation/shellservices.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"
#include "platform/imaging/rgbimage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace editortest {

// The owner of the editors: an MDI shell with the shell services a tool may use.
class TestShell : public gui::ShellWindow, public ShellServices {
    Q_OBJECT
public:
    TestShell();
    ~TestShell() override;
    Q_INVOKABLE void ADD2CHILD(QObject *window) override;
    void SHOWHELPTOPIC(const QString &) override {}
    QList<QPointer<QObject>> children;
};

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the image as a file of the folder (format from the name) and returns its path.
    QString writeImage(const QString &name, const img::RgbImage &image);
    // An editor on the file, shown.
    EDITWIN *open(const QString &path);
    // Deletes what waits for deletion.
    static void flush();
    // What the editors of the test's shell share.
    EditorRegistry *registry() const;

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestShell> shell;
    gui::RecordingAnswerer answers;
    std::unique_ptr<gui::ScopedAnswerer> scope;
};

// Runs action on the next modal dialog as soon as it is shown.
void onNextModal(std::function<void(QWidget *)> action);

// How a dialog answered through answerDialog looked when it was shown.
struct SeenDialog {
    bool shown = false;
    QWidget *owner = nullptr;
    QString caption;
};

// Answers the next modal dialog: when it is a T, fill sets its controls and then the button
// named is clicked; a dialog of another class is closed, so that a wrong one cannot hang a test.
template <typename T>
std::shared_ptr<SeenDialog> answerDialog(std::function<void(T *)> fill, const QString &button = QStringLiteral("PBOK"))
{
    auto seen = std::make_shared<SeenDialog>();
    onNextModal([seen, fill, button](QWidget *w) {
        auto *dialog = qobject_cast<T *>(w);
        if (!dialog) {
            ADD_FAILURE() << "unexpected dialog " << w->metaObject()->className();
            w->close();
            return;
        }
        seen->shown = true;
        seen->owner = dialog->owner();
        seen->caption = dialog->caption();
        if (fill)
            fill(dialog);
        QTest::mouseClick(dialog->template control<QPushButton>(button), Qt::LeftButton);
    });
    return seen;
}

// Chooses the list's entry at index with the arrow keys, as a user does.
inline void chooseEntry(QComboBox *list, int index)
{
    list->setFocus();
    for (int guard = 0; guard < 20 && list->currentIndex() < index; ++guard)
        QTest::keyClick(list, Qt::Key_Down);
    for (int guard = 0; guard < 20 && list->currentIndex() > index; ++guard)
        QTest::keyClick(list, Qt::Key_Up);
}

} // namespace editortest
