#pragma once

#include "design/model/document.h"

#include <QApplication>
#include <QString>

class ModelFrame;

// The application object: owns the document list and the one main window, runs the start-up
// sequence and, in its destructor, the shut-down sequence.
class CKorvathApp : public QApplication {
    Q_OBJECT

public:
    CKorvathApp(int& argc, char** argv);
    ~CKorvathApp() override;

    // The running application object, or null when there is none.
    static CKorvathApp* instance();

    // False when the program must end without entering the event loop.
    bool init();
    // The start-up sequence on a given program folder and command line (the arguments after
    // the program name).
    bool init(const QString& programFolder, const QStringList& arguments);

    // The shut-down sequence; the destructor runs it. A later init() starts afresh.
    void shutDown();

    PMCdataList& documents() { return *m_documents; }
    ModelFrame* mainWindow() const { return m_mainWindow; }
    void repaint();

    bool createMainWindow();
    void prepareUserFolders();
    bool prepareWorkDir();
    void toolCheck();

private:
    PMCdataList* m_documents;
    ModelFrame* m_mainWindow = nullptr;
    // Set by a successful read, so a database that failed to read is never written back.
    bool m_materialsRead = false;
};

// Start folders of the file dialogs: a path that does not exist is replaced by the first
// fallback that does, or by the empty string.
void resolveDataDir(QString& path);
void resolveSslDir(QString& path);
