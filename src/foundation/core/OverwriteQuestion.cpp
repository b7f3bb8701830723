/*
 * Lets a write go ahead at once when the path is free, and otherwise only on a Yes to a warning.
 */
#include "foundation/core/OverwriteQuestion.h"

#include "foundation/core/ErrorLog.h"

#include <QFileInfo>

bool OverwriteAgreed(const QString& path) {
    if (!QFileInfo::exists(path)) return true;
    QString text = MessageTable().GetString(87);
    if (text.isEmpty()) text = QStringLiteral("The file already exists. Overwrite it?");
    return platform::MessageDlgKeeping(text, platform::mtWarning, platform::mbYesNo) == platform::mrYes;
}
