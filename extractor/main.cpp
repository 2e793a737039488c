#include "extractor/gui/dravik_gui.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QTranslator translator;
    if (translator.load("dravik_gui_ja", QCoreApplication::applicationDirPath()))
        QCoreApplication::installTranslator(&translator);
    dravik::Dravik_GUI window;
    window.show();
    return QApplication::exec();
}
