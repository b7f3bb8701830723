#pragma once
// TZigZagDialog: turns the selected paths into zigzag lines with a live
// preview: the size of the teeth and the number of segments (track bars with
// edits), the kind of tooth (smooth, corner, flower), Run keeps the result,
// Cancel puts the paths back. It covers the lower part of the vector tool
// window, whose edit panel it hides while it is open; the conversion is the
// engine's (TVecZigZag::InitZigZag, PreviewZigZag, ExitZigZag).
#include "foundation/core/StringTable.h"

#include <QWidget>

class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSlider;
class TVectorForm;

class TZigZagDialog : public QWidget {
    Q_OBJECT
public:
    explicit TZigZagDialog(TVectorForm& owner);

    // Keeps copies of the selected paths, sets the controls (size 0 up to
    // `maxSize`, 0 segments for open paths, else 4) and shows the first preview.
    bool InitForm(double maxSize);
    void trbZigZagSizeChange();
    void trbZigZagSegmentChange();
    void edZigZagSizeEntered();
    void edZigZagSegmentEntered();
    void btZigZagOKClick();
    void btZigZagCloseClick();
    void Preview();
    // 0 smooth, 1 corner, 2 flower.
    int Kind() const;

    int ZigZagResult = 0;
    int PathKind = -1;  // 0 open paths only, 1 closed only, 2 both
    QSlider *trbZigZagSize = nullptr, *trbZigZagSegment = nullptr;
    QDoubleSpinBox *edZigZagSize = nullptr, *edZigZagSegment = nullptr;
    QRadioButton *rbtnZigZagSmooth = nullptr, *rbtnZigZagCorner = nullptr, *rbtnFlower = nullptr;
    QPushButton *btZigZagOK = nullptr, *btZigZagClose = nullptr;
    TStringTable StringTable;  // section "ZigZag"

private:
    QString T(int index, const char* fallback) const;
    // The segment count the paths take: at least 0 for open paths only,
    // else at least 4, even when all are closed.
    int Segments(int n) const;
    void Close();
    TVectorForm& owner_;
};

// Opens the dialog over the tool window for the selected paths; the tooth
// size is kept below `maxSize`. False when the selection holds nothing to convert.
bool ZigZagDialogFunc(TVectorForm& owner, double maxSize);
