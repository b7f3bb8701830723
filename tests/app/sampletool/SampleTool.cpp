/*
 * Builds a tool window that does no work of its own but logs the requests it gets, together with
 * the descriptor that offers it to the program. The descriptor's maker creates a window on demand,
 * and the window's four ITool methods append to Calls. Alive and Calls are static, so they outlast
 * a window and carry over from one test to the next unless reset.
 */
#include "SampleTool.h"

#include "platform/ScreenCursors.h"

int TSampleToolForm::Alive = 0;
QStringList TSampleToolForm::Calls;

TSampleToolForm::TSampleToolForm() {
    setObjectName(QStringLiteral("SampleToolForm"));
    resize(120, 60);
    ++Alive;
}

TSampleToolForm::~TSampleToolForm() { --Alive; }

void TSampleToolForm::InitForm() { Calls << QStringLiteral("init"); }

bool TSampleToolForm::ExitForm() {
    Calls << QStringLiteral("exit");
    return true;
}

void TSampleToolForm::ExecuteHotKey(const QString& command) { Calls << QStringLiteral("key ") + command; }

// PaletteMenuCommand("SampleTwice", 2) logs "menu SampleTwice 2".
void TSampleToolForm::PaletteMenuCommand(const QString& entry, int tag) {
    Calls << QStringLiteral("menu %1 %2").arg(entry).arg(tag);
}

TToolDescriptor SampleTool() {
    TToolDescriptor tool;
    tool.number = toolColourway;
    tool.name = "Sample";
    tool.button = "sbSample";
    tool.buttonLeft = 103;
    tool.buttonTop = 106;
    tool.buttonHint = "Sample";
    tool.windowClass = "TSampleToolForm";
    tool.cursor = platform::crHandPoint;
    // It works on 256-colour designs only.
    tool.enabled = [](const TPaletteItemContext& design) { return design.BitsPerPixel == 8; };
    tool.hotKeyCategory = tool.hotKeyName = "Sample";
    // The second entry names the first as its parent.
    tool.popupEntries = {
        {"Sample1", nullptr, "Sample", -2, 0, TPaletteMenuKind::SubMenu, toolColourway, -1, false, nullptr},
        {"SampleTwice", "Sample1", "Twice", -2, 2, TPaletteMenuKind::Function, toolColourway, -1, false, nullptr},
    };
    tool.maker = [] { return std::make_unique<TSampleToolForm>(); };
    return tool;
}
