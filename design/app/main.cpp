/*
 * Prepares the display, builds the application and runs its event loop unless start-up declines.
 */
#include "design/app/korvath_app.h"
#include "design/app/startup/korvath_startup.h"

int main(int argc, char* argv[]) {
    prepareKorvathDisplay();
    CKorvathApp application(argc, argv);
    if (!startKorvath(application)) return 0;
    return QApplication::exec();
}
