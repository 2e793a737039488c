#pragma once

#include <QString>
#include <QStringList>

class CKorvathApp;

// How the model view is shown: the OpenGL view, or a plain widget where the platform has no
// OpenGL (the offscreen platform of the widget tests). Nothing else differs between the two.
enum class KorvathView { OpenGL, Plain };

// Call before the application object exists: the OpenGL view needs a compatibility-profile
// default surface format.
void prepareKorvathDisplay();

// Puts the whole program together (model services, file records, editing services, the view
// and its dialog adapter, the translators) and runs the start-up sequence on the given program
// folder and arguments (those after the program name). False when the program must end
// without entering the event loop. main() and the integration tests both start Korvath here.
bool startKorvath(CKorvathApp& application, const QString& programFolder,
                  const QStringList& arguments, KorvathView view = KorvathView::OpenGL);

// main()'s form: the program folder and arguments of the running process.
bool startKorvath(CKorvathApp& application);
