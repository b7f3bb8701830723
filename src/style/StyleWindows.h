#pragma once
// The style windows made at start (style combination, combination result:
// ResultForm.h, style data editor: DataTransForm.h) and the two style windows the main
// window's wheel looks at.
#include "foundation/ToolWindow.h"
#include "style/DataTransForm.h"
#include "style/ResultForm.h"

#include <QImage>
#include <array>

class TCombiForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TCombiForm(QWidget* owner);
    ~TCombiForm() override;
    // Sets the window up from its settings file "Style.ini".
    void InitForm();
    QString SettingsFile;
};


// Null until made by the start-up and after they are freed.
extern TCombiForm* CombiForm;
extern TDataTransForm* DataTransForm;
// The garment detail library and the style combination tool's window: null
// until those windows exist.
extern QWidget* DetailForm;
extern QWidget* StyleComboForm;
