/*
 * Gives each test a freshly built main window and takes it down afterwards. Folders, registry
 * values and the recording presenter are prepared before the form is created, since its start
 * already depends on them. Tests then drive the program by key events or through the design
 * windows, which they may replace with their own.
 */
#pragma once
// The main window made over the delivered data in a scratch folder, with the
// shell started and every message answered by a recording presenter.
#include "app/DesignWindows.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/Shell.h"
#include "foundation/core/CanvasInfor.h"
#include "image/window/MainImageForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/core/StartupValues.h"
#include "platform/MessagePresenter.h"
#include "platform/Registry.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <gtest/gtest.h>
#include <memory>

class TShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareFolders();
        form = std::make_unique<TMainForm>();
        form->resize(1000, 700);
        form->FormCreate();
        shell = form->Shell();
        palette = shell->Palette();
    }
    // The program's folders over the delivered data; messages are recorded.
    void PrepareFolders() {
        // A hive left by a run that never reached TearDown would carry its values into this test.
        QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
        DefineProgramPaths();
        platform::TRegIniFile(ProductKey, platform::THive::LocalMachine)
            .WriteString("Directory", "DefaultDir", root.file("data"));
        // Run again because DefaultDir was not yet in the registry at the first call.
        DefineProgramPaths();
        AppDataDir = root.file("user");
        ReadStartupValues();
        const QString source = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR");
        InstallShippedData(source + "/data");
        presenterScope = std::make_unique<platform::TScopedPresenter>(&presenter);
    }
    void TearDown() override {
        // Design windows local to a test body are already destroyed here, so the form must not
        // find them while it closes.
        SetDesignWindows(nullptr);
        form.reset();
        // Released after the form, so messages raised by its destruction are still recorded.
        presenterScope.reset();
        QFile::remove(platform::HiveFileName(platform::THive::LocalMachine));
    }
    void Key(int qtKey, Qt::KeyboardModifiers modifiers) {
        if (!form->isVisible()) {
            form->show();
            QApplication::setActiveWindow(form.get());
            QApplication::processEvents();
        }
        QWidget* target = shell->FocusSink();
        target->setFocus();
        QApplication::processEvents();
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        // sendEvent delivers at once, so the key's effects can be checked when Key returns.
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
        QApplication::sendEvent(target, &release);
    }

    // A new 64 x 48 design at 100 DPI through the design windows: the active one.
    TMainImageForm* NewDesign(int depth) {
        TCanvasInfor canvas;
        canvas.SizeType = 5;
        canvas.DPI = 100;
        canvas.Width = 64;
        canvas.Height = 48;
        const auto before = form->MdiArea()->subWindowList().size();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; callers
        // check the returned pointer.
        EXPECT_TRUE(DesignWindows()->NewCanvasFrom(canvas, depth));
        EXPECT_EQ(form->MdiArea()->subWindowList().size(), before + 1);
        return MainImageForm;
    }

    testsupport::TScratchDir root;
    platform::TRecordingPresenter presenter;
    std::unique_ptr<platform::TScopedPresenter> presenterScope;
    std::unique_ptr<TMainForm> form;
    // Both pointers are borrowed and dangle once the form is reset.
    TShell* shell = nullptr;
    TMainMenuForm* palette = nullptr;
};

