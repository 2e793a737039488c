#pragma once

#include <QDialog>

class CanvasCore;
class CanvasView;
class ModelFrame;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

// The cross-section plane and its position along the plane's normal.
class DlgCSView : public QDialog {
    Q_OBJECT

public:
    explicit DlgCSView(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void setFrame(ModelFrame* frame);

    QComboBox* planes() const { return m_planes; }
    QLineEdit* position() const { return m_position; }
    QSlider* slider() const { return m_slider; }
    QPushButton* applyButton() const { return m_apply; }

    // The slider's range and tick interval for a normal extent lo..hi.
    static void sliderRange(double lo, double hi, int& low, int& high, int& tick);

public slots:
    void apply();
    void accept() override;
    void OnUpdateCSDirec(int plane);
    void OnUpdateSlider(int value);

private:
    ModelFrame* m_frame = nullptr;
    QComboBox* m_planes;
    QLineEdit* m_position;
    QSlider* m_slider;
    QPushButton* m_apply;
};

// Grid display, grid type, automatic or fixed spacing.
class DlgGrid : public QDialog {
    Q_OBJECT

public:
    explicit DlgGrid(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void setCanvas(CanvasView* canvas);

    QCheckBox* displayBox() const { return m_display; }
    QComboBox* typeBox() const { return m_type; }
    QRadioButton* autoButton() const { return m_auto; }
    QRadioButton* manualButton() const { return m_manual; }
    QLineEdit* autoEdit() const { return m_autoEdit; }
    QLineEdit* manualEdit() const { return m_manualEdit; }

public slots:
    void accept() override;
    void OnBnClickedDlgGridRdAuto();
    void OnBnClickedDlgGridRdManual();

private:
    // Focuses and selects the field after a refused value.
    void refuse(QLineEdit* field, const QString& message);

    CanvasView* m_canvas = nullptr;
    CanvasCore* m_core = nullptr;
    QCheckBox* m_display;
    QComboBox* m_type;
    QRadioButton* m_manual;
    QRadioButton* m_auto;
    QLineEdit* m_manualEdit;
    QLineEdit* m_autoEdit;
};

// The view magnification and the physical length scale of the netlist.
class DlgScale : public QDialog {
    Q_OBJECT

public:
    explicit DlgScale(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    void setCanvas(CanvasView* canvas);

    QLineEdit* viewEdit() const { return m_view; }
    QLineEdit* physicalEdit() const { return m_physical; }
    QDialogButtonBox* buttons() const { return m_buttons; }

public slots:
    void accept() override;
    void OnLineEditTextChanged();

private:
    CanvasView* m_canvas = nullptr;
    QLineEdit* m_view;
    QLineEdit* m_physical;
    QDialogButtonBox* m_buttons;
};
