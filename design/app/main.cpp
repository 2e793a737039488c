#include "design/app/korvath_app.h"
#include "design/app/view_canvas.h"
#include "design/edit/dialogs/edit_services_impl.h"

#include <QCoreApplication>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // The model view draws with the fixed-function pipeline.
    ModelCanvas::useCompatibilityProfile();
    CKorvathApp application(argc, argv);
    installViewCanvas();
    installEditServices();
    QTranslator translator;
    static_cast<void>(translator.load(QStringLiteral("korvath_ja"),
                                      QCoreApplication::applicationDirPath()));
    QCoreApplication::installTranslator(&translator);
    if (!application.init()) return 0;
    return QApplication::exec();
}
