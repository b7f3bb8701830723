#pragma once
// A long-lived tool window of the main window whose own tools are not here
// yet: made at start, hidden until asked, its caption from its language
// section. The window's subsystem fills it later.
#include "foundation/core/StringTable.h"

#include <QWidget>

class TToolWindow : public QWidget {
    Q_OBJECT
public:
    // `captionIndex` < 0: the window takes no caption from its section.
    TToolWindow(QWidget* owner, const QString& objectName, const QString& section, int captionIndex);

    // Applies the application font.
    void SetFont();

    TStringTable StringTable;
};

// A tool window as tall as the panels it shows now; the width it was given
// stays unless its controls need more, and then it grows to the left.
void FitWindowHeight(QWidget& window);

// Clicks the window's default button when it can be pressed now; returns
// whether it did. A tool's window hands Enter to its tool, which presses it.
bool PressDefaultButton(QWidget& window);

// Empties a window's global when it still names this window.
template <class T>
void ForgetGlobal(T*& global, const T* window) {
    if (global == window)
        global = nullptr;
}
