#include "design/view/mouse_act.h"

// Its own file, so a program that names the modes itself need not take this one.
QString mouseModeLabel(int mode) {
    switch (mode) {
    case SELECT: return MouseAct::tr("SELECT");
    case SLIDE: return MouseAct::tr("SLIDE");
    case ZOOM: return MouseAct::tr("ZOOM");
    case ROTATE: return MouseAct::tr("ROTATE");
    case CENTER: return MouseAct::tr("CENTER");
    case PART: return MouseAct::tr("PART");
    case PROBE: return MouseAct::tr("PROBE");
    default: return QString();
    }
}
