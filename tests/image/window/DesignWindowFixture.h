#pragma once
// A design-window test's surroundings: an MDI host for the windows, settings
// and colour folders in a scratch directory, message boxes recorded, and the
// windows taken down after the test.
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "image/window/NullHosts.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

namespace designwindowtest {

class THost : public TNullImageWindowHost {
public:
    explicit THost(QSize size = {800, 600}) {
        area.resize(size);
        HostImageWindows(&area);
    }
    QMdiArea* MdiArea() override { return &area; }
    QMdiArea area;
};

// The palette window with `foreground` chosen on the design, then hidden and
// told of a design change: a hidden window holds no palette, so a tool that
// asked it for colours or counts would get none.
inline std::unique_ptr<TPaletteForm> HiddenPaletteWindow(TMainImageForm* w, int foreground) {
    auto window = std::make_unique<TPaletteForm>();
    window->show();
    window->ShowPalette(w->Palette.get());
    window->DIB256Palette->SetChoiceIndex(std::uint8_t(foreground));
    window->hide();
    window->ShowPalette(nullptr);
    EXPECT_EQ(window->DIB256Palette->GetPalette(), nullptr);
    return window;
}

// Every entry of the design's palette its own colour; `used` entries in use.
inline void DistinctPalette(TMainImageForm* w, int used) {
    for (int i = 0; i < 256; ++i)
        w->Palette->SetNormal(i, std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7));
    w->Palette->SetUseColor(std::uint16_t(used));
}

// `THostType` may add what a test records of the host's calls.
template <class THostType = THost>
struct TFixture : ::testing::Test {
    void SetUp() override {
        saved = {SettingsDir, ColorDir, UserDir};
        SettingsDir = dir.path();
        // Backups and logs go to the test's own folder.
        UserDir = dir.path();
        ColorDir = dir.file("colour");
        ImageWindowHost() = &host;
        host.area.show();
    }
    void TearDown() override {
        CloseWindows();
        ImageWindowHost() = nullptr;
        SettingsDir = saved[0];
        ColorDir = saved[1];
        UserDir = saved[2];
    }
    // Takes the design windows down; a test that must undo more while they are
    // gone, but before the host is detached, calls this first.
    void CloseWindows() {
        for (QMdiSubWindow* sub : host.area.subWindowList()) delete sub;
        QCoreApplication::processEvents();
    }
    // A new design of that depth, size, kind and resolution, the active one;
    // null when it could not be made.
    TMainImageForm* NewDesign(int bits, int width, int height, std::uint8_t kind = 0, int dpi = 100) {
        TMainImageForm* w = TMainImageForm::Create([&](TMainImageForm& f) {
            TCanvasInfor canvas;
            canvas.SizeType = cstUser;
            canvas.DPI = dpi;
            canvas.Width = width;
            canvas.Height = height;
            return f.InitForm(&canvas, std::uint16_t(bits), kind);
        });
        if (w) MainImageForm = w;
        return w;
    }
    testsupport::TScratchDir dir;
    THostType host;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped{&presenter};
    std::array<QString, 3> saved;
};

} // namespace designwindowtest
