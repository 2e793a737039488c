#include "app_fixture.h"
#include "cantilever_figures.h"

#include "design/analysis/analyze.h"
#include "design/analysis/ui/dlg_ana.h"
#include "design/analysis/ui/dlg_select_graph_data.h"
#include "design/analysis/ui/tab_analysis.h"
#include "design/model/variant_compat.h"
#include "plate_actuator_figures.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <cmath>
#include <complex>

namespace {

constexpr double pi = 3.141592653589793;

using namespace cantilever;

} // namespace

// The cantilever model shipped in examples/, opened and run as the README tells a user to:
// File > Open, then the analysis it was saved with, on the program's own material database.
class ExampleModelTest : public KorvathAppTest {
protected:
    void SetUp() override {
        KorvathAppTest::SetUp();
        startAsShipped();
    }
};

TEST_F(ExampleModelTest, the_cantilever_opens_and_its_ac_sweep_peaks_at_the_first_resonance) {
    const QString model = QStringLiteral(VELMORA_EXAMPLES "/cantilever.net");
    prompter.files = {model};
    frame()->OnFOpen();
    ASSERT_EQ(frame()->modelPath(), model);
    EXPECT_EQ(manager()->elementCount(ElemType::ANCHOR), 1);
    EXPECT_EQ(manager()->elementCount(ElemType::BEAM), 1);
    EXPECT_EQ(manager()->elementCount(ElemType::FORCE), 1);
    // The sweep it was saved with.
    ASSERT_EQ(manager()->analysisCount(), 1);
    const auto* ac = dynamic_cast<const AnalyzeAC*>(manager()->analysis(0));
    ASSERT_NE(ac, nullptr);
    EXPECT_TRUE(ac->isValid());
    EXPECT_FALSE(manager()->isModified());

    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    // A run changes nothing of the model: Exit does not ask about it.
    EXPECT_FALSE(manager()->isModified());
    const QString work = MEnv::instance()->getString(MEnv::FILE_TEMP_DIR);
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString() << "\n"
                                          << readFile(work + "/output.net").toStdString()
                                          << readFile(work + "/error.log").toStdString();
    EXPECT_TRUE(readFile(work + "/output.csv").contains(QStringLiteral("6.000000000000000e+04")));

    // 1 uN at the tip, pointing down: below the resonance the tip follows the force, above it
    // moves against it.
    const std::vector<std::complex<double>> f = rawValues(frame()->rawPath(), "frequency");
    const std::vector<std::complex<double>> z = rawValues(frame()->rawPath(), "Z(n1)");
    ASSERT_EQ(f.size(), 281u);
    ASSERT_EQ(z.size(), f.size());
    EXPECT_DOUBLE_EQ(f.front().real(), 60e3);
    EXPECT_DOUBLE_EQ(f.back().real(), 74e3);
    size_t top = 0;
    for (size_t i = 0; i < z.size(); ++i) {
        const double expected = -1e-6 * tipReceptance(2 * pi * f[i].real());
        EXPECT_NEAR(z[i].real(), expected, 1e-6 * std::fabs(expected)) << f[i].real();
        EXPECT_EQ(z[i].imag(), 0.0) << f[i].real();
        if (std::abs(z[i]) > std::abs(z[top])) top = i;
    }
    EXPECT_LT(z.front().real(), 0.0);
    EXPECT_GT(z.back().real(), 0.0);
    // The peak lies within one element's error (0.5 % high) of the continuous beam's first
    // resonance, 1.8751^2 / 2 pi sqrt(E I / (rho w t L^4)) = 66.93 kHz.
    const double f1 =
        1.8751041 * 1.8751041 / (2 * pi) * std::sqrt(E * I / (rho * w * t * L * L * L * L));
    EXPECT_NEAR(f1, 66.93e3, 5.0);
    EXPECT_NEAR(f[top].real(), f1, 0.006 * f1);
}

// The plate actuator opens with its bias sweep, which stops at pull-in; the AC sweep at the
// source's 5 V then peaks at the resonance the electrostatic spring has softened.
TEST_F(ExampleModelTest, the_plate_actuator_pulls_in_and_resonates_where_the_closed_forms_say) {
    const QString model = QStringLiteral(VELMORA_EXAMPLES "/plate_actuator.net");
    prompter.files = {model};
    frame()->OnFOpen();
    ASSERT_EQ(frame()->modelPath(), model);
    EXPECT_EQ(manager()->elementCount(ElemType::RECT_RPLATE), 4);
    EXPECT_EQ(manager()->elementCount(ElemType::BEAM), 6);
    EXPECT_EQ(manager()->elementCount(ElemType::GAP), 1);
    ASSERT_EQ(manager()->analysisCount(), 1);
    ASSERT_NE(dynamic_cast<const AnalyzeDC*>(manager()->analysis(0)), nullptr);

    // The sweep ends with the simulator's error: No to the log, Yes to the graph, whose dialog
    // is taken as it opens. Then the same dialog set to an AC sweep of 301 points from 20 to
    // 35 kHz.
    bool ac = false;
    prompter.onExec = [&ac](QDialog& dialog) {
        auto* settings = qobject_cast<DlgAna*>(&dialog);
        if (ac && settings) {
            Ui::TabAnalysisClass& page = settings->analysisPage()->form();
            page.cbAnaType->setCurrentIndex(2);
            page.editAcNPoints->setText(QStringLiteral("301"));
            page.editAcStart->setText(QStringLiteral("20k"));
            page.editAcEnd->setText(QStringLiteral("35k"));
        }
        dialog.accept();
        return dialog.result();
    };
    prompter.answers = {QMessageBox::No, QMessageBox::Yes};
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_EQ(boxTitles().size(), 2) << prompter.boxes.value(0).text.toStdString();
    const std::vector<std::complex<double>> bias = rawValues(frame()->rawPath(), "sweep");
    ASSERT_FALSE(bias.empty());
    // The 0.05 V steps stop at the last one below pull-in.
    const double pullIn = plate_actuator::pullInVoltage();
    EXPECT_NEAR(pullIn, 8.079, 0.001);
    EXPECT_LT(bias.back().real(), pullIn);
    EXPECT_GT(bias.back().real(), pullIn - 0.05 - 1e-9);
    const ElemBase* plate = manager()->findElement(ElemType::RECT_RPLATE, 1);
    ASSERT_NE(plate, nullptr);
    const std::vector<std::complex<double>> down =
        rawValues(frame()->rawPath(), QStringLiteral("Z(n%1)").arg(plate->terminalNodeFlat(0)));
    ASSERT_GT(down.size(), 100u);
    EXPECT_NEAR(bias[100].real(), 5.0, 1e-9);
    EXPECT_NEAR(down[100].real(), -plate_actuator::travel(5), 0.002 * plate_actuator::travel(5));

    ac = true;
    prompter.boxes.clear();
    MEnv::instance()->setString(MEnv::TOOL_MAKEGRAPH, QStringLiteral("true"));
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    const std::vector<std::complex<double>> f = rawValues(frame()->rawPath(), "frequency");
    const std::vector<std::complex<double>> z =
        rawValues(frame()->rawPath(), QStringLiteral("Z(n%1)").arg(plate->terminalNodeFlat(0)));
    ASSERT_EQ(f.size(), 301u);
    ASSERT_EQ(z.size(), f.size());
    size_t top = 0;
    for (size_t i = 0; i < z.size(); ++i)
        if (std::abs(z[i]) > std::abs(z[top])) top = i;
    // The closed forms give 27.89 kHz, softened from 30.05 kHz unbiased. The sweep's grid steps
    // are 50 Hz: the program peaks on the grid point 27.85 kHz (its resonance lies 0.14 % below
    // the closed form's, at 27.8505 kHz), and without the bias at 30.00 kHz.
    EXPECT_NEAR(plate_actuator::resonance(0), 30052, 1);
    EXPECT_NEAR(plate_actuator::resonance(5), 27889, 1);
    const double step = f[1].real() - f[0].real();
    EXPECT_DOUBLE_EQ(step, 50.0);
    EXPECT_NEAR(f[top].real(), 27850, step / 2);
    EXPECT_NEAR(f[top].real(), plate_actuator::resonance(5), 0.002 * plate_actuator::resonance(5));

    QString unbiased = readFile(model);
    ASSERT_TRUE(unbiased.contains(QStringLiteral("acvias=\"5\"")));
    // Without a bias the AC drive vanishes with it (the force goes with V^2): 10 mV drives the
    // plate and softens it by a part in ten million.
    unbiased.replace(QStringLiteral("acvias=\"5\""), QStringLiteral("acvias=\"0.01\""));
    writeFile(path("unbiased.net"), unbiased.toUtf8());
    // The AC condition set for the run is part of the model: leaving it asks.
    EXPECT_TRUE(manager()->isModified());
    prompter.answers = {QMessageBox::No};
    prompter.files = {path("unbiased.net")};
    frame()->OnFOpen();
    ASSERT_EQ(boxTitles().size(), 1);
    prompter.boxes.clear();
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes.value(0).text.toStdString();
    const ElemBase* unbiasedPlate = manager()->findElement(ElemType::RECT_RPLATE, 1);
    ASSERT_NE(unbiasedPlate, nullptr);
    const std::vector<std::complex<double>> f0 = rawValues(frame()->rawPath(), "frequency");
    const std::vector<std::complex<double>> z0 = rawValues(
        frame()->rawPath(), QStringLiteral("Z(n%1)").arg(unbiasedPlate->terminalNodeFlat(0)));
    ASSERT_EQ(z0.size(), 301u);
    top = 0;
    for (size_t i = 0; i < z0.size(); ++i)
        if (std::abs(z0[i]) > std::abs(z0[top])) top = i;
    EXPECT_NEAR(f0[top].real(), 30000, step / 2);
    EXPECT_NEAR(f0[top].real(), plate_actuator::resonance(0), 0.002 * plate_actuator::resonance(0));
}

// The vectors a user graphed belong to the model they were chosen for: the cantilever opened
// after a model whose user took X(n1) opens its graph data with the tip's Z, the axis that moves;
// a new model's analysis page starts from a new condition's values, not the last model's sweep.
TEST_F(ExampleModelTest, a_model_opened_after_another_gets_its_own_preselection) {
    const QString model = QStringLiteral(VELMORA_EXAMPLES "/cantilever.net");
    QStringList ticked;
    bool takeX = true;
    prompter.onExec = [&](QDialog& dialog) {
        if (auto* graph = qobject_cast<DlgSelectGraphData*>(&dialog)) {
            QListWidget* list = graph->form().listWidget;
            ticked.clear();
            for (int i = 0; i < list->count(); ++i) {
                if (takeX)
                    list->item(i)->setCheckState(i == 0 || list->item(i)->text().endsWith("[X(n1)]")
                                                     ? Qt::Checked
                                                     : Qt::Unchecked);
                if (list->item(i)->checkState() == Qt::Checked)
                    ticked.append(list->item(i)->text());
            }
        }
        dialog.accept();
        return dialog.result();
    };
    prompter.files = {model};
    frame()->OnFOpen();
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    ASSERT_TRUE(ticked.last().endsWith("[X(n1)]")) << ticked.join(", ").toStdString();

    takeX = false;
    prompter.files = {model};
    frame()->OnFOpen();
    frame()->OnAna();
    ASSERT_TRUE(waitForRun());
    EXPECT_EQ(ticked, QStringList({"frequency", "Displacement Z [Z(n1)]"}));

    // File > New: the page shows what a new condition holds, in every kind's fields.
    frame()->OnFNew();
    const AnalyzeAC fresh;
    QStringList acFields;
    prompter.onExec = [&](QDialog& dialog) {
        if (auto* settings = qobject_cast<DlgAna*>(&dialog)) {
            Ui::TabAnalysisClass& page = settings->analysisPage()->form();
            acFields = {page.editAcStart->text(), page.editAcEnd->text(),
                        page.editAcNPoints->text()};
        }
        return int(QDialog::Rejected);
    };
    frame()->OnAna();
    EXPECT_EQ(acFields,
              QStringList({exactReal(fresh.startFrequency()), exactReal(fresh.stopFrequency()),
                           QString::number(fresh.points())}));
}
