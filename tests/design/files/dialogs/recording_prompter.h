/*
 * Stands in for the interactive prompts so that a test can queue its answers beforehand and read
 * back what was asked.
 */
#pragma once

#include "design/files/dialogs/files_prompter.h"

#include <QStringList>

#include <functional>

// Answers every box with a queued button (Ok when the queue is empty) and records the texts.
class RecordingPrompter : public FilesPrompter {
public:
    // Registration lasts as long as the object, and destroying any instance clears the prompter
    // even if another one registered later.
    RecordingPrompter() { setFilesPrompter(this); }
    ~RecordingPrompter() override { setFilesPrompter(nullptr); }

    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons) override {
        titles.append(title);
        texts.append(text);
        // Each answer is used up, so the queue must follow the order of the boxes.
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    }
    int exec(QDialog& dialog) override {
        // Without a handler the dialog is not run and 0, the value of QDialog::Rejected, is
        // returned.
        return execHandler ? execHandler(dialog) : 0;
    }
    QString existingDirectory(QWidget*, const QString&, const QString& start) override {
        starts.append(start);
        return folder;
    }

    QStringList titles;
    QStringList texts;
    QStringList starts;
    QList<QMessageBox::StandardButton> answers;
    QString folder;
    std::function<int(QDialog&)> execHandler;
};
