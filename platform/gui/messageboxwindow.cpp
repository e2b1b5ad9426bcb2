/*
 * Builds a message box from a request and translates between the request's result ids and Qt's
 * buttons. The constructor records each added button with its id in shown; buttonFor and answer
 * search that list, so callers deal in ids. The Escape id is stored at construction because the
 * request itself is not kept and answer needs the id after the box has closed.
 */
#include "platform/gui/messageboxwindow.h"

#include "platform/gui/dialog.h"

#include <QPushButton>

namespace gui {

namespace {

QMessageBox::StandardButton qtButtonFor(int id)
{
    switch (id) {
    case IdOk: return QMessageBox::Ok;
    case IdCancel: return QMessageBox::Cancel;
    case IdAbort: return QMessageBox::Abort;
    case IdRetry: return QMessageBox::Retry;
    case IdIgnore: return QMessageBox::Ignore;
    case IdYes: return QMessageBox::Yes;
    case IdNo: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxWindow::MessageBoxWindow(const MessageRequest &request)
    : QMessageBox(request.owner)
    , owner(request.owner)
    , escapeId(escapeAnswer(request.buttons))
{
    setWindowTitle(request.caption);
    setText(request.text);
    setIcon(boxIcon(request.icon));
    for (int id : buttonIds(request.buttons))
        shown.emplace_back(addButton(qtButtonFor(id)), id);
    const int enter = defaultAnswer(request);
    // Enter and Escape are tested separately, without an else, so one button can take both roles.
    // Qt's default button must be a QPushButton while the list holds the base type, hence the
    // cast.
    for (auto &[button, id] : shown) {
        if (id == enter)
            setDefaultButton(qobject_cast<QPushButton *>(button));
        if (id == escapeId)
            setEscapeButton(button);
    }
}

QAbstractButton *MessageBoxWindow::buttonFor(int id) const
{
    for (const auto &[button, shownId] : shown)
        if (shownId == id)
            return button;
    return nullptr;
}

int MessageBoxWindow::answer() const
{
    // Until a button has been clicked, clickedButton() is null and the Escape id is returned.
    for (const auto &[button, id] : shown)
        if (clickedButton() == button)
            return id;
    return escapeId;
}

void MessageBoxWindow::showEvent(QShowEvent *event)
{
    // The box has its final size only now. The platform's placement centres it on the owner's
    // top-level window, the shell, even when the owner is an explorer or an editor inside it.
    QMessageBox::showEvent(event);
    // Moving after the base class has handled the event makes this the position that stays. The
    // size used is the larger of frame and window in each direction.
    move(centredOver(owner, frameGeometry().size().expandedTo(size())));
}

} // namespace gui
