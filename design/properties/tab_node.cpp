/*
 * Shows the nodes of the selected plates as table rows and writes the edited rows back.
 * readElements merges the plates into one table, with "***" where they differ, or replaces the
 * table with a notice when node counts differ; the notice's hidden state then tells validate and
 * writeElements whether there is a table to handle. The cells are the only store of edits:
 * writeElements converts their texts without checking them, so validate has to pass first. Column
 * 0 holds ids, columns 1 to 3 hold x, y and z. The subclasses add the dimensions of a shape and a
 * test for points on it.
 */
#include "design/properties/tab_node.h"

#include "design/elements/rplate.h"
#include "design/properties/property_host.h"
#include "design/properties/tab_property.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The text must read back as the same number, because writeElements parses untouched cells too and
// would otherwise shift nodes nobody edited.
QString numberText(double value) { return page_values::exactText(value); }

// Without any item flags the cell can be neither edited nor selected; the id column uses this
// because writeElements ignores what stands there.
QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::NoItemFlags);
    return item;
}

// Within the closed interval, relative tolerance 1e-6 of the bound's size.
bool within(double value, double low, double high) {
    // The slack follows the larger bound: for -5 to 5 it is 5e-6, so 5.000004 passes and 5.00001
    // does not. With both bounds 0 there is no slack.
    const double slack = 1e-6 * std::max(std::fabs(low), std::fabs(high));
    return value >= low - slack && value <= high + slack;
}
} // namespace

void TabNodeClass::setupUi(QWidget* page) {
    if (page->objectName().isEmpty()) page->setObjectName("TabNodeClass");
    page->resize(566, 411);
    page->setWindowTitle(QCoreApplication::translate("TabNodeClass", "Form"));
    // The layout, label and table become children of the page, so Qt deletes them with it and the
    // struct's pointers own nothing.
    verticalLayout = new QVBoxLayout(page);
    labelTip = new QLabel(QCoreApplication::translate(
                              "TabNodeClass", "You cannot edit node properties because all the "
                                              "selected elements do not have the same number of nodes."),
                          page);
    labelTip->setWordWrap(true);
    nodeTable = new QTableWidget(page);
    nodeTable->setColumnCount(4);
    nodeTable->setHorizontalHeaderLabels({QCoreApplication::translate("TabNodeClass", "Id"),
                                          QCoreApplication::translate("TabNodeClass", "Position X"),
                                          QCoreApplication::translate("TabNodeClass", "Position Y"),
                                          QCoreApplication::translate("TabNodeClass", "Position Z")});
    verticalLayout->addWidget(labelTip);
    verticalLayout->addWidget(nodeTable);
}

TabNode::TabNode(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_addAction(new QAction(tr("&Add Node"), this)),
      m_deleteAction(new QAction(tr("&Delete Node"), this)) {
    form.setupUi(this);
    // A click on a column header would select the whole column and so touch every row, a selection
    // that OnDeleteNode refuses.
    form.nodeTable->horizontalHeader()->setSectionsClickable(false);
    connect(m_addAction, &QAction::triggered, this, &TabNode::OnAddNode);
    connect(m_deleteAction, &QAction::triggered, this, &TabNode::OnDeleteNode);
    // With this policy the context menu is built from the widget's own action list, so showActions
    // changes the menu just by adding and removing actions.
    form.nodeTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    form.nodeTable->verticalHeader()->setContextMenuPolicy(Qt::ActionsContextMenu);
}

TabNode::~TabNode() = default;

// Keeps the menus of the table and its row header alike. The contains tests make repeated calls
// harmless: adding an action again would move it to the end, putting Add after Delete.
void TabNode::showActions(bool withDelete) {
    for (QWidget* widget : {static_cast<QWidget*>(form.nodeTable),
                            static_cast<QWidget*>(form.nodeTable->verticalHeader())}) {
        if (!widget->actions().contains(m_addAction)) widget->addAction(m_addAction);
        if (withDelete && !widget->actions().contains(m_deleteAction)) widget->addAction(m_deleteAction);
        if (!withDelete) widget->removeAction(m_deleteAction);
    }
}

void TabNode::readElements(const Ary1d<ElemBase*>& elements) {
    if (elements.size() == 0) return;
    // warnAboutCoincidentNodes uses these pointers during validate, so the elements must stay
    // alive until the page has been validated for the last time or read again.
    m_elements = elements;
    const int n = elements.at(0)->terminalCount(ElemBase::kBothDomains);
    for (int e = 1; e < elements.size(); ++e) {
        // Rows are matched by node index, which only works when all elements have the same count;
        // the first mismatch shows the notice instead of the table.
        if (elements.at(e)->terminalCount(ElemBase::kBothDomains) == n) continue;
        form.labelTip->show();
        form.nodeTable->hide();
        return;
    }
    form.labelTip->hide();
    form.nodeTable->show();
    auto texts = [](const ElemBase* element, int i) {
        // An element that is not an RPlate still gets its rows, but with the coordinates of a
        // default Vec3.
        auto* plate = dynamic_cast<const RPlate*>(element);
        const Vec3 p = plate ? plate->nodePosition(i) : Vec3();
        return QStringList{QString::number(element->terminalNodeFlat(i)), numberText(p.x),
                           numberText(p.y), numberText(p.z)};
    };
    form.nodeTable->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        QStringList row = texts(elements.at(0), i);
        for (int e = 1; e < elements.size(); ++e) {
            const QStringList other = texts(elements.at(e), i);
            // Once a cell is "***" it stays so for the remaining elements. Plates with node 0 at
            // (1, 0, 0) and (1, 5, 0) give "1", "***", "0".
            for (int k = 0; k < 4; ++k)
                if (row[k] != multipleValuesText() && row[k] != other[k]) row[k] = multipleValuesText();
        }
        form.nodeTable->setItem(i, 0, fixedItem(row[0]));
        for (int k = 1; k < 4; ++k) form.nodeTable->setItem(i, k, new QTableWidgetItem(row[k]));
    }
    form.nodeTable->resizeColumnsToContents();
    form.nodeTable->resizeRowsToContents();
    // Delete is offered only from two rows up, since OnDeleteNode does not let the table become
    // empty.
    showActions(n > 1);
}

// Selects the offending cell so the user lands on it, and returns false so that validate can
// return the call directly. The text arrives untranslated, marked by QT_TR_NOOP at the caller, and
// is translated here.
bool TabNode::failAt(int row, int column, QString& message, const char* text) {
    message = tr(text);
    form.nodeTable->setFocus();
    form.nodeTable->clearSelection();
    if (QTableWidgetItem* item = form.nodeTable->item(row, column)) {
        item->setSelected(true);
        form.nodeTable->setCurrentItem(item);
    }
    return false;
}

bool TabNode::validate(QString& message) {
    // isHidden reads the label's own state, not whether the page is on screen, so the test also
    // works while another tab is in front.
    if (!form.labelTip->isHidden()) return true;
    QTableWidget* table = form.nodeTable;
    auto text = [table](int row, int column) {
        QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    };
    // Syntax comes first for all rows: the comparisons below and warnAboutCoincidentNodes rely on
    // each cell being a number or "***".
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 1; column < 4; ++column) {
            const QString t = text(row, column);
            if (t == multipleValuesText()) continue;
            if (t.isEmpty()) return failAt(row, column, message, QT_TR_NOOP("Please input a value."));
            bool ok = false;
            t.toDouble(&ok);
            if (!ok) return failAt(row, column, message, QT_TR_NOOP("Please input a valid value."));
        }
    }
    auto typed = [&](int row) {
        for (int column = 1; column < 4; ++column)
            if (text(row, column) == multipleValuesText()) return false;
        return true;
    };
    // Compares texts, not numbers, and refuses the page on a match. "1" and "1.0" count as
    // different here and are left to the warning below, which compares values. Messages number the
    // rows from 1.
    for (int s = 0; s < table->rowCount(); ++s) {
        for (int j = s + 1; j < table->rowCount(); ++j) {
            // A "***" component is each plate's own, so only the plates can tell.
            if (!typed(s) || !typed(j)) continue;
            if (text(j, 1) != text(s, 1) || text(j, 2) != text(s, 2) || text(j, 3) != text(s, 3)) continue;
            message = tr("Duplicate nodes: %1 and %2.").arg(s + 1).arg(j + 1);
            table->setFocus();
            return false;
        }
    }
    warnAboutCoincidentNodes();
    return true;
}

void TabNode::warnAboutCoincidentNodes() {
    QTableWidget* table = form.nodeTable;
    QStringList found;
    for (int e = 0; e < m_elements.size(); ++e) {
        auto* plate = dynamic_cast<const RPlate*>(m_elements.at(e));
        if (!plate) continue;
        std::vector<Vec3> positions;
        for (int row = 0; row < table->rowCount(); ++row) {
            // Starts from the plate's own node, then lets the typed cells override single
            // components; a "***" cell thus keeps that plate's value. Rows beyond the plate's
            // current count start from a default Vec3.
            Vec3 p = row < plate->nodeCount() ? plate->nodePosition(row) : Vec3();
            for (int column = 1; column < 4; ++column) {
                const QTableWidgetItem* item = table->item(row, column);
                if (item && item->text() != multipleValuesText()) p[column - 1] = item->text().toDouble();
            }
            positions.push_back(p);
        }
        // One pair per plate is enough; the flag ends both loops, so a plate adds at most one line
        // to the joined warning.
        bool reported = false;
        for (size_t s = 0; s < positions.size() && !reported; ++s)
            for (size_t j = s + 1; j < positions.size() && !reported; ++j)
                if (positions[s] == positions[j]) {
                    found << tr("Nodes %1 and %2 of %3 lie at the same point.")
                                 .arg(s + 1)
                                 .arg(j + 1)
                                 .arg(plate->name());
                    reported = true;
                }
    }
    if (!found.isEmpty()) propertyHost().warning(this, tr("Warning"), found.join(QLatin1Char('\n')));
}

void TabNode::writeElements(Ary1d<ElemBase*>& elements) {
    if (!form.labelTip->isHidden()) return;
    const int rows = form.nodeTable->rowCount();
    for (int e = 0; e < elements.size(); ++e) {
        auto* plate = dynamic_cast<RPlate*>(elements.at(e));
        if (!plate) continue;
        // The count is set before any position, so that index i exists on the plate for every row,
        // including added ones.
        plate->setNodeCount(rows);
        for (int i = 0; i < rows; ++i) {
            Vec3 p = plate->nodePosition(i);
            for (int k = 1; k < 4; ++k) {
                QTableWidgetItem* item = form.nodeTable->item(i, k);
                const QString text = item ? item->text() : QString();
                // Only typed components replace the plate's own. With "7", "***", "0" each plate
                // gets x = 7 and z = 0 and keeps its y.
                if (text != multipleValuesText()) p[k - 1] = text.toDouble();
            }
            plate->setNodePosition(i, p);
        }
    }
}

void TabNode::OnAddNode() {
    QTableWidget* table = form.nodeTable;
    // Starting from the row count, the minimum gives the topmost selected row, and the new row
    // goes above it. With 4 rows and rows 2 and 3 selected the index is 2; with no selection it
    // stays 4 and the row is appended.
    int row = table->rowCount();
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    for (const QTableWidgetSelectionRange& range : ranges) row = std::min(row, range.topRow());
    table->insertRow(row);
    table->setItem(row, 0, fixedItem(multipleValuesText()));
    // The coordinates start empty, which validate refuses, so a new node cannot be written before
    // the user has filled it in.
    for (int k = 1; k < 4; ++k) table->setItem(row, k, new QTableWidgetItem(QString()));
    table->clearSelection();
    showActions(true);
}

void TabNode::OnDeleteNode() {
    QTableWidget* table = form.nodeTable;
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    if (ranges.isEmpty()) return;
    QList<int> rows;
    for (const QTableWidgetSelectionRange& range : ranges)
        for (int r = range.topRow(); r <= range.bottomRow(); ++r)
            if (!rows.contains(r)) rows.append(r);
    if (rows.size() >= table->rowCount()) {
        propertyHost().critical(this, tr("error"), tr("Failed to delete this row."));
        return;
    }
    // Removing from the bottom up keeps the remaining indices valid: for rows 1 and 3, removing 1
    // first would turn 3 into 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int r : rows) table->removeRow(r);
    table->clearSelection();
    if (table->rowCount() < 2) showActions(false);
}

TabRectRPlateNode::TabRectRPlateNode(QWidget* parent, Qt::WindowFlags flags) : TabNode(parent, flags) {}

// Takes full edge lengths, which nodeInside halves around the plate's centre, and returns the
// verdict and message of validate.
bool TabRectRPlateNode::setGeometry(const Vec3& size, QString& message) {
    m_size = size;
    return validate(message);
}

bool TabRectRPlateNode::nodeInside(const Vec3& p) const {
    // A zero dimension describes no usable plate, so the test accepts the point instead of
    // rejecting every node.
    if (m_size.x == 0 || m_size.y == 0 || m_size.z == 0) return true;
    return within(p.x, -m_size.x / 2, m_size.x / 2) && within(p.y, -m_size.y / 2, m_size.y / 2) &&
           within(p.z, -m_size.z / 2, m_size.z / 2);
}

TabCircRPlateNode::TabCircRPlateNode(QWidget* parent, Qt::WindowFlags flags) : TabNode(parent, flags) {}

bool TabCircRPlateNode::setGeometry(double radius, double thickness, QString& message) {
    m_radius = radius;
    m_thickness = thickness;
    return validate(message);
}

bool TabCircRPlateNode::nodeInside(const Vec3& p) const {
    // Both fields start at 0, so any point is accepted until setGeometry has supplied real
    // dimensions.
    if (m_radius == 0 || m_thickness == 0) return true;
    return within(std::hypot(p.x, p.y), 0, m_radius) && within(p.z, -m_thickness / 2, m_thickness / 2);
}

TabRectFrameNode::TabRectFrameNode(QWidget* parent, Qt::WindowFlags flags) : TabNode(parent, flags) {}

bool TabRectFrameNode::setGeometry(const Vec3& innerSize, const Vec3& outerSize, QString& message) {
    m_inner = innerSize;
    m_outer = outerSize;
    return validate(message);
}

bool TabRectFrameNode::nodeInside(const Vec3& p) const {
    if (m_outer.x == 0 || m_outer.y == 0 || m_outer.z == 0) return true;
    const bool inOuter = within(p.x, -m_outer.x / 2, m_outer.x / 2) &&
                         within(p.y, -m_outer.y / 2, m_outer.y / 2) &&
                         within(p.z, -m_outer.z / 2, m_outer.z / 2);
    // The hole runs through the whole thickness, so z plays no part. It is shrunk by 1e-6 so that
    // points on the inner edge count as frame: with an inner width of 4, x = 2 is not below
    // 1.999998.
    const bool inHole = std::fabs(p.x) < m_inner.x / 2 * (1 - 1e-6) &&
                        std::fabs(p.y) < m_inner.y / 2 * (1 - 1e-6);
    return inOuter && !inHole;
}

TabCircFrameNode::TabCircFrameNode(QWidget* parent, Qt::WindowFlags flags) : TabNode(parent, flags) {}

bool TabCircFrameNode::setGeometry(double outerRadius, double innerRadius, double thickness,
                                   QString& message) {
    m_outerRadius = outerRadius;
    m_innerRadius = innerRadius;
    m_thickness = thickness;
    return validate(message);
}

bool TabCircFrameNode::nodeInside(const Vec3& p) const {
    if (m_outerRadius == 0 || m_innerRadius == 0 || m_thickness == 0) return true;
    // The distance from the axis must lie between the two radii, edges included; the slack on both
    // edges is scaled by the larger radius.
    return within(std::hypot(p.x, p.y), m_innerRadius, m_outerRadius) &&
           within(p.z, -m_thickness / 2, m_thickness / 2);
}
