// The order sheet editor's placing of lines, pictures and texts on a filled-in
// sheet (Add Line with its pen, Add Image, Add Text: two presses, or a press
// and a drag, give the ends or the corners), and its design mode, in which the
// form's own elements are selected, moved and resized by their handles.
#include "print/ordersheet/TexWork.h"

#include "print/ordersheet/SvDocument.h"
#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocWords.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// A drag shorter than this (sheet units) is a press, not a placing.
constexpr int kSmallestPlacing = 8;

TDocRect Corners(QPoint a, QPoint b) {
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

} // namespace

void TTexWork::StartPlacing(int mode) {
    UpdataMenu();
    Report->ResetSelectElement();
    for (QToolButton* b : {tbLine, tbImage, tbText})
        b->setChecked(false);
    EditMode = mode;
    ClickStage = 0;
    (mode == 3 ? tbLine : mode == 4 ? tbImage : tbText)->setChecked(true);
    Report->update();
}

void TTexWork::LineMenuClick(int style) {
    PlaceLineStyle = std::uint8_t(style);
    StartPlacing(3);
}

bool TTexWork::PlacingPress(QPoint at) {
    if (EditMode < 3 || EditMode > 5)
        return false;
    if (ClickStage == 0) {
        StartPoint = LastPoint = at;
        ClickStage = 1;
    } else {
        FinishPlacing(at);
    }
    return true;
}

void TTexWork::PlacingMove(QPoint at) {
    if (EditMode < 3 || EditMode > 5 || ClickStage != 1)
        return;
    LastPoint = at;
    Report->update();
}

void TTexWork::ReportMouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint at) {
    // A drag from the first press places at once; a press alone waits for the second.
    if (EditMode >= 3 && EditMode <= 5 && ClickStage == 1 &&
        (std::abs(at.x() - StartPoint.x()) >= kSmallestPlacing || std::abs(at.y() - StartPoint.y()) >= kSmallestPlacing))
        FinishPlacing(at);
}

void TTexWork::FinishPlacing(QPoint end) {
    const int mode = EditMode;
    const QPoint start = StartPoint;
    ClickStage = 0;
    EditMode = 0;
    for (QToolButton* b : {tbLine, tbImage, tbText})
        b->setChecked(false);
    TSvDocSheet* sheet = Sheet();
    if (!sheet || start == end)
        return Report->update();
    TSvDocElement* made = nullptr;
    if (mode == 3) {
        const QPoint ends[2] = {start, end};
        made = sheet->AddSheafLine(PlaceLineStyle, ordersheet::Widened(TSvDocArrow::PointBounds(ends, 2)), start, end,
                                   ShapeColor);
    } else if (mode == 4) {
        made = sheet->AddSheafImage(Corners(start, end));
    } else {
        made = sheet->AddSheafLabel(4, QByteArray(), Corners(start, end));
        static_cast<TSvDocText*>(made)->SetFont(&TextFont);
    }
    Modified = true;
    // The new element is selected: its handles move and resize it at once.
    Report->SelectedElement = made;
    ClickPoint = QPoint((made->Rect.left + made->Rect.right) / 2, (made->Rect.top + made->Rect.bottom) / 2);
    Report->repaint();
    if (mode == 4)
        PutPictureInto(made);
    else if (mode == 5)
        OpenField(made);
}

void TTexWork::DrawPlacing(QPainter& dc) const {
    if (EditMode < 3 || EditMode > 5 || ClickStage != 1)
        return;
    const QPoint origin(Report->View.PosX, Report->View.PosY);
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 1));
    dc.setBrush(Qt::NoBrush);
    if (EditMode == 3)
        dc.drawLine(StartPoint - origin, LastPoint - origin);
    else
        dc.drawRect(QRect(StartPoint - origin, LastPoint - origin).normalized());
    dc.restore();
}

void TTexWork::tbDesignClick(bool on) {
    UpdataMenu();
    EditMode = 0;
    Report->SetDesign(on);
    // Back on the filled-in sheet, the form is drawn anew with the elements where they now lie.
    if (!on && Sheet())
        AddSheet(Sheet());
    for (QToolButton* b : {tbArrow, tbLine, tbImage, tbText})
        b->setEnabled(!on);
}
