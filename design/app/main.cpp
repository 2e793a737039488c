#include "design/app/korvath_app.h"

#include <QCoreApplication>
#include <QTranslator>

int main(int argc, char* argv[]) {
    CKorvathApp application(argc, argv);
    QTranslator translator;
    static_cast<void>(translator.load(QStringLiteral("korvath_ja"),
                                      QCoreApplication::applicationDirPath()));
    QCoreApplication::installTranslator(&translator);
    if (!application.init()) return 0;
    return QApplication::exec();
}
