// The front-end services the deck reader calls through its hooks (deck_front_end, the input path
// and the error stream of the include reader).
#pragma once

// Fills the deck reader's hooks with the front end's variables, streams, control levels, word
// classes and option handling. Hooks of services not built here stay as they are.
void deck_services_install();
