#pragma once

// A Korvath start in a temporary program folder, with every box and file dialog answered by a
// script instead of a person.

#include "design/analysis/analyze.h"
#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/startup/korvath_startup.h"
#include "design/files/material_database.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/menv.h"
#include "raw_values.h"

#include <QAction>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <complex>
#include <functional>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Records every box and dialog; answers from queues (Ok, and empty file names, when empty).
class ScriptedPrompter : public korvath::Prompter {
public:
    struct Box {
        QString title;
        QString text;
        // The button Return takes.
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton defaultButton) override {
        boxes.append({title, text, defaultButton});
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    }
    void about(QWidget*, const QString& title, const QString& text) override {
        boxes.append({title, text});
    }
    QString openFile(QWidget*, const QString& caption, const QString& start,
                     const QString& filter) override {
        captions.append(caption);
        starts.append(start);
        filters.append(filter);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    QString saveFile(QWidget*, const QString& caption, const QString& proposed,
                     const QString& filter) override {
        captions.append(caption);
        starts.append(proposed);
        filters.append(filter);
        return files.isEmpty() ? QString() : files.takeFirst();
    }
    // Accepts a dialog as a user who takes every item would: "Select All" where the dialog has
    // it, then OK (twice for a dialog that first asks for sweep values).
    int exec(QDialog& dialog) override {
        ++dialogs;
        titles.append(dialog.windowTitle());
        if (onExec) return onExec(dialog);
        if (!acceptDialogs) return QDialog::Rejected;
        dialog.setResult(QDialog::Rejected);
        for (int page = 0; page < 3 && dialog.result() != QDialog::Accepted; ++page) {
            QMetaObject::invokeMethod(&dialog, "OnSelectAll");
            dialog.accept();
        }
        return dialog.result();
    }

    // Takes the entry with the menu text when there is one.
    QAction* runMenu(QMenu& menu, const QPoint&) override {
        QStringList shown;
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            shown.append(action->text());
            if (action->text() == menuChoice) chosen = action;
        }
        menus.append(shown);
        return chosen;
    }

    bool acceptDialogs = true;
    // When set, runs the dialog instead of the default answer and gives the result.
    std::function<int(QDialog&)> onExec;
    int dialogs = 0;
    QStringList titles;
    QString menuChoice;
    QList<QStringList> menus;
    QList<Box> boxes;
    QList<QMessageBox::StandardButton> answers;
    QStringList files;
    QStringList captions;
    QStringList starts;
    QStringList filters;
};

class KorvathAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        korvath::setPrompter(&prompter);
        writeMaterials(path("material_db_def.xml"));
    }

    void TearDown() override {
        app()->shutDown();
        korvath::setPrompter(nullptr);
    }

    static CKorvathApp* app() { return CKorvathApp::instance(); }
    ModelFrame* frame() const { return app()->mainWindow(); }
    ElemManager* manager() const { return frame()->document()->manager(); }

    // The program's own start-up; only the display differs (no OpenGL offscreen).
    bool start(const QStringList& arguments = {}) {
        return startKorvath(*app(), folder.path(), arguments, KorvathView::Plain);
    }

    // The start-up on the material database the program ships, with the real simulator beside
    // it and a graph program that does nothing.
    void startAsShipped() {
        QFile::remove(path("material_db_def.xml"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_MATERIALS), path("material_db_def.xml")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), path("tarnsim")));
        ASSERT_TRUE(start());
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
    }

    QString path(const QString& name) const { return QDir::toNativeSeparators(folder.filePath(name)); }

    // Polysilicon with its values (the simulator refuses a solid of no stiffness) and air.
    static void writeMaterials(const QString& file) {
        MaterialDatabase* db = MaterialDatabase::instance();
        auto* poly = static_cast<IsoSolid*>(
            db->solidById(db->addSolid(QStringLiteral("PolySi"), Solid::kIsotropic)));
        poly->setDensity(2330.0);
        poly->setYoung(169e9);
        poly->setPoisson(0.22);
        db->addGas(QStringLiteral("Air"));
        ASSERT_TRUE(db->save(file));
        MaterialDatabase::destroyInstance();
    }

    static void writeFile(const QString& file, const QByteArray& text) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

    static QString readFile(const QString& file) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(in.readAll());
    }

    static std::vector<std::complex<double>> rawValues(const QString& raw, const QString& name) {
        return rawFileValues(raw, name);
    }

    // Runs the event loop until the analysis run has ended (Analysis enabled again and the
    // simulator gone), 30 s at most.
    bool waitForRun() {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            if (frame()->form().actionAna->isEnabled() &&
                frame()->simProcess()->state() == QProcess::NotRunning)
                return true;
        }
        return false;
    }

    // A DC sweep of the source from start to stop, run by the analysis command until the
    // simulator has ended and the command is available again.
    void runDcSweep(ElemBase* source, double start, double stop, double step) {
        auto* sweep = new AnalyzeDC;
        sweep->setValid(true);
        sweep->setSourceName(source->name());
        sweep->setStart(start);
        sweep->setStop(stop);
        sweep->setStep(step);
        manager()->appendAnalysis(sweep);
        frame()->OnAna();
        waitForRun();
    }

    // Titles of the boxes shown so far.
    QStringList boxTitles() const {
        QStringList titles;
        for (const auto& shown : prompter.boxes) titles.append(shown.title);
        return titles;
    }

    QTemporaryDir folder;
    ScriptedPrompter prompter;
};
