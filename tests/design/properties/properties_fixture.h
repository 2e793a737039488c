/*
 * Sets up the property dialog tests without a screen dialog or a real file picker. PropertyTest
 * installs a recording host and a fresh document before a test, and the dialogs reach that host
 * through the global set by setPropertyHost(). Message boxes arrive in the host as "title: text",
 * and a request for a file is answered with the path the test stored beforehand. The mask layers
 * are a plain list that serves two lookup interfaces, and they take effect once a test calls
 * useLayers(). TearDown clears the globals again, so nothing leaks into the next test.
 */
#pragma once

#include "design/elements/circuit_elements.h"
#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"
#include "design/properties/dlg_property.h"
#include "design/properties/property_host.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Records the boxes instead of showing them and counts the element changes and repaints.
class RecordingHost : public PropertyHost {
public:
    void repaint() override { ++repaints; }
    void changeElements(PMCdata* document, const Ary1d<ElemBase*>& copies) override {
        ++changeCalls;
        changedCount += copies.size();
        // Forwards after counting, so a test sees the counters as well as what the base class does
        // with the copies.
        PropertyHost::changeElements(document, copies);
    }
    void critical(QWidget*, const QString& title, const QString& text) override {
        boxes.append(title + ": " + text);
    }
    void warning(QWidget*, const QString& title, const QString& text) override {
        boxes.append(title + ": " + text);
    }

    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return nextFile;
    }

    QString nextFile;
    int repaints = 0;
    int changeCalls = 0;
    int changedCount = 0;
    QStringList boxes;
};

// Fixed mask layers for the pages.
class FixedMaskLayers : public PropertyMaskLayers, public MaskLayerLookup {
public:
    struct Layer {
        int id;
        QString name;
        int material;
    };
    QList<Layer> layers;

    void ids(Ary1d<int>& out) const override {
        // Empties what the caller left in the array. names() clears its list too, so index i means
        // the same layer in both.
        out.resize(0);
        for (const Layer& layer : layers) out.append(layer.id);
    }
    void names(QStringList& out) const override {
        out.clear();
        for (const Layer& layer : layers) out.append(layer.name);
    }
    const Layer* find(int id) const {
        // With duplicate ids the first layer wins. The pointer points into the list and holds
        // until layers is changed.
        for (const Layer& layer : layers)
            if (layer.id == id) return &layer;
        return nullptr;
    }
    bool exists(int id) const override { return find(id) != nullptr; }
    int materialId(int id) const override { return find(id) ? find(id)->material : -1; }
    QString thicknessVariable(int id) const override {
        return find(id) ? maskThicknessVariable(find(id)->name) : QString();
    }
    bool findLayer(int id, int* material) const override {
        if (!find(id)) return false;
        // The material is optional for the caller, and it stays untouched when the id is unknown.
        if (material) *material = find(id)->material;
        return true;
    }
};

// The element's netlist card with nodes named n0, n1, ...
inline QString cardText(const ElemBase* element) {
    QStringList nodes;
    for (int i = 0; i < element->terminalCount(ElemBase::kBothDomains); ++i)
        nodes.append(QString("n%1").arg(i));
    // Value elements build their card through circuitLine() and the others through netlistText().
    // Trimming lets tests compare the card without a line end.
    if (auto* value = dynamic_cast<const ValueElement*>(element))
        return value->circuitLine(nodes, true).trimmed();
    return element->netlistText(nodes, 0, true).trimmed();
}

class PropertyTest : public testing::Test {
protected:
    void SetUp() override {
        setPropertyHost(&host);
        document = std::make_unique<PMCdata>();
        document->createManager();
    }
    void TearDown() override {
        DlgPropertyManager::destroyInstance();
        // The dialog manager goes first, and deletes it may have posted run while the host is
        // still installed.
        flushDeletes();
        setPropertyHost(nullptr);
        setPropertyMaskLayers(nullptr);
        setMaskLayerLookup(nullptr);
    }
    static void flushDeletes() {
        // No event loop runs in the tests, and processEvents() alone does not deliver deferred
        // deletes then, so they are sent by type.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    ElemBase* add(int type) { return document->manager()->addElement(type); }
    void useLayers() {
        setPropertyMaskLayers(&layers);
        setMaskLayerLookup(&layers);
    }

    // Members are destroyed in reverse order after TearDown: the document goes first, while host
    // and layers still exist.
    RecordingHost host;
    FixedMaskLayers layers;
    std::unique_ptr<PMCdata> document;
};
