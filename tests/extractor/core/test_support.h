/*
 * Helpers for tests that need files or a running event loop; ensureApp must come before waitFor
 * when processes are to report.
 */
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace dravik_test {

// One event loop for the process tests; created on first use, never at test discovery.
inline void ensureApp() {
    // Static because QCoreApplication keeps using argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "dravik_core_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
}

inline bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Makes missing parent folders, overwrites an existing file and returns the path, so a call can
// stand where a path is expected.
inline QString writeFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    file.write(text);
    return path;
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    return file.readAll();
}

} // namespace dravik_test
