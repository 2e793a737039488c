#include "design/analysis/sim_options.h"

#include "design/analysis/number_text.h"
#include "design/model/menv.h"

namespace {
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
    return ".OPTIONS VNTOL=" + generalText(v.vntol) + " ABSTOL=" + generalText(v.abstol) +
           " TDTOL=" + generalText(v.tdtol) + " ADTOL=" + generalText(v.adtol) +
           " TVTOL=" + generalText(v.tvtol) + " AVTOL=" + generalText(v.avtol) + "\n" +
           "+RELTOL=" + generalText(v.reltol) + " ITL1=" + generalText(v.itl1) +
           " ITL2=" + generalText(v.itl2) + " ITL4=" + generalText(v.itl4) +
           (v.method == 0 ? " METHOD=GEAR" : " METHOD=TRAPEZOIdAL") + "\n";
}
