#include "simulator/input/deck_extensions.h"

#include "simulator/input/dot_cards.h"
#include "simulator/input/expression_tree.h"
#include "simulator/input/formula.h"
#include "simulator/input/measurements.h"
#include "simulator/input/options_card.h"
#include "simulator/input/probes.h"
#include "simulator/input/subcircuits.h"
#include "simulator/input/sweeps.h"

void deck_extensions_install() {
    formula_evaluator_install();
    sweeps_install();
    dot_extension_handlers.options = dot_options;
    expression_trees_install();
    subcircuits_install();
    probes_install();
    measurements_install();
}
