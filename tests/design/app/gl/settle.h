#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

// Lets the window's events run for `ms` milliseconds, as a user's pause would.
inline void settle(int ms = 50) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (clock.elapsed() < ms);
}
