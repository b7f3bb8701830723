// The Base step of the 3D tool: base lines drawn point by point, formed into
// a grid, and their points moved afterwards with the grid following.
#include "mapping3d/Menu3DForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/GridEdit.h"
#include "platform/DeviceContext.h"

#include <QPushButton>
#include <QVBoxLayout>

void TMenu3DForm::MakeBasePanel(QVBoxLayout* layout) {
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        layout->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { BaseButtonClick(b); });
        return b;
    };
    sbGBVertical = button("sbGBVertical", tr("Vertical"));
    sbGBHorizontal = button("sbGBHorizontal", tr("Horizontal"));
    sbGBNextLine = button("sbGBNextLine", tr("Next line"));
    sbGBModify = button("sbGBModify", tr("Modify"));
    sbGBFinish = button("sbGBFinish", tr("Finish"));
    sbGBDeleteP = button("sbGBDeleteP", tr("Delete point"));
    sbGBDeleteL = button("sbGBDeleteL", tr("Delete line"));
    sbGBNextGrid = button("sbGBNextGrid", tr("Next grid"));
}

void TMenu3DForm::StartBase() {
    for (TBaseLineSet& set : BaseLines) set.Clear();
    BaseDirection = 0;
    BaseFormed = false;
    BaseLineChanged = false;
    BasePicked = false;
}

void TMenu3DForm::UpdateBasePanel() {
    const bool base = GridStep == gsBase && Data();
    sbGBase->setChecked(GridStep == gsBase);
    const bool drawing = base && BaseDirection < 2;
    for (QPushButton* b : {sbGBNextLine, sbGBDeleteP, sbGBDeleteL}) b->setEnabled(drawing);
    for (QPushButton* b : {sbGBVertical, sbGBHorizontal, sbGBModify, sbGBFinish, sbGBNextGrid}) b->setEnabled(base);
    if (drawing) sbGBNextLine->setEnabled(BaseLines[std::size_t(BaseDirection)].LineCount < kBaseLinesPerDirection);
}

void TMenu3DForm::BaseButtonClick(QObject* sender) {
    LOG_SCOPE("");
    if (!Data()) return;
    RotateArmed = MoveArmed = false;
    DragState = 0;
    if (GridStep != gsBase) SetGridStep(gsBase);
    BasePicked = false;
    BaseLineChanged = false;
    TBaseLineSet& set = BaseLines[std::size_t(std::min(BaseDirection, 1))];
    if (sender == sbGBVertical) {
        StartBase();
    } else if (sender == sbGBHorizontal) {
        BaseDirection = 1;
    } else if (sender == sbGBNextLine) {
        if (BaseDirection < 2 && set.LineCount < kBaseLinesPerDirection) ++set.LineCount;
    } else if (sender == sbGBModify) {
        if (BaseFormed) t3d_base_form(true);
        BaseDirection = 2;
    } else if (sender == sbGBFinish) {
        t3d_base_form(true);
        BaseDirection = 2;
    } else if (sender == sbGBDeleteP && BaseDirection < 2) {
        if (set.Current().PointCount > 0)
            --set.Current().PointCount;
        else if (set.LineCount > 1) {
            --set.LineCount;
            if (set.Current().PointCount > 0) --set.Current().PointCount;
        }
        BaseLineChanged = true;
    } else if (sender == sbGBDeleteL && BaseDirection < 2) {
        // The last line holding points goes; the one before it becomes current.
        if (set.Current().PointCount > 0)
            set.Current().PointCount = 0;
        else if (set.LineCount > 1) {
            --set.LineCount;
            set.Current().PointCount = 0;
        }
        if (set.LineCount > 1) --set.LineCount;
    }
    InvalidateView();
    UpdateButtons();
}

void TMenu3DForm::t_3d_base_choice(int action, QPoint at) {
    MousePoint = at;
    if (BaseDirection < 2) {
        TBaseLine& line = BaseLines[std::size_t(BaseDirection)].Current();
        if (action == 0) {
            if (line.PointCount < kBasePointsPerLine) {
                line.Points[std::size_t(line.PointCount++)] = at;
                BaseLineChanged = true;
            }
            UpdateButtons();
        } else if (BaseLineChanged && line.PointCount > 0) {
            InvalidateView();  // the rubber segment from the last point
        }
        return;
    }
    if (action == 1) {
        if (BasePicked) t3d_base_modify(at);
        return;
    }
    if (BasePicked) {
        BasePicked = false;  // the point stays where it is
        UpdateButtons();
        return;
    }
    for (int d = 0; d < 2; ++d)
        for (int l = 0; l < BaseLines[std::size_t(d)].LineCount; ++l) {
            const TBaseLine& line = BaseLines[std::size_t(d)].Lines[std::size_t(l)];
            for (int k = 0; k < line.PointCount; ++k) {
                const QPoint p = line.Points[std::size_t(k)];
                if (std::abs(p.x() - at.x()) <= 5 && std::abs(p.y() - at.y()) <= 5) {
                    BasePicked = true;
                    BasePickDir = d;
                    BasePickLine = l;
                    BasePickPoint = k;
                    UpdateButtons();
                    InvalidateView();
                    return;
                }
            }
        }
}

void TMenu3DForm::t3d_base_modify(QPoint at) {
    if (BasePickDir < 0 || BasePickDir > 1) return;
    TBaseLineSet& set = BaseLines[std::size_t(BasePickDir)];
    if (BasePickLine >= set.LineCount) return;
    TBaseLine& line = set.Lines[std::size_t(BasePickLine)];
    if (BasePickPoint >= line.PointCount) return;
    line.Points[std::size_t(BasePickPoint)] = at;
    if (BaseFormed) t3d_base_form(false);
    InvalidateView();
}

void TMenu3DForm::t3d_base_form(bool saveUndo) {
    LOG_SCOPE("");
    TData3D& data = *Data();
    const TUnionBitmap* image = window_->Bitmap();
    TBaseForming forming(QPoint(image->Width, image->Height));
    if (!forming.Arrange(BaseLines)) return;
    // A 51st grid is refused, as wherever grids are made.
    if (!BaseFormed && (data.GridCount >= kMaxGrids3D || data.GroupGrids[NewGridGroup].Count >= kMaxGrids3D)) {
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (saveUndo) SaveUndo();
    TGridData formed;
    if (!SizeBaseGrid(formed, forming.BaseSize(NewGridSize), NewGridSize)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    forming.Form(formed, BaseLines);
    if (!BaseFormed) {
        if (!AppendGrid(formed)) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
    } else if (CurrentGrid < data.GridCount) {
        ClearBlock(&data.Grids[CurrentGrid], GridBlock);
        data.Grids[CurrentGrid].Copy(formed, true);
    }
    BaseFormed = true;
    window_->SetModified(true);
    InvalidateView();
}

void TMenu3DForm::PaintBase(HDC dc) {
    if (GridStep != gsBase) return;
    const TViewMapping view = window_->ViewMapping();
    dc->SelectPen(platform::TPen{platform::PS_SOLID, 1, COLORREF(0x00FFFF)});
    for (int d = 0; d < 2; ++d)
        for (int l = 0; l < BaseLines[std::size_t(d)].LineCount; ++l) {
            const TBaseLine& line = BaseLines[std::size_t(d)].Lines[std::size_t(l)];
            for (int k = 0; k < line.PointCount; ++k) {
                const QPoint p = view.ToControl(line.Points[std::size_t(k)]);
                if (k == 0)
                    dc->MoveTo(p.x(), p.y());
                else
                    dc->LineTo(p.x(), p.y());
                dc->Rectangle(p.x() - 2, p.y() - 2, p.x() + 3, p.y() + 3);
                dc->MoveTo(p.x(), p.y());
            }
        }
    // The rubber segment from the current line's last point to the mouse.
    if (BaseDirection < 2 && BaseLineChanged) {
        const TBaseLine& line = BaseLines[std::size_t(BaseDirection)].Lines[std::size_t(BaseLines[std::size_t(BaseDirection)].LineCount - 1)];
        if (line.PointCount > 0) {
            const QPoint a = view.ToControl(line.Points[std::size_t(line.PointCount - 1)]), b = view.ToControl(MousePoint);
            dc->MoveTo(a.x(), a.y());
            dc->LineTo(b.x(), b.y());
        }
    }
}
