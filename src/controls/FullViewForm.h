#pragma once
// The navigator: a small tool window that shows the whole design of the
// active design window scaled to fit, with the part the window shows framed
// by an inverted rectangle that can be dragged to scroll it. It carries the
// window's zoom track bar, the grid settings, the measuring buttons and the
// overlap display of floating images, and holds the application-wide grid,
// snap and overlap settings that tools read.
#include "controls/GridForm.h"
#include "controls/core/Measuring.h"
#include "controls/core/NavigatorGeometry.h"
#include "controls/core/ViewEvents.h"
#include "controls/core/ViewMath.h"
#include "foundation/core/StringTable.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

class QButtonGroup;
class QFrame;
class QLabel;
class QMenu;
class QAction;
class QSlider;
class QToolButton;
class TNumEdit;
class TSvLayerImage;
class TSvStretchImage;
class TUnionBitmap;
class TNavigatorHost;

class TFullViewForm : public QWidget {
    Q_OBJECT
public:
    explicit TFullViewForm(QWidget* owner = nullptr);
    ~TFullViewForm() override;

    // --- showing a design ---
    void SetImage(TSvLayerImage* img);
    void ResetImage(TSvLayerImage* img);
    // The shown design's picture drawn again as the design now is (after an
    // edit), the scale, the view rectangle and a measurement kept.
    void ShowDesignChanges();
    // The navigator's scale for img's design, (f, 1) enlarged or (1, f) reduced.
    void FitZoom(TSvLayerImage* img, int& zoomIn, int& zoomOut);
    void FitToPanel();
    void UpdateViewSize();
    void UpdateViewRect();
    void ScrollViewRectX(int x);
    void ScrollViewRectY(int y);
    void SyncZoom();
    void DrawViewRect(const TRect& r);
    void MoveViewRect(int X, int Y);
    void FullViewRectPaint(HDC dc, int x, int y, int width, int height);
    void ApplyGrid();
    void RefreshGrid() { ApplyGrid(); }
    void UpdateFont();

    // --- measuring and snapping ---
    bool OverlayMouseDown(QObject* Sender, int X, int Y);
    bool OverlayMouseMove(QObject* Sender, unsigned Shift, int X, int Y);
    void CancelMeasure();
    void MeasureOff();
    void ClearMeasureLabel();
    void ImageKeyDown(std::uint16_t key, unsigned Shift);
    void ImageKeyUp(std::uint16_t key, unsigned Shift);
    void RotateByAngle();
    QPoint SnapToGrid(int X, int Y);

    // --- overlap display of floating images ---
    void MakeOverlapBitmaps(TUnionBitmap* floating, std::uint8_t savedColorCount, TRect rect, bool wholeCanvas,
                            TUnionBitmap* mask, bool mirrorTopBottom, bool mirrorLeftRight);
    void FreeOverlapBitmaps();

    // --- state the tools and windows read ---
    QPointer<TSvLayerImage> LayerImage;
    TStringTable StringTable;
    QPoint ViewSize;
    bool ZoomInMode = false;
    int Factor = 1;
    bool Dragging = false;
    bool ViewRectShown = false;
    int GridLineColor = 0;
    TGridSpacing Spacing;  // GridUnit, GapX, GapY
    int LinesPerSection = 0;
    int SectionColor = 0;
    int MeasureStep = 0;
    bool MeasureLabelShown = false;
    QPoint MeasureStart, MeasureVertex, MeasureEnd;
    std::uint8_t OverlapLevel = 32;
    std::function<void(QObject* Sender)> OnSuperChange;
    std::function<void(QObject* Sender)> OnFullViewClose;
    int SectionNumber = 0;
    bool ZKeyDown = false;
    double MeasuredAngle = 0;
    bool RedrawPending = false;
    std::int8_t SuperMode = 0;
    TRect ViewRect;
    TUnionBitmap* OverlapBitmapCopy = nullptr;
    TUnionBitmap* OverlapBackCopy = nullptr;
    std::int8_t MeasureMode = mmOff;
    int SnapDistance = 9;

    // Runs the grid dialog; replaceable so tests answer it.
    std::function<int(TGridForm&)> RunGridDialog;
    // Opens the help movie file; false when it could not be started.
    std::function<bool(const QString& movie)> OpenMovie;

    QFrame* Panel = nullptr;
    TSvStretchImage* Image = nullptr;
    QToolButton* sbGrid = nullptr;
    QLabel* stGridX = nullptr;
    QLabel* stGridY = nullptr;
    QLabel* LabelZoom = nullptr;
    QSlider* TrackBar = nullptr;
    QToolButton* rzmenuBtnRuler = nullptr;
    QToolButton* rzmenuBtnAngle = nullptr;
    QMenu* RulerPopupMenu = nullptr;
    QMenu* AnglePopupMenu = nullptr;
    QAction* itemOBLIQUE = nullptr;
    QAction* itemHORIZONTAL = nullptr;
    QAction* itemVERTICAL = nullptr;
    QAction* itemROff = nullptr;
    QAction* itemANGLEVIEW = nullptr;
    QAction* itemANGLEROTATE = nullptr;
    QAction* itemAOff = nullptr;
    QToolButton* sbSOff = nullptr;
    QToolButton* sbSNormal = nullptr;
    QToolButton* sbSGauze = nullptr;
    QToolButton* sbSOverlap = nullptr;
    QSlider* tbOverlap = nullptr;
    TNumEdit* eOverlap = nullptr;

public Q_SLOTS:
    void TrackBarChange();
    void sbGridClick();
    void sbGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift);
    void ImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void ImageMouseMove(Qt::KeyboardModifiers shift, int X, int Y);
    void ImageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void ImagePaintEnd();
    void itemOBLIQUEClick(QAction* item);
    void itemANGLEVIEWClick(QAction* item);
    void rzmenuBtnRulerClick();
    void rzmenuBtnAngleClick();
    void rzmenuBtnRulerMouseDown();
    void rzmenuBtnAngleMouseDown();
    void sbSOffClick(QToolButton* sender);
    void tbOverlapChange();
    void eOverlapChange();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    // The grid gaps of the settings in image pixels at the active window's resolution.
    TGridGaps GapsInPixels() const;
    int ScaleToNavigator(int v) const;
    // ViewSize from the shown control's zoom and size (LayerImage set).
    void ComputeViewSize();
    bool DesignBottomUp() const;
    void RemoveViewRect();
    void ShowViewRect();
    void SetButtonGlyph(int which, QAction* item);
    // A measuring menu's item chosen (which: 1 ruler, 2 angle), and the
    // button's click that repeats the menu's last choice.
    void ChooseMeasureItem(int which, QAction* item);
    void RepeatMeasureChoice(int which);
    void HideMeasureLabel();
    void DetachLabelPainter();
    QPointer<TSvLayerImage> RectPaintHooked_;  // the control that pushes its full-view changes here
    int RulerTag_ = 0;   // the ruler menu's last choice
    int AngleTag_ = 0;   // the angle menu's last choice
};

// The one navigator of the run, made by the main window; null before.
extern TFullViewForm* FullViewForm;
