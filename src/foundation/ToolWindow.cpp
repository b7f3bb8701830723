/*
 * Builds a tool window from its language section and offers two helpers that work on any widget:
 * one fits the size to the layout, the other presses the default button.
 */
#include "foundation/ToolWindow.h"

#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"

#include <QLayout>
#include <QPushButton>
#include <algorithm>

TToolWindow::TToolWindow(QWidget* owner, const QString& objectName, const QString& section, int captionIndex)
    : QWidget(owner, Qt::Tool) {
    setObjectName(objectName);
    // The section must be loaded before the caption is read from it.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, section);
    if (captionIndex >= 0)
        setWindowTitle(StringTable.GetString(captionIndex));
    SetFont();
    resize(240, 320);
}

void TToolWindow::SetFont() { ApplyDefaultFont(this); }

void FitWindowHeight(QWidget& window) {
    // Brings the layout up to date first, so the size hints below count the panels shown now.
    if (window.layout())
        window.layout()->activate();
    const int w = window.isVisible() ? std::max(window.width(), window.minimumSizeHint().width()) : window.sizeHint().width();
    // Widened while placed, it grows to the left: its right edge stays on the palette's.
    if (window.isVisible() && w > window.width())
        window.move(window.x() - (w - window.width()), window.y());
    window.resize(w, window.sizeHint().height());
}

bool PressDefaultButton(QWidget& window) {
    // isVisibleTo ignores whether the window itself is shown, so only a button hidden within it is
    // passed over.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isDefault() && button->isEnabled() && button->isVisibleTo(&window)) {
            button->click();
            return true;
        }
    return false;
}
