#pragma once

// The model-file fixture with the mask-layer list emptied and installed, and helpers to write
// layout files and to look the elements of the document up.

#include "design/files/layout_document.h"
#include "design/files/mask_layer.h"
#include "design/files/model_file_records.h"
#include "design/model/elem_group.h"
#include "model_file_fixture.h"

class LayoutTest : public ModelFileTest {
protected:
    void SetUp() override {
        ModelFileTest::SetUp();
        MaskLayerList::destroyInstance();
        installMaskLayers();
    }
    void TearDown() override {
        setMaskLayerLookup(nullptr);
        setMaskLayerStore(nullptr);
        MaskLayerList::destroyInstance();
        ModelFileTest::TearDown();
    }

    static double gvar(const char* name) {
        const GVar* v = GVarManager::instance()->findByName(QString::fromLatin1(name));
        return v ? v->value() : -12345.0;
    }
    static bool hasGvar(const char* name) {
        return GVarManager::instance()->contains(QString::fromLatin1(name));
    }

    // The document's elements of one type in tree order.
    QList<ElemBase*> elementsOf(int type) const {
        QList<ElemBase*> out;
        ElemIterator it(manager->rootGroup());
        for (it.first(); !it.isDone(); it.next())
            if (it.current()->type() == type) out.append(it.current());
        return out;
    }

    // Loads the text as a layout file of the suffix; the message on failure.
    bool loadText(LayoutDocument& doc, const QString& text, const char* suffix, QString& message) {
        const QString file = dir.filePath(QStringLiteral("layout.%1").arg(QLatin1String(suffix)));
        writeFile(file, text);
        return doc.load(file, message);
    }

    static QList<const Figure*> figures(const LayoutDocument& doc) {
        QList<const Figure*> out;
        doc.forEachNode([&](FigureNode* node) { out.append(node->figure); });
        return out;
    }
};
