#pragma once
// The style windows made at start (style combination, combination result,
// style data editor: DataTransForm.h) and the two style windows the main
// window's wheel looks at.
#include "foundation/ToolWindow.h"
#include "style/CombiForm.h"
#include "style/DataTransForm.h"

#include <QImage>
#include <array>

class TResultForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TResultForm(QWidget* owner);
    ~TResultForm() override;
};


// Null until made by the start-up and after they are freed.
extern TResultForm* ResultForm;
extern TDataTransForm* DataTransForm;
// The garment detail library and the style combination tool's window: null
// until those windows exist.
extern QWidget* DetailForm;
extern QWidget* StyleComboForm;
