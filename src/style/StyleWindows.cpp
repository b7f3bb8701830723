/*
 * Holds two shared window pointers, both null at program start.
 */
#include "style/StyleWindows.h"

#include "foundation/core/ProgramPaths.h"

#include <QDir>

QWidget* DetailForm = nullptr;
QWidget* StyleComboForm = nullptr;
