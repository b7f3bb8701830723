#pragma once
// A design-window test's surroundings: an MDI host for the windows, settings
// and colour folders in a scratch directory, message boxes recorded, and the
// windows taken down after the test.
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

// `THostType` may add what a test records of the host's calls.
template <class THostType = THost>
struct TFixture : ::testing::Test {
    void SetUp() override {
        saved = {SettingsDir, ColorDir};
        SettingsDir = dir.path();
        ColorDir = dir.file("colour");
        ImageWindowHost() = &host;
        host.area.show();
    }
    void TearDown() override {
        CloseWindows();
        ImageWindowHost() = nullptr;
        SettingsDir = saved[0];
        ColorDir = saved[1];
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
    std::array<QString, 2> saved;
};

} // namespace designwindowtest
