#pragma once

// Registers every element kind of the program, and the operations of the few kinds that the
// model's own algorithms ask for by name (element_classes.h).
void installElementKinds();
