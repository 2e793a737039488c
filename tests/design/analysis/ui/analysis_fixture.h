#pragma once

// A document with the element classes and the analysis records installed, and a way to answer
// the modal boxes a dialog opens.

#include "tests/design/elements/element_fixture.h"

#include "design/analysis/analysis_setup.h"
#include "design/analysis/analyze.h"
#include "design/analysis/save_data.h"
#include "design/analysis/sim_options.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <memory>

// Answers the next message box: its text and title are kept, the button is pressed. Looks every
// few milliseconds for a while, so a box that is never shown leaves the timer to run out.
struct BoxAnswer {
    QString title;
    QString text;
    int seen = 0;
};

inline void answerNextBox(BoxAnswer* answer, QMessageBox::StandardButton button) {
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box) {
            answer->title = box->windowTitle();
            answer->text = box->text();
            ++answer->seen;
            if (QAbstractButton* pressed = box->button(button))
                pressed->click();
            else
                box->reject();
        }
        if (box || ++*tries > 400) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Answers every message box shown while it lives with the button, keeping their texts; it stops
// with its scope, so a test that expects no box leaves nothing running behind it.
class BoxWatch {
public:
    explicit BoxWatch(QMessageBox::StandardButton button) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts.append(box->text());
            if (QAbstractButton* pressed = box->button(button))
                pressed->click();
            else
                box->reject();
        });
        timer.start();
    }

    QStringList texts;

private:
    QTimer timer;
};

class AnalysisUiTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        installAnalysisRecords();
        document = documents.byId(0);
        SimOptions::refreshDefaults();
    }

    PMCdata* document = nullptr;
};
