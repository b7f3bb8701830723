#pragma once
// The raster text tool (tool 18): a line of text written into the current
// layer as one-bit glyphs in the foreground colour, laid straight, oblique,
// on a circle, along a free line or arc, between two tunnel guides or along
// a curve. With the Normal size type two clicks place the text and typing
// previews it in the design inside one open undo step, which O.K keeps and
// leaving the tool takes back (unless a save kept it); with Fix Size and
// Free the text is typed first and the clicks draw the path it is written
// along.
//
// Files: TextForm.cpp (window, settings, undo step, typing, O.K),
// TextFormPlace.cpp (mouse and keys, the cursor), TextFormTyping.cpp (keys
// typed at the design, the window's hint), TextFormPaths.cpp (free
// line, free arc, curve and tunnel text), TextFormOptions.cpp (units and the
// choice boxes), TextTool.cpp (descriptor).
#include "image/RunStep.h"
#include "controls/ControlEvents.h"
#include "foundation/core/StringTable.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/text/core/TextCanvas.h"
#include "tools/text/core/TextGlyph.h"
#include "tools/text/core/TextPreview.h"
#include "tools/text/core/TextSettings.h"
#include "tools/text/core/TunnelGuides.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TLayerTextCanvas;
class TMainImageForm;

class TTextForm : public QWidget, public ITool {
    Q_OBJECT
public:
    explicit TTextForm(QWidget* owner = nullptr);
    ~TTextForm() override;

    // --- tool protocol ---
    void InitForm() override;
    bool ExitForm() override;
    void KeepUnconfirmed() override;
    bool MouseDown(const TToolMouse& mouse) override;
    bool MouseMove(const TToolMouse& mouse) override;
    bool MouseUp(const TToolMouse& mouse) override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void Tick200ms() override;

    // --- window (TextForm.cpp) ---
    void FormCreate();
    bool StartForm();
    void seHeightChange();
    void seIntervalChange();
    void EditChange();
    void ButtonOKClick();
    void Timer200msTimer();
    void DeleteText();
    void UpdateMenu();
    void IsPosition();
    void DrawLocate();
    void ViewOblique();
    void ViewCircle();

    // --- placement (TextFormPlace.cpp) ---
    void iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y);
    void iMainImageMouseMove(int x, int y);
    void iMainImageMouseUp(int button, int x, int y);
    void iMainImageKeyDown(int key);
    void DrawCursor();
    void seTCntChange();
    void spRunClick();
    void spReArrangeClick();

    // --- typing at the design and the hint (TextFormTyping.cpp) ---
    // A key typed at the design once a Normal placement has begun goes to
    // the text box, where the caret is; after the placement's first click it
    // first fixes the baseline toward the pointer. True when it was taken.
    bool TypingAtDesign(QObject* watched, QEvent* event);
    // The window's line saying what the next click does (and, while the
    // baseline is being set, its direction).
    void ShowHint();

    // --- paths (TextFormPaths.cpp) ---
    void FreeLine_TextOut();
    void FreeArc_TextOut(int x, int y);
    void DrawArc(int x, int y);
    void FontHeight(int width);
    void Tunnel_TextOut();
    void DrawTunnel(QObject* sender, HDC dc);
    void DrawCurve(QPoint start, QPoint end, QPoint bend);
    void Curve_TextOut();

    // --- options (TextFormOptions.cpp) ---
    double UnitToDots(double value) const;
    void SetHeightFromDots(int dots);
    void UnitLabelClick();
    void ChangeEditValue(int previousUnit);
    void rzcbSizeTypeCloseUp();
    void AfterChoice(bool showCurvePanel);
    void ComboBoxShapeCloseUp();
    void FontNameBoxCloseUp();
    void rzcbFontStyleCloseUp();

    // --- state ---
    int Shape = tsStraight;
    int SizeType = stNormal;
    bool Placed = false;
    int PlaceStep = 0;
    QPoint StartPoint, EndPoint;
    int OldCaret = 0, Caret = 0;
    TCursorLine Cursor;
    bool CursorPhase = true;
    bool LineShown = false;
    bool HandleDragging = false;
    int IntervalPixels = 0;
    int UnitKind = 2;
    int FontPixels = 0;
    int FontStyle = 0;
    QString FontFamily;       // the drawing font; empty: the system's general font
    QString FontName;         // Text.ini's FontName and FontSize, written back
    int FontSize = 12;
    TGlyphList GlyphList;
    std::vector<QPoint> CurvePointList;
    TTunnel Tunnel;
    // The undo step the previews write into: a step recorded after it (the
    // selection dropped, a colour chosen past the used ones) closes it, and
    // the next preview opens another.
    TRunStep Record;
    // The glyphs written before another step came after the text's: they
    // stay as that older step holds them, out of the previews' reach.
    int WrittenBefore = 0;
    std::array<TStepReference, 2> BeforeReferences;  // of the layer and its mask
    // The last message shown (tests read it).
    QString LastMessage;

    // --- controls ---
    QFontComboBox* FontNameBox = nullptr;
    QComboBox *ComboBoxShape = nullptr, *rzcbSizeType = nullptr, *rzcbFontStyle = nullptr;
    QDoubleSpinBox *seHeight = nullptr, *seInterval = nullptr;
    QToolButton *rxHeight = nullptr, *rxInterval = nullptr;
    QWidget *pnTunnelOption = nullptr, *pnCurveOption = nullptr, *pnOk = nullptr;
    QSpinBox* seTCnt = nullptr;
    QToolButton *spRun = nullptr, *spReArrange = nullptr;
    QCheckBox *RzCheckBox1 = nullptr, *RzCheckBox2 = nullptr;
    QLineEdit* Edit = nullptr;
    QPushButton* ButtonOK = nullptr;
    QLabel* HintLabel = nullptr;

    // Where Text.ini lives; tests point it elsewhere.
    static QString& SettingsFolder();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString T(int index, const char* fallback) const;
    QString Common(int index, const char* fallback) const;
    void BuildControls();
    QString IniPath() const;
    TMainImageForm* Window() const;
    int Dpi() const;
    std::uint32_t ForegroundColour() const;
    QFont DrawingFont() const;
    // The renderer of the drawing font, made again when the font changed
    // (it keeps each character's outline once taken).
    const TGlyphRenderer& Renderer();
    // Opens the undo step of the next text; false (shown) when it could not be.
    bool OpenRecord();
    // Takes the preview written since the step opened back out of the design.
    void RevertPreview();
    // Another step came after the text's: true, the glyphs written so far
    // noted as WrittenBefore and the text's step forgotten.
    bool TextStepOvertaken();
    // The text written stays as its steps hold it, let go as O.K. does; the
    // box keeps its text for the next placement.
    void LeaveWrittenText();
    void ShowMessage(const QString& text);
    void ShowError(std::uint32_t code);
    void FailPreview(std::uint32_t code);
    void RunPreview(bool circle);
    // A text being typed (Normal size) shows at once at a new height.
    void RewriteTypedText();
    // A canvas over the current layer for writing (and erasing with `erase`).
    std::unique_ptr<TLayerTextCanvas> LayerCanvas(bool erase);
    void RepaintDesign();
    void PressOnDesign(int button, Qt::KeyboardModifiers shift, int x, int y);
    void StartPlacement(int x, int y);
    // Forgets the glyphs of the text shown (the box keeps its text).
    void ForgetGlyphs();
    // The placement's arrow: the baseline and a head at its end.
    void DrawDirection(TMainImageForm& w);
    // Keys the text box takes when typed at the design.
    bool TakesForTheBox(const QKeyEvent& key) const;
    // From now on the keys typed at the design come to TypingAtDesign.
    void TakeTypingAtDesign();
    void LayOutTunnel();
    // The text height the tunnel is laid out for (fitted to the line in Free).
    int TunnelHeight();
    QPoint AxisSnap(int x, int y) const;
    void NormalSecondClick(int x, int y);
    void PathClick(int x, int y);
    void AfterPathText(bool written);
    int IntervalDots();
    void FitToLength(int length);
    using TPathWriter = std::function<std::uint32_t(TGlyphList&, const TGlyphRenderer&, ITextCanvas&)>;
    void WritePathText(const QString& text, const TPathWriter& write);

    TStringTable strings_;
    TStringTable common_;
    std::unique_ptr<TGlyphRenderer> renderer_;
    std::unique_ptr<QObject> typing_;
};

// The window while the tool runs, else null.
extern TTextForm* TextForm;

TToolDescriptor TextTool();
