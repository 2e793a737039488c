/*
 * Fills, checks and writes a waveform page and a direction page for loads and sources. On the
 * waveform page the type box drives updateBrowser(), which rebuilds m_rows; checking and writing
 * then take the box index as the source type and the row position as the parameter index. On the
 * direction page, readDirections() reaches the widgets through setVector(), and mergedDirection()
 * reads them back through vector(). Both pages show a marker where elements differ, and a
 * direction component left at the marker keeps each element's own value.
 */
#include "design/properties/tab_source_property.h"

#include "design/elements/loads.h"
#include "design/elements/source.h"
#include "design/model/gvar_manager.h"
#include "design/model/variant_compat.h"
#include "design/model/menv.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The position is the source type number: the box index goes straight to setSourceType() and is
// compared with the Source constants in checkRow(). Reordering the names would make the box select
// another kind than it shows.
const char* const kTypeNames[8] = {"DC", "AC", "Sinusoidal", "Pulse", "Piece-Wise Linear",
                                   "Single-Frequency FM", "Exponential", "Equation"};
// One past the last real type. The entry exists only while the elements differ in kind;
// updateBrowser(), validate() and writeElements() treat an index above 7 as "no common type".
constexpr int kMixedEntry = 8;

QString sourceText(const char* text) { return QCoreApplication::translate("TabSourceProperty", text); }

bool evaluates(const QString& text, double* value) {
    bool ok = false;
    *value = GVarManager::instance()->evaluate(text, &ok);
    return ok;
}
} // namespace

TabSourceProperty::TabSourceProperty(int amplitudeUnit, QWidget* parent, Qt::WindowFlags flags)
    : TabProperty(parent, flags), m_amplitudeUnit(amplitudeUnit), m_box(new QHBoxLayout),
      m_typeBox(new QComboBox(this)), m_manager(new QtVariantPropertyManager),
      m_factory(new QtVariantEditorFactory) {
    m_box->addWidget(m_typeBox);
    m_box->addItem(new QSpacerItem(100, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Position 0 puts the type row above what the base page has laid out; the cast relies on that
    // layout being a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, m_box);
    browser()->setFactoryForManager(m_manager, m_factory);
    connect(m_typeBox, &QComboBox::currentIndexChanged, this, &TabSourceProperty::updateBrowser);
}

TabSourceProperty::~TabSourceProperty() {
    // The combo box is a child widget and outlives the manager. Without the disconnect, a late
    // index change could call updateBrowser() on a deleted manager.
    disconnect(m_typeBox, nullptr, this, nullptr);
    delete m_factory;
    delete m_manager;
}

// Rebuilds the rows for a type, both from the combo box signal and from readElements(). Picking
// another type by hand therefore replaces the entered texts with the defaults of that kind.
void TabSourceProperty::updateBrowser(int index) {
    // Clearing the manager destroys its properties, so the pointers in m_rows must go at the same
    // time.
    m_manager->clear();
    m_rows.clear();
    if (index < 0) return;
    // Elements of different kinds have no common parameters; a single marker row stands for all of
    // them.
    if (index > 7) {
        QtVariantProperty* row = m_manager->addProperty(QMetaType::QString, multipleValuesText());
        row->setValue(multipleValuesText());
        m_rows.append(row);
        browser()->addProperty(row);
        return;
    }
    // A temporary source serves as a template: once its type is set, it supplies the number of
    // parameters, their labels, units and default values.
    Source source(0, -1, -1, 0, 0);
    source.setSourceType(index);
    for (int i = 0; i < source.paramCount(); ++i) {
        // A parameter with kNoUnit is labelled with the unit given to the page, so the same kind
        // can serve loads of different quantities.
        const int unit = source.paramUnit(i);
        const QString label = QCoreApplication::translate("Source", source.paramLabel(i).toUtf8()) +
                              QString(" [%1]").arg(unitName(unit == kNoUnit ? m_amplitudeUnit : unit));
        QtVariantProperty* row = m_manager->addProperty(QMetaType::QString, label);
        row->setValue(page_values::paramText(&source, i));
        m_rows.append(row);
        browser()->addProperty(row);
    }
}

void TabSourceProperty::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    // An element that is no Source counts as type -1, so mixing it with a source also makes the
    // types differ.
    auto typeOf = [](const ElemBase* element) {
        auto* source = dynamic_cast<const Source*>(element);
        return source ? source->sourceType() : -1;
    };
    const int type = typeOf(elements.at(0));
    bool differ = false;
    for (int i = 1; i < elements.size(); ++i)
        if (typeOf(elements.at(i)) != type) differ = true;
    // Refilling already fires the signal: the first item added to an empty combo box becomes
    // current, which runs updateBrowser(0). The rows built then are replaced below.
    m_typeBox->clear();
    for (const char* name : kTypeNames) m_typeBox->addItem(QCoreApplication::translate("Source", name));
    if (differ) m_typeBox->addItem(multipleValuesText());
    const int entry = differ ? kMixedEntry : type;
    // Setting the index the box already has emits no signal, so the rows are rebuilt directly in
    // that case. For type 0 the box stands at 0 after the refill and takes this second path; for
    // type 3 the change from 0 to 3 does the work.
    if (m_typeBox->currentIndex() != entry) m_typeBox->setCurrentIndex(entry);
    else updateBrowser(entry);
    if (differ) return;
    const ElemBase* first = elements.at(0);
    // Starts with the first element's parameters and turns each one that another element does not
    // share into the marker. With 5 and 1 in the first element and 5 and 2 in the second, the rows
    // show 5 and the marker.
    QList<QVariant> values;
    for (int i = 0; i < first->paramCount(); ++i) values.append(first->param(i));
    const QVariant multiple = multipleValuesText();
    for (int e = 1; e < elements.size(); ++e)
        for (int i = 0; i < values.size(); ++i)
            if (values[i] != multiple && values[i] != elements.at(e)->param(i)) values[i] = multiple;
    // This must follow the rebuild above, which filled the rows with defaults. A row without a
    // matching parameter is emptied.
    for (int j = 0; j < m_rows.size(); ++j) {
        const QVariant& value = j < values.size() ? values[j] : QVariant(QString());
        m_rows[j]->setValue(value.toString() == multipleValuesText() ? multipleValuesText()
                                                                     : variantText(value));
    }
}

// Tests one row against the rules of the given type. On failure it sets the message and opens the
// row for editing, so the user lands on the text to correct.
bool TabSourceProperty::checkRow(int type, int row, QString& message) {
    QtVariantProperty* property = m_rows.at(row);
    const QString text = property->valueText();
    // The marker is not an entry of the user, so it passes without being evaluated.
    if (text == multipleValuesText()) return true;
    auto failWith = [&](const QString& text) {
        message = text;
        editProperty(property, -1);
        return false;
    };
    if (type == Source::FORMULA)
        return !text.isEmpty() || failWith(sourceText("Input the formula."));
    if (type == Source::PWL) {
        if (text.isEmpty()) return failWith(sourceText("Input the pairs of time and value"));
        // Splitting at single blanks keeps empty fields. "0 0 1 5" gives four fields, two pairs;
        // "0 0 1" gives three and is refused as incomplete; "0  1 5", with two blanks, gives four,
        // of which the second is reported as empty.
        const QStringList fields = text.split(' ');
        if (fields.size() % 2 != 0) return failWith(sourceText("incomplete pairs of time and value"));
        // Messages are collected over the whole list, so one check names all bad fields. Numbers
        // in the text count from 1.
        QString found;
        for (int i = 0; i < fields.size(); ++i) {
            QString field = fields.at(i);
            field.remove(' ').remove('\t');
            double value = 0;
            if (field.isEmpty())
                found += sourceText("the %d-th field is empty.").replace("%d", QString::number(i + 1));
            else if (!evaluates(field, &value))
                found += sourceText("the %d-th field is invalid.").replace("%d", QString::number(i + 1));
        }
        return found.isEmpty() || failWith(found);
    }
    double value = 0;
    if (!evaluates(text, &value)) return failWith(sourceText("Invalid value."));
    // The row number is the parameter index within the type. These rows accept zero, whereas EXP
    // rows 3 and 5 below must be greater: 0 passes in EXP row 2 but fails in row 3.
    const bool nonNegative = (type == Source::SIN && row == 2) || (type == Source::SFFM && row == 2) ||
                             (type == Source::PULSE && (row == 2 || row == 3 || row == 4 || row == 6)) ||
                             (type == Source::EXP && (row == 2 || row == 4));
    if (nonNegative && value < 0) return failWith(sourceText("Negative value."));
    if (type == Source::EXP && (row == 3 || row == 5) && value <= 0)
        return failWith(sourceText("Non-positive value."));
    return true;
}

bool TabSourceProperty::validate(QString& message) {
    const int type = m_typeBox->currentIndex();
    // Without a common type there is nothing to check, since writeElements() leaves the elements
    // alone for the same indices.
    if (type < 0 || type > 7) return true;
    for (int row = 0; row < m_rows.size(); ++row)
        if (!checkRow(type, row, message)) return false;
    return true;
}

void TabSourceProperty::writeElements(Ary1d<ElemBase*>& elements) {
    const int type = m_typeBox->currentIndex();
    if (type < 0 || type > 7) return;
    for (int e = 0; e < elements.size(); ++e) {
        auto* source = dynamic_cast<Source*>(elements.at(e));
        if (!source) continue;
        // The type is set before the parameters because the row positions are parameter indices of
        // this type.
        source->setSourceType(type);
        for (int i = 0; i < m_rows.size(); ++i)
            page_values::writeParam(source, i, m_rows.at(i)->valueText());
    }
}

void TabDirectionClass::setupUi(QWidget* page) {
        auto text = [](const char* t) { return QCoreApplication::translate("TabDirectionClass", t); };
        page->resize(312, 181);
        formLayout = new QFormLayout(page);
        // The group makes the seven buttons exclusive: checking an axis unchecks the arbitrary
        // direction, whose toggled signal then hides the fields.
        auto* group = new QButtonGroup(page);
        auto button = [&](const char* label) {
            auto* b = new QRadioButton(text(label), page);
            group->addButton(b);
            return b;
        };
        rbPosX = button("+X direction");
        rbNegX = button("-X direction");
        rbPosY = button("+Y direction");
        rbNegY = button("-Y direction");
        rbPosZ = button("+Z direction");
        rbNegZ = button("-Z direction");
        rbArbitary = button("arbitary direction");
        formLayout->addRow(rbPosX, rbNegX);
        formLayout->addRow(rbPosY, rbNegY);
        formLayout->addRow(rbPosZ, rbNegZ);
        formLayout->addRow(rbArbitary);
        lblVector = new QLabel(text("directional vector"), page);
        formLayout->addRow(lblVector);
        horizontalLayout = new QHBoxLayout;
        editDirX = new QLineEdit(page);
        editDirY = new QLineEdit(page);
        editDirZ = new QLineEdit(page);
        horizontalLayout->addWidget(editDirX);
        horizontalLayout->addWidget(editDirY);
        horizontalLayout->addWidget(editDirZ);
        formLayout->addRow(horizontalLayout);
}

TabDirection::TabDirection(QWidget* parent) : QWidget(parent), form(new TabDirectionClass) {
    form->setupUi(this);
    // The signal fires only on a change, so the initial hidden state has to be set by hand.
    arbitaryDirectionSelected(false);
    connect(form->rbArbitary, &QRadioButton::toggled, this, &TabDirection::arbitaryDirectionSelected);
}

// Frees just the struct of pointers; the widgets are children of this page and go with it.
TabDirection::~TabDirection() { delete form; }

// Hiding leaves the texts in place.
void TabDirection::arbitaryDirectionSelected(bool selected) {
    for (QWidget* widget : {static_cast<QWidget*>(form->lblVector), static_cast<QWidget*>(form->editDirX),
                            static_cast<QWidget*>(form->editDirY), static_cast<QWidget*>(form->editDirZ)})
        widget->setVisible(selected);
}

// Chooses between an axis button and the text fields. The fields are filled first in every case,
// so they hold the vector even while an axis is shown.
void TabDirection::setVector(const QVariant& x, const QVariant& y, const QVariant& z) {
    form->editDirX->setText(x.toString());
    form->editDirY->setText(y.toString());
    form->editDirZ->setText(z.toString());
    const QString multiple = multipleValuesText();
    if (x.toString() == multiple || y.toString() == multiple || z.toString() == multiple)
        return arbitaryDirectionSelected(true);
    bool okX = false, okY = false, okZ = false;
    const double vx = x.toString().toDouble(&okX), vy = y.toString().toDouble(&okY),
                 vz = z.toString().toDouble(&okZ);
    // A component that is not a plain number cannot be matched to an axis.
    if (!okX || !okY || !okZ) return arbitaryDirectionSelected(true);
    // Two components below 1e-6 in size make an axis, and the sign of the third picks the button:
    // (0, 0, -2) checks -Z. (1, 1, 0) has only one small component and shows the fields.
    const bool zx = std::fabs(vx) < 1e-6, zy = std::fabs(vy) < 1e-6, zz = std::fabs(vz) < 1e-6;
    if (zx && zy) {
        // Catching the zero vector here means the two branches below can rely on a third component
        // that is not zero.
        if (zz) return arbitaryDirectionSelected(true);
        (vz < 0 ? form->rbNegZ : form->rbPosZ)->setChecked(true);
    } else if (zy && zz) {
        (vx < 0 ? form->rbNegX : form->rbPosX)->setChecked(true);
    } else if (zz && zx) {
        (vy < 0 ? form->rbNegY : form->rbPosY)->setChecked(true);
    } else {
        arbitaryDirectionSelected(true);
    }
}

// Returns either integers of a unit vector or the raw field texts. An axis thus loses its length:
// (0, 0, -2) shown as -Z comes back as (0, 0, -1). Callers have to expect text, marker included.
void TabDirection::vector(QVariant& x, QVariant& y, QVariant& z) const {
    const struct {
        QRadioButton* button;
        int x, y, z;
    } axes[] = {{form->rbNegX, -1, 0, 0}, {form->rbNegY, 0, -1, 0}, {form->rbNegZ, 0, 0, -1},
                {form->rbPosX, 1, 0, 0},  {form->rbPosY, 0, 1, 0},  {form->rbPosZ, 0, 0, 1}};
    for (const auto& axis : axes) {
        if (!axis.button->isChecked()) continue;
        x = axis.x;
        y = axis.y;
        z = axis.z;
        return;
    }
    x = form->editDirX->text();
    y = form->editDirY->text();
    z = form->editDirZ->text();
}

bool TabDirection::validate(QString& message) {
    // An axis button stands for a fixed unit vector, so only the typed fields need checking.
    if (!form->rbArbitary->isChecked()) return true;
    bool allZero = true;
    for (QLineEdit* edit : {form->editDirX, form->editDirY, form->editDirZ}) {
        bool ok = false;
        const double value = edit->text().toDouble(&ok);
        if (!ok) {
            message = QCoreApplication::translate("TabDirection", "Invalid value.");
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        // The same threshold as in setVector(): one component of at least 1e-6 is enough, while
        // (0, 0, 0.0000001) is refused as zero.
        if (std::fabs(value) >= 1e-6) allZero = false;
    }
    if (!allZero) return true;
    message = QCoreApplication::translate("TabDirection", "All the components are zero");
    form->editDirX->setFocus();
    form->editDirX->selectAll();
    return false;
}

void TabDirection::readDirections(const QList<Vec3>& directions) {
    // With no direction to show, the page stays as it was.
    if (directions.isEmpty()) return;
    QVariant values[3];
    for (int k = 0; k < 3; ++k) values[k] = directions.first()[k];
    for (int e = 1; e < directions.size(); ++e)
        for (int k = 0; k < 3; ++k)
            if (values[k].toString() != multipleValuesText() && values[k].toDouble() != directions[e][k])
                values[k] = multipleValuesText();
    setVector(values[0], values[1], values[2]);
}

// Takes the element's own direction and replaces the components the page has a value for: own (0,
// 3, 4) with "1", marker, "0" gives (1, 3, 0).
Vec3 TabDirection::mergedDirection(Vec3 direction) const {
    QVariant values[3];
    vector(values[0], values[1], values[2]);
    for (int k = 0; k < 3; ++k)
        if (values[k].toString() != multipleValuesText()) direction[k] = values[k].toString().toDouble();
    return direction;
}

void TabForceDirection::readElements(Ary1d<ElemBase*> forces) {
    QList<Vec3> directions;
    // Elements of other kinds are left out of the comparison.
    for (int i = 0; i < forces.size(); ++i)
        if (auto* force = dynamic_cast<Force*>(forces.at(i))) directions.append(force->direction());
    readDirections(directions);
}

void TabForceDirection::writeElements(Ary1d<ElemBase*> forces) {
    const double length = MEnv::instance()->getDouble(MEnv::FORCE_DNLEN);
    for (int i = 0; i < forces.size(); ++i) {
        auto* force = dynamic_cast<Force*>(forces.at(i));
        if (!force) continue;
        Vec3 v = mergedDirection(force->direction());
        // A zero vector has no direction to scale: the force keeps its own.
        if (v.length() == 0.0) continue;
        // Keeps the direction and sets the length from the environment: with a setting of 10, (0,
        // 3, 4) of length 5 is doubled to (0, 6, 8).
        v = v * (length / v.length());
        // Setting an unchanged direction would recompute the stored angles for nothing.
        if (!(v == force->direction())) force->setDirection(v);
    }
}

void TabAccelDirection::readElements(Ary1d<ElemBase*> accels) {
    QList<Vec3> directions;
    for (int i = 0; i < accels.size(); ++i)
        if (auto* accel = dynamic_cast<Accel*>(accels.at(i))) directions.append(accel->direction());
    readDirections(directions);
}

// Unlike the force page, this one does not rescale: the merged vector is stored with the length it
// has.
void TabAccelDirection::writeElements(Ary1d<ElemBase*> accels) {
    for (int i = 0; i < accels.size(); ++i) {
        auto* accel = dynamic_cast<Accel*>(accels.at(i));
        if (!accel) continue;
        const Vec3 v = mergedDirection(accel->direction());
        if (!(v == accel->direction())) accel->setDirection(v);
    }
}
