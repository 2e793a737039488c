#include "design/analysis/netlist_analyses.h"

#include "design/model/gvar_manager.h"

#include <QStringList>

NetlistAnalyses scanNetlist(const QString& text) {
    static const QStringList analysisCards{".ac",  ".dc",    ".tran",  ".op",  ".tf",
                                           ".pz",  ".noise", ".disto", ".sens"};
    NetlistAnalyses found;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const QString& card = words.first();
        if (card == QLatin1String(".st")) ++found.sweeps;
        if (!analysisCards.contains(card)) continue;
        ++found.analyses;
        if (card == QLatin1String(".tran") && found.transientStop == 0 && words.size() > 2) {
            double stop = 0;
            if (GVarManager::instance()->toNumber(words.at(2), &stop) && stop > 0)
                found.transientStop = stop;
        }
    }
    return found;
}
