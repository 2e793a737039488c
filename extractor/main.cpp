/*
 * Creates the application object before startDravik() builds the window, then runs the event loop.
 */
#include "extractor/gui/dravik_startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::unique_ptr<dravik::Dravik_GUI> window = dravik::startDravik();
    window->show();
    return QApplication::exec();
}
