// Shared by the tests of the parameter dialogs and the stored filters.
#pragma once

#include "platform/runtime/value.h"

#include "common/modal.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class LUMETRASYSSERVER;
class QObject;
class QWidget;

namespace ops2 {

// Runs action on the first modal dialog of type T that comes up (tests never block on one).
using testutil::onModal;
using testutil::onModalWidget;

// Shows the window at its natural size; checks that texts are uncut, controls apart and inside
// the window; saves a picture into LUMETRA_SCREENSHOT_DIR when that is set.
void checkLayout(QWidget *window, const QString &name);

// Clicks the button of that name of the dialog.
void click(QWidget *dialog, const char *button);
// Replaces the edit's text as the user would type it.
void typeInto(QWidget *dialog, const char *edit, const QString &text);

// A system database in its own temporary folder.
class TempDatabase {
public:
    TempDatabase();
    ~TempDatabase();
    LUMETRASYSSERVER &server() { return *server_; }
    QString folder() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<LUMETRASYSSERVER> server_;
};

// The value of the dialog's property of that name as the builder of editing commands reads it.
rt::Value propertyValue(const QObject *dialog, const char *property);

} // namespace ops2
