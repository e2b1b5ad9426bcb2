// The real message box of a request: the platform's box with the request's caption, text, icon
// and buttons, Enter on the default button and Escape on the one the Windows box would use. It
// opens centred over its owner, also when the owner is a tool window inside the shell.
#pragma once

#include "platform/gui/uiseam.h"

#include <QMessageBox>
#include <QPointer>

#include <utility>
#include <vector>

namespace gui {

class MessageBoxWindow : public QMessageBox {
    Q_OBJECT
public:
    explicit MessageBoxWindow(const MessageRequest &request);

    // The button shown for a result id; nullptr when the set has none.
    QAbstractButton *buttonFor(int id) const;
    // The id of the button that closed the box, or the Escape answer when none did.
    int answer() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> owner;
    std::vector<std::pair<QAbstractButton *, int>> shown;
    int escapeId;
};

} // namespace gui
