// Waiting for a thumbnail grid's page: its cells are loaded on worker threads and arrive as
// queued calls, so a test lets events run until no cell of the shown page waits any more.
#pragma once

#include "explorer/imagethumbswin.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// True once the page is loaded; false after timeoutMs with cells still waiting.
inline bool waitForPage(const IMAGETHUMBSWIN &grid, int timeoutMs = 20000)
{
    QDeadlineTimer deadline(timeoutMs);
    QCoreApplication::processEvents();
    while (grid.pageLoading()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    return true;
}
