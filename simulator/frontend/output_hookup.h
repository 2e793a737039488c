// Connects the output side (plots, raw files) to the front end: the output slots of the
// simulator's front-end record, and the front-end services the output side asks for (streams,
// variables, the save list, breakpoints and traces, the current circuit, word classes), and the
// output side's answers about plots and vectors for the front end.
#pragma once

// Fills the output slots of front_end_record and the services of output_services, and installs
// the plot access. Call before frontend_sim_init.
void output_hookup_install();
