// The Copy item of the 3D tool: the sheet of copies of the copy area, each
// copy refreshed, removed or mapped on its own, and the copy area's box.
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/Fabric3DForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/core/CopyLayout.h"
#include "mapping3d/core/FabricMapping.h"
#include "mapping3d/core/GridEdit.h"
#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QToolButton>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

// Lays out a sheet of copies of the copy area in the current layer and keeps its record (count,
// positions, size, bitmap, mask) in the design's TData3D. CopyButtonClick runs Normal, Auto and
// Delete all at once; the other buttons only arm CopyStep for a later click on the image. The
// t3ds_select methods then work on the copy under MousePoint, and once done they disarm the step.
// Copy 0 is the home copy in the top left corner, which refresh reads from and removal refuses. A
// layer change made here saves undo first, then draws, then calls EditDone and NotifyImageChanged.
void TMenu3DForm::InitCopyItem(int step) {
    CopyStep = step;
    DragState = 0;
}

// DragState goes back to 0 together with the step, so that a drag begun for one step is not
// carried on by the next.
void TMenu3DForm::ExitCopyItem() {
    for (QPushButton* b : {sbSelection, sbDeleteSelection, sbCopyWindow}) b->setChecked(false);
    CopyStep = 0;
    DragState = 0;
}

void TMenu3DForm::CopyButtonClick(QObject* sender) {
    LOG_SCOPE("");
    TData3D* data = Data();
    ExitCopyItem();
    if (!data || !window_ || !window_->Bitmap()) return;
    TUnionBitmap& layer = *window_->Bitmap();
    if (sender == sbNormal || sender == sbAuto) {
        // Without a drawn copy area the whole layer is the area. CopyAreaSet is not set here, so
        // CopyPanelStates keeps Normal disabled and this default serves Auto.
        if (!data->CopyAreaSet) {
            data->CopyOrigin = QPoint(0, 0);
            data->CopyAreaSize = QPoint(layer.Width, layer.Height);
        }
        const int count = seCount->value();
        if (sender == sbNormal && !NormalSheetFits(count, data->CopyAreaSize, QPoint(layer.Width, layer.Height))) {
            ShowCanvasSizeMessage(NeededSheetSize(count, data->CopyAreaSize));
        } else {
            // CopyStep is the argument of t3ds_make_copy_image: 1 keeps the area's size, 2 looks
            // for a size that fits. It goes back to 0 even on failure, since neither sheet waits
            // for a click.
            CopyStep = sender == sbNormal ? 1 : 2;
            if (t3ds_make_copy_image()) window_->SetModified(true);
            CopyStep = 0;
        }
    } else if (sender == sbSelection || sender == sbDeleteSelection || sender == sbCopyWindow) {
        auto* b = static_cast<QPushButton*>(sender);
        // ExitCopyItem above has released this button, so it must be set down again after that
        // call, not before it.
        b->setChecked(true);
        InitCopyItem(b == sbSelection ? 3 : b == sbDeleteSelection ? 5 : 6);
    } else if (sender == sbDeleteAll) {
        RemoveAllCopies();
    }
    window_->iMainImage->Repaint();
    CopyPanelStates();
    RefreshFabricForm();
}

void TMenu3DForm::CopyPanelStates() {
    const TData3D* data = Data();
    const bool copies = data && data->CopyCount > 0;
    for (QPushButton* b : {sbSelection, sbDeleteSelection, sbDeleteAll}) b->setEnabled(copies);
    // A new copy area can be drawn only while there is no sheet, because CopySize and the
    // positions of an existing sheet were derived from the old area.
    sbCopyWindow->setEnabled(data && !copies);
    sbNormal->setEnabled(data && data->CopyAreaSet);
}

void TMenu3DForm::ShowCanvasSizeMessage(QPoint needed) {
    // At least 1, so that a design with no resolution does not divide by zero below.
    const int dpi = std::max<int>(window_->CanvasInfor.DPI, 1);
    const int unit = window_->Unit;
    QString size;
    if (unit == 0)
        size = QStringLiteral("%1 x %2 ").arg(needed.x()).arg(needed.y());
    else if (unit == 1 || unit == 2) {
        // Pixels become inches for unit 1 and centimetres for unit 2: 3000 pixels at 300 dpi give
        // 10.00 or 25.40. For units other than 0 to 2 the message carries no numbers.
        const double per = unit == 1 ? 1.0 / dpi : 2.54 / dpi;
        size = QStringLiteral("%1 x %2 ").arg(needed.x() * per, 0, 'f', 2).arg(needed.y() * per, 0, 'f', 2);
    }
    const QString text = size + TMainImageForm::GetUnitName(unit) + QStringLiteral("  ") +
                         FormText(MessageTable(), 38, QStringLiteral("The canvas must be at least this size for the copies."));
    platform::MessageDlg(text, platform::mtInformation, platform::mbOKOnly);
}

// Clips at the right and bottom edges only, so `at` must not be negative. A copy wholly past those
// edges counts as drawn; false means that a row could not be read or written.
bool TMenu3DForm::DrawPicture(TUnionBitmap& copy, QPoint at) {
    TUnionBitmap& layer = *window_->Bitmap();
    const int width = std::min(copy.Width, layer.Width - at.x()), height = std::min(copy.Height, layer.Height - at.y());
    if (width <= 0 || height <= 0) return true;
    // The read takes the full row and the write only its visible start: a copy 200 wide at x 900
    // in a layer 1000 wide reads 600 bytes and writes 300.
    std::vector<std::uint8_t> row(std::size_t(copy.Width) * 3);
    for (int y = 0; y < height; ++y) {
        if (!copy.ReadRowSegment(row.data(), copy.Width * 3, TTileRect{0, y, copy.Width, y + 1})) return false;
        // The copy is stored as the mapping's picture is: red and blue may be exchanged.
        if (copy.GetColorOrder() != 0)
            for (std::size_t i = 0; i + 2 < row.size(); i += 3) std::swap(row[i], row[i + 2]);
        if (!layer.WriteRowSegment(row.data(), width * 3, TTileRect{at.x(), at.y() + y, at.x() + width, at.y() + y + 1}))
            return false;
    }
    return true;
}

// CopyStep must be 1 or 2 on entry. A false from MappingReady leaves an old sheet alone; the later
// failures leave the data without copies.
bool TMenu3DForm::t3ds_make_copy_image() {
    LOG_SCOPE("");
    TData3D& data = *Data();
    TUnionBitmap& layer = *window_->Bitmap();
    if (!MappingReady()) return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack in Qt, so each way out after the wait cursor is set must call this
    // exactly once.
    const auto done = [](bool ok) {
        QGuiApplication::restoreOverrideCursor();
        return ok;
    };
    if (data.CopyCount > 0) data.RemoveCopy();
    const int count = seCount->value();
    const QPoint image(layer.Width, layer.Height);
    if (CopyStep == 2) {
        const auto size = AutoCopySize(count, data.CopyAreaSize, image);
        if (!size) {
            // Not even copies of one pixel fit: the sheet the count needs is named instead.
            done(false);
            ShowCanvasSizeMessage(NeededSheetSize(count, data.CopyAreaSize));
            return false;
        }
        data.CopySize = *size;
    } else {
        data.CopySize = data.CopyAreaSize;
    }
    // Both report failure with a true value, the opposite of MakeCopyGrid. The mask is not tried
    // when the bitmap failed.
    if (data.MakeCopyBitmap() || data.MakeCopyMask(window_->iMainImage->Mask.get())) {
        data.RemoveCopy();
        return done(false);
    }
    // The undo step is taken after the bitmap and mask exist, so a failure up to here leaves the
    // layer's pixels as they were.
    if (!window_->UndoSave(UNDO_LAYER, TTileRect{0, 0, layer.Width, layer.Height})) {
        data.RemoveCopy();
        ShowErrorMessage(ERR_MEMORY);
        return done(false);
    }
    // The whole layer is cleared first, otherwise the old picture or sheet would show between the
    // copies.
    layer.FillRect(window_->BackgroundOf(24), 0, 0, layer.Width, layer.Height);
    data.PlaceCopies(count, layer.Width);
    for (const QPoint& at : data.CopyPositions)
        if (!DrawPicture(*data.CopyImage, at)) {
            data.RemoveCopy();
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            return done(false);
        }
    window_->EditDone(false);
    window_->NotifyImageChanged();
    done(true);
    // The home area shows its fabric again when it is the copy mapped.
    const bool anyFabric = std::any_of(data.Groups.begin(), data.Groups.end(), [](const TFabricGroup& g) {
        return g.Fabric > 0 && g.FabricBitmap;
    });
    // -1 keeps ChosenCopy, which is 0 here, so the fabric is mapped onto the home copy.
    if (ChosenCopy == 0 && anyFabric) t_3d_copy_simulation(-1);
    return true;
}

// The record goes first, then the layer is redrawn as a single picture: mapped again when a group
// has a fabric, otherwise from BaseImage.
void TMenu3DForm::RemoveAllCopies() {
    TData3D& data = *Data();
    data.RemoveCopy();
    ChosenCopy = 0;
    const bool anyFabric = std::any_of(data.Groups.begin(), data.Groups.end(), [](const TFabricGroup& g) {
        return g.Fabric > 0 && g.FabricBitmap;
    });
    if (anyFabric) {
        t_3d_simulation();
    } else if (MappingReady()) {
        // Nothing to map: the picture as it was before the sheet comes back.
        TUnionBitmap& layer = *window_->Bitmap();
        if (window_->UndoSave(UNDO_LAYER, TTileRect{0, 0, layer.Width, layer.Height})) {
            if (!DrawPicture(*data.BaseImage, QPoint(0, 0))) ShowErrorMessage(ERR_MEMORY);
            window_->EditDone(false);
            window_->NotifyImageChanged();
        }
    }
    window_->SetModified(true);
}

int TMenu3DForm::t3dcpy_choice_number() const {
    const TData3D* data = Data();
    if (!data || data->CopyCount <= 0) return kNoCopy;
    return CopyUnder(data->CopyPositions, data->CopySize, MousePoint);
}

// Copies the home copy's pixels from (0, 0) over the chosen one, saving only that rectangle for
// undo. 1 means that a copy was hit, even when memory ran out; the step ends in both cases.
int TMenu3DForm::t3ds_select_copy() {
    TData3D& data = *Data();
    const int k = t3dcpy_choice_number();
    if (k <= 0) return 0;
    TUnionBitmap& layer = *window_->Bitmap();
    const QPoint to = data.CopyPositions[std::size_t(k)];
    const int w = std::min(data.CopySize.x(), layer.Width - to.x()), h = std::min(data.CopySize.y(), layer.Height - to.y());
    if (window_->UndoSave(UNDO_LAYER, TTileRect{to.x(), to.y(), to.x() + w, to.y() + h}) &&
        layer.CopyRectBuffered(to.x(), to.y(), w, h, 0, 0, platform::SRCCOPY)) {
        window_->EditDone(false);
        window_->NotifyImageChanged();
    } else {
        ShowErrorMessage(ERR_MEMORY);
    }
    ExitCopyItem();
    window_->SetModified(true);
    window_->iMainImage->Repaint();
    return 1;
}

// Unlike the refresh, a failed undo save returns 0 and leaves the step armed, with nothing
// changed.
int TMenu3DForm::t3ds_select_remove() {
    TData3D& data = *Data();
    const int k = t3dcpy_choice_number();
    if (k <= 0) return 0;
    TUnionBitmap& layer = *window_->Bitmap();
    if (!window_->UndoSave(UNDO_LAYER, TTileRect{0, 0, layer.Width, layer.Height})) {
        ShowErrorMessage(ERR_MEMORY);
        return 0;
    }
    // Lowered before the loop, so that j + 1 stays a valid index. Removing copy 2 of 0 to 4 leaves
    // a count of 4: 3 moves to 2, 4 moves to 3, and place 4 is freed.
    --data.CopyCount;
    const QPoint size = data.CopySize;
    // The later copies move forward one place; the positions stay.
    for (int j = k; j < data.CopyCount; ++j) {
        const QPoint to = data.CopyPositions[std::size_t(j)], from = data.CopyPositions[std::size_t(j + 1)];
        // Cut to the part that lies inside the layer at both places, so that neither the source
        // nor the target runs over the edge.
        const int w = std::min({size.x(), layer.Width - to.x(), layer.Width - from.x()});
        const int h = std::min({size.y(), layer.Height - to.y(), layer.Height - from.y()});
        if (w > 0 && h > 0) layer.CopyRectBuffered(to.x(), to.y(), w, h, from.x(), from.y(), platform::SRCCOPY);
    }
    // The freed place is the old last position, so it must be read before the list is shortened
    // below.
    const QPoint freed = data.CopyPositions[std::size_t(data.CopyCount)];
    layer.FillRect(window_->BackgroundOf(24), freed.x(), freed.y(), std::min(layer.Width, freed.x() + size.x()),
                   std::min(layer.Height, freed.y() + size.y()));
    data.CopyPositions.resize(std::size_t(data.CopyCount));
    // ChosenCopy is an index and is only kept in range: with 4 copies left, 4 becomes 3.
    if (ChosenCopy >= data.CopyCount) ChosenCopy = data.CopyCount - 1;
    window_->EditDone(false);
    window_->NotifyImageChanged();
    ExitCopyItem();
    window_->SetModified(true);
    window_->iMainImage->Repaint();
    return 1;
}

// Returns without a message when there is no such copy or no sheet. A copy number of 0 or more is
// stored in ChosenCopy before that test.
void TMenu3DForm::t_3d_copy_simulation(int copy) {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (copy > -1) ChosenCopy = copy;
    if (!data || ChosenCopy < 0 || ChosenCopy >= data->CopyCount || !data->CopyImage || !MappingReady()) return;
    // RunMapping works through CopyGrids, so they are made before each run.
    if (!data->MakeCopyGrid()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    TPixelPlane3D mapped, picture;
    TMaskPlane3D mask;
    // Copies are pinned by the fitting points only while no copy is being chosen.
    const bool fitting = FabricForm && !FabricForm->sbSelect->isEnabled() && FabricForm->cbPoint->isChecked();
    if (RunMapping(*data->CopyImage, data->CopyMask.get(), data->CopyGrids, fitting, mapped, picture, mask))
        PutMapped(mapped, data->CopyPositions[std::size_t(ChosenCopy)]);
}
