/*
 * Connects the document files to the PMC reader and writer through one shared format object.
 */
#include "design/files/model_file.h"

#include "design/files/pmc_reader.h"
#include "design/files/pmc_writer.h"

std::unique_ptr<ModelFileWriter> PMCModelFileFormat::newWriter() const {
    return std::make_unique<PMCdataWriter>();
}

bool PMCModelFileFormat::read(ElemManager& manager, const QString& path, QString& error,
                              const LoadProgress& progress) const {
    PMCdataReader reader(&manager);
    return reader.read(path, error, progress);
}

void installModelFileFormat() {
    // Static, because only its address is passed on and must stay valid.
    static const PMCModelFileFormat format;
    setModelFileFormat(&format);
}
