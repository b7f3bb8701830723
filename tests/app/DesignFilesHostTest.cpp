// The shell's way into the design windows' files: opening by kind through
// IDesignWindows, kinds that are not available, and the save commands.
#include "app/DesignWindows.h"
#include "app/ImageWindowHosting.h"
#include "foundation/core/ProgramPaths.h"
#include "image/PsdFixture.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/ViewArithmetic.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

TEST(DesignFilesHost, OpensDesignsByKindAndSaysWhatIsNotAvailable) {
    testsupport::TScratchDir dir;
    const QString savedSettings = SettingsDir, savedColours = ColorDir;
    SettingsDir = dir.path();
    ColorDir = dir.file("colour");
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    {
        QMainWindow window;
        auto* area = new QMdiArea(&window);
        window.setCentralWidget(area);
        QMenu edit;
        auto host = InstallImageWindows(window, *area, &edit);
        window.show();
        IDesignWindows* designs = DesignWindows();
        ASSERT_EQ(designs, host.get());

        ASSERT_TRUE(designs->NewCanvasFrom(TCanvasInfor{cstUser, 0, 120, 30, 20}, 24));
        ASSERT_NE(MainImageForm, nullptr);
        // The fit hot key: the window to its design, then the ladder step that fills the window.
        MainImageForm->SetZoomCode(116);
        designs->FitWindowToImage();
        TSvLayerImage* image = MainImageForm->iMainImage;
        const TZoomPair fit = ZoomLadder[std::size_t(
            FitZoomStepFor(image->width(), image->height(), MainImageForm->Bitmap()->Width, MainImageForm->Bitmap()->Height))];
        EXPECT_NE(image->GetZoomOut(), 16);
        EXPECT_EQ(image->GetZoomIn(), fit.In);
        EXPECT_EQ(image->GetZoomOut(), fit.Out);
        ASSERT_EQ(MainImageForm->SaveToFile(dir.path(), "first.tfc", 2, 2), 0u);

        ASSERT_TRUE(designs->OpenFile(dir.path(), "first.tfc", 24, 2));
        EXPECT_EQ(designs->DesignCount(), 2);
        EXPECT_EQ(designs->ActiveDocumentName(), "first.tfc");
        EXPECT_TRUE(presenter.requests.empty());

        // A 3D mapping file (its design part is sound) waits for the mapping subsystem.
        ASSERT_TRUE(QFile::copy(dir.file("first.tfc"), dir.file("mapped.t3d")));
        EXPECT_FALSE(designs->OpenFile(dir.path(), "mapped.t3d", 24, 26));
        ASSERT_EQ(presenter.requests.size(), 1u);
        EXPECT_EQ(presenter.requests.back().type, platform::mtInformation);
        EXPECT_TRUE(presenter.requests.back().text.contains("mapped.t3d"));

        EXPECT_FALSE(designs->OpenFile(dir.path(), "missing.tfc", 24, 2));
        ASSERT_EQ(presenter.requests.size(), 2u);
        EXPECT_EQ(presenter.requests.back().type, platform::mtError);
        EXPECT_EQ(designs->DesignCount(), 2);

        // A picture the reader refuses by its mode is named in the reader's own words.
        const QString savedBin = BinDir, savedLanguage = LanguageName;
        BinDir = qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + QStringLiteral("/data");
        LanguageName = QStringLiteral("English");
        ASSERT_TRUE(testsupport::WriteAll(dir.file("lab.psd"), RawPsd(9, 8, {QByteArray(2, 1), QByteArray(2, 1), QByteArray(2, 1)})));
        EXPECT_FALSE(designs->OpenFile(dir.path(), "lab.psd", 24, 22));
        BinDir = savedBin;
        LanguageName = savedLanguage;
        ASSERT_EQ(presenter.requests.size(), 3u);
        EXPECT_EQ(presenter.requests.back().type, platform::mtError);
        EXPECT_TRUE(presenter.requests.back().text.contains("Lab colour")) << presenter.requests.back().text.toStdString();
        EXPECT_EQ(designs->DesignCount(), 2);

        // Save on a named design writes it again (with a backup copy of the old file).
        MainImageForm->SetModified(true);
        designs->SaveActive();
        EXPECT_FALSE(designs->IsModified());
        for (QMdiSubWindow* sub : area->subWindowList()) {
            qobject_cast<TMainImageForm*>(sub->widget())->SetModified(false);
            delete sub;
        }
    }
    SettingsDir = savedSettings;
    ColorDir = savedColours;
}

} // namespace
