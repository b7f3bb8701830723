// The main window's start-up with a failure injected at each step, and its
// shut-down after a full and after a partial start.
#include "ShellFixture.h"

#include "app/core/TexActionManager.h"
#include "colour/ColorTable.h"
#include "colour/PaletteForm.h"
#include "controls/FullViewForm.h"
#include "foundation/FileHistory.h"
#include "foundation/StatusProgress.h"
#include "foundation/Tablet.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/Fonts.h"
#include "image/layers/LayerForm.h"

#include <QCoreApplication>
#include <QDir>

namespace {

// The folders of TShellFixture without making the main window.
class TStartupOrder : public TShellFixture {
protected:
    void SetUp() override { PrepareFolders(); }
    void TearDown() override {
        TMainForm::StartupFault() = nullptr;
        // A failed start queues the program's exit; here it would end whichever
        // event loop a later test runs (a modal dialog's among them).
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
        TShellFixture::TearDown();
    }
};

TEST_F(TStartupOrder, AFailureAtEachStepFreesWhatWasMadeAndEndsWithOneMessage) {
    QStringList steps;
    {
        TMainForm probe;
        steps = probe.StartupSteps();
    }
    ASSERT_GE(steps.size(), 20);
    EXPECT_EQ(steps.front(), "ExceptionHook");
    EXPECT_EQ(steps.back(), "FocusSink");
    const QStringList withCode = {"HotKeyManager", "AppFont", "Tablet", "ColorTables", "StatusProgress", "FileHistory"};
    for (const QString& failing : steps) {
        presenter.requests.clear();
        TMainForm::StartupFault() = [&](const QString& step) { return step != failing; };
        form = std::make_unique<TMainForm>();
        form->FormCreate();
        EXPECT_TRUE(form->StartupFailed) << failing.toStdString();
        EXPECT_EQ(form->StartupState, 0) << failing.toStdString();
        ASSERT_EQ(presenter.requests.size(), 1u) << failing.toStdString();
        const std::uint32_t code = withCode.contains(failing) ? ERR_MEMORY : 0x40000200u;
        EXPECT_EQ(presenter.requests[0].text, GetErrorMessage(code)) << failing.toStdString();
        // Nothing half-made stays behind.
        EXPECT_EQ(FileHistory, nullptr) << failing.toStdString();
        EXPECT_EQ(StatusProgress, nullptr) << failing.toStdString();
        EXPECT_EQ(Tablet, nullptr) << failing.toStdString();
        EXPECT_EQ(AppFont, nullptr) << failing.toStdString();
        EXPECT_EQ(PaletteForm(), nullptr) << failing.toStdString();
        EXPECT_EQ(FullViewForm, nullptr) << failing.toStdString();
        EXPECT_EQ(LayerForm, nullptr) << failing.toStdString();
        EXPECT_EQ(MainMenuForm(), nullptr) << failing.toStdString();
        EXPECT_EQ(StandardColorTable, nullptr) << failing.toStdString();
        // The shut-down after a partial start frees the rest.
        form.reset();
        EXPECT_EQ(TexActionManager, nullptr) << failing.toStdString();
    }
}

TEST_F(TStartupOrder, AFullStartAndItsShutDown) {
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    EXPECT_FALSE(form->StartupFailed);
    EXPECT_EQ(form->StartupState, 1);
    EXPECT_EQ(form->ScannerState, -1);
    EXPECT_TRUE(presenter.requests.empty());
    EXPECT_NE(TexActionManager, nullptr);
    EXPECT_NE(FileHistory, nullptr);
    EXPECT_NE(StandardColorTable, nullptr);
    EXPECT_NE(PantoneTextileTable, nullptr);
    ASSERT_NE(LayerForm, nullptr);
    EXPECT_TRUE(LayerForm->isHidden());
    // Captions come from the main window's texts.
    EXPECT_EQ(form->Shell()->MenuItem("FileItem")->text(), "&File");
    EXPECT_EQ(form->Shell()->MenuItem("FRasterizeItem")->text(), "Rasterize &Vector Objects");
    EXPECT_EQ(form->Shell()->MenuItem("FPrinterSetupItem")->text(), "P&rinter Setup...");
    // The scanner session waits for its first use: the items are on.
    EXPECT_TRUE(form->Shell()->MenuItem("FScanningItem")->isEnabled());
    form.reset();
    EXPECT_EQ(TexActionManager, nullptr);
    EXPECT_EQ(FileHistory, nullptr);
    EXPECT_EQ(StandardColorTable, nullptr);
    EXPECT_TRUE(QFile::exists(SettingsDir + "/Main.ini"));   // the recent files are written, even empty
}

TEST_F(TStartupOrder, AnUnreadableColourTableIsLeftEmptyAndTheStartGoesOn) {
    // A folder where the standard table's file should be: it exists but cannot be read.
    QFile::remove(ColorDir + "/Standard.svc");
    ASSERT_TRUE(QDir().mkpath(ColorDir + "/Standard.svc"));
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    EXPECT_FALSE(form->StartupFailed);
    ASSERT_NE(StandardColorTable, nullptr);
    EXPECT_EQ(StandardColorTable->PageCount(), 0);
    EXPECT_NE(TextileColorTable, nullptr);
    EXPECT_NE(PantoneTextileTable, nullptr);
    EXPECT_TRUE(presenter.requests.empty());
}

} // namespace
