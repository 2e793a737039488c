#pragma once

#include "design/model/model_file_format.h"

// The model file format behind the document files: PMCdataWriter and PMCdataReader.
class PMCModelFileFormat : public ModelFileFormat {
public:
    std::unique_ptr<ModelFileWriter> newWriter() const override;
    bool read(ElemManager& manager, const QString& path, QString& error,
              const LoadProgress& progress) const override;
};

// Installs the program's one PMCModelFileFormat with the document files.
void installModelFileFormat();
