#pragma once
// The image filter dialog of the Image menu: the values of one of sixteen
// filters, with the area before and after the filter side by side, at 1:1
// (dragged with the mouse) or scaled to fit. The dialog edits a copy of the
// caller's record and writes it back on OK; the caller runs the filter.
#include "tools/effects/core/ImageEffects.h"

#include <QDialog>
#include <QImage>
#include <QPoint>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
class TFilterPreviewBox;

class TFilterForm : public QDialog {
    Q_OBJECT
public:
    explicit TFilterForm(QWidget* owner = nullptr);
    ~TFilterForm() override;

    // Lays the dialog out for `kind` with the record's values; `source` is
    // the area the previews show (kept by the caller while the dialog is open).
    void InitFilter(int kind, TEffectParams* record, const TRgbPixels* source);
    // The controls' values into the working copy, then a fresh After picture.
    void ReadFilterControls();
    // The working copy as the dialog holds it.
    const TEffectParams& Working() const { return work_; }
    // The After box's whole-area result when it was made with the values
    // now chosen (null otherwise), so O.K. need not compute it again.
    const TRgbPixels* Result() const;

    void PaintBefore();
    void PaintAfter(bool recompute);

    // The dialog's title of a kind ("Sobel Filter").
    static QString Title(int kind);

    // Handlers.
    void rzedFirstValueKeyDown();
    void trackbarFirstValueChange();
    void rzcombobxSecondValueChange();
    void rzedHighKeyDown();
    void trackbarHighChange();
    void rzchkbxColourClick(int flag, bool checked);
    void rzspinedRGBChange();
    void rzspinedGrayScaleChange(QSpinBox* changed);
    void rzbitbtnOKClick();
    void spdbtnRealSizeViewClick();
    void spdbtnFullSizeViewClick();
    void PreviewMouseDown(QPoint p);
    void PreviewMouseMove(QPoint p, bool leftHeld);
    void PreviewMouseUp(QPoint p);

    QToolButton* spdbtnRealSizeView = nullptr;
    QToolButton* spdbtnFullSizeView = nullptr;
    QLabel* rzlbBefore = nullptr;
    QLabel* rzlbAfter = nullptr;
    TFilterPreviewBox* paintbxBefore = nullptr;
    TFilterPreviewBox* paintbxAfter = nullptr;
    QGroupBox* rzgrpbxFilterValue = nullptr;
    QLineEdit* rzedFirstValue = nullptr;
    QSlider* trackbarFirstValue = nullptr;
    QLabel* rzlbSecondValue = nullptr;
    QComboBox* rzcombobxSecondValue = nullptr;
    QGroupBox* rzgrpbxHigh = nullptr;
    QLineEdit* rzedHigh = nullptr;
    QSlider* trackbarHigh = nullptr;
    QGroupBox* rzgrpbxColors = nullptr;
    QCheckBox* rzchkbxRed = nullptr;
    QCheckBox* rzchkbxGreen = nullptr;
    QCheckBox* rzchkbxBlue = nullptr;
    QFrame* shInColor = nullptr;
    QFrame* shOutColor = nullptr;
    QSpinBox* rzspinedInR = nullptr;
    QSpinBox* rzspinedInG = nullptr;
    QSpinBox* rzspinedInB = nullptr;
    QSpinBox* rzspinedOutR = nullptr;
    QSpinBox* rzspinedOutG = nullptr;
    QSpinBox* rzspinedOutB = nullptr;
    QGroupBox* rzgrpbxGrayScale = nullptr;
    QSpinBox* rzspinedGrayScaleR = nullptr;
    QSpinBox* rzspinedGrayScaleG = nullptr;
    QSpinBox* rzspinedGrayScaleB = nullptr;
    QPushButton* rzbitbtnOK = nullptr;
    QPushButton* rzbitbtnCancel = nullptr;

    int FilterKind = 0;
    QPoint ViewOrigin;
    QPoint DragStart;
    bool Dragging = false;

private:
    void ApplyLayout(int kind);
    // The in and out colours in the shapes and spin edits; grey shapes when not `rgb`.
    void ShowColours(bool rgb);
    void RepaintBoxes();
    // Enter in a value edit: a whole number within the track bar's range
    // moves the bar, anything else puts the bar's value back.
    void ValueEntered(QLineEdit* edit, QSlider* bar);

    TEffectParams* record_ = nullptr;
    TEffectParams work_;
    TRgbPixels pixels_;
    TRgbPixels afterPixels_;
    TEffectParams afterParams_;
    QImage source_;
    QImage after_;
    bool filling_ = false;
};

// The Before and After box: the area drawn by the placement of the view.
class TFilterPreviewBox : public QWidget {
    Q_OBJECT
public:
    TFilterPreviewBox(TFilterForm* form, QWidget* parent);
    void SetPicture(const QImage* picture) { picture_ = picture; update(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TFilterForm* form_;
    const QImage* picture_ = nullptr;
};

extern TFilterForm* FilterForm;
