#include "design/properties/browser/qt_editor_factory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

QWidget* QtLineEditFactory::createEditor(QtStringPropertyManager* manager, QtProperty* property,
                                         QWidget* parent) {
    auto* edit = new QLineEdit(manager->value(property), parent);
    // The editor goes with its property; the context object drops the connections with it.
    connect(manager, &QtStringPropertyManager::valueChanged, edit,
            [edit, property](QtProperty* changed, const QString& value) {
                if (changed == property && edit->text() != value) edit->setText(value);
            });
    connect(manager, &QtAbstractPropertyManager::propertyDestroyed, edit,
            [edit, property](QtProperty* gone) {
                if (gone == property) edit->deleteLater();
            });
    connect(edit, &QLineEdit::textEdited, manager,
            [manager, property](const QString& text) { manager->setValue(property, text); });
    return edit;
}

QWidget* QtVariantEditorFactory::createEditor(QtVariantPropertyManager* manager,
                                              QtProperty* property, QWidget* parent) {
    const int type = manager->propertyType(property);
    QWidget* editor = nullptr;
    if (type == QtVariantPropertyManager::enumTypeId()) {
        auto* box = new QComboBox(parent);
        box->addItems(manager->attributeValue(property, "enumNames").toStringList());
        box->setCurrentIndex(manager->value(property).toInt());
        connect(box, &QComboBox::activated, manager,
                [manager, property](int index) { manager->setValue(property, index); });
        connect(manager, &QtVariantPropertyManager::valueChanged, box,
                [box, property](QtProperty* changed, const QVariant& value) {
                    if (changed == property) box->setCurrentIndex(value.toInt());
                });
        editor = box;
    } else if (type == QMetaType::Bool) {
        auto* box = new QCheckBox(parent);
        box->setChecked(manager->value(property).toBool());
        connect(box, &QCheckBox::toggled, manager,
                [manager, property](bool on) { manager->setValue(property, on); });
        editor = box;
    } else if (type == QMetaType::QString || type == QMetaType::Int || type == QMetaType::Double) {
        auto* edit = new QLineEdit(manager->valueText(property), parent);
        connect(edit, &QLineEdit::textEdited, manager,
                [manager, property](const QString& text) { manager->setValue(property, text); });
        connect(manager, &QtVariantPropertyManager::valueChanged, edit,
                [edit, manager, property](QtProperty* changed, const QVariant&) {
                    const QString text = manager->valueText(property);
                    if (changed == property && edit->text() != text) edit->setText(text);
                });
        editor = edit;
    }
    if (editor)
        connect(manager, &QtAbstractPropertyManager::propertyDestroyed, editor,
                [editor, property](QtProperty* gone) {
                    if (gone == property) editor->deleteLater();
                });
    return editor;
}
