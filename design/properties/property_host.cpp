#include "design/properties/property_host.h"

#include "design/model/document.h"
#include "design/model/elem_base.h"
#include "design/model/elem_manager.h"

#include <QFileDialog>
#include <QMessageBox>

void PropertyHost::repaint() {}

QWidget* PropertyHost::mainWindow() { return nullptr; }

void PropertyHost::changeElements(PMCdata* document, const Ary1d<ElemBase*>& copies) {
    if (!document || !document->manager()) return;
    ElemManager* manager = document->manager();
    bool changed = false;
    for (int i = 0; i < copies.size(); ++i) {
        const ElemBase* copy = copies.at(i);
        if (!copy) continue;
        ElemBase* live = manager->findElement(copy->type(), copy->id());
        if (!live) continue;
        assignElement(live, copy);
        changed = true;
    }
    if (changed) manager->setModified(true);
}

void PropertyHost::critical(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void PropertyHost::warning(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

void PropertyHost::startSurfacePicking(PMCdata*) {}

QString PropertyHost::openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

void PropertyMaskLayers::ids(Ary1d<int>& out) const { out.resize(0); }
void PropertyMaskLayers::names(QStringList& out) const { out.clear(); }
bool PropertyMaskLayers::exists(int id) const { return findMaskLayer(id, nullptr); }
int PropertyMaskLayers::materialId(int id) const {
    int material = -1;
    return findMaskLayer(id, &material) ? material : -1;
}
QString PropertyMaskLayers::thicknessVariable(int) const { return QString(); }

namespace {
PropertyHost baseHost;
PropertyHost* currentHost = &baseHost;
const PropertyMaskLayers baseLayers;
const PropertyMaskLayers* currentLayers = &baseLayers;
} // namespace

void setPropertyHost(PropertyHost* host) { currentHost = host ? host : &baseHost; }
PropertyHost& propertyHost() { return *currentHost; }
void setPropertyMaskLayers(const PropertyMaskLayers* layers) {
    currentLayers = layers ? layers : &baseLayers;
}
const PropertyMaskLayers& propertyMaskLayers() { return *currentLayers; }

QString maskThicknessVariable(const QString& layerName) {
    return layerName.isEmpty() ? QString() : QString("$$T_%1$$").arg(layerName);
}
