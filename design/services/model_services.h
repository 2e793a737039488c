#pragma once

class PMCdataList;

// Installs the program's model classes, material lookup, model file format, analysis records,
// mask layers and editing commands, and binds the element classes to the document list.
void installModelServices(PMCdataList* documents);
