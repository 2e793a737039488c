/*
 * Three dialogs edit how a model is viewed: the cross section plane, the grid, and the view and
 * physical scales. Each is filled by setFrame or setCanvas and writes its values back in accept;
 * the section dialog can also do so through Apply while staying open. Section values go to the
 * document's ElemManager and its canvas. Grid sizes go to the canvas, or to MEnv when there is
 * none, while grid visibility, grid type and physical scale go straight to MEnv.
 */
#include "design/edit/dialogs/dlg_view_settings.h"

#include "design/app/canvas_view.h"
#include "design/app/model_frame.h"
#include "design/app/prompter.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/enum_names.h"
#include "design/model/menv.h"
#include "design/view/canvas_core.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// These helpers differ only in translation context. A text looked up under the wrong context finds
// no translation and appears as written in the source, so form texts and message texts of the grid
// dialog must keep their own helper.
QString csText(const char* text) {
    return QCoreApplication::translate("DlgCSViewClass", text);
}
QString gridText(const char* text) {
    return QCoreApplication::translate("DlgGridClass", text);
}
QString gridCode(const char* text) {
    return QCoreApplication::translate("DlgGrid", text);
}
QString scaleText(const char* text) {
    return QCoreApplication::translate("DlgScaleClass", text);
}

// 10 to the whole power of m's magnitude, at least 10.
double decade(double m) {
    // Needs a positive m. For 350 the logarithm is about 2.54, its floor 2 and the result 100; for
    // 7 the power would be 1, so the lower limit of 10 applies.
    return std::max(10.0, std::pow(10.0, std::floor(std::log10(m))));
}

} // namespace

// ---------------------------------------------------------------- cross section

DlgCSView::DlgCSView(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgCSViewClass"));
    setWindowTitle(csText("Cross Section View Settings"));
    editui::setProgramIcon(*this);
    m_planes = new QComboBox(this);
    m_planes->setObjectName(QStringLiteral("comboCSDirec"));
    m_position = new QLineEdit(this);
    m_position->setObjectName(QStringLiteral("lineEditCSPosition"));
    m_position->setValidator(new QDoubleValidator(m_position));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("horizontalSlider"));
    m_slider->setTickPosition(QSlider::TicksBothSides);
    m_slider->setTickInterval(10);
    auto* ok = new QPushButton(csText("OK"), this);
    ok->setObjectName(QStringLiteral("buttonOK"));
    auto* cancel = new QPushButton(csText("Cancel"), this);
    cancel->setObjectName(QStringLiteral("buttonCancel"));
    m_apply = new QPushButton(csText("Apply"), this);
    m_apply->setObjectName(QStringLiteral("buttonApply"));
    auto* form = new QFormLayout;
    form->addRow(csText("Cross section direction"), m_planes);
    form->addRow(csText("Cross section position"), m_position);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_apply);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_slider);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &DlgCSView::accept);
    connect(cancel, &QPushButton::clicked, this, &DlgCSView::reject);
    connect(m_apply, &QPushButton::clicked, this, &DlgCSView::apply);
    // The slider writes into the position field, never the reverse: typing a position moves the
    // slider only once it is applied.
    connect(m_slider, &QSlider::valueChanged, this, &DlgCSView::OnUpdateSlider);
    connect(m_planes, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DlgCSView::OnUpdateCSDirec);
}

// m_frame is set first because refilling the combo box emits index changes that already run
// OnUpdateCSDirec. The -1 sent when the box is cleared is turned away there.
void DlgCSView::setFrame(ModelFrame* frame) {
    m_frame = frame;
    m_planes->clear();
    m_planes->addItems({QCoreApplication::translate("DlgCSView", "X-Y plane"),
                        QCoreApplication::translate("DlgCSView", "Y-Z plane"),
                        QCoreApplication::translate("DlgCSView", "X-Z plane")});
    PMCdata* document = frame ? frame->document() : nullptr;
    if (!document) return;
    ElemManager* manager = document->manager();
    // Refreshes the bounds before the explicit OnUpdateCSDirec call below, which derives the
    // slider range from them.
    manager->updateModelBounds();
    m_planes->setCurrentIndex(manager->workingPlane().planeIndex());
    // Called directly because setCurrentIndex emits nothing when the index is already right, for
    // instance plane 0 just after the box was filled.
    OnUpdateCSDirec(m_planes->currentIndex());
    m_position->setText(editui::number(manager->workingPlane().offset()));
}

// Derives whole-number slider limits and a tick spacing from the model's extent along one axis.
// Each side is handled separately and zero lies between them. Bounds of -350 and 2400 give: decade
// 100, low -1.5 * 3 * 100 = -450, tick 50; then decade 1000, high 1.5 * 2 * 1000 = 3000, tick 500.
void DlgCSView::sliderRange(double lo, double hi, int& low, int& high, int& tick) {
    // Small or positive lower bounds fall back to -100, so a model lying wholly above zero still
    // gets a negative side.
    if (1.5 * lo > -100) {
        low = -100;
        tick = 50;
    } else {
        const double m = -lo;
        const double p = decade(m);
        low = static_cast<int>(-1.5 * std::floor(m / p) * p);
        tick = static_cast<int>(p / 2);
    }
    if (1.5 * hi < 100) {
        high = 100;
        // The larger tick of the two sides wins, so the side with the greater extent sets the
        // spacing.
        tick = std::max(tick, 50);
    } else {
        const double p = decade(hi);
        high = static_cast<int>(1.5 * std::floor(hi / p) * p);
        tick = std::max(tick, static_cast<int>(p / 2));
    }
}

// Reloads slider and field for the chosen plane; nothing in the model changes until apply.
void DlgCSView::OnUpdateCSDirec(int plane) {
    PMCdata* document = m_frame ? m_frame->document() : nullptr;
    if (!document || plane < 0 || plane > 2) return;
    ElemManager* manager = document->manager();
    // Maps a plane to the axis normal to it: 0 (X-Y) gives 5 % 3 = 2, the Z axis; 1 (Y-Z) gives 0,
    // X; 2 (X-Z) gives 1, Y.
    const int axis = (plane + 5) % 3;
    Vec3 min;
    Vec3 max;
    manager->viewBounds(min, max);
    int low;
    int high;
    int tick;
    sliderRange(min[axis], max[axis], low, high, tick);
    const double offset = manager->workingPlane().offset(plane);
    // Setting range and value would otherwise emit valueChanged, and OnUpdateSlider would put a
    // whole number into the field. An offset of 12.7 puts the slider at 12 while the field shows
    // 12.7.
    const QSignalBlocker block(m_slider);
    m_slider->setRange(low, high);
    m_slider->setValue(static_cast<int>(offset));
    m_slider->setTickInterval(tick);
    m_position->setText(editui::number(offset));
}

void DlgCSView::OnUpdateSlider(int value) {
    m_position->setText(QStringLiteral("%1").arg(value));
}

// Pushes plane and position into the document, then refreshes the view. The dialog stays open, so
// it can be repeated with other values.
void DlgCSView::apply() {
    PMCdata* document = m_frame ? m_frame->document() : nullptr;
    if (!document) return;
    const int plane = m_planes->currentIndex();
    const double x = m_position->text().toDouble();
    CanvasView* canvas = m_frame->canvas();
    if (canvas) canvas->setWorkingPlane(plane);
    TrCoordCS& working = document->manager()->workingPlane();
    // Covers a frame without a canvas, or a working plane that the canvas call did not switch.
    if (working.planeIndex() != plane) working.setPlane(plane);
    document->manager()->levelGrid().setSectionPosition(x);
    // Comes after both plane and position are set, so the projection and the repaint see the
    // complete new section.
    if (canvas) canvas->updateProjection();
    m_frame->repaint();
    // Blocked so that the truncated slider value does not overwrite the fraction the user typed.
    const QSignalBlocker block(m_slider);
    m_slider->setValue(static_cast<int>(x));
}

void DlgCSView::accept() {
    apply();
    QDialog::accept();
}

// ---------------------------------------------------------------- grid

DlgGrid::DlgGrid(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgGridClass"));
    setWindowTitle(gridText("Grid Settings"));
    editui::setProgramIcon(*this);
    m_display = new QCheckBox(gridText("Display grid"), this);
    m_display->setObjectName(QStringLiteral("checkBox"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("comboBox"));
    // The entries follow the numbering of the grid type setting, which lets the combo box index be
    // loaded and stored unconverted.
    for (int i = 0; i < 3; ++i)
        m_type->addItem(gridTypeLabel(i));
    m_manual = new QRadioButton(gridText("User-defined (fixed)"), this);
    m_manual->setObjectName(QStringLiteral("rbManual"));
    m_auto = new QRadioButton(gridText("Automatic"), this);
    m_auto->setObjectName(QStringLiteral("rbAuto"));
    m_manualEdit = new QLineEdit(this);
    m_manualEdit->setObjectName(QStringLiteral("lineEditManual"));
    m_autoEdit = new QLineEdit(this);
    m_autoEdit->setObjectName(QStringLiteral("lineEditAuto"));
    for (QLineEdit* e : {m_manualEdit, m_autoEdit}) {
        auto* validator = new QDoubleValidator(e);
        // The bottom is inclusive: negative numbers are unacceptable but 0 gets through, which is
        // why accept checks the value again.
        validator->setBottom(0);
        e->setValidator(validator);
    }
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto* form = new QFormLayout;
    form->addRow(m_display, m_type);
    form->addRow(m_manual, m_manualEdit);
    form->addRow(m_auto, m_autoEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgGrid::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgGrid::reject);
    // clicked is not emitted by setChecked, so the handlers can set the buttons themselves without
    // calling each other.
    connect(m_manual, &QRadioButton::clicked, this, &DlgGrid::OnBnClickedDlgGridRdManual);
    connect(m_auto, &QRadioButton::clicked, this, &DlgGrid::OnBnClickedDlgGridRdAuto);
}

void DlgGrid::setCanvas(CanvasView* canvas) {
    m_canvas = canvas;
    // m_core stays null without a canvas or when its widget is not a CanvasCore; everything that
    // uses it tests for that.
    m_core = canvas ? dynamic_cast<CanvasCore*>(canvas->widget()) : nullptr;
    MEnv* env = MEnv::instance();
    m_display->setChecked(env->getInt(MEnv::G_GRId_DRAW) != 0);
    m_type->setCurrentIndex(env->getInt(MEnv::G_GRId_TYPE));
    m_autoEdit->setText(QStringLiteral("%1").arg(env->getInt(MEnv::G_DOT_GRId_SIZE)));
    // The live spacing takes precedence over the stored one, so the manual field starts from what
    // the canvas currently uses, even in automatic mode.
    const double spacing = m_core ? m_core->gridSpacing(0) : env->getDouble(MEnv::G_GRId_SIZE);
    m_manualEdit->setText(editui::number(spacing));
    // With no core to ask, the dialog starts in automatic mode.
    if (!m_core || m_core->isGridAutomatic())
        OnBnClickedDlgGridRdAuto();
    else
        OnBnClickedDlgGridRdManual();
}

// Also called from setCanvas, so it sets the buttons as well as the fields. Only the field of the
// checked mode is enabled, and accept validates just that one.
void DlgGrid::OnBnClickedDlgGridRdAuto() {
    m_manual->setChecked(false);
    m_auto->setChecked(true);
    m_autoEdit->setEnabled(true);
    m_manualEdit->setEnabled(false);
}

void DlgGrid::OnBnClickedDlgGridRdManual() {
    m_auto->setChecked(false);
    m_manual->setChecked(true);
    m_autoEdit->setEnabled(false);
    m_manualEdit->setEnabled(true);
}

// Returns nothing, so accept can leave with "return refuse(...)" and skip QDialog::accept. The
// dialog stays open with the faulty text selected, ready to be typed over.
void DlgGrid::refuse(QLineEdit* field, const QString& message) {
    korvath::critical(this, gridCode("Velmora"), message);
    field->setFocus();
    field->selectAll();
}

void DlgGrid::accept() {
    MEnv* env = MEnv::instance();
    // Written before the checks because the manual branch reads this setting back to learn whether
    // the grid will be visible.
    env->setInt(MEnv::G_GRId_DRAW, m_display->isChecked() ? 1 : 0);
    env->setInt(MEnv::G_GRId_TYPE, m_type->currentIndex());
    if (m_auto->isChecked()) {
        if (!editui::acceptable(m_autoEdit))
            return refuse(m_autoEdit, gridCode("Please enter a real number."));
        const double v = m_autoEdit->text().toDouble();
        // The validator lets 0.5 through, as it only demands zero or more; the one pixel minimum
        // is enforced here.
        if (v < 1)
            return refuse(m_autoEdit,
                          gridCode("Grid size must be more than or equal to one pixel"));
        if (m_canvas) {
            m_canvas->setGridAutomatic(true);
            m_canvas->setGridSize(v, 1);
        } else {
            // The stored setting is a whole number, so 12.7 is kept as 12; the canvas call above
            // receives the full value.
            env->setInt(MEnv::G_DOT_GRId_SIZE, static_cast<int>(v));
        }
    } else if (m_manual->isChecked()) {
        if (!editui::acceptable(m_manualEdit))
            return refuse(m_manualEdit, gridCode("Please enter a real number."));
        const double v = m_manualEdit->text().toDouble();
        // A zero spacing would make the grid endless; it counts as too small whenever shown.
        const bool tooSmall = m_core ? m_core->isSpacingTooSmall(v, 2) : v <= 0;
        // A hidden grid may have a spacing too fine to draw, so this test applies only to a
        // visible one. Zero is refused in both cases, by the next check if not by this one.
        if (env->getInt(MEnv::G_GRId_DRAW) != 0 && tooSmall)
            return refuse(m_manualEdit,
                          gridCode("Grid size is too small.") + QStringLiteral("\n") +
                              gridCode("You must set the grid size to larger value or make the "
                                       "grid invisible."));
        // The tools snap to the spacing and the node marks take its size, shown or not.
        if (!(v > 0))
            return refuse(m_manualEdit, gridCode("Grid size is too small.") +
                                            QStringLiteral("\n") +
                                            gridCode("Please enter a real number which is more "
                                                     "than zero"));
        if (m_canvas) {
            m_canvas->setGridAutomatic(false);
            m_canvas->setGridSize(v, 2);
        } else {
            env->setDouble(MEnv::G_GRId_SIZE, v);
        }
    }
    QDialog::accept();
}

// ---------------------------------------------------------------- scale

DlgScale::DlgScale(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgScaleClass"));
    setWindowTitle(scaleText("Scale"));
    editui::setProgramIcon(*this);
    m_view = new QLineEdit(this);
    m_view->setObjectName(QStringLiteral("lineEditView"));
    m_physical = new QLineEdit(this);
    m_physical->setObjectName(QStringLiteral("lineEditPhysical"));
    for (QLineEdit* e : {m_view, m_physical}) {
        auto* validator = new QDoubleValidator(e);
        // DBL_MIN is the smallest positive normal double, so zero and negative scales are never
        // acceptable.
        validator->setBottom(DBL_MIN);
        e->setValidator(validator);
        // The handler uses m_buttons, which is created only after this loop. No text may be set on
        // the fields before then.
        connect(e, &QLineEdit::textChanged, this, &DlgScale::OnLineEditTextChanged);
    }
    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(scaleText("View scale (magnification)"), this));
    layout->addWidget(m_view);
    layout->addWidget(new QLabel(
        scaleText("Physical scale (transform coefficient to [m] when outputting the netlist)"),
        this));
    layout->addWidget(m_physical);
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DlgScale::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DlgScale::reject);
}

// Filling the fields triggers OnLineEditTextChanged, which brings the OK button into line. Without
// a canvas the magnification shows 1. The x component stands for the whole zoom, as accept writes
// one value to all three axes.
void DlgScale::setCanvas(CanvasView* canvas) {
    m_canvas = canvas;
    m_view->setText(editui::number(canvas ? canvas->zoom().x : 1.0));
    m_physical->setText(editui::number(MEnv::instance()->getDouble(MEnv::G_SCALE)));
}

// Both fields are tested on every change to either, so one bad value keeps OK disabled.
void DlgScale::OnLineEditTextChanged() {
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(editui::acceptable(m_view) && editui::acceptable(m_physical));
}

// A magnification of 2.5 becomes (2.5, 2.5, 2.5). Without a canvas it is dropped, but the physical
// scale is stored all the same, since it is a setting and not a property of the view.
void DlgScale::accept() {
    const double v = m_view->text().toDouble();
    const double s = m_physical->text().toDouble();
    if (m_canvas) m_canvas->setZoomAboutCentre(Vec3(v, v, v));
    MEnv::instance()->setDouble(MEnv::G_SCALE, s);
    QDialog::accept();
}
