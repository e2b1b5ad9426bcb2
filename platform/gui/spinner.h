// A spinner (up-down control) attached to an edit, its buddy: each step moves its position by one
// within the range and writes the position into the buddy, as a spinner with a buddy does.
#pragma once

#include <QPointer>
#include <QWidget>

#include <QLineEdit>
class QToolButton;

namespace gui {

class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return pos_; }
    void setPosition(int position); // no event
    void setBuddy(QLineEdit *edit);
    QLineEdit *buddy() const { return buddy_; }

    // One step up (+1) or down (-1), as a click on the arrows does.
    void step(int delta);

signals:
    void spun(int position);

private:
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    QPointer<QLineEdit> buddy_;
};

} // namespace gui
