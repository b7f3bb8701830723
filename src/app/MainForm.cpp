#include "app/MainForm.h"

#include "foundation/CalcForm.h"
#include "foundation/CallTrace.h"
#include "foundation/EnvironmentForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace {
TMainForm* g_mainForm = nullptr;
}

TMainForm* MainForm() { return g_mainForm; }

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    g_mainForm = this;
    LogInit();
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QApplication::applicationDisplayName());
    BuildMenus();
    BuildStatusBar();
    resize(1200, 800);
}

TMainForm::~TMainForm() {
    LogFree();
    if (g_mainForm == this)
        g_mainForm = nullptr;
}

void TMainForm::BuildMenus() {
    mnFile = menuBar()->addMenu(tr("&File"));
    mnEdit = menuBar()->addMenu(tr("&Edit"));
    mnView = menuBar()->addMenu(tr("&View"));
    mnTools = menuBar()->addMenu(tr("&Tools"));
    AddCalculatorMenuEntry(mnTools, this);
    // Fields of the settings dialog open the calculator under themselves.
    TEnvironmentForm::Calculator() = RunCalculator;
    mnWindow = menuBar()->addMenu(tr("&Window"));
    mnHelp = menuBar()->addMenu(tr("&Help"));
    QAction* exit = mnFile->addAction(tr("E&xit"));
    exit->setObjectName(QStringLiteral("miExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildStatusBar() {
    statusBar()->setObjectName(QStringLiteral("sbMain"));
}

void TMainForm::FormCreate() {
    if (created_)
        return;
    created_ = true;
}

void TMainForm::closeEvent(QCloseEvent* event) {
    event->accept();
}
