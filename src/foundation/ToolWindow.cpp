#include "foundation/ToolWindow.h"

#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"

TToolWindow::TToolWindow(QWidget* owner, const QString& objectName, const QString& section, int captionIndex)
    : QWidget(owner, Qt::Tool) {
    setObjectName(objectName);
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, section);
    if (captionIndex >= 0)
        setWindowTitle(StringTable.GetString(captionIndex));
    SetFont();
    resize(240, 320);
}

void TToolWindow::SetFont() { ApplyDefaultFont(this); }
