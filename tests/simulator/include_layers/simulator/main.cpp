// A file of no layer may include any layer, in the one form.
#include "simulator/frontend/later.h"
#include "../main.h"
