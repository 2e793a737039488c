// The launcher window: one button starts Korvath with its new-model wizard, one starts Dravik_GUI,
// one ends the launcher. A program whose file is missing has its button disabled.
#pragma once

#include <QDialog>

#include "ui_VelmoraLauncher.h"

class VelmoraLauncher : public QDialog {
    Q_OBJECT

public:
    // `folder`: the program folder the two programs are started from (the launcher's own folder
    // when empty).
    explicit VelmoraLauncher(QWidget* parent = nullptr, Qt::WindowFlags flags = {},
                             const QString& folder = QString());
    ~VelmoraLauncher() override = default;

    Ui::VelmoraLauncherClass ui;

    const QString& velmoraPath() const { return velmora_path_; }
    const QString& dravikPath() const { return dravik_path_; }

public slots:
    void execVelmora();
    void execDravik();

private:
    QString velmora_path_;
    QString dravik_path_;
};
