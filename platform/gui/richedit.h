// A rich edit as the dialogs use it: a read-only text box for formatted text.
#pragma once

#include <QTextEdit>

namespace gui {

class RichEdit : public QTextEdit {
    Q_OBJECT
public:
    explicit RichEdit(QWidget *parent = nullptr) : QTextEdit(parent) { setReadOnly(true); }
};

} // namespace gui
