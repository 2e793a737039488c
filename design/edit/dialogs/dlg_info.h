#pragma once

#include <QDialog>

class PMCdata;
class QTreeWidget;
class QTreeWidgetItem;
class QTextBrowser;

// The four editing options of the settings as check marks; OK stores them.
class DlgEOptions : public QDialog {
    Q_OBJECT

public:
    explicit DlgEOptions(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Check marks from the settings, and back.
    void load();
    void store();
    QTreeWidget* tree() const { return m_tree; }
    // The item bound to the settings key, or null.
    QTreeWidgetItem* itemOf(int key) const;

public slots:
    void accept() override;

private:
    QTreeWidget* m_tree;
    QList<QTreeWidgetItem*> m_items;
    QList<int> m_keys;
};

// A read-only account of a document's element, wire and node counts, size and the duration of
// its last analysis.
class DlgModelInfo : public QDialog {
    Q_OBJECT

public:
    explicit DlgModelInfo(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    // Fills the text and runs the dialog through the shell's prompter.
    int execFor(PMCdata* document);
    void infoText(PMCdata* document);
    QString text() const;

private:
    QTextBrowser* m_text;
};
