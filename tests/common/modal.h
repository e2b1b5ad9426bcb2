// Answering a modal window from a test: the answer is armed before the call that shows the
// window (which then runs its own event loop) and runs once the window is the active modal one.
#pragma once

#include <QWidget>

#include <functional>

namespace testutil {

// Runs action once on the first active modal widget that matches.
void onModalWidget(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action);

// Runs action once on the first active modal window of type T.
template <class T> void onModal(std::function<void(T *)> action)
{
    onModalWidget([](QWidget *w) { return qobject_cast<T *>(w) != nullptr; },
                  [action](QWidget *w) { action(qobject_cast<T *>(w)); });
}

} // namespace testutil
