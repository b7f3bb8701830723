/*
 * Answers the calls of TImageWindowHost and TToolPaletteHooks with empty bodies and fixed values,
 * so a test can derive from either class and override just the calls it checks. Neither class
 * holds state: no call changes a later answer, and no order of calls is needed.
 */
#pragma once
// The main window and the tool palette as the design windows see them, doing
// nothing: tests override what they record.
#include "image/window/ImageWindowHost.h"

#include <QMdiArea>

namespace designwindowtest {

class TNullImageWindowHost : public TImageWindowHost {
public:
    void AddCanvasTab(TMainImageForm*) override {}
    void RemoveCanvasTab(TMainImageForm*) override {}
    void SelectCanvasTab(TMainImageForm*) override {}
    void RenameCanvasTab(TMainImageForm*, const QString&, bool) override {}
    void UpdateMenuItems(int) override {}
    void SetStatusText(int, const QString&) override {}
    void SetViewDPI(int) override {}
    std::uint8_t SaveOption() const override { return 0; }
    bool RepeatPreview() const override { return false; }
    bool AutoSaveJPG() const override { return false; }
    bool SavingMotif() const override { return false; }
    bool SavingWorkAreaItem() const override { return false; }
    bool MotiveLoadChecked() const override { return false; }
    bool OpenForN3D() const override { return false; }
    bool VectorAntiAlias() const override { return false; }
    void ImageWindowDestroyed() override {}
    // A default QSize is -1 by -1, so isValid() is false here; the size is not zero by zero.
    QSize ClientSize() const override { return {}; }
    int BottomPanelHeight() const override { return 0; }
    void SetLayerPanelEnabled(bool) override {}
    void SetReflectionToolsEnabled(bool) override {}
};

class TNullToolPalette : public TToolPaletteHooks {
public:
    int CurrentTool() const override { return 0; }
    void StartTool(int) override {}
    // This and the three mouse handlers return true whatever the arguments, unlike the state
    // queries, so a caller that branches on the result takes its true path.
    bool ExitForm(int) override { return true; }
    bool iMainImageMouseDown(TMouseButton, TShiftState, int, int) override { return true; }
    bool iMainImageMouseMove(TShiftState, int, int) override { return true; }
    bool iMainImageMouseUp(TMouseButton, TShiftState, int, int) override { return true; }
    void iMainImageMouseEnter() override {}
    void iMainImageMouseLeave() override {}
    void iMainImageChange() override {}
    void UnitChange() override {}
    void SuperChange() override {}
    void CloseMainMenuItem() override {}
    // No menu exists, so a caller gets null and has to test it before use.
    QMenu* PopupMenu() override { return nullptr; }
    void SetItemEnabled(const char*, bool) override {}
    void VectorMirrorItems(bool) override {}
    void UpdateAutoRepeatMenu(bool) override {}
    bool CtrlTMouseState() const override { return false; }
    // Reads nothing and leaves the bitmap as it came. The code is nonzero and differs from the one
    // for saving, so a test can tell which of the two was reached.
    std::uint32_t LoadFrom3DFile(platform::TFile&, const SelvanFileHeader&, TUnionBitmap&) override {
        return 0x40000104;
    }
    std::uint32_t SaveTo3DFile(platform::TFile&, const SelvanFileHeader&, TSelvanBitmap&, std::uint8_t) override {
        return 0x40000105;
    }
};

} // namespace designwindowtest
