// The design window's JPEG writer and auto-save writer, the
// floating-image reader, colour protection, mask mode and the pen's span memory.
#include "image/window/MainImageForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/DialogForm.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/window/AutoSaveForm.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/DocumentNames.h"
#include "image/window/core/FloatingImageLoader.h"
#include "image/window/core/JpegExport.h"
#include "platform/Paths.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QSpinBox>
#include <QToolButton>

// Returns a reference to one chooser shared by all design windows, so assigning through it
// replaces the question for the whole program. Both outputs are written only after the dialog is
// accepted.
std::function<bool(int&, double&)>& TMainImageForm::JpegOptionChooser() {
    static std::function<bool(int&, double&)> chooser = [](int& kind, double& level) {
        TDialogForm dialog(MainImageForm);
        dialog.setWindowTitle(QStringLiteral("JPEG Option"));
        dialog.ShowPanel(dialog.PanelJPEG);
        if (dialog.exec() != QDialog::Accepted) return false;
        kind = dialog.cbComKind->currentIndex();
        level = dialog.spQFactor->value();
        return true;
    };
    return chooser;
}

// The bitmap is checked before the question, so nobody chooses options for a picture that cannot
// be written. Cancelling returns SAVE_NOT_WRITTEN rather than 0. The starting values 0 and 3 count
// only if a replaced chooser accepts without setting them; the dialog neither shows nor keeps
// them.
std::uint32_t TMainImageForm::SaveToJPEG(TUnionBitmap* bitmap, const QString& path) {
    LOG_SCOPE("");
    int kind = 0;
    double level = 3;
    if (!bitmap) return ERR_MEMORY;
    if (!JpegOptionChooser()(kind, level)) return SAVE_NOT_WRITTEN;
    return WriteJpegFile(*bitmap, path, JpegChoiceOf(kind, level), CanvasInfor.DPI);
}

std::uint32_t TMainImageForm::AutoSaveToFile(const QString& folder, const QString& fileName, int fileKind,
                                             std::uint8_t saveOption) {
    // While the automatic repeat is on nothing is written, and the caller gets the same 0 as after
    // a successful backup.
    if (AutoRepeatMode) return 0;
    LOG_SCOPE("");
    QString errorText;
    const std::uint32_t code =
        WriteDesignFile(*this, platform::JoinPath(folder, fileName), fileKind, saveOption, &errorText);
    if (code != 0) {
        // The design and its modified state stay as they were.
        const QString path = platform::JoinPath(folder, fileName);
        ShowErrorMessage(code, platform::mbOKOnly, &path);
        return code;
    }
    // A backup copy: the design's own file and name stay as they are, and so
    // does its modified state, since its file still holds the older version.
    return 0;
}

// The target only borrows the caller's bitmap, palette and record, so they must outlive the load.
std::uint32_t TMainImageForm::LoadToSelectImage(const QString& fileName, int kind, TUnionBitmap* bitmap,
                                                TPalette* palette, TCanvasInfor& record) {
    LOG_SCOPE("");
    TFloatingTarget target;
    target.bitmap = bitmap;
    target.palette = palette;
    target.record = &record;
    target.documentDpi = CanvasInfor.DPI;
    // Every depth but 24 counts as 8, including the 0 that BitsPerPixel gives without a bitmap.
    target.documentBits = BitsPerPixel() == 24 ? 24 : 8;
    // Without the vector engine this callback reads nothing from the file and merges no objects.
    target.mergeVectors = [](platform::TFile& file) {
        if (TVecDraw* engine = VecDrawEngine()) engine->InitMerge(file, 0, false, false, false);
    };
    return LoadFloatingImage(fileName, kind, target);
}

// Protect is stored before the button is set, so a call coming back from the button with the same
// value ends at the comparison.
void TMainImageForm::SetProtect(bool value) {
    LOG_SCOPE("");
    if (value == Protect) return;
    Protect = value;
    sbProtect->setChecked(value);
    SetProtectBackGround();
}

void TMainImageForm::SetMaskMode(bool value) {
    if (value == MaskMode) return;
    MaskMode = value;
    // Leaving mask mode disables both buttons but unchecks only sbMaskArea; sbMaskShow keeps its
    // checked state for the next time.
    sbMaskArea->setEnabled(value);
    sbMaskArea->setChecked(value);
    sbMaskShow->setEnabled(value);
}

bool TMainImageForm::AllocLineMem(int rows) {
    LOG_SCOPE("");
    return LineSpans.Alloc(rows);
}

// FormDestroy calls this too, so spans still held when the window goes are released.
void TMainImageForm::FreeLineMem() { LineSpans.Free(); }

void TMainImageForm::RecordLineSpan(TLineSpanRecord& record, int y, int left, int right, bool track) {
    // The height is read afresh for each span, so a changed canvas counts at once; without a
    // bitmap it is 0.
    LineSpans.Record(record, y, left, right, track, Bitmap() ? Bitmap()->Height : 0);
}
