// A user's whole road on the real main window with the OpenGL view, under Xvfb: an anchor and a
// beam placed with the tools, a force set on the beam's tip, the beam's width edited in its
// property dialog, the model saved and opened again, a DC analysis set up in the Analysis
// Settings dialog and run through tarnsim, and the tip deflection read from the results.

#include "design/analysis/ui/dlg_ana.h"
#include "design/analysis/ui/tab_analysis.h"
#include "design/app/docks.h"
#include "design/app/korvath_app.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/app/startup/korvath_startup.h"
#include "design/app/view_canvas.h"
#include "design/elements/beam.h"
#include "design/files/material.h"
#include "design/files/material_database.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/model/menv.h"
#include "design/model/node.h"
#include "design/properties/mech_dialogs.h"
#include "design/properties/tab_beam_property.h"
#include "design/properties/vector_property_managers.h"
#include "gl_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Goes into the PolySi material in SetUp and again into the closed-form deflection at the end, so
// simulation and expectation share one value.
constexpr double kYoung = 1.69e11;

// Answers as the user: the file names in turn, OK to notes; the Analysis Settings dialog gets a
// DC sweep of the force typed into its fields; the graph dialog is closed.
class User : public korvath::Prompter {
public:
    // Every box is recorded, from startup on. The test requires the list to be empty after the
    // analysis, so a single warning fails it, and its text is printed.
    QMessageBox::StandardButton box(QWidget*, QMessageBox::Icon, const QString& title,
                                    const QString& text, QMessageBox::StandardButtons,
                                    QMessageBox::StandardButton) override {
        boxes.append(title + QStringLiteral(": ") + text);
        return QMessageBox::Ok;
    }
    // Both file prompts return the same path, so Open reads back what Save As has just written.
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override {
        return file;
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override {
        return file;
    }
    // The dialog is shown rather than run modally, so the fields can be typed into from here
    // without a nested event loop. Any dialog other than the analysis settings is rejected.
    int exec(QDialog& dialog) override {
        auto* settings = qobject_cast<DlgAna*>(&dialog);
        if (!settings) return QDialog::Rejected;
        dialog.show();
        settle(100);
        Ui::TabAnalysisClass& page = settings->analysisPage()->form();
        page.cbAnaType->setCurrentIndex(1); // DC
        // Cleared first because keyClicks adds to the text already in the field.
        auto type = [](QLineEdit* field, const QString& text) {
            field->clear();
            QTest::keyClicks(field, text);
        };
        // The test must store the force's name in `source` before it triggers the analysis.
        type(page.editDcName, source);
        type(page.editDcStart, QStringLiteral("0"));
        type(page.editDcEnd, QStringLiteral("1e-6"));
        // A step as large as the range gives just two points, 0 and 1e-6 N; the test reads the
        // second.
        type(page.editDcInc, QStringLiteral("1e-6"));
        dialog.accept();
        return dialog.result();
    }

    QString file;
    QString source;
    QStringList boxes;
};

} // namespace

// Starts the whole program in a temporary folder that holds its own material file and a copy of
// tarnsim, and offers the mouse and tool helpers the test is written with.
class KorvathWorkflow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        MaterialDatabase* db = MaterialDatabase::instance();
        // The unchecked cast rests on the solid having been added as kIsotropic on the next line.
        auto* poly = static_cast<IsoSolid*>(
            db->solidById(db->addSolid(QStringLiteral("PolySi"), Solid::kIsotropic)));
        poly->setDensity(2330);
        poly->setYoung(kYoung);
        poly->setPoisson(0.22);
        db->addGas(QStringLiteral("Air"));
        ASSERT_TRUE(db->save(folder.filePath("material_db_def.xml")));
        // Drops the in-memory database once it is saved, so the program does not start on the
        // instance filled here.
        MaterialDatabase::destroyInstance();
        ASSERT_TRUE(QFile::copy(QStringLiteral(TARNSIM_PROGRAM), folder.filePath("tarnsim")));
        // Installed before startup, so a box raised while the program starts is recorded instead
        // of waiting for a click.
        korvath::setPrompter(&user);
        ASSERT_TRUE(startKorvath(*CKorvathApp::instance(), folder.path(), {}));
        frame = CKorvathApp::instance()->mainWindow();
        MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
        frame->resize(1100, 800);
        settle(300);
        view = dynamic_cast<ViewCanvas*>(frame->canvas());
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override {
        CKorvathApp::instance()->shutDown();
        // The prompter is a member of this fixture, so the global pointer is cleared before the
        // fixture goes, but after shutDown, which may still ask something.
        korvath::setPrompter(nullptr);
    }

    ElemManager* manager() const { return frame->document()->manager(); }

    // A click on the component library's entry of the element kind.
    void chooseTool(int type) {
        // Library items carry 1000 plus the element kind as their item type, since Qt keeps types
        // below 1000 for itself. Without a match the iterator ends on null and the assertion
        // reports the kind.
        QTreeWidget* tree = frame->libraryTree();
        QTreeWidgetItemIterator it(tree);
        for (; *it; ++it)
            if ((*it)->type() == 1000 + type) break;
        ASSERT_TRUE(*it) << type;
        // Scrolled into view first: the rectangle is in viewport coordinates, and a click outside
        // the viewport would miss the entry.
        tree->scrollToItem(*it);
        const QPoint at = tree->visualItemRect(*it).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        settle(50);
    }

    QPoint at(double x, double y) const { return widgetPoint(*view, x, y); }

    // As in real Qt events, a move names no button and shows the held ones in `buttons`, while a
    // release passes NoButton there because nothing is held any more.
    void send(QEvent::Type type, const QPoint& position, Qt::MouseButtons buttons) {
        QMouseEvent event(type, position, view->mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(view, &event);
        settle(20);
    }

    // A press, a drag in steps and a release, as the mouse tools expect them.
    void drag(const QPoint& from, const QPoint& to) {
        send(QEvent::MouseMove, from, Qt::NoButton);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // The fifth step lands exactly on `to`, so the release comes where the last move ended.
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, from + (to - from) * step / 5, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    QTemporaryDir folder;
    User user;
    ModelFrame* frame = nullptr;
    ViewCanvas* view = nullptr;
};

TEST_F(KorvathWorkflow, a_cantilever_built_with_the_tools_bends_as_the_closed_form_says) {
    chooseTool(ElemType::ANCHOR);
    // The anchor's right edge is at x = 0, where the beam drawn next begins; that makes it the
    // clamped end of the cantilever.
    drag(at(-40, -20), at(0, 20));
    ASSERT_EQ(manager()->elementCount(ElemType::ANCHOR), 1) << "anchor tool";
    chooseTool(ElemType::BEAM);
    drag(at(0, 0), at(200, 0));
    ASSERT_EQ(manager()->elementCount(ElemType::BEAM), 1) << "beam tool";
    // A force comes from the load tree: its "Point Load" row, then Add of the row's menu.
    ModelTreeWidget* loads = frame->loadTree();
    QModelIndex pointLoads;
    // The row is found by the element kind stored in its data, so neither its label nor its
    // position matters.
    for (int row = 0; row < loads->model()->rowCount(); ++row)
        if (loads->model()->index(row, 0).data(ModelTreeWidget::kValueRole).toInt() ==
            ElemType::FORCE)
            pointLoads = loads->model()->index(row, 0);
    ASSERT_TRUE(pointLoads.isValid());
    QTest::mouseClick(loads->view()->viewport(), Qt::LeftButton, {},
                      loads->view()->visualRect(pointLoads).center());
    loads->OnAdd();
    // Drawn from the tip towards -y, which gives the deflection its negative sign. The size of the
    // load comes from the sweep, not from this drag.
    drag(at(200, 0), at(200, -20));
    ASSERT_EQ(manager()->elementCount(ElemType::FORCE), 1) << "force tool";
    const int beamId = manager()->elementIds(ElemType::BEAM).value(0);
    const ElemBase* beam = manager()->findBeam(beamId);
    ASSERT_NE(beam, nullptr);
    EXPECT_NEAR(beam->paramValue(Beam::kL), 200, 1e-9) << "the drawn length";

    // The width through the beam's own property dialog, opened by a double click.
    frame->form().actionESelect->trigger();
    // Halfway along the beam, clear of the anchor at one end and the force at the other.
    const QPoint middle = at(100, 0);
    send(QEvent::MouseButtonPress, middle, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, middle, Qt::NoButton);
    // Qt reports a double click as press, release, double click, release; the first pair also
    // selects the beam.
    send(QEvent::MouseButtonDblClick, middle, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, middle, Qt::NoButton);
    DlgBeamProperty* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<DlgBeamProperty*>(widget); found && found->isVisible())
            dialog = found;
    ASSERT_NE(dialog, nullptr) << "a double click opens the beam's properties";
    TabBeamProperty* page = dialog->parametersPage();
    page->sizeManager()->setX(page->sizeProperty(), QStringLiteral("4"));
    dialog->OnClickedApply();
    dialog->close();
    settle(100);
    ASSERT_EQ(manager()->findBeam(beamId)->paramValue(Beam::kW), 4.0)
        << user.boxes.join('\n').toStdString();

    const QString file = folder.filePath("cantilever.net");
    user.file = file;
    frame->form().actionFSaveAs->trigger();
    ASSERT_TRUE(QFile::exists(file));
    frame->form().actionFNew->trigger();
    // The model must be empty here, or the count after Open would not prove that the beam came
    // from the file.
    ASSERT_EQ(manager()->elementCount(ElemType::BEAM), 0);
    frame->form().actionFOpen->trigger();
    ASSERT_EQ(manager()->elementCount(ElemType::BEAM), 1) << user.boxes.join('\n').toStdString();
    settle(200);
    const QImage shot = frame->grab().toImage();
    if (!qEnvironmentVariableIsEmpty("VELMORA_SHOT_DIR"))
        shot.save(qEnvironmentVariable("VELMORA_SHOT_DIR") + QStringLiteral("/workflow.png"));

    // Looked up after Open, because the elements found earlier belong to the model that New
    // cleared.
    const ElemBase* force = manager()->findForce(manager()->elementIds(ElemType::FORCE).value(0));
    ASSERT_NE(force, nullptr);
    user.source = force->name();
    frame->form().actionAna->trigger();
    QElapsedTimer clock;
    clock.start();
    // Waits for the process to end and for the action to be enabled again, for at most 60 s.
    // Events have to be processed meanwhile, or the process's end would not be noticed.
    while (clock.elapsed() < 60000 && (frame->simProcess()->state() != QProcess::NotRunning ||
                                       !frame->form().actionAna->isEnabled()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(user.boxes.isEmpty()) << user.boxes.join('\n').toStdString();

    // The tip moves along -y, the force's direction, by F L^3 / (3 E I), I = T W^3 / 12.
    const int tip = force->terminalNodeFlat(0);
    const QStringList lines = [&] {
        QFile raw(frame->rawPath());
        EXPECT_TRUE(raw.open(QIODevice::ReadOnly | QIODevice::Text))
            << frame->rawPath().toStdString();
        return QString::fromLatin1(raw.readAll()).split(QLatin1Char('\n'));
    }();
    const qsizetype variables = lines.indexOf(QStringLiteral("Variables:"));
    const qsizetype values = lines.indexOf(QStringLiteral("Values:"));
    // indexOf gives -1 for a missing heading, so this also fails when "Values:" or both headings
    // are absent.
    ASSERT_GT(values, variables);
    int index = -1;
    // A variable's name is the second tab-separated field of its line. The index counts from the
    // line after "Variables:", so the first variable is 0.
    for (qsizetype i = variables + 1; i < values; ++i)
        if (lines[i].split(QLatin1Char('\t'), Qt::SkipEmptyParts).value(1) ==
            QStringLiteral("Y(n%1)").arg(tip))
            index = int(i - variables - 1);
    ASSERT_GE(index, 0) << "no y displacement of the tip node";
    const int count = int(values - variables - 1);
    // The second point of the sweep: F = 1e-6 N.
    const QString entry = lines.value(values + 1 + count + index).trimmed();
    // The last field is taken because a point's first line has the point number before its value.
    const double deflection = entry.split(QLatin1Char('\t')).last().toDouble();
    // In SI units, while the model is drawn in um. The test sets length and width itself; the 10
    // um thickness is what the beam tool gives by default.
    const double length = 200e-6, width = 4e-6, thickness = 10e-6, load = 1e-6;
    const double inertia = thickness * std::pow(width, 3) / 12;
    // The beam bends in the plane, so the width is cubed: I = 5.33e-23 m^4, and the tip moves by
    // about -2.96e-7 m, or 0.3 um.
    const double expected = -load * std::pow(length, 3) / (3 * kYoung * inertia);
    EXPECT_NEAR(deflection, expected, 1e-9 * std::abs(expected))
        << entry.toStdString() << "\n"
        << manager()->netlistText().toStdString()
        << lines.mid(values, 3 * count).join('\n').toStdString();
}
