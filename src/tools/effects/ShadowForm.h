#pragma once
// The shadow tool (tool 27): the selected object of the current layer casts a
// flat shadow of the palette's colour at an angle and a distance. The shadow
// is previewed as the design's floating image and follows every change;
// Apply writes it into the layer as one undo step and ends the tool.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/effects/core/BytePlane.h"

#include <QRect>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class TMainImageForm;
struct TToolDescriptor;

class TShadowForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TShadowForm(QWidget* owner = nullptr);
    ~TShadowForm() override;

    void InitForm() override;
    bool ExitForm() override;
    void ChoiceColor(int index, std::uint32_t colour) override { FGChange(index); }
    void ColorChange(int index) override { PaletteColorChange(index); }
    // Enter presses Apply.
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void FGChange(int index);
    void PaletteColorChange(int index);
    // The object's shape from the selection, without background pixels.
    bool MakeShadowMask();
    void CalcShadowPosition();
    // The floating image: the layer's pixels under the shadow's rectangle with the shadow behind the object.
    void ShowShadowMask();
    void rzbitRunClick();

    QLabel* lbColor = nullptr;
    QFrame* shColor = nullptr;
    QLabel* ImgAngle = nullptr;
    QLabel* ImgDistance = nullptr;
    QSlider* rztrackbarAngle = nullptr;
    QLabel* lbAngle = nullptr;
    QSlider* rztrackbarDistance = nullptr;
    QLabel* lbDistance = nullptr;
    QPushButton* rzbitRun = nullptr;

    TBytePlane ShadowMask;  // 1 where the object casts a shadow
    QRect ObjectRect;
    int ShadowX = 0, ShadowY = 0;
    std::uint32_t ShadowColor = 0;  // palette index, or the colour of a full-colour design

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TMainImageForm* window_ = nullptr;
    TStringTable strings_;
};

extern TShadowForm* ShadowForm;

// The shadow tool (tool 27) as the palette starts it.
TToolDescriptor ShadowTool();
