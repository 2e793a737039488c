/*
 * Fills, checks and stores the parameter rows of the selected beams. readElements reduces the
 * selection to one text per row, validate tests what the user left there, and writeElements puts
 * the rows back into each element by parameter number. The rows built by the constructor are the
 * state these methods share, and both element methods let TabMechElemProperty do its part first.
 */
#include "design/properties/tab_beam_property.h"

#include "design/elements/beam.h"
#include "design/properties/validators.h"

using page_values::collectParams;
using page_values::showVector;
using page_values::writeParam;
using page_values::writeVector;

// Width and thickness are the x and y of the one Size row, and the left and right sidewall angles
// are the x and y of Taper. The labels are given per manager, so the two pairs need a manager
// each.
TabBeamProperty::TabBeamProperty(QWidget* parent, Qt::WindowFlags flags)
    : TabMechElemProperty(parent, flags), m_pointManager(new Vector3DPropertyManager),
      m_pointFactory(new Vector3DEditorFactory),
      m_sizeManager(new Vector2DPropertyManager(tr("Width"), tr("Thickness"))),
      m_sizeFactory(new Vector2DEditorFactory),
      m_taperManager(new Vector2DPropertyManager(tr("Left sidewall angle"), tr("Right sidewall angle"))),
      m_taperFactory(new Vector2DEditorFactory) {
    m_type = m_variantManager->addProperty(QtVariantPropertyManager::enumTypeId(), tr("Type"));
    m_torsion = m_variantManager->addProperty(QMetaType::QString, tr("Torsional constant"));
    m_roll = m_variantManager->addProperty(QMetaType::QString, tr("Rotation about long axis"));
    // The roll is for display: writeElements has no line for it, so an edit made here would be
    // lost.
    m_roll->setEnabled(false);
    browser()->setFactoryForManager(m_pointManager, m_pointFactory);
    browser()->setFactoryForManager(m_sizeManager, m_sizeFactory);
    browser()->setFactoryForManager(m_taperManager, m_taperFactory);
    m_start = m_pointManager->addProperty(tr("Starting Point"));
    m_end = m_pointManager->addProperty(tr("Terminal Point"));
    m_size = m_sizeManager->addProperty(tr("Size"));
    m_taper = m_taperManager->addProperty(tr("Taper"));
    browser()->addProperty(m_type);
    browser()->addProperty(m_start);
    browser()->addProperty(m_end);
    browser()->addProperty(m_size);
    browser()->addProperty(m_roll);
    browser()->addProperty(m_taper);
    setExpanded(m_taper, false);
    browser()->addProperty(m_torsion);
}

// These managers and factories were made without a Qt parent, so they are freed by hand, each
// factory before the manager it edits for. The variant manager comes from the base and is not
// deleted here.
TabBeamProperty::~TabBeamProperty() {
    delete m_taperFactory;
    delete m_taperManager;
    delete m_sizeFactory;
    delete m_sizeManager;
    delete m_pointFactory;
    delete m_pointManager;
}

// The chain stops at the first check that fails, so the message belongs to the topmost bad row in
// this order.
bool TabBeamProperty::validate(QString& message) {
    const DoubleValidator positive(1, 0.0, 0, 0.0);
    const DoubleValidator angle(1, -90.0, 2, 90.0);
    return checkVector3D(m_start, m_pointManager, message, false, true, nullptr) &&
           checkVector3D(m_end, m_pointManager, message, false, true, nullptr) &&
           checkVector2D(m_size, m_sizeManager, message, false, true, &positive) &&
           checkValue(m_roll, message, true, true, nullptr) &&
           checkVector2D(m_taper, m_taperManager, message, false, true, &angle) &&
           checkValue(m_torsion, message, true, true, nullptr);
}

// An empty selection must return before elements.at(0) is read below.
void TabBeamProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    TabMechElemProperty::readElements(elements);
    // An element that is not a Beam counts as type 0, the same value that marks a mixed selection.
    auto beamType = [](const ElemBase* element) {
        auto* beam = dynamic_cast<const Beam*>(element);
        return beam ? beam->beamType() : 0;
    };
    int type = beamType(elements.at(0));
    for (int i = 1; i < elements.size(); ++i)
        if (beamType(elements.at(i)) != type) type = 0;
    QStringList names = {tr("Linear"), tr("Nonlinear")};
    // Type 1 selects item 0 and type 2 selects item 1. Anything else gets a third, blank item at
    // index 2, which writeElements takes as "leave the type alone".
    if (type != 1 && type != 2) names.append(QString());
    m_type->setAttribute("enumNames", names);
    m_type->setValue(type == 1 ? 0 : type == 2 ? 1 : 2);

    // Parameter 6 is left out, so from there on a text sits one place below its parameter number:
    // texts[6] is parameter 7 (width) and texts[11] is parameter 12 (torsional constant).
    const QStringList texts = collectParams(elements, {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12});
    showVector(m_pointManager, m_start, texts, 0);
    showVector(m_pointManager, m_end, texts, 3);
    m_sizeManager->setX(m_size, texts[6]);
    m_sizeManager->setY(m_size, thicknessToDisplay(texts[7]).toString());
    m_taperManager->setX(m_taper, texts[8]);
    m_taperManager->setY(m_taper, texts[9]);
    m_roll->setValue(texts[10]);
    m_torsion->setValue(texts[11]);
}

void TabBeamProperty::writeElements(Ary1d<ElemBase*>& elements) {
    TabMechElemProperty::writeElements(elements);
    const QString thickness = thicknessToElement(m_sizeManager->y(m_size));
    for (int i = 0; i < elements.size(); ++i) {
        ElemBase* element = elements.at(i);
        if (auto* beam = dynamic_cast<Beam*>(element); beam && !m_type->valueText().isEmpty()) {
            const int item = m_type->value().toInt();
            if (item == 0) beam->setBeamType(ModelBeam::kLinear);
            else if (item == 1) beam->setBeamType(ModelBeam::kNonlinear);
        }
        // Writing uses the parameter numbers themselves, not the shifted positions of
        // readElements. Parameter 11, the roll, is skipped on purpose.
        writeVector(element, 0, m_pointManager, m_start);
        writeVector(element, 3, m_pointManager, m_end);
        writeParam(element, 7, m_sizeManager->x(m_size));
        writeParam(element, 8, thickness);
        writeParam(element, 9, m_taperManager->x(m_taper));
        writeParam(element, 10, m_taperManager->y(m_taper));
        writeParam(element, 12, m_torsion->value().toString());
    }
}

// The text goes into the row as given, so it must already be in display form; writeElements later
// passes it through thicknessToElement.
void TabBeamProperty::setThicknessText(const QString& text) { m_sizeManager->setY(m_size, text); }
