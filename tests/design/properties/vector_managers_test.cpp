/*
 * Exercises properties that hold a vector as one parent row with a child row per component. Values
 * go in through the manager or through a child's line editor, and both ways must refresh the
 * parent's summary text. Components are kept as text, so expressions are as valid as numbers.
 */
#include "design/properties/browser/qt_tree_property_browser.h"
#include "design/properties/vector_property_managers.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(VectorManagers, new_vectors_show_zero_components) {
    Vector3DPropertyManager manager3;
    QtProperty* v3 = manager3.addProperty("Center");
    EXPECT_EQ(v3->valueText(), "(0, 0, 0)");
    ASSERT_EQ(v3->subProperties().size(), 3);
    EXPECT_EQ(v3->subProperties().at(2)->propertyName(), "Z");
    EXPECT_EQ(v3->subProperties().at(1)->valueText(), "0");

    Vector2DPropertyManager manager2("Width", "Thickness");
    QtProperty* v2 = manager2.addProperty("Size");
    EXPECT_EQ(v2->valueText(), "(0, 0)");
    EXPECT_EQ(v2->subProperties().at(1)->propertyName(), "Thickness");
}

TEST(VectorManagers, components_hold_any_text_and_signal_every_set) {
    Vector3DPropertyManager manager;
    QtProperty* vector = manager.addProperty("Center");
    QSignalSpy spy(&manager, &Vector3DPropertyManager::xChanged);
    manager.setX(vector, QString("W/2+$a"));
    // The same text is set again on purpose: the signal must come for each set, not just for a
    // change.
    manager.setX(vector, QString("W/2+$a"));
    EXPECT_EQ(spy.count(), 2);
    manager.setZ(vector, QVariant(2.5));
    EXPECT_EQ(vector->valueText(), "(W/2+$a, 0, 2.5)");
    EXPECT_EQ(manager.x(vector), "W/2+$a");
    // A component row is not a vector, so asking for its x gives empty text.
    EXPECT_EQ(manager.x(vector->subProperties().at(0)), "");

    Vector3DPropertyManager other;
    QtProperty* foreign = other.addProperty("Other");
    EXPECT_EQ(manager.x(foreign), "");
    EXPECT_EQ(manager.componentProperty(foreign), nullptr);
    EXPECT_EQ(manager.componentProperty(vector), nullptr);
    // A child row leads to its component property, and passing that property in again returns it
    // unchanged. Vectors and properties of another manager give null.
    QtProperty* component = manager.componentProperty(vector->subProperties().at(0));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(manager.componentProperty(component), component);
}

TEST(VectorManagers, only_component_rows_open_an_editor) {
    Vector3DPropertyManager manager;
    Vector3DEditorFactory factory;
    QtTreePropertyBrowser browser;
    browser.setFactoryForManager(&manager, &factory);
    QtProperty* vector = manager.addProperty("Size");
    QtBrowserItem* row = browser.addProperty(vector);
    // The parent row shows a summary only, so no editor opens for it.
    browser.editItem(row);
    EXPECT_EQ(browser.currentEditor(), nullptr);

    browser.editItem(row->children().at(1));
    auto* edit = qobject_cast<QLineEdit*>(browser.currentEditor());
    ASSERT_NE(edit, nullptr);
    edit->setText("3e-6");
    // QLineEdit::setText() does not emit textEdited, so the signal is sent by hand to act as
    // typing.
    emit edit->textEdited("3e-6");
    EXPECT_EQ(manager.y(vector), "3e-6");
    EXPECT_EQ(vector->valueText(), "(0, 3e-6, 0)");
}

TEST(VectorManagers, deleting_a_vector_drops_its_rows) {
    Vector2DPropertyManager manager;
    QtTreePropertyBrowser browser;
    QtProperty* vector = manager.addProperty("Offset");
    browser.addProperty(vector);
    EXPECT_EQ(browser.properties().size(), 1);
    // Deleting the property itself must remove it from both the browser and the manager, leaving
    // no pointer to it.
    delete vector;
    EXPECT_TRUE(browser.properties().isEmpty());
    EXPECT_TRUE(manager.properties().isEmpty());
}
