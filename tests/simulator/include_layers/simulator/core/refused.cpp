// One include of each form the layer check refuses, beside those it allows.
#include "simulator/util/allowed.h"
#include <sys/stat.h>
#include <vector>
#include "../util/allowed.h"
#include "allowed.h"
#include <simulator/util/allowed.h>
#include "simulator/frontend/later.h"
#include "simulator/core/../frontend/later.h"
#include "simulator/nowhere/header.h"
