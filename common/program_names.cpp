/*
 * Chooses program file names and patterns at compile time through Q_OS_WIN, so each build holds
 * one variant.
 */
#include "common/program_names.h"

namespace velmora {

QString programFileName(const QString& base) {
#ifdef Q_OS_WIN
    return base + QStringLiteral(".exe");
#else
    return base;
#endif
}

QString programFilePattern() {
#ifdef Q_OS_WIN
    return QStringLiteral("*.exe");
#else
    return QStringLiteral("*");
#endif
}

} // namespace velmora
