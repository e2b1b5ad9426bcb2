// The shell stand-in and the set-up that every editor test shares.
#pragma once

#include "editor/editwin.h"
#include "foundation/shellservices.h"
#include "platform/gui/shellwindow.h"
#include "platform/gui/uiseam.h"
#include "platform/imaging/rgbimage.h"

#include <gtest/gtest.h>

#include <QList>
#include <QPointer>
#include <QTemporaryDir>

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

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TestShell> shell;
    gui::RecordingAnswerer answers;
    std::unique_ptr<gui::ScopedAnswerer> scope;
};

// Runs action on the next modal dialog as soon as it is shown.
void onNextModal(std::function<void(QWidget *)> action);

} // namespace editortest
