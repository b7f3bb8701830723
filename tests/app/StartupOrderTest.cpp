// The main window's start-up with a failure injected at each step, and its
// shut-down after a full and after a partial start.
#include "ShellFixture.h"

#include "shell/core/TexActionManager.h"
#include "colour/ColorLibraryWindows.h"
#include "colour/ColorTable.h"
#include "colour/PaletteForm.h"
#include "controls/FullViewForm.h"
#include "foundation/FileHistory.h"
#include "foundation/StatusProgress.h"
#include "foundation/Tablet.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/Fonts.h"
#include "foundation/core/StatusSettings.h"
#include "image/layers/LayerForm.h"
#include "files/LibraryForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "style/StyleWindows.h"
#include "vector/VectorServices.h"
#include "tools/motif/MotifFiles.h"
#include "tools/motif/MotiveLibForm.h"
#include "tools/pens/PenAndNaviTabForm.h"
#include "tools/pens/PenManagerForm.h"

#include <QCoreApplication>
#include <QDir>
#include <map>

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
    // The steps in the order the start-up runs them, as its fault hook sees them.
    QStringList steps;
    {
        TMainForm::StartupFault() = [&steps](const QString& step) {
            steps << step;
            return true;
        };
        TMainForm probe;
        probe.FormCreate();
        TMainForm::StartupFault() = nullptr;
        QCoreApplication::removePostedEvents(qApp, QEvent::MetaCall);
    }
    ASSERT_GE(steps.size(), 20);
    EXPECT_EQ(steps.front(), "ExceptionHook");
    EXPECT_EQ(steps.back(), "FocusSink");
    const QStringList withCode = {"HotKeyManager", "AppFont",     "Tablet",      "ColorTables",
                                  "StatusProgress", "FileHistory", "VectorEngine"};
    // The windows and the engine in the order they are made.
    for (const char* step : {"N3DManagers", "ColorLibraryWindows", "VectorEngine", "StyleWindows"})
        EXPECT_TRUE(steps.contains(step)) << step;
    EXPECT_LT(steps.indexOf("FullView"), steps.indexOf("PenManager"));
    EXPECT_LT(steps.indexOf("PenManager"), steps.indexOf("PenAndFullView"));
    EXPECT_LT(steps.indexOf("PenAndFullView"), steps.indexOf("PaletteWindow"));
    EXPECT_LT(steps.indexOf("PaletteWindow"), steps.indexOf("N3DManagers"));
    EXPECT_LT(steps.indexOf("N3DManagers"), steps.indexOf("LayerPanel"));
    EXPECT_LT(steps.indexOf("ArrangeToolWindows"), steps.indexOf("ColorLibraryWindows"));
    EXPECT_LT(steps.indexOf("FileHistory"), steps.indexOf("VectorEngine"));
    EXPECT_LT(steps.indexOf("VectorEngine"), steps.indexOf("StyleWindows"));
    EXPECT_LT(steps.indexOf("StyleWindows"), steps.indexOf("StartupState"));
    // A registered library folder: the library window is made, and freed with the rest.
    platform::TRegIniFile(QStringLiteral("\\Software\\Ashgrove\\Warpin\\Library\\"), platform::THive::LocalMachine)
        .WriteString("Directory", "DefaultDir", root.file("library"));
    // Both ways of hosting the pen manager and the navigator: floating, and docked in the tab window.
    for (const bool tabbed : {false, true})
    for (const QString& failing : steps) {
        status::Write(status::PenAndFullView, tabbed);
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
        EXPECT_EQ(PenManagerForm, nullptr) << failing.toStdString();
        EXPECT_EQ(PenManager(), nullptr) << failing.toStdString();
        EXPECT_EQ(PenAndNaviTabForm, nullptr) << failing.toStdString();
        EXPECT_EQ(LayerForm, nullptr) << failing.toStdString();
        EXPECT_EQ(MainMenuForm(), nullptr) << failing.toStdString();
        EXPECT_EQ(StandardColorTable, nullptr) << failing.toStdString();
        EXPECT_EQ(N3DMappingForm, nullptr) << failing.toStdString();
        EXPECT_EQ(N3DPatternForm, nullptr) << failing.toStdString();
        EXPECT_EQ(ColorChartForm, nullptr) << failing.toStdString();
        EXPECT_EQ(ColorLibraryForm, nullptr) << failing.toStdString();
        EXPECT_EQ(UserColorLibForm, nullptr) << failing.toStdString();
        EXPECT_EQ(LibraryForm, nullptr) << failing.toStdString();
        EXPECT_EQ(VecDrawEngine(), nullptr) << failing.toStdString();
        EXPECT_EQ(CombiForm, nullptr) << failing.toStdString();
        EXPECT_EQ(ResultForm, nullptr) << failing.toStdString();
        EXPECT_EQ(DataTransForm, nullptr) << failing.toStdString();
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
    // The windows of the subsystems made at start: there, hidden, captioned from their sections.
    const std::pair<QWidget*, const char*> madeHidden[] = {
        {N3DMappingForm, "New 3D Mapping Manager"}, {N3DPatternForm, "N3D Pattern Manager"},
        {ColorChartForm, "Color Chart"},         {ColorLibraryForm, "Color Guide"},
        {CombiForm, "Style Combination"},
        {ResultForm, "Combination Result"},      {DataTransForm, "Style Data"}};
    for (const auto& [window, caption] : madeHidden) {
        ASSERT_NE(window, nullptr) << caption;
        EXPECT_TRUE(window->isHidden()) << caption;
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(window->parentWidget(), form.get()) << caption;
    }
    // The user colour library window names the colour folder's unnamed library while it has none.
    ASSERT_NE(UserColorLibForm, nullptr);
    EXPECT_TRUE(UserColorLibForm->isHidden());
    EXPECT_EQ(UserColorLibForm->windowTitle(), ColorDir + "/noname.ucl");
    EXPECT_EQ(UserColorLibForm->parentWidget(), form.get());
    ASSERT_NE(LibraryForm, nullptr);   // no folder registered: the data folder's
    EXPECT_EQ(LibraryForm->RootFolder, DataRootDir + "/Library");
    ASSERT_NE(VecDrawEngine(), nullptr);
    EXPECT_EQ(CombiForm->SettingsFile, SettingsDir + "/Style.ini");

    // The shut-down order: what each freed window still finds.
    struct TSeen {
        bool engine, history, palette, colourTables;
    };
    std::map<QString, TSeen> seen;
    auto watch = [&](QWidget* window, const QString& name) {
        QObject::connect(window, &QObject::destroyed, [&seen, name] {
            seen[name] = {VecDrawEngine() != nullptr, FileHistory != nullptr, PaletteForm() != nullptr,
                          StandardColorTable != nullptr};
        });
    };
    watch(CombiForm, "style");
    watch(UserColorLibForm, "user colours");
    watch(N3DMappingForm, "n3d");
    form.reset();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen["style"].engine && seen["style"].history);           // the style windows go first
    EXPECT_FALSE(seen["user colours"].engine || seen["user colours"].history);
    EXPECT_TRUE(seen["user colours"].palette && seen["user colours"].colourTables);
    EXPECT_FALSE(seen["n3d"].colourTables);                              // owned windows go last
    for (QWidget* window : {static_cast<QWidget*>(N3DMappingForm), static_cast<QWidget*>(ColorChartForm),
                            static_cast<QWidget*>(CombiForm), static_cast<QWidget*>(DataTransForm)})
        EXPECT_EQ(window, nullptr);
    EXPECT_EQ(VecDrawEngine(), nullptr);
    EXPECT_EQ(TexActionManager, nullptr);
    EXPECT_EQ(FileHistory, nullptr);
    EXPECT_EQ(StandardColorTable, nullptr);
    EXPECT_TRUE(QFile::exists(SettingsDir + "/Main.ini"));   // the recent files are written, even empty
}

TEST_F(TStartupOrder, ThePenManagerAndTheNavigatorStartDockedWhenTheSettingSaysSo) {
    status::Write(status::PenAndFullView, true);
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    ASSERT_FALSE(form->StartupFailed);
    ASSERT_NE(PenAndNaviTabForm, nullptr);
    ASSERT_NE(PenManagerForm, nullptr);
    ASSERT_NE(FullViewForm, nullptr);
    EXPECT_EQ(PenManagerForm->parentWidget(), PenAndNaviTabForm->TabSheet1);
    EXPECT_EQ(FullViewForm->parentWidget(), PenAndNaviTabForm->TabSheet2);
    EXPECT_TRUE(PenAndNaviTabForm->isVisible());
    EXPECT_TRUE(form->Shell()->MenuItem("VPenandFullviewItem")->isChecked());
    EXPECT_EQ(PenManager(), PenManagerForm);
    form.reset();
    EXPECT_EQ(PenAndNaviTabForm, nullptr);
    EXPECT_EQ(PenManagerForm, nullptr);
    EXPECT_EQ(PenManager(), nullptr);
    EXPECT_EQ(FullViewForm, nullptr);
}

TEST_F(TStartupOrder, TheDefaultMotifLibraryIsMergedAndOneThatDoesNotMergeIsSetAside) {
    QDir(TMotifLibrary().MotifFolder).removeRecursively();
    const QString folder = TMotifLibrary().LibraryFolder;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = TMotifLibrary().DefaultLibraryPath();
    {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a library");
    }
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    EXPECT_FALSE(form->StartupFailed);
    EXPECT_EQ(MotiveLibForm, nullptr);                 // the window waits for its first use
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].text, GetErrorMessage(ERR_MEMORY));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(QDir(folder).entryList({"Error*.mtl"}, QDir::Files).size(), 1);
    form.reset();

    // A good library is merged into the motif folder and stays where it is.
    TMotifLibrary writer;
    writer.MotifFolder = root.file("motifs-of-another-run");
    QDir().mkpath(writer.MotifFolder);
    ASSERT_TRUE(motiftest::WriteDesignFile(writer.MotifPath(0, "tex"), 5, 5, 8, 1));
    writer.MotifCount = 1;
    writer.DefaultSave();
    ASSERT_TRUE(QFile::exists(path));
    presenter.requests.clear();
    QStringList steps;
    TMainForm::StartupFault() = [&steps](const QString& step) {
        steps << step;
        return true;
    };
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    TMainForm::StartupFault() = nullptr;
    EXPECT_TRUE(presenter.requests.empty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(QFile::exists(TMotifLibrary().MotifPath(0, "tex")));
    EXPECT_LT(steps.indexOf("MenuCaptions"), steps.indexOf("MotifLibrary"));
    EXPECT_LT(steps.indexOf("MotifLibrary"), steps.indexOf("HideUnavailableMenuItems"));
}

TEST_F(TStartupOrder, TheShutDownFreesTheWindowsBeforeTheTablesTheyDrawFrom) {
    form = std::make_unique<TMainForm>();
    form->FormCreate();
    ASSERT_FALSE(form->StartupFailed);
    // What still exists when each window goes: the recent files and the status
    // progress are gone, the colour tables, the tablet (where one was opened)
    // and the font are not.
    struct TLeft { bool history, progress, tables, tablet, font; };
    std::map<QString, TLeft> left;
    const auto watch = [&left](QObject* window, const QString& name) {
        ASSERT_NE(window, nullptr) << name.toStdString();
        QObject::connect(window, &QObject::destroyed, [&left, name] {
            left[name] = {FileHistory != nullptr, StatusProgress != nullptr, StandardColorTable != nullptr,
                          Tablet != nullptr, AppFont != nullptr};
        });
    };
    const bool hadTablet = Tablet != nullptr;
    watch(PaletteForm(), "PaletteWindow");
    watch(PenManagerForm, "PenManager");
    form.reset();
    ASSERT_EQ(left.size(), 2u);
    for (const auto& [name, seen] : left) {
        EXPECT_FALSE(seen.history) << name.toStdString();
        EXPECT_FALSE(seen.progress) << name.toStdString();
        EXPECT_TRUE(seen.tables) << name.toStdString();
        EXPECT_EQ(seen.tablet, hadTablet) << name.toStdString();
        EXPECT_TRUE(seen.font) << name.toStdString();
    }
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

namespace {

TEST_F(TStartupOrder, ARegisteredLibraryFolderAndTheGuidePicturesOfTheStyleDataEditor) {
    platform::TRegIniFile(QStringLiteral("\\Software\\Ashgrove\\Warpin\\Library\\"), platform::THive::LocalMachine)
        .WriteString("Directory", "DefaultDir", root.file("library"));
    // Two of the guide pictures are the user's own, one of them damaged.
    const QString guides = BinDir + "/GuideImage";
    ASSERT_TRUE(QDir().mkpath(guides));
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(guides + "/TopSleeveFront.bmp"));
    QFile damaged(guides + "/BottomBeltSkirtBack.bmp");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM\x10\x00");
    damaged.close();

    form = std::make_unique<TMainForm>();
    form->FormCreate();
    ASSERT_FALSE(form->StartupFailed);
    ASSERT_NE(LibraryForm, nullptr);
    EXPECT_TRUE(LibraryForm->isHidden());
    EXPECT_EQ(LibraryForm->windowTitle(), "Library");
    ASSERT_NE(DataTransForm, nullptr);
    // The shipped pictures fill the other slots; the damaged one stays empty.
    for (int i = 0; i < TDataTransForm::GuideCount; ++i)
        EXPECT_EQ(DataTransForm->GuideImage(i).isNull(), i == 27) << TDataTransForm::GuideFileNames()[std::size_t(i)];
    EXPECT_EQ(DataTransForm->GuideImage(2).size(), QSize(6, 4));
    form.reset();
    EXPECT_EQ(LibraryForm, nullptr);
}

} // namespace
