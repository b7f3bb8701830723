#pragma once
// The style windows made at start (style combination: CombiForm.h,
// combination result: ResultForm.h, style data editor: DataTransForm.h) and the two style windows the main
// window's wheel looks at.
#include "foundation/ToolWindow.h"
#include "style/CombiForm.h"
#include "style/DataTransForm.h"
#include "style/ResultForm.h"

#include <QImage>
#include <array>

// Null until made by the start-up and after they are freed.
extern TDataTransForm* DataTransForm;
// The garment detail library and the style combination tool's window: null
// until those windows exist.
extern QWidget* DetailForm;
extern QWidget* StyleComboForm;
