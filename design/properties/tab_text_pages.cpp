/*
 * Edits elements described by text: a subcircuit as a netlist in a text box, and a macromodel as a
 * name, a file, a table of modes and node names. Both pages work on the first selected element
 * only, and leave it alone if it is of another kind. Loading a file changes just the page; the
 * element receives the content when writeElements() runs. The macromodel page keeps the node names
 * in members, so they travel from element or file to element without a widget of their own.
 */
#include "design/properties/tab_text_pages.h"

#include "design/elements/macromodel.h"
#include "design/elements/subcircuit.h"
#include "design/model/menv.h"
#include "design/properties/property_host.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

namespace {
// The pointers are taken by reference because the caller's fields receive the new objects. It has
// to run first in each setupUi(), which then appends to the vertical layout created here.
void addLoadRow(QWidget* page, QVBoxLayout*& vertical, QHBoxLayout*& horizontal, QPushButton*& load,
                const QString& loadText) {
    page->resize(507, 300);
    vertical = new QVBoxLayout(page);
    horizontal = new QHBoxLayout;
    load = new QPushButton(loadText, page);
    load->setObjectName("buttonLoad");
    horizontal->addWidget(load);
    // The expanding spacer takes the remaining width and keeps the button at the left.
    horizontal->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addLayout(horizontal);
}
} // namespace

void TabSubcircuitPropertyClass::setupUi(QWidget* page) {
    addLoadRow(page, verticalLayout, horizontalLayout, buttonLoad,
               QCoreApplication::translate("TabSubcircuitPropertyClass", "Load"));
    editContent = new QPlainTextEdit(page);
    editContent->setObjectName("editContent");
    verticalLayout->addWidget(editContent);
}

TabSubcircuitProperty::TabSubcircuitProperty(QWidget* parent) : QWidget(parent) {
    form.setupUi(this);
    connect(form.buttonLoad, &QPushButton::clicked, this, &TabSubcircuitProperty::OnLoad);
}

void TabSubcircuitProperty::readElements(Ary1d<ElemBase*> elements) {
    if (elements.size() == 0) return;
    // For another kind of element the text box keeps its content.
    if (auto* subcircuit = dynamic_cast<SubCircuit*>(elements.at(0)))
        form.editContent->setPlainText(subcircuit->text());
}

void TabSubcircuitProperty::writeElements(Ary1d<ElemBase*> elements) {
    if (elements.size() == 0) return;
    auto* subcircuit = dynamic_cast<SubCircuit*>(elements.at(0));
    if (!subcircuit) return;
    QString text = form.editContent->toPlainText();
    // The element stores line ends as a plain newline.
    text.replace("\r\n", "\n");
    subcircuit->setText(text);
    // Parsing comes after setText() so that it works on the new text.
    subcircuit->parseText();
}

// Refuses just an empty box; the syntax of the netlist is not examined here.
bool TabSubcircuitProperty::validate(QString& message) {
    if (!form.editContent->toPlainText().isEmpty()) return true;
    message = QCoreApplication::translate("TabSubcircuitProperty", "Subcircuit is empty.");
    return false;
}

void TabSubcircuitProperty::OnLoad() {
    form.buttonLoad->setFocus();
    const QString path = propertyHost().openFileName(
        this, QCoreApplication::translate("TabSubcircuitProperty", "Open Subcircuit File"),
        MEnv::instance()->getString(MEnv::FILE_DATA_DIR),
        QCoreApplication::translate("TabSubcircuitProperty", "Netlist (*.net *)"));
    // An empty path means that no file was chosen, which is not an error.
    if (path.isEmpty()) return;
    // Loads into a temporary object, so a failed load leaves the text on the page untouched.
    SubCircuitFile file;
    if (!file.load(path)) {
        propertyHost().critical(this, QCoreApplication::translate("TabSubcircuitProperty", "Load Error"),
                                QCoreApplication::translate("TabSubcircuitProperty",
                                                            "failed to load this file: ") + path);
        return;
    }
    form.editContent->setPlainText(file.text());
}

void TabMacromodelPropertyClass::setupUi(QWidget* page) {
    addLoadRow(page, verticalLayout, horizontalLayout, buttonLoad,
               QCoreApplication::translate("TabMacromodelPropertyClass", "Load"));
    formLayout = new QFormLayout;
    lblName = new QLabel(QCoreApplication::translate("TabMacromodelPropertyClass", "Name"), page);
    editName = new QLineEdit(page);
    // Name and file change only by loading, which keeps them in step with the modes and nodes from
    // the same file.
    editName->setReadOnly(true);
    lblFile = new QLabel(QCoreApplication::translate("TabMacromodelPropertyClass", "File"), page);
    editFile = new QLineEdit(page);
    editFile->setReadOnly(true);
    formLayout->addRow(lblName, editName);
    formLayout->addRow(lblFile, editFile);
    verticalLayout->addLayout(formLayout);
    tableWidget = new QTableWidget(page);
    verticalLayout->addWidget(tableWidget);
}

TabMacromodelProperty::TabMacromodelProperty(QWidget* parent) : QWidget(parent) {
    form.setupUi(this);
    QTableWidget* table = form.tableWidget;
    // This count is also a limit elsewhere: addModeRow() drops cells beyond it, and loadFile()
    // skips MODE lines with fewer values.
    table->setColumnCount(4);
    table->setHorizontalHeaderLabels({tr("Mode"), tr("Modal mass [kg]"), tr("Eigenfrequency [rad/s]"),
                                      tr("Modal damping ratio")});
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->hide();
    connect(form.buttonLoad, &QPushButton::clicked, this, &TabMacromodelProperty::OnLoad);
}

// Appends one row in which only the last of the given cells can be edited. With four cells,
// columns 0 to 2 are greyed and locked and column 3, the damping ratio, stays open.
void TabMacromodelProperty::addModeRow(const QStringList& cells) {
    QTableWidget* table = form.tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < cells.size() && column < table->columnCount(); ++column) {
        auto* item = new QTableWidgetItem(cells.at(column));
        if (column != cells.size() - 1) {
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(QColor(211, 211, 211, 128));
        }
        table->setItem(row, column, item);
    }
}

// Copies the first element to the page, including what no cell shows: node names go to members and
// exact mode values into the items' user data, for writeElements() to pick up.
void TabMacromodelProperty::readElements(Ary1d<ElemBase*> elements) {
    if (elements.size() == 0) return;
    auto* macromodel = dynamic_cast<Macromodel*>(elements.at(0));
    if (!macromodel) return;
    form.editName->setText(macromodel->modelName());
    form.editFile->setText(macromodel->file());
    m_modelName = macromodel->modelName();
    macromodel->terminalNames(1, m_mechNames);
    macromodel->terminalNames(2, m_elecNames);
    // The detail view is optional; without it the content is neither shown nor written back.
    if (m_detail) m_detail->setPlainText(macromodel->content());
    // Rows are appended below, so those of the previous element have to go first.
    form.tableWidget->setRowCount(0);
    for (int i = 0; i < macromodel->modeCount(); ++i) {
        const Mode mode = macromodel->mode(i);
        const double values[3] = {mode.modalMass, mode.eigenfrequency, mode.dampingRatio};
        addModeRow({QString::number(mode.number), QString::number(values[0], 'g', 6),
                    QString::number(values[1], 'g', 6), QString::number(values[2], 'g', 6)});
        // The rows show six digits; a value the user leaves as shown keeps all of its own.
        for (int k = 0; k < 3; ++k)
            form.tableWidget->item(form.tableWidget->rowCount() - 1, k + 1)
                ->setData(Qt::UserRole, values[k]);
    }
}

// Replaces the macromodel's data with the state of the page, not just the edited cells.
void TabMacromodelProperty::writeElements(Ary1d<ElemBase*> elements) {
    if (elements.size() == 0) return;
    auto* macromodel = dynamic_cast<Macromodel*>(elements.at(0));
    if (!macromodel) return;
    macromodel->setModelName(form.editName->text());
    macromodel->setFile(form.editFile->text());
    macromodel->setTerminalNames(1, m_mechNames);
    macromodel->setTerminalNames(2, m_elecNames);
    if (m_detail) macromodel->setContent(m_detail->toPlainText());
    // addMode() is called for every row below, so the old modes are removed first.
    macromodel->clearModes();
    QTableWidget* table = form.tableWidget;
    // A cell without an item reads as empty text, which converts to 0.
    auto cell = [table](int row, int column) {
        QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    };
    // Returns the exact number while the text is still its six-digit form. 0.012345678 is shown as
    // 0.0123457; left alone, it comes back in full, but after typing 0.02 the texts differ and
    // 0.02 is used. Rows loaded from a file carry no exact number, so their text is converted.
    auto value = [table, &cell](int row, int column) {
        const QTableWidgetItem* item = table->item(row, column);
        const QVariant exact = item ? item->data(Qt::UserRole) : QVariant();
        if (exact.isValid() && item->text() == QString::number(exact.toDouble(), 'g', 6))
            return exact.toDouble();
        return cell(row, column).toDouble();
    };
    for (int row = 0; row < table->rowCount(); ++row)
        macromodel->addMode(cell(row, 0).toInt(), value(row, 1), value(row, 2), value(row, 3));
}

// Only the damping ratio is checked, as it is the column the user can edit. Zero is accepted, and
// the check stops at the first bad row.
bool TabMacromodelProperty::validate(QString& message) {
    QTableWidget* table = form.tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 3);
        const QString text = item ? item->text() : QString();
        // Holds an untranslated literal: QT_TR_NOOP only marks it for translation, and the lookup
        // happens once below.
        const char* failure = nullptr;
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (text.isEmpty()) failure = QT_TR_NOOP("Input a value.");
        else if (!ok) failure = QT_TR_NOOP("Invalid value.");
        else if (value < 0) failure = QT_TR_NOOP("Input non-negative value.");
        if (!failure) continue;
        message = QCoreApplication::translate("TabMacromodelProperty", failure);
        table->setFocus();
        if (item) table->setCurrentItem(item);
        return false;
    }
    return true;
}

void TabMacromodelProperty::OnLoad() {
    const QString path = propertyHost().openFileName(
        this, QCoreApplication::translate("TabMacromodelProperty", "Open Macromodel File"),
        MEnv::instance()->getString(MEnv::FILE_DATA_DIR),
        QCoreApplication::translate("TabMacromodelProperty", "Macromodel (*.mmacro)"));
    if (path.isEmpty()) return;
    QString message;
    if (!loadFile(path, message))
        propertyHost().critical(this, QCoreApplication::translate("TabMacromodelProperty", "Load Error"),
                                message);
}

// Reads the file line by line through three states that only move forward: the header, the keyword
// lines, then the subcircuit text to the end of the file. Returns false with a message, and the
// page unchanged, if the file cannot be opened, has another header or lacks a name or subcircuit.
bool TabMacromodelProperty::loadFile(const QString& path, QString& message) {
    auto tr = [](const char* t) { return QCoreApplication::translate("TabMacromodelProperty", t); };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        message = tr("failed to open %1").arg(path) + QLatin1Char('\n') + file.errorString();
        return false;
    }
    // The whole file is read before any of it reaches the page: the path shows only together
    // with a name, nodes, modes and subcircuit that all came from it.
    QString name;
    QStringList mechanical;
    QStringList electrical;
    QList<QStringList> modes;
    QString detail;
    enum { Header, Body, Subcircuit } state = Header;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // From the .SUBCKT line on, the rest is taken over as text. This test precedes the
        // skipping below, so blank lines and lines starting with '*' are kept.
        if (state == Subcircuit) {
            detail += line + "\n";
            continue;
        }
        if (line.isEmpty() || line.startsWith('*')) continue;
        if (state == Header) {
            // Must be the first line that is neither blank nor a comment.
            if (line != "$$MMACRO") {
                message = tr("This file does not have MMACRO format.");
                return false;
            }
            state = Body;
            continue;
        }
        const QStringList fields = line.split(',');
        const QString keyword = fields.first();
        if (keyword == "NAME") {
            // A NAME line without a value gives an empty string, which the final check refuses.
            name = fields.value(1);
        } else if (keyword == "ENODE") {
            // Names add up over several lines of the same keyword, in file order.
            electrical += fields.mid(1);
        } else if (keyword == "MNODE") {
            mechanical += fields.mid(1);
        } else if (keyword == "MODE") {
            // The keyword and four values make five fields: "MODE,1,0.5,1000,0.01" becomes the row
            // 1, 0.5, 1000, 0.01, whereas "MODE,1,0.5,1000" has four fields and is skipped.
            if (fields.size() > form.tableWidget->columnCount()) modes.append(fields.mid(1));
        } else if (line.split(' ').first() == ".SUBCKT") {
            // This card separates its words with blanks, not commas, hence the second split. The
            // line itself becomes the first line of the detail text.
            state = Subcircuit;
            detail = line + "\n";
        }
    }
    // Without its name the card would call a model the file does not define.
    if (state != Subcircuit || name.isEmpty()) {
        message = tr("failed to load %1 completely.").arg(path);
        return false;
    }
    m_modelName = name;
    form.editName->setText(name);
    form.editFile->setText(QDir::toNativeSeparators(path));
    m_mechNames = mechanical;
    m_elecNames = electrical;
    // From here on nothing can fail, so the old rows can be dropped.
    form.tableWidget->setRowCount(0);
    for (const QStringList& mode : modes)
        addModeRow(mode);
    if (m_detail) m_detail->setPlainText(detail);
    return true;
}
