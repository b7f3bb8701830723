#pragma once
// The image vectorizer's tool window (tool 34): line or surface tracing, for
// surface tracing the colours to trace (picked on the design) and the
// smallest object size, and Run, which traces the active design into its
// vector layer under the progress dialog and closes the tool.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"

#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TColorSelector;
class TMainImageForm;
class TPalette;
class TUnionBitmap;
class TVectorizerColours;
class TVectorizerRun;

class TImageVectorizerForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TImageVectorizerForm(QWidget* owner = nullptr);
    ~TImageVectorizerForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void FormShow();
    void ReadIni();
    void WriteIni() const;
    void LineRadioBtnClick();
    void SurfaceRadioBtnClick();
    void cbObjectSizeClick();
    void SpeedButtonProtectNewClick();
    void SpeedButtonProtectAllClick();
    void SpeedButtonProtectBeforeClick();
    void VectorPlayBtnClick();
    // The values a surface run with chosen colours leaves untraced.
    std::vector<std::int32_t> GetBgdColor() const;
    // The colours picked on a full-colour design shown and chosen in the selector.
    void FullColorSetToColorSelector();
    static QString SettingsFile();

    QRadioButton *LineRadioBtn = nullptr, *SurfaceRadioBtn = nullptr;
    QWidget* PanelProtect = nullptr;
    QCheckBox* cbObjectSize = nullptr;
    QSpinBox* rzneObjectSize = nullptr;
    QLabel* lbObjectSize = nullptr;
    TColorSelector* ColorSelector = nullptr;
    QToolButton *SpeedButtonProtectNew = nullptr, *SpeedButtonProtectAll = nullptr, *SpeedButtonOne = nullptr,
                *SpeedButtonDelete = nullptr, *SpeedButtonProtectBefore = nullptr;
    QPushButton* VectorPlayBtn = nullptr;

    std::int32_t LineBackground = 1;
    int BlockState = 0;  // 0 idle, 11 after the first corner of a block
    QRect BlockRect;
    bool BlockDragging = false;
    // The palette the selector shows for a full-colour design, and its picked colours.
    std::unique_ptr<TPalette> FullPalette;
    std::unique_ptr<TVectorizerColours> ColorBits;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    TMainImageForm* Active() const;
    void ShowBlock();
    void HideBlock();
    void FormClose();
    bool FullColour() const;
    // Picks on a full-colour design: the pixels of columns x0..x1 - 1 and rows y0..y1 - 1.
    // With `mask`, pixels the layer's mask hides are left out.
    bool PickFullColours(int x0, int y0, int x1, int y1, bool remove, TUnionBitmap* mask = nullptr);

    TStringTable strings_;
    TStringTable common_;
    bool closing_ = false;
};

extern TImageVectorizerForm* ImageVectorizerForm;
