#pragma once
// The stipple tool (tool 13) of 256-colour designs: largest and smallest
// mark size, the gaps between marks, the angle and the type (stripes,
// circles, squares or the selection's motif), kept in Stipple.ini. Two left
// presses on the design give the area (around the first) and the direction;
// after a change of the angle box one press paints at once. In colour
// selection mode presses choose the colours whose connected run is the area.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "tools/effects/core/Stipple.h"

#include <QPoint>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;
class TColorSelector;
class TMainImageForm;
struct TToolDescriptor;

class TStippleForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TStippleForm(QWidget* owner = nullptr);
    ~TStippleForm() override;

    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyUp(int& key, Qt::KeyboardModifiers shift) override;
    void ChoiceColor(int index, std::uint32_t colour) override { ShowCurrentColor(index); }
    QMenu* PopupMenu() override { return popup_; }
    void PaletteMenuCommand(const QString& entry, int tag) override;

    void ShowCurrentColor(int index);
    void iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(int x, int y);
    void rzmtbtTypeClick(int tag);
    void rzcbSelectColorClick();
    void sbNewClick();
    void sbAllClick();
    void sbBeforeClick();
    void spEditKeyDown(QSpinBox* box);
    void cbAngleChange();
    void cbAngleKeyDown();
    // Shows the direction of a placement in the angle box and sets Angle.
    void SetAngleFromPoints(QPoint start, QPoint end);
    void ApplyType();
    void SetTypeButton();
    // The motif of the pattern type from the selection; false when there is none.
    bool InitPattern();
    // Raises the gap boxes to what the turned motif needs.
    void InitRange();
    // Paints the stipple of the placement into the active design.
    void Drawing();
    void ReadIniFile();
    void WriteIniFile();

    TColorSelector* stColorSelector = nullptr;
    QToolButton* sbNew = nullptr;
    QToolButton* sbAll = nullptr;
    QToolButton* sbOne = nullptr;
    QToolButton* sbDelete = nullptr;
    QToolButton* sbBefore = nullptr;
    QFrame* UserShape = nullptr;
    QComboBox* cbAngle = nullptr;
    QSpinBox* spMaxEdit = nullptr;
    QSpinBox* spHorzEdit = nullptr;
    QSpinBox* spMinEdit = nullptr;
    QSpinBox* spVertEdit = nullptr;
    QToolButton* rzmtbtLine = nullptr;
    QToolButton* rzmtbtCircle = nullptr;
    QToolButton* rzmtbtRectangle = nullptr;
    QToolButton* rzmtbtPattern = nullptr;
    QCheckBox* rzcbSelectColor = nullptr;
    QLabel *lbMax = nullptr, *lbMin = nullptr, *lbGapHorz = nullptr, *lbGapVert = nullptr, *lbColor = nullptr,
           *lbAngle = nullptr;

    bool DrawMode = true;
    bool FeedbackShown = false;
    bool AngleEdited = false;
    std::uint8_t ColorIndex = 0;
    std::unique_ptr<TStippleMotif> PatternBitmap;
    std::uint32_t CurrentColor = 0;
    QPoint PickStart, PickEnd, StartPoint, EndPoint;
    bool FirstPointSet = false;
    double Angle = 0;
    bool ZHeld = false;
    int MaxSize = 10;
    int MinSize = 1;
    int StippleType = stLine;
    std::uint8_t SeedColor = 0;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString IniPath() const;
    // Drops a waiting first press and its rubber band.
    void CancelPlacement();
    void SetMode(bool drawing);
    void PickBlock();
    QToolButton* TypeButton(int type) const;
    TStringTable strings_;
    QMenu* popup_ = nullptr;
};

extern TStippleForm* StippleForm;

// The stipple tool (tool 13) as the palette starts it.
TToolDescriptor StippleTool();
