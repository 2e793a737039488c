/*
 * Lists the films of a LayoutDocument in a table beside two previews and lets the user change the
 * stack. The constructor builds the widgets, fills the table and only then connects cellChanged,
 * so that filling does not run updateLayer. A row finds its film through the type number of its
 * first item, which travels with the item when rows are sorted or shifted. Thickness and height
 * reach the document from updateLayer and materials from accept. The header actions change the
 * document first and then patch the affected table row.
 */
#include "design/files/dialogs/dlg_layout_settings.h"

#include "design/files/dialogs/files_prompter.h"
#include "design/files/dialogs/layout_viewer.h"
#include "design/files/layout_document.h"
#include "design/files/mask_layer.h"
#include "design/files/material_database.h"
#include "design/model/fuzzy.h"
#include "design/model/variant_compat.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Added to a film's id to form the item type of its row's first cell: id 4 gives 1005, and
// filmOfRow subtracts the offset again. Qt keeps types below 1000 for itself, so the offset must
// stay above that.
constexpr int kFilmItem = 1001;

// Texts translated under the name of the form or class they belong to.
struct DlgLayoutSettingsClass {
    Q_DECLARE_TR_FUNCTIONS(DlgLayoutSettingsClass)
};

QIcon colourIcon(const QColor& colour) {
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Fills a cell that does not apply to the row: grey, and neither editable nor selectable. Its text
// is empty, which updateLayer would reject as a number, so cells like this are written with the
// cell signal off.
QTableWidgetItem* disabledItem() {
    auto* item = new QTableWidgetItem;
    item->setBackground(QColor(QStringLiteral("whitesmoke")));
    item->setFlags(Qt::NoItemFlags);
    return item;
}

} // namespace

DlgLayoutSettings::DlgLayoutSettings(LayoutDocument* layout, QWidget* parent,
                                     Qt::WindowFlags flags)
    : QDialog(parent, flags), m_layout(layout) {
    // The order matters: fillTable writes to the table and the views made here, and the
    // connections after it need the same widgets.
    buildForm();
    fillTable();
    connectCells(true);
    // Turning the top view turns the side view with it.
    connect(m_topView, &TopLayoutViewer::rotated, m_sideView, &SideLayoutViewer::rotate);
    m_addAbove = new QAction(tr("&Add layer above"), this);
    m_delete = new QAction(tr("&Delete"), this);
    m_toAnchor = new QAction(tr("&Convert to anchor"), this);
    QHeaderView* header = m_table->verticalHeader();
    header->addAction(m_addAbove);
    header->addAction(m_delete);
    header->addAction(m_toAnchor);
    // With this policy the header shows its own actions as the context menu, so adding them above
    // is all the menu needs.
    header->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_addAbove, &QAction::triggered, this, &DlgLayoutSettings::OnAddAbove);
    connect(m_delete, &QAction::triggered, this, &DlgLayoutSettings::OnDelete);
    connect(m_toAnchor, &QAction::triggered, this, &DlgLayoutSettings::OnToAnchor);
}

DlgLayoutSettings::~DlgLayoutSettings() = default;

void DlgLayoutSettings::buildForm() {
    setObjectName(QStringLiteral("DlgLayoutSettingsClass"));
    resize(836, 582);
    setWindowIcon(QIcon(QStringLiteral(":/Korvath/Resources/idr_main.png")));
    setWindowTitle(DlgLayoutSettingsClass::tr("Layout-to-Model Converter"));
    auto* outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    outer->addWidget(splitter);

    auto* left = new QWidget(splitter);
    left->setObjectName(QStringLiteral("layoutWidget"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setObjectName(QStringLiteral("verticalLayout"));
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* topLabel = new QLabel(DlgLayoutSettingsClass::tr("Top View"), left);
    topLabel->setObjectName(QStringLiteral("labelTopView"));
    m_topView = new TopLayoutViewer(left);
    m_topView->setObjectName(QStringLiteral("topViewWidget"));
    m_topView->setMinimumSize(380, 200);
    auto* sideLabel = new QLabel(DlgLayoutSettingsClass::tr("Side View"), left);
    sideLabel->setObjectName(QStringLiteral("labelSideView"));
    m_sideView = new SideLayoutViewer(left);
    m_sideView->setObjectName(QStringLiteral("sideViewWidget"));
    m_sideView->setMinimumSize(380, 200);
    leftLayout->addWidget(topLabel);
    leftLayout->addWidget(m_topView);
    leftLayout->addWidget(sideLabel);
    leftLayout->addWidget(m_sideView);

    auto* right = new QWidget(splitter);
    right->setObjectName(QStringLiteral("layoutWidget1"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* settingLabel = new QLabel(DlgLayoutSettingsClass::tr("Layer Structure"), right);
    settingLabel->setObjectName(QStringLiteral("labelSetting"));
    m_table = new QTableWidget(right);
    m_table->setObjectName(QStringLiteral("layerTable"));
    m_table->setMinimumSize(30, 30);
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch();
    m_ok = new QPushButton(DlgLayoutSettingsClass::tr("OK"), right);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel = new QPushButton(DlgLayoutSettingsClass::tr("Cancel"), right);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    rightLayout->addWidget(settingLabel);
    rightLayout->addWidget(m_table);
    rightLayout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &DlgLayoutSettings::accept);
    connect(m_cancel, &QPushButton::clicked, this, &DlgLayoutSettings::reject);
}

// Switches updateLayer on or off around table changes made by code. Calls come in pairs, off and
// then on; UniqueConnection keeps a repeated "on" from running updateLayer twice per edit.
void DlgLayoutSettings::connectCells(bool on) {
    if (on)
        connect(m_table, &QTableWidget::cellChanged, this, &DlgLayoutSettings::updateLayer,
                Qt::UniqueConnection);
    else
        disconnect(m_table, &QTableWidget::cellChanged, this, &DlgLayoutSettings::updateLayer);
}

// Selects the film's material by name. An id without a solid, or a name missing from the list,
// falls back to the first entry, and accept then stores that entry's id. m_materialNames must be
// filled before this is called.
QComboBox* DlgLayoutSettings::materialBox(int materialId) const {
    auto* box = new QComboBox;
    box->addItems(m_materialNames);
    const Solid* solid = MaterialDatabase::instance()->solidById(materialId);
    const int index = solid ? m_materialNames.indexOf(solid->name()) : 0;
    box->setCurrentIndex(std::max(0, index));
    return box;
}

// Writes all four cells of one row, which must already exist. An anchor film gets a mask cell that
// cannot be selected and no material box, and accept skips rows without a box. The height comes
// from the layer record, not from the film.
void DlgLayoutSettings::writeRow(int row, MaskLayer* film, QColor colour, bool heightShown) {
    const bool anchor = film->maskNumber() == LayoutDocument::kAnchorLayer;
    auto* mask = new QTableWidgetItem(colourIcon(colour), film->name(), kFilmItem + film->id());
    mask->setFlags(anchor ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row, 0, mask);
    if (anchor) {
        m_table->setItem(row, 1, disabledItem());
    } else {
        m_table->setCellWidget(row, 1, materialBox(film->materialId()));
    }
    m_table->setItem(row, 2, new QTableWidgetItem(shortReal(film->thickness())));
    if (heightShown && m_layout->hasLayer(film->maskNumber()))
        m_table->setItem(
            row, 3, new QTableWidgetItem(shortReal(m_layout->layer(film->maskNumber()).height())));
    else
        m_table->setItem(row, 3, disabledItem());
}

// Without a layout the table stays empty and the views get nothing to show. Must run while
// cellChanged is not connected to updateLayer.
void DlgLayoutSettings::fillTable() {
    if (!m_layout) return;
    m_table->clear();
    int rows = 0;
    // One row per film, not per layer: two layers with 1 and 3 films need 4 rows. The count is set
    // before writing because setItem drops items outside the table.
    for (const auto& entry : m_layout->layers()) rows += entry.second.maskLayerCount();
    m_table->setColumnCount(4);
    m_table->setRowCount(rows);
    m_table->setHorizontalHeaderLabels(
        {tr("Mask"), tr("Material"), tr("Thickness [um]"), tr("Height [um]")});
    // Loaded before the rows, since materialBox copies this list into each combo box. accept asks
    // for the ids with the same argument 2 and matches them by position.
    MaterialDatabase::instance()->solidNames(m_materialNames, 2);
    int row = 0;
    for (const auto& [number, record] : m_layout->layers()) {
        // Height can be edited just for layers that rest on no other layer; the other rows show a
        // disabled cell.
        const bool heightShown = record.lowerLayerCount() == 0;
        for (MaskLayer* film : record.maskLayers())
            writeRow(row++, film, layoutLayerColour(number), heightShown);
    }
    m_table->resizeColumnsToContents();
    m_table->sortItems(0, Qt::AscendingOrder);
    m_topView->setLayout(m_layout);
    m_sideView->setLayout(m_layout);
}

// Gives null for a row without a first item or without a layout, so callers have to check the
// result.
MaskLayer* DlgLayoutSettings::filmOfRow(int row) const {
    const QTableWidgetItem* item = m_table->item(row, 0);
    return item && m_layout ? m_layout->maskLayer(item->type() - kFilmItem) : nullptr;
}

int DlgLayoutSettings::selectedRow() {
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty()) return -1;
    const int row = ranges.first().bottomRow();
    if (row < 0) m_table->clearSelection();
    return row;
}

// Runs on each cell change while connected, but handles just thickness (2) and height (3). Text
// that is not a number is reported and the cell selected, and the document keeps its old value.
void DlgLayoutSettings::updateLayer(int row, int column) {
    if (column != 2 && column != 3) return;
    QTableWidgetItem* item = m_table->item(row, column);
    if (!item) return;
    bool ok = false;
    const double value = item->text().toDouble(&ok);
    if (!ok) {
        m_table->setCurrentItem(item);
        item->setSelected(true);
        filesCritical(this, tr("Error"), tr("invalid value"));
        return;
    }
    MaskLayer* film = filmOfRow(row);
    if (!film) return;
    if (column == 2) {
        // A value equal to the stored one within the tolerance needs neither a write nor a redraw.
        if (fuzzyEqual(value, film->thickness(), 1e-6)) return;
        film->setThicknessValue(value);
    } else {
        if (!m_layout->hasLayer(film->maskNumber())) return;
        // Thickness belongs to the single film, height to the layer its mask number names, so the
        // two columns write to different objects.
        LayoutLayer& record = m_layout->layer(film->maskNumber());
        if (fuzzyEqual(value, record.height(), 1e-6)) return;
        record.setHeight(value);
    }
    m_sideView->refresh();
}

// Adds a film with material id 0 and thickness 0 to the selected film's layer and puts its row
// directly after the selected one. If the document returns no film, the table stays as it was.
void DlgLayoutSettings::OnAddAbove() {
    const int row = selectedRow();
    if (row < 0) return;
    MaskLayer* film = filmOfRow(row);
    if (!film) return;
    // The new row's disabled height cell would otherwise reach updateLayer and raise the "invalid
    // value" message.
    connectCells(false);
    MaskLayer* added = m_layout->addMaskLayer(film->maskNumber(), 0, 0.0);
    if (added) {
        const LayoutLayer& record = m_layout->layer(added->maskNumber());
        QColor colour = layoutLayerColour(added->maskNumber());
        // Darkens the layer colour once for each film the layer held before. With 3 films after
        // adding, the loop runs twice, so films added later get darker icons.
        for (int i = 0; i + 1 < record.maskLayerCount(); ++i) colour = colour.darker(120);
        m_table->insertRow(row + 1);
        writeRow(row + 1, added, colour, false);
    }
    connectCells(true);
}

void DlgLayoutSettings::OnDelete() {
    const int row = selectedRow();
    if (row < 0) return;
    MaskLayer* film = filmOfRow(row);
    if (!film || !m_layout->hasLayer(film->maskNumber())) return;
    LayoutLayer& record = m_layout->layer(film->maskNumber());
    // The first film is the base of its layer and must stay; films added on top of it can go.
    if (record.maskLayerCount() > 0 && record.maskLayerAt(0) == film) {
        filesCritical(this, tr("Error"), tr("Failed to delete the base layer."));
        return;
    }
    // The row goes only after the document has removed the film, which keeps table and document in
    // step.
    if (!record.removeMaskLayer(film->id())) return;
    m_table->removeRow(row);
    m_sideView->refresh();
}

// Turns the selected layer into the anchor. It must pass each check before anything changes: no
// anchor exists yet, the layer holds fewer than two films, it rests on no other layer, and no
// other layer rests on it.
void DlgLayoutSettings::OnToAnchor() {
    const int row = selectedRow();
    if (row < 0) return;
    if (m_layout->hasLayer(LayoutDocument::kAnchorLayer)) {
        filesCritical(this, tr("Error"),
                      tr("Since anchor layer exists, this layer cannot be converted to anchor."));
        return;
    }
    MaskLayer* film = filmOfRow(row);
    if (!film || !m_layout->hasLayer(film->maskNumber())) return;
    // Read before the conversion; the checks, the conversion and the icon colour afterwards all
    // use this number.
    const int number = film->maskNumber();
    const LayoutLayer& record = m_layout->layer(number);
    if (record.maskLayerCount() >= 2) {
        filesCritical(
            this, tr("Error"),
            tr("Since mask%1 has more than two layers, it cannot be converted to anchor.")
                .arg(number));
        return;
    }
    if (record.lowerLayerCount() > 0) {
        filesCritical(this, tr("Error"),
                      tr("Since this layer is on other ones, it cannot be converted to anchor."));
        return;
    }
    // A layer records just what lies below it, so finding out what lies on top means searching the
    // lower-layer lists of all layers.
    for (const auto& [other, otherRecord] : m_layout->layers()) {
        for (int i = 0; i < otherRecord.lowerLayerCount(); ++i) {
            if (otherRecord.lowerLayer(i) != number) continue;
            filesCritical(
                this, tr("Error"),
                tr("Since other layers are on this one, it cannot be converted to anchor."));
            return;
        }
    }
    if (!m_layout->convertLayerToAnchor(number)) return;
    connectCells(false);
    // Patches the row to what writeRow gives an anchor: a mask cell that cannot be selected and a
    // disabled material cell. The combo box has to be removed, or accept would still store a
    // material for this film.
    auto* mask = new QTableWidgetItem(colourIcon(layoutLayerColour(number)), film->name(),
                                      kFilmItem + film->id());
    mask->setFlags(Qt::ItemIsEnabled);
    m_table->setItem(row, 0, mask);
    m_table->removeCellWidget(row, 1);
    m_table->setItem(row, 1, disabledItem());
    connectCells(true);
}

// Stores the chosen materials. The combo index is used directly as an index into ids, which works
// only while solidIds and solidNames list the solids in the same order. Rows without a film or a
// combo box, such as the anchor's, are passed over.
void DlgLayoutSettings::accept() {
    Ary1d<int> ids;
    MaterialDatabase::instance()->solidIds(ids, 2);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        MaskLayer* film = filmOfRow(row);
        const auto* box = qobject_cast<QComboBox*>(m_table->cellWidget(row, 1));
        if (!film || !box) continue;
        const int index = box->currentIndex();
        if (index >= 0 && index < ids.size()) film->setMaterialId(ids.at(index));
    }
    QDialog::accept();
}

// Escape and closing the window also end up here, so the films are released on these ways out too.
void DlgLayoutSettings::reject() {
    if (m_layout) m_layout->releaseMaskLayers();
    QDialog::reject();
}
