// How promptly the window thread takes events while long work goes on: a timer that ticks every
// few milliseconds on the window thread, and key presses posted from another thread to a widget,
// each timed from its posting to its delivery. A window thread held by the work shows as a long
// gap between two ticks and a long key delay. Shared by the tests and the benchmarks.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputDevice>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace testutil {

class EventGaps : public QObject {
public:
    // keysTo: the widget the keys are posted to (null: no keys).
    explicit EventGaps(QObject *keysTo = nullptr, int tickMs = 5, int keyEveryMs = 20)
        : keysTo_(keysTo), keyEveryMs_(keyEveryMs)
    {
        clock_.start();
        last_ = clock_.nsecsElapsed();
        QObject::connect(&ticks_, &QTimer::timeout, this, [this] { tick(); });
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.start(tickMs);
        if (keysTo_) {
            // Made here, on the window thread: the key events made on the poster's thread use it.
            keyboard_ = QInputDevice::primaryKeyboard();
            keysTo_->installEventFilter(this);
            poster_ = std::thread([this] { postKeys(); });
        }
    }
    ~EventGaps() override { stop(); }

    void stop()
    {
        ticks_.stop();
        stopping_ = true;
        if (poster_.joinable())
            poster_.join();
        if (keysTo_)
            keysTo_->removeEventFilter(this);
    }

    double longestTickGapMs() const { return double(longestGap_) / 1e6; }
    double longestKeyDelayMs() const { return double(longestKeyDelay_) / 1e6; }
    int ticks() const { return tickCount_; }
    int keys() const { return keyCount_; }
    bool allOnWindowThread() const { return onWindowThread_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == keysTo_ && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F24) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!posted_.empty()) {
                longestKeyDelay_ = std::max(longestKeyDelay_, clock_.nsecsElapsed() - posted_.front());
                posted_.pop_front();
            }
            ++keyCount_;
            onWindowThread_ = onWindowThread_ && QThread::currentThread() == qApp->thread();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void tick()
    {
        const qint64 now = clock_.nsecsElapsed();
        longestGap_ = std::max(longestGap_, now - last_);
        last_ = now;
        ++tickCount_;
        onWindowThread_ = onWindowThread_ && QThread::currentThread() == qApp->thread();
    }

    void postKeys()
    {
        while (!stopping_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(keyEveryMs_));
            if (stopping_)
                break;
            std::lock_guard<std::mutex> lock(mutex_);
            posted_.push_back(clock_.nsecsElapsed());
            QCoreApplication::postEvent(keysTo_, new QKeyEvent(QEvent::KeyPress, Qt::Key_F24, Qt::NoModifier, 0, 0, 0,
                                                                 QString(), false, 1, keyboard_));
        }
    }

    QObject *keysTo_;
    const QInputDevice *keyboard_ = nullptr;
    const int keyEveryMs_;
    QElapsedTimer clock_;
    QTimer ticks_;
    qint64 last_ = 0;
    qint64 longestGap_ = 0;
    qint64 longestKeyDelay_ = 0;
    int tickCount_ = 0;
    int keyCount_ = 0;
    bool onWindowThread_ = true;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::deque<qint64> posted_;
    std::thread poster_;
};

// The longest a window-thread event may wait while a run works files that take fileMs each when
// worked alone: a share of one file's time, so a window thread that works a file itself fails,
// but never below the 50 ms a user notices, so the scheduling of a loaded machine does not.
inline double eventBoundMs(qint64 fileMs, int share = 3)
{
    return std::max(50.0, double(fileMs) / share);
}

// Clicks the button through its window, as the window system delivers a user's click, so that a
// modal window elsewhere blocks it (a click sent to the widget itself is never blocked).
inline void clickAsTheUserWould(QWidget *button)
{
    QWidget *top = button->window();
    const QPoint at = button->mapTo(top, button->rect().center());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// What watchRun saw of the window thread.
struct WatchedRun {
    bool ended = false;
    double longestTickGapMs = 0;
    double longestKeyDelayMs = 0;
};

// Starts a run through start, which is handed the call the run makes when it has ended, and
// waits for it in a plain event loop (the program's kind, which sleeps only while no event is
// waiting) with EventGaps watching from the moment start has returned; keys go to keysTo.
inline WatchedRun watchRun(QObject *keysTo, const std::function<void(std::function<void()> ended)> &start,
                           int timeoutMs = 600000)
{
    WatchedRun seen;
    QEventLoop loop;
    start([&] {
        seen.ended = true;
        loop.quit();
    });
    EventGaps gaps(keysTo);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!seen.ended)
        loop.exec();
    gaps.stop();
    seen.longestTickGapMs = gaps.longestTickGapMs();
    seen.longestKeyDelayMs = gaps.longestKeyDelayMs();
    return seen;
}

// A top-level window standing for the shell, with one button that counts the clicks reaching it.
class ShellStandIn {
public:
    ShellStandIn()
    {
        auto *quit = new QPushButton(QStringLiteral("Quit"), &window);
        QObject::connect(quit, &QPushButton::clicked, [this] { ++clicks; });
        quit_ = quit;
        window.show();
    }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
    void clickQuit() { clickAsTheUserWould(quit_); }

    QWidget window;
    int clicks = 0;

private:
    QWidget *quit_ = nullptr;
};

} // namespace testutil
