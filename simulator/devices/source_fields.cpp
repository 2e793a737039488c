/*
 * Tells an independent source's kind by trying casts in turn and gathers what an analysis needs
 * from it. The dc_value and given pointers lead into the instance itself, so a write through them
 * changes the source, and they hold only while it lives.
 */
#include "simulator/core/analyses/source_fields.h"

#include "simulator/devices/linear/independent_sources.h"
#include "simulator/devices/mems/mech_source.h"

namespace {

template <class Source> SourceFields electrical_fields(Source& source) {
    SourceFields fields;
    fields.dc_value = &source.dc_value;
    fields.given = &source.given;
    // This is the mask to test in *given, while the other flags are already tested copies.
    fields.dc_given = source_dc_given;
    fields.ac_given = (source.given & source_ac_given) != 0;
    fields.disto_given = (source.given & source_disto_given) != 0;
    fields.f1_given = (source.given & source_f1_given) != 0;
    fields.f2_given = (source.given & source_f2_given) != 0;
    fields.f1_mag = source.f1_mag;
    fields.f1_phase = source.f1_phase;
    fields.f2_mag = source.f2_mag;
    fields.f2_phase = source.f2_phase;
    return fields;
}

} // namespace

SourceFields source_fields(InstanceHeader* instance) {
    if (auto* v = dynamic_cast<VsourceInstance*>(instance)) {
        SourceFields fields = electrical_fields(*v);
        fields.branch = v->branch;
        return fields;
    }
    if (auto* i = dynamic_cast<IsourceInstance*>(instance)) return electrical_fields(*i);
    // The mechanical sources keep the shared waveform beside their own fields.
    if (auto* wave = dynamic_cast<SourceWaveform*>(instance)) {
        SourceFields fields;
        fields.dc_value = &wave->dc_value;
        fields.given = &wave->given;
        fields.dc_given = mech_dc_given;
        fields.ac_given = (wave->given & mech_ac_given) != 0;
        return fields;
    }
    // A null pointer or an instance of another kind ends here with default fields.
    return {};
}
