// The language dialog of the first start: Japanese installs the suite's translation files into
// the program folder, English copies nothing.
#pragma once

#include <QDialog>

#include "ui_DlgSelLang.h"

class DlgSelLang : public QDialog {
    Q_OBJECT

public:
    // `folder`: the program folder the translation files are copied into.
    explicit DlgSelLang(QWidget* parent = nullptr, const QString& folder = QString());
    // Pixels a title bar takes besides the title: the icon, the window buttons and margins.
    static constexpr int kTitleBarExtras = 160;
    ~DlgSelLang() override = default;

    Ui::DlgSelLangClass ui;

public slots:
    void accept() override;

private:
    QString folder_;
};
