/*
 * Two dialogs built in code: one edits yes/no settings in a check-mark tree, the other prints a
 * document's statistics as text. The options dialog reads MEnv at the end of its constructor and
 * writes it back when OK runs accept; in between, the check marks alone hold the edits. The
 * statistics dialog queries the document's ElemManager whenever infoText runs and only reads from
 * it.
 */
#include "design/edit/dialogs/dlg_info.h"

#include "design/app/prompter.h"
#include "design/edit/dialogs/dialog_support.h"
#include "design/model/document.h"
#include "design/model/elem_manager.h"
#include "design/model/elem_types.h"
#include "design/model/element_kind.h"
#include "design/model/menv.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

// Builds the tree from a table of rows, then derives the width from the finished items. load()
// comes last because it needs m_items and m_keys filled. The tree owns the items; m_items only
// points at them.
DlgEOptions::DlgEOptions(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgEOptionsClass"));
    setWindowTitle(QCoreApplication::translate("DlgEOptionsClass", "Edit Options"));
    editui::setProgramIcon(*this);
    resize(449, 267);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    m_tree->setColumnCount(1);
    m_tree->setHeaderLabels({QCoreApplication::translate("DlgEOptionsClass", "Option")});
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgEOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgEOptions::reject);

    auto* connecting =
        new QTreeWidgetItem(m_tree, {tr("When connecting mechanical components:")});
    auto* analysing =
        new QTreeWidgetItem(m_tree, {tr("When pushing \"analysis condition\" button:")});
    const QString mechanical =
        tr("check the topology of the mechanical components network") +
        QStringLiteral("\n(") + tr("Are there anchors?") + QStringLiteral(" / ") +
        tr("Do all the mechanical nodes have the path to an anchor?") + QStringLiteral(")");
    const QString electric =
        tr("check the topology of the electric components network") +
        QStringLiteral("\n(") +
        tr(
            "Do all the electric nodes have the path to a ground or a node of a subcircuit?") +
        QStringLiteral(")");
    // Each row ties a heading and a text to an MEnv key. A further yes/no option needs just
    // another row, since load, store and itemOf work from the lists this table fills.
    const struct {
        QTreeWidgetItem* parent;
        QString text;
        int key;
    } rows[] = {
        {connecting, tr("generates nodes of rigid plates automatically"),
         MEnv::PLATE_AUTO_MAKE_NODE},
        {analysing, mechanical, MEnv::CHECK_MECH_NETWORK},
        {analysing, electric, MEnv::CHECK_ELE_NETWORK},
        {analysing, tr("wires automatically"), MEnv::AUTO_WIRE_VALId},
    };
    for (const auto& row : rows) {
        auto* item = new QTreeWidgetItem(row.parent, {row.text});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The two lists grow in step: the key at index i belongs to the item at index i, and every
        // lookup below relies on it.
        m_items.append(item);
        m_keys.append(row.key);
    }
    // Every option is read whole: the dialog is as wide as the longest line of them, with its
    // indentation and check box.
    m_tree->expandAll();
    const int box = m_tree->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    m_tree->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    int widest = 0;
    // The iterator visits headings as well as options. The walk up the parents gives a heading
    // depth 1 and an option depth 2. With an indentation of 20, a box allowance of 19 and a text
    // 300 pixels wide, an option asks for 300 + 2 * 20 + 19 = 359.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it) {
        int depth = 1;
        for (const QTreeWidgetItem* up = (*it)->parent(); up; up = up->parent())
            ++depth;
        // size() honours the line breaks in the two topology texts, so this is the width of the
        // widest line rather than of both lines joined.
        const int text = m_tree->fontMetrics().size(0, (*it)->text(0)).width();
        widest = std::max(widest, text + depth * m_tree->indentation() + box);
    }
    // Room for the frame on both sides and for the vertical scroll bar, which would otherwise take
    // its width from the text when it appears.
    m_tree->setMinimumWidth(widest + 2 * m_tree->frameWidth() +
                            m_tree->verticalScrollBar()->sizeHint().width() + 16);
    // This only widens: the starting width stays when the size hint is smaller.
    resize(std::max(width(), sizeHint().width()), height());
    load();
}

// A key outside the table gives null, so the result has to be tested before use.
QTreeWidgetItem* DlgEOptions::itemOf(int key) const {
    const int i = m_keys.indexOf(key);
    return i < 0 ? nullptr : m_items.at(i);
}

// Any nonzero setting shows as checked. Calling this again discards check marks that were not
// stored.
void DlgEOptions::load() {
    MEnv* env = MEnv::instance();
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setCheckState(0, env->getInt(m_keys[i]) ? Qt::Checked : Qt::Unchecked);
}

// Writes exactly 1 or 0, so a setting that held another nonzero value becomes 1.
void DlgEOptions::store() {
    MEnv* env = MEnv::instance();
    for (int i = 0; i < m_items.size(); ++i)
        env->setInt(m_keys[i], m_items[i]->checkState(0) == Qt::Checked ? 1 : 0);
}

// Stores before closing, so whoever waits for the dialog to finish already reads the new settings.
void DlgEOptions::accept() {
    store();
    QDialog::accept();
}

DlgModelInfo::DlgModelInfo(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setObjectName(QStringLiteral("DlgModelInfoClass"));
    setWindowTitle(QCoreApplication::translate("DlgModelInfoClass", "Model Information"));
    editui::setProgramIcon(*this);
    resize(311, 395);
    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("textBrowser"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    auto* layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->addWidget(m_text, 0, 0);
    layout->addWidget(buttons, 1, 0);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgModelInfo::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DlgModelInfo::reject);
}

// The text is a snapshot taken before the dialog runs; later changes to the document show only
// after another infoText.
int DlgModelInfo::execFor(PMCdata* document) {
    infoText(document);
    return korvath::prompter().exec(*this);
}

QString DlgModelInfo::text() const {
    return m_text->toPlainText();
}

// Rebuilds the whole text; with no document it stays empty.
void DlgModelInfo::infoText(PMCdata* document) {
    m_text->clear();
    if (!document) return;
    const ElemManager& m = *document->manager();
    const int mechanical = m.mechanicalElementCount();
    const int electrical = m.electricalElementCount();
    const int all = mechanical + electrical;
    m_text->append(tr("Number of All Components: %1").arg(all));
    m_text->append(tr("Number of MEMS Components: %1").arg(mechanical));
    m_text->append(tr("Number of Electric Components: %1").arg(electrical));
    m_text->append(tr("Number of Each Components:"));
    // The wires have a line of their own.
    for (const ElementKind* kind : elementKinds())
        if (kind->type != ElemType::WIRE)
            m_text->append(QStringLiteral("   -") + elemTypeName(kind->type) +
                           QStringLiteral(": %1").arg(m.elementCount(kind->type)));
    m_text->append(QString());
    m_text->append(tr("Number of Wires: %1").arg(m.elementCount(ElemType::WIRE)));
    m_text->append(QString());
    m_text->append(tr("Number of Nodes: %1").arg(m.nodeCount()));
    m_text->append(QString());
    Vec3 low;
    Vec3 high;
    // Bounds are requested only when there are components. For corners (-10, 0, 0) and (30, 20, 2)
    // the size line reads 40 x 20 x 2.
    if (all > 0) m.viewBounds(low, high);
    const Vec3 extent = all > 0 ? high - low : Vec3();
    m_text->append(
        tr("Size: %1 x %2 x %3")
            .arg(editui::number(extent.x), editui::number(extent.y), editui::number(extent.z)));
    m_text->append(QString());
    // A negative time leaves the line out, while 0 is still printed.
    if (m.calcTime() >= 0)
        m_text->append(tr("Calculation Time: %1 [sec]").arg(editui::number(m.calcTime())));
    // Appending can leave the browser scrolled to the end; this brings the first line back into
    // view.
    m_text->moveCursor(QTextCursor::Start);
}
