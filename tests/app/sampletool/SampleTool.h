#pragma once
// A tool made as every tool of the program is made: a folder of its own with
// its window and one descriptor (SampleTool()). What the window was asked to
// do is kept for the test to read.
#include "shell/core/ToolDescriptor.h"

#include <QStringList>
#include <QWidget>

class TSampleToolForm : public QWidget, public ITool {
public:
    TSampleToolForm();
    ~TSampleToolForm() override;
    void InitForm() override;
    bool ExitForm() override;
    void ExecuteHotKey(const QString& command) override;
    void PaletteMenuCommand(const QString& entry, int tag) override;

    // Windows alive and everything they were asked, in order.
    static int Alive;
    static QStringList Calls;
};

TToolDescriptor SampleTool();
