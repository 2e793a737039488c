#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace dravik {

// Receives the progress of a folder walk; the GUI backs it with a modal progress dialog.
class FolderProgress {
public:
    virtual ~FolderProgress() = default;
    virtual void begin(const QString& title, const QString& label) = 0;
    virtual void setLabel(const QString& label) = 0;
    virtual int maximum() const = 0;
    virtual void setMaximum(int maximum) = 0;
    virtual void setValue(int value) = 0;
    // Processes pending events and tells whether the user pressed cancel.
    virtual bool wasCancelled() = 0;
};

// Static helpers of the extraction front end; texts translated in the context "Util".
class Util {
    Q_DECLARE_TR_FUNCTIONS(Util)

public:
    Util() = delete;

    // The one builder of file-fault messages: "file: L.n: phrase"; empty for codes outside 0-11.
    static QString errorText(int code, const QString& fileName, int line = 0, int column = 0,
                             const QString& text = QString());

    // Deletes the folder with everything below it (hidden entries stay). False only when the
    // user cancelled through the progress (null: no progress shown).
    static bool removeFolder(const QString& folder, FolderProgress* progress = nullptr);

    // Copies the tree below source into destination without overwriting existing files. False
    // only when the user cancelled; the destination folder is then removed again.
    static bool copyFolder(const QString& source, const QString& destination,
                           FolderProgress* progress = nullptr);

    // Every file and sub-folder below folder, each folder before its contents; hidden skipped.
    static void listTree(const QString& folder, QStringList& files, QStringList& directories,
                         FolderProgress* progress = nullptr);
};

} // namespace dravik
