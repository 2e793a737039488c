#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The wizard with which work on a design begins: load CAD data (mode 0), a new model (1), open
// a model (2) or load a layout (3). It collects the choice, the paths and the projection of the
// CAD data; the main window acts on them. The folders it used are kept in the settings.
class DlgNewWiz : public QDialog {
    Q_OBJECT

public:
    explicit DlgNewWiz(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    int mode() const { return m_mode; }
    QString modelPath() const { return m_modelPath; }
    QString cadPath() const { return m_cadPath; }
    QString layoutPath() const { return m_layoutPath; }
    // Working plane 0 XY, 1 YZ, 2 XZ.
    int projectionDirection() const { return m_projection; }

    QRadioButton* rbNew = nullptr;
    QRadioButton* rbOpen = nullptr;
    QRadioButton* rbLoadLayout = nullptr;
    QRadioButton* rbLoadCad = nullptr;
    QLabel* labelModName = nullptr;
    QLineEdit* editModName = nullptr;
    QComboBox* comboModName = nullptr;
    QLabel* labelCadFile = nullptr;
    QComboBox* comboCadFile = nullptr;
    QLabel* labelLayoutFile = nullptr;
    QComboBox* comboLayoutFile = nullptr;
    QLabel* labelFolder = nullptr;
    QLineEdit* editFolder = nullptr;
    QToolButton* btnSelDir = nullptr;
    QLabel* labelProDir = nullptr;
    QComboBox* comboProDir = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void accept() override;
    void OnBnClickedNew();
    void OnBnClickedOpen();
    void OnBnClickedLoadLayout();
    void OnBnClickedLoadCad();
    void OnBnClickedSelDir();

private:
    void buildForm();
    void showAction(int mode);
    void fillModelList();
    void fillCadList();
    void fillLayoutList();

    int m_mode = -1;
    QString m_modelFolder;
    QString m_modelPath;
    QString m_cadFolder;
    QString m_cadPath;
    int m_projection = 0;
    QString m_layoutFolder;
    QString m_layoutPath;
};
