#pragma once

// Installs the operations through which the model core reaches the analysis records; the
// application and the tests call it once at start-up.
void installAnalysisRecords();

// Installs the conversion between the analysis records and their model-file form.
void installAnalysisFileRecords();
