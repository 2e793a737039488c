/*
 * Keeps the shared defaults table, fills records from it and writes a record's card. Values reach
 * a record in two steps: refreshDefaults() copies the settings into the table, then
 * loadFromSettings() or resetToDefaults() copies the table into the record.
 */
#include "design/analysis/sim_options.h"

#include "design/model/menv.h"
#include "design/model/variant_compat.h"

namespace {
// Holds the initializers of Values until the first refreshDefaults().
SimOptions::Values defaults;
} // namespace

void SimOptions::refreshDefaults() {
    const MEnv* env = MEnv::instance();
    defaults.vntol = env->getDouble(MEnv::OPT_VNTOL);
    defaults.abstol = env->getDouble(MEnv::OPT_ABSTOL);
    defaults.tdtol = env->getDouble(MEnv::OPT_TDTOL);
    defaults.adtol = env->getDouble(MEnv::OPT_ADTOL);
    defaults.tvtol = env->getDouble(MEnv::OPT_TVTOL);
    defaults.avtol = env->getDouble(MEnv::OPT_AVTOL);
    defaults.reltol = env->getDouble(MEnv::OPT_RELTOL);
    defaults.itl1 = env->getDouble(MEnv::OPT_ITL1);
    defaults.itl2 = env->getDouble(MEnv::OPT_ITL2);
    defaults.itl4 = env->getDouble(MEnv::OPT_ITL4);
    defaults.method = env->getInt(MEnv::OPT_INTEG_METHOD);
}

void SimOptions::loadFromSettings() {
    // Only this flag is read from the settings here. It can be false while the values equal the
    // table, and cardText() then still writes a full card.
    m_default = MEnv::instance()->getInt(MEnv::OPT_DEFAULT_USED) != 0;
    m_values = defaults;
}

void SimOptions::resetToDefaults() {
    m_default = true;
    m_values = defaults;
}

void SimOptions::updateDefaultFlag() {
    m_default = m_values == defaults;
}

QString SimOptions::cardText() const {
    if (m_default) return QString();
    const Values& v = m_values;
    // The leading "+" on the second line continues the card.
    return ".OPTIONS VNTOL=" + exactReal(v.vntol) + " ABSTOL=" + exactReal(v.abstol) +
           " TDTOL=" + exactReal(v.tdtol) + " ADTOL=" + exactReal(v.adtol) +
           " TVTOL=" + exactReal(v.tvtol) + " AVTOL=" + exactReal(v.avtol) + "\n" +
           "+RELTOL=" + exactReal(v.reltol) + " ITL1=" + exactReal(v.itl1) +
           " ITL2=" + exactReal(v.itl2) + " ITL4=" + exactReal(v.itl4) +
           (v.method == 0 ? " METHOD=GEAR" : " METHOD=TRAPEZOIdAL") + "\n";
}
