/*
 * Two stacked arrow buttons call step() with +1 or -1, which moves a position kept between min_
 * and max_. With a buddy set, each step takes the position from its text and writes the new one
 * back. The setters clamp silently; spun is emitted from step() alone.
 */
#include "platform/gui/spinner.h"

#include "platform/runtime/numbers.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace gui {

Spinner::Spinner(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *up = new QToolButton(this);
    auto *down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    up->setObjectName(QStringLiteral("qt_spin_up"));
    down->setObjectName(QStringLiteral("qt_spin_down"));
    for (QToolButton *b : {up, down}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        b->setFixedWidth(16);
        layout->addWidget(b);
    }
    connect(up, &QToolButton::clicked, this, [this] { step(1); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void Spinner::setRange(int minimum, int maximum)
{
    min_ = qMin(minimum, maximum);
    max_ = qMax(minimum, maximum);
    pos_ = qBound(min_, pos_, max_);
}

void Spinner::setPosition(int position)
{
    pos_ = qBound(min_, position, max_);
}

void Spinner::setBuddy(QLineEdit *edit)
{
    buddy_ = edit;
}

void Spinner::step(int delta)
{
    // The buddy's text is the position to step from, as the user may have typed in it.
    if (buddy_)
        pos_ = qBound(min_, int(rt::val(buddy_->text())), max_);
    // With a range of 0 to 100, a typed 250 was clamped to 100 above, so a step of -1 gives 99. At
    // a limit the position stays put, yet spun is still emitted.
    pos_ = qBound(min_, pos_ + delta, max_);
    if (buddy_)
        buddy_->setText(QString::number(pos_));
    emit spun(pos_);
}

} // namespace gui
