#pragma once
// The stripe designer (tool 15): warp and weft stripe lists edited in two
// grids, the woven pattern previewed, laid over the whole design or placed
// as one repeat, kept in .stp files and in Stripe.ini between uses.
#include "foundation/core/StringTable.h"
#include "shell/core/ToolProtocol.h"
#include "textile/core/StripeList.h"
#include "textile/core/StripePattern.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QScrollBar;
class QTableWidget;
class TRuler;
class TNumEdit;
class QToolButton;
class TUnionBitmap;
class TMainImageForm;
class TPalette;
struct TToolDescriptor;

class TStripeForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TStripeForm(QWidget* owner = nullptr);
    ~TStripeForm() override;

    void InitForm() override;
    bool ExitForm() override;
    bool MouseDown(const TToolMouse& m) override;
    bool MouseMove(const TToolMouse& m) override;
    void ChoiceColor(int index, std::uint32_t) override { FGChange(index); }
    void UnitChange() override;
    void ExecuteHotKey(const QString& command) override;

    // Tests and the file chooser: the path a read or save uses (empty: ask).

    void FGChange(int index);
    void InitData(int mode);
    void PaintStripeImage(bool remake);
    void UpdateTextValue();
    void UpdateComponentEnabled();
    bool CheckRange();
    void rzbbtnRunClick();
    bool RunWholeImage();
    bool RunOneRepeatImage();
    void StringGridMouseDown(int dir, Qt::MouseButton button, int row, int col);
    void StringGridCellEdited(int dir, int row, int col);
    void spbtnMakeSameClick();
    void DeleteStripeClick(int tag);
    // The file button: the file manager on .stp files, reading and saving
    // through the two callbacks (0, or the code the file manager shows).
    void spbtnFileClick();
    std::uint32_t STPOnRead(const QString& folder, const QString& name);
    std::uint32_t STPOnSave(const QString& folder, const QString& name);
    void ChangeZoom(int code);

    const TStripeLists& Lists() const { return lists_; }
    const TStripePattern& Pattern() const { return pattern_; }

    QTableWidget* rzgrdWarp = nullptr;
    QTableWidget* rzgrdWeft = nullptr;
    QLabel* teximgStripe = nullptr;
    QToolButton* spbtnAdd = nullptr;
    QToolButton* spbtnDelete = nullptr;
    QToolButton* spbtnMakeSame = nullptr;
    QToolButton* spbtnDeleteWarp = nullptr;
    QToolButton* spbtnDeleteWeft = nullptr;
    QToolButton* spbtnDeleteAll = nullptr;
    QComboBox* rzcbobxMethod = nullptr;
    QSlider* rztbrOverlap = nullptr;
    TNumEdit* nedOverlap = nullptr;
    QComboBox* rzcbobxSize = nullptr;
    QToolButton* rzbbtnSpreadView = nullptr;
    TRuler* rulerWeft = nullptr;
    TRuler* rulerWarp = nullptr;
    QScrollBar* scrlbrWeft = nullptr;
    QScrollBar* scrlbrWarp = nullptr;
    QLabel* sttxtRatio = nullptr;
    QDoubleSpinBox* nedThick = nullptr;
    QComboBox* rzcbobxAngle = nullptr;
    QPushButton* rzbbtnOneRepeat = nullptr;
    QPushButton* rzbbtnWhole = nullptr;
    QLabel* sttxtWarpLength = nullptr;
    QLabel* sttxtWeftLength = nullptr;
    QPushButton* rzbbtnRun = nullptr;
    QToolButton* spbtnFile = nullptr;
    QToolButton* spbtnExit = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the window, which ends the tool.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void RepaintGrid(int dir);
    void CommonRefresh(int dir);
    bool PlaceholderRefused();
    QString SettingsPath() const;
    QString LengthText(const TStripeItem& s) const;
    void ShowPreview();
    // --- the preview's views, rulers and scroll bars (StripePreview.cpp) ---
    QImage PatternPicture() const;
    void ViewStripeImage(int mode);
    void SpreadView();
    void rzbbtnSpreadViewClick();
    // The scroll bars and rulers follow the view picture and the position.
    void teximgStripePositionChange();
    void ShowViewPart();
    QImage viewPicture_;
    QPoint viewAt_;
    bool LoadToMainImage();
    void SetSubBitmap();
    std::unique_ptr<TUnionBitmap> floatingPattern_;
    QTableWidget* Grid(int dir) const { return dir == 0 ? rzgrdWarp : rzgrdWeft; }

    TMainImageForm* window_ = nullptr;
    TStringTable strings_;
    TStripeLists lists_;
    TStripePattern pattern_;
    // The lists make a repeat larger than the design: no pattern, and Run says so.
    bool patternTooLarge_ = false;
    std::uint8_t LengthUnit = suDots;
    int Dpi = 300;
    int BitsPerPixel = 8;
    // The palette's used count before the colours this window appended (its
    // settings' stripes, a stripe file's), with the history's
    // latest step then: a step taken since holds those colours, so leaving
    // without a run takes back only what the window appended after it.
    struct TOwnColours {
        bool noted = false;
        int usedBefore = 0;
        std::uint64_t stepBefore = 0;
    } ownColours_;
    void NoteOwnColours();
    void PutBackOwnColours();
    int MixTopIndex = 0;
    int ForeIndex = 2;
    std::uint32_t ForeColor = 0;
    std::uint8_t MixMethod = mixGauze;
    bool SubImagePending = false;
    bool RunStarted = false;
    int Thickness = 300;
    int zoomIn_ = 1, zoomOut_ = 1;
    int subX_ = 0, subY_ = 0;
    bool filling_ = false;  // the grids are being filled from the lists
};

extern TStripeForm* StripeForm;

// A message of the designer with one OK button (a caption makes it a warning).
void StripeTell(const QString& text, const QString& caption = {});

// The stripe designer (tool 15) as the palette starts it.
TToolDescriptor StripeTool();
