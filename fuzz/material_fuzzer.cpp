// Feeds arbitrary bytes to Korvath's material database reader and writes the database back.
#include <cstdint>

#include "design/files/material_data_file.h"
#include "design/files/material_database.h"
#include "fuzz_input_file.h"
#include "korvath_fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MaterialDatabase::destroyInstance();
    const QString path = QString::fromStdString(fuzz_input_file(data, size, ".xml"));
    QString message;
    MaterialDataReader::readFile(path, message);
    MaterialDatabase::instance()->save(QString::fromStdString(fuzz_output_file(".xml")));
    return 0;
}
