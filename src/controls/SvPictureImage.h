#pragma once
// The base of the image controls that show one picture of their own (the
// textile view and the select view): the picture they create and own, mouse
// positions handed on in picture coordinates while CoordinationTransfer is
// on, and the steps their paints share.
#include "controls/SvImage.h"
#include "controls/core/PictureGrid.h"
#include "image/SelvanBitmap.h"

#include <QPoint>
#include <memory>

class TSvPictureImage : public TSvImage {
    Q_OBJECT
public:
    explicit TSvPictureImage(QWidget* owner = nullptr);
    ~TSvPictureImage() override;

    // Never null; every change of it repaints the control.
    TSelvanBitmap* SelvanBitmap() const { return picture_.get(); }

protected:
    // A control point in picture coordinates.
    virtual QPoint ControlToPicture(int x, int y) const = 0;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

    // The control's device context for a paint, with the display mask it
    // combines (null without one); no context when the mask is asked for
    // and has no pixels.
    HDC BeginPaint(bool mask, TUnionBitmap*& maskBitmap);
    // The control's grid, section and zoom settings for the grid painter.
    TPictureGrid GridSettings() const;
    // Fills the parts of the control right of and below (0, 0, right, bottom).
    void FillOutside(HDC dc, int right, int bottom);

    std::unique_ptr<TSelvanBitmap> picture_;

private:
    void Transfer(int& x, int& y) const;
};
