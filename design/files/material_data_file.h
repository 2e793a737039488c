#pragma once

#include <QString>
#include <QXmlStreamAttributes>

#include <functional>

class Gas;
class Solid;

// The element handling of the database file: one call per start tag, in document order.
// Materials are added to the database as they are read, so those read before a refusal stay.
class MaterialSaxHandler {
public:
    // False stops the parse; errorString then says why (empty for a refused add).
    bool startElement(const QString& qualifiedName, const QXmlStreamAttributes& attributes);
    const QString& errorString() const { return m_error; }

private:
    bool readIsoSolid(const QXmlStreamAttributes& attributes);
    bool readCubicSolid(const QXmlStreamAttributes& attributes);
    bool readGas(const QXmlStreamAttributes& attributes);
    // Name, colour and the numbers of a solid; false (error set) on a value that is not one.
    bool readSolidValues(Solid& solid, const QXmlStreamAttributes& attributes);
    bool invalid(const QString& attribute);

    bool m_inRoot = false;
    QString m_error;
};

// Reads the material database file chosen at start-up into the database.
class MaterialDataReader {
public:
    // Asked for a file when none of the three candidates exists (the start-up installs a file
    // dialog); gets the dialog's caption, the program folder and the file filter, gives the
    // chosen path or empty text for cancel.
    using FileChooser = std::function<QString(const QString& caption, const QString& folder,
                                              const QString& filter)>;
    static void setFileChooser(FileChooser chooser);

    // MAT_DATA_FILE, else the working database in CUR_DIR (which then becomes MAT_DATA_FILE),
    // else the delivered default database there, else the chooser's file. False with the
    // message when nothing can be read or the file is refused.
    static bool read(QString& message);
    // Reads one file into the database; "L.%1, C.%2: %3" on a refusal.
    static bool readFile(const QString& path, QString& message);
};
