/*
 * Lets a test run the program's real window without a user. The window asks its questions through
 * the installed prompter, which takes each reply from the front of a queue and records what was
 * shown. GuiTest installs that prompter, owns the temporary program folder and writes its
 * settings. A test calls writeSettings() before makeWindow(), queues replies, acts on the window
 * and then reads the records.
 */
#pragma once

#include "extractor/core/settings.h"
#include "extractor/gui/dravik_startup.h"
#include "extractor/gui/prompter.h"
#include "extractor/core/test_support.h"

#include <QDialog>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace dravik_test {

// Answers every question and dialog from queues and remembers what was shown. An empty queue
// answers as a user who cancels.
class ScriptedPrompter : public dravik::Prompter {
public:
    struct Shown {
        QString title;
        QString text;
    };
    std::deque<QMessageBox::StandardButton> answers;
    std::deque<QString> files;
    std::deque<QString> folders;
    // A handler gets the dialog without it being run, fills in its form and returns the result
    // code the caller will see.
    std::deque<std::function<int(QDialog&)>> dialogs;
    // The records grow over the whole test; one that needs only the latest call's boxes clears
    // them first.
    std::vector<Shown> boxes;
    std::vector<QString> captions;
    std::vector<QString> folderStarts;

    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton) override {
        boxes.push_back({title, text});
        // A box with nothing but Ok is a plain message: it is recorded but uses up no queued
        // answer, so an error box cannot shift the answers meant for later questions.
        if (buttons == QMessageBox::Ok) return QMessageBox::Ok;
        return take(answers, QMessageBox::Cancel);
    }
    void about(QWidget*, const QString& title, const QString& text) override {
        boxes.push_back({title, text});
    }
    QString openFile(QWidget*, const QString& caption, const QString&, const QString&) override {
        captions.push_back(caption);
        // An empty string is also what Qt's own file dialogs return on cancel.
        return take(files, QString());
    }
    QString saveFile(QWidget*, const QString& caption, const QString&, const QString&) override {
        captions.push_back(caption);
        return take(files, QString());
    }
    QString folder(QWidget*, const QString& caption, const QString& start) override {
        captions.push_back(caption);
        folderStarts.push_back(start);
        return take(folders, QString());
    }
    int exec(QDialog& dialog) override {
        auto handler = take(dialogs, std::function<int(QDialog&)>());
        return handler ? handler(dialog) : int(QDialog::Rejected);
    }

    QString lastText() const { return boxes.empty() ? QString() : boxes.back().text; }

private:
    // T is deduced from both arguments, so the fallback must have exactly the queue's element
    // type.
    template <class T>
    static T take(std::deque<T>& queue, T fallback) {
        if (queue.empty()) return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// A program folder with a complete settings file whose tools are the stand-in engine and
// script files named as the engine expects, and the prompter installed.
class GuiTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        ini = root + "/Dravik.INI";
        // The prompter is a member of this fixture, so TearDown() has to uninstall it before the
        // object goes away.
        dravik::setPrompter(&prompts);
    }
    void TearDown() override { dravik::setPrompter(nullptr); }

    // The real interpreter, scripts and engine.
    void writeSettings() {
        // The defaults come first, as the values set below replace some of them.
        dravik::settings::createDefaults(ini, root);
        QDir().mkpath(root + "/projects");
        QDir().mkpath(root + "/results");
        set("/dir/file", root + "/projects");
        set("/dir/anaFile", root + "/results");
        set("/dir/anaRes", root + "/results");
        set("/tool/interpreter", DRAVIK_PYTHON);
        set("/tool/engine", DRAVIK_ENGINE);
        // Setting key and script name differ for the last two: execModeAna names
        // execModeAnalysis.py.
        const char* scripts[][2] = {{"conv2disp", "conv2disp"},
                                    {"conv2eigen", "conv2eigen"},
                                    {"conv2cap", "conv2cap"},
                                    {"execModeAna", "execModeAnalysis"},
                                    {"execCapAna", "execCapAnalysis"}};
        for (const auto& [key, name] : scripts)
            set(QString("/tool/") + key, QString(DRAVIK_SCRIPTS "/%1.py").arg(name));
    }
    void set(const QString& key, const QString& value) {
        dravik::settings::setText(ini, key, value);
    }
    // The program's own start-up on the temporary program folder.
    std::unique_ptr<dravik::Dravik_GUI> makeWindow() { return dravik::startDravik(root); }

    // Deletes the folder with all its files when the fixture is destroyed.
    QTemporaryDir dir;
    QString root;
    QString ini;
    ScriptedPrompter prompts;
};

} // namespace dravik_test
