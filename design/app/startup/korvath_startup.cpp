/*
 * Installs the view and editing services and the translators, then hands over to
 * CKorvathApp::init, whose result becomes the start-up's result. The short form of startKorvath
 * reads folder and arguments from QCoreApplication, so the application object must exist by then,
 * while prepareKorvathDisplay belongs before it.
 */
#include "design/app/startup/korvath_startup.h"

#include "design/app/korvath_app.h"
#include "design/app/view_canvas.h"
#include "design/edit/dialogs/edit_services_impl.h"

#include "common/japanese_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

void prepareKorvathDisplay() { ModelCanvas::useCompatibilityProfile(); }

bool startKorvath(CKorvathApp& application, const QString& programFolder,
                  const QStringList& arguments, KorvathView view) {
    installViewDialogs();
    if (view == KorvathView::OpenGL) installViewCanvas();
    installEditServices();

    // Translators for the life of the process; a later start reloads them from its folder.
    static QTranslator translator;
    static QTranslator qtTexts;
    velmora::installJapaneseTexts(translator, qtTexts, QStringLiteral("korvath_ja"),
                                  QDir(programFolder).absolutePath());
    return application.init(programFolder, arguments);
}

bool startKorvath(CKorvathApp& application) {
    QStringList arguments = QCoreApplication::arguments();
    // The first argument is the program name. The check keeps removeFirst() off an empty list.
    if (!arguments.isEmpty()) arguments.removeFirst();
    return startKorvath(application, QCoreApplication::applicationDirPath(), arguments);
}
