// The design window in an MDI area: new documents, activation, the close
// prompt, auto-save, view buttons, rubber bands and the order of mouse dispatch.
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/window/DesignWindowFixture.h"
#include "image/window/core/DocumentNames.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>

namespace {

class TTestHost : public designwindowtest::THost {
public:
    TTestHost() : THost({1000, 700}) {}
    void SetStatusText(int panel, const QString& text) override { status[panel] = text; }
    void ImageWindowDestroyed() override { destroyed++; }
    QString status[4];
    int destroyed = 0;
};

// Records what reaches the tools; `take` decides whether a tool takes it.
class TRecordingTools : public designwindowtest::TNullToolPalette {
public:
    int CurrentTool() const override { return tool; }
    bool ExitForm(int mode) override {
        exits++;
        if (outOfMemoryExits > 0 && outOfMemoryExits--) throw std::bad_alloc();
        return !refuseExit;
    }
    bool iMainImageMouseDown(TMouseButton, TShiftState, int x, int y) override {
        calls.push_back(QStringLiteral("down %1,%2").arg(x).arg(y));
        return !take;
    }
    bool iMainImageMouseUp(TMouseButton, TShiftState, int x, int y) override {
        calls.push_back(QStringLiteral("up %1,%2").arg(x).arg(y));
        return !take;
    }
    QMenu* PopupMenu() override { return popup; }
    QMenu* popup = nullptr;
    int tool = 0;
    int exits = 0;
    bool refuseExit = false;
    int outOfMemoryExits = 0;  // the next ends of the tool that run out of memory
    bool take = true;
    std::vector<QString> calls;
};

struct MainImageFormTest : designwindowtest::TFixture<TTestHost> {
    void SetUp() override {
        TFixture::SetUp();  // the colour folder has no default palette
        ToolPalette() = &tools;
        savedChooser = TMainImageForm::SaveFileChooser();
        // No real file dialog in a test: Cancel unless a test says otherwise.
        TMainImageForm::SaveFileChooser() = [](const QString&, const QString&, const QString&, const QString&) {
            return QString();
        };
        QApplication::setActiveWindow(&host.area);
    }
    void TearDown() override {
        TFixture::TearDown();
        ToolPalette() = nullptr;
        TMainImageForm::CreationFault() = nullptr;
        TMainImageForm::SaveFileChooser() = savedChooser;
    }
    TMainImageForm* NewWindow(int bits, int width = 64, int height = 48, std::uint8_t kind = 0) {
        return NewDesign(bits, width, height, kind);
    }
    bool IsOpen(TMainImageForm* w) {
        for (QMdiSubWindow* sub : host.area.subWindowList())
            if (sub->widget() == w) return true;
        return false;
    }
    // Closes through the sub-window as the user does; true when it went.
    bool CloseByUser(TMainImageForm* w) {
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        sub->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !IsOpen(w);
    }
    TRecordingTools tools;
    TMainImageForm::TSaveFileChooser savedChooser;
};

TEST_F(MainImageFormTest, NewDocumentsAreNamedByKind) {
    struct Case { int bits; std::uint8_t kind; const char* ext; int fileKind; int maskFill; };
    const Case cases[] = {{8, 0, ".tex", 1, 15}, {24, 0, ".tfc", 2, 128}, {24, 28, ".n3d", 28, 128}};
    int previous = -1;
    for (const Case& c : cases) {
        TMainImageForm* w = NewWindow(c.bits, 64, 48, c.kind);
        ASSERT_TRUE(w);
        EXPECT_GT(w->WindowNumber, previous);  // never reused
        previous = w->WindowNumber;
        EXPECT_EQ(w->FileName, QStringLiteral("Noname%1%2").arg(w->WindowNumber + 1).arg(c.ext));
        EXPECT_EQ(w->FileKind, c.fileKind);
        EXPECT_EQ(w->MaskFillValue, c.maskFill);
        EXPECT_TRUE(w->Directory.isEmpty());
        EXPECT_EQ(w->BitsPerPixel(), c.bits);
        EXPECT_EQ(w->Bitmap()->Width, 64);
        EXPECT_EQ(bool(w->N3D), c.kind == 28);
    }
    TMainImageForm* w = MainImageForm;
    TN3D* n3d = w->N3D.get();
    TCanvasInfor canvas = w->CanvasInfor;
    ASSERT_EQ(w->InitForm(&canvas, 24, 28), 0u);
    EXPECT_EQ(w->N3D.get(), n3d);  // an N3D document keeps its mapping
}

TEST_F(MainImageFormTest, WithoutTheDefaultPaletteTheFixedTableIsUsed) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_TRUE(w);
    auto rgb = [&](int i) { return w->Palette->GetColor(i) & 0xFFFFFF; };
    EXPECT_EQ(rgb(0), 0u);
    EXPECT_EQ(rgb(2), 0u);
    EXPECT_EQ(rgb(1), 0xFFFFFFu);
    EXPECT_EQ(rgb(255), 0xFFFFFFu);
    // The canvas is filled with entry 1.
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 10), 1u);
}

TEST_F(MainImageFormTest, PictureFromTheLibrary) {
    TMainImageForm* setupWindow = nullptr;
    TUnionBitmap picture;
    ASSERT_TRUE(picture.Create(20, 10, 24, nullptr));
    picture.FillRect(0x00FF00, 0, 0, 20, 10);
    TMainImageForm* w = TMainImageForm::Create([&](TMainImageForm& f) {
        setupWindow = &f;
        TCanvasInfor canvas;
        canvas.SizeType = cstUser;
        canvas.DPI = 100;
        canvas.Width = 20;
        canvas.Height = 10;
        return f.InitFormImage(&canvas, &picture, 300);
    });
    ASSERT_EQ(w, setupWindow);
    EXPECT_EQ(w->FileKind, FileKindTfc);  // a full-colour picture makes a full-colour design
    EXPECT_TRUE(w->FileName.endsWith(".tfc"));
    EXPECT_EQ(w->MaskFillValue, 128);
    EXPECT_FALSE(w->sbProtect->isEnabled());
    EXPECT_EQ(w->Palette->GetUseColor(), 255);  // at most 254 picture colours
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 5), 0x00FF00u);
}

// However small the design, its window keeps the whole button column, the
// vertical scroll bar under it, and the unit button beside a usable scroll bar.
TEST_F(MainImageFormTest, ASmallDesignKeepsEveryViewControlWhole) {
    TUnionBitmap picture;
    ASSERT_TRUE(picture.Create(8, 6, 24, nullptr));
    TMainImageForm* w = TMainImageForm::Create([&](TMainImageForm& f) {
        TCanvasInfor canvas;
        canvas.SizeType = cstUser;
        canvas.DPI = 100;
        canvas.Width = 8;
        canvas.Height = 6;
        return f.InitFormImage(&canvas, &picture, 300);
    });
    ASSERT_NE(w, nullptr);
    w->parentWidget()->show();
    const auto inside = [w](const QWidget* c) {
        return QRect(QPoint(0, 0), w->size()).contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size()));
    };
    const auto wholeControls = [&](const char* when) {
        QApplication::processEvents();
        for (const QWidget* c : w->PanelVert->findChildren<QWidget*>())
            EXPECT_TRUE(!c->isVisibleTo(w) || inside(c)) << when << ' ' << c->objectName().toStdString();
        EXPECT_GE(w->sbVert->height(), 48) << when;
        EXPECT_GE(w->sbHorz->width(), 48) << when;
        EXPECT_TRUE(inside(w->sbUnit)) << when;
        EXPECT_GE(w->sbUnit->width(), w->sbUnit->sizeHint().width()) << when;  // "Unit : Cm" whole
    };
    wholeControls("as opened");
    w->parentWidget()->resize(w->parentWidget()->minimumSizeHint());  // as small as a user can drag it
    wholeControls("at its smallest");
    // The rulers frame the view; hidden, the view takes their place.
    EXPECT_EQ(w->Panel->pos(), QPoint(24, 24));
    w->sbRuler->click();
    EXPECT_EQ(w->Panel->pos(), QPoint(0, 0));
    EXPECT_EQ(w->iMainImage->size(), w->Panel->size());
}

// Memory that runs out while a design is made (thrown half-way through its
// canvas) refuses that design alone, with the out-of-memory message: the
// design before it is current again. Memory that runs out while a window is
// taken down (the tool's end, the hand-over to the design left) leaves no
// destructor either: the window goes.
TEST_F(MainImageFormTest, MemoryRunOutMakingOrTakingDownADesignLeavesTheOthers) {
    TMainImageForm* first = NewWindow(24);
    ASSERT_NE(first, nullptr);
    // The message is shown once the half-made design has given its memory
    // back: the design current then is the first one again.
    struct TCurrentAtMessage : platform::TRecordingPresenter {
        int Present(const platform::TMessageRequest& request) override {
            current.push_back(MainImageForm);
            return TRecordingPresenter::Present(request);
        }
        std::vector<TMainImageForm*> current;
    } told;
    const platform::TScopedPresenter scopedTold(&told);
    TMainImageForm* made = nullptr;
    EXPECT_NO_THROW(made = TMainImageForm::Create([](TMainImageForm& w) -> std::uint32_t {
                        TCanvasInfor canvas;
                        canvas.SizeType = cstUser;
                        canvas.DPI = 100;
                        canvas.Width = 64;
                        canvas.Height = 48;
                        if (w.InitForm(&canvas, 24, 0) == 0) throw std::bad_alloc();
                        return 0;
                    }));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(MainImageForm, first);
    EXPECT_EQ(host.area.subWindowList().size(), 1);
    ASSERT_EQ(told.requests.size(), 1u);
    EXPECT_EQ(told.requests[0].text, GetErrorMessage(ERR_MEMORY));
    EXPECT_EQ(told.current[0], first) << "told while the half-made design still held its memory";

    TMainImageForm* second = NewWindow(24);
    ASSERT_NE(second, nullptr);
    // The tool's end as the window goes, and again as it hands over to the first.
    tools.outOfMemoryExits = 2;
    delete second->parentWidget();
    EXPECT_EQ(tools.outOfMemoryExits, 0) << "the window went without ending the tool and handing over";
    EXPECT_EQ(host.area.subWindowList().size(), 1);
}

TEST_F(MainImageFormTest, AWindowThatCannotBeBuiltIsDestroyed) {
    for (const char* part : {"Undo", "Palette", "WorkArea"}) {
        presenter.requests.clear();
        TMainImageForm::CreationFault() = [part](const char* p) { return std::string(p) == part; };
        EXPECT_EQ(NewWindow(8), nullptr) << part;
        EXPECT_EQ(MainImageForm, nullptr) << part;
        ASSERT_EQ(presenter.requests.size(), 1u) << part;
        EXPECT_EQ(presenter.requests[0].type, platform::mtError);
    }
    TMainImageForm::CreationFault() = nullptr;
    EXPECT_TRUE(host.area.subWindowList().isEmpty());
    EXPECT_EQ(NewWindow(8, 0, 0), nullptr);  // no canvas: the setup fails
    EXPECT_TRUE(host.area.subWindowList().isEmpty());
}

TEST_F(MainImageFormTest, ActivationEndsTheToolAndFollowsTheActiveWindow) {
    TMainImageForm* first = NewWindow(8);
    TMainImageForm* second = NewWindow(24);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(MainImageForm, second);
    const int exits = tools.exits;
    auto* firstSub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    host.area.setActiveSubWindow(firstSub);
    EXPECT_EQ(MainImageForm, first);
    EXPECT_EQ(tools.exits, exits + 1);
    EXPECT_EQ(host.status[1], "DPI : 100");
    first->FormActivate();  // already active: the tool stays
    EXPECT_EQ(tools.exits, exits + 1);
    tools.tool = 31;  // the vector tool survives a switch
    host.area.setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
    EXPECT_EQ(MainImageForm, second);
    EXPECT_EQ(tools.exits, exits + 1);
}

TEST_F(MainImageFormTest, UnchangedWindowClosesWithoutAsking) {
    TMainImageForm* first = NewWindow(8);
    TMainImageForm* second = NewWindow(8);
    EXPECT_TRUE(CloseByUser(second));
    for (const auto& r : presenter.requests) ADD_FAILURE() << r.text.toStdString();
    EXPECT_EQ(MainImageForm, first);  // the other window became active
    EXPECT_FALSE(first->LastWindowClosing);
    EXPECT_TRUE(CloseByUser(first));
    EXPECT_EQ(MainImageForm, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.destroyed, 2);
}

TEST_F(MainImageFormTest, ClosePromptAnswers) {
    TMainImageForm* w = NewWindow(8);
    w->SetModified(true);
    presenter.answers = {platform::mrCancel};
    EXPECT_FALSE(CloseByUser(w));
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_TRUE(presenter.requests[0].text.endsWith(" " + w->FileName + "?"));
    EXPECT_EQ(presenter.requests[0].buttons, platform::mbYesNoCancel);
    EXPECT_TRUE(w->IsModified());

    tools.refuseExit = true;  // a tool that will not end keeps the window
    EXPECT_FALSE(CloseByUser(w));
    tools.refuseExit = false;

    presenter.requests.clear();
    presenter.answers = {platform::mrNo};
    EXPECT_TRUE(CloseByUser(w));
}

TEST_F(MainImageFormTest, YesWithACancelledFileDialogKeepsTheWindow) {
    TMainImageForm* w = NewWindow(8);
    w->SetModified(true);
    QString askedFolder, askedExtension;
    TMainImageForm::SaveFileChooser() = [&](const QString& folder, const QString&, const QString& ext, const QString&) {
        askedFolder = folder;
        askedExtension = ext;
        return QString();
    };
    presenter.answers = {platform::mrYes};
    EXPECT_FALSE(CloseByUser(w));
    EXPECT_TRUE(w->IsModified());
    EXPECT_FALSE(w->LastWindowClosing);
    EXPECT_EQ(askedExtension, ".tex");

    const QString target = dir.file("saved");  // the extension is added
    TMainImageForm::SaveFileChooser() = [&](const QString&, const QString&, const QString&, const QString&) {
        return target;
    };
    presenter.requests.clear();
    presenter.answers = {platform::mrYes};
    EXPECT_TRUE(CloseByUser(w));
    EXPECT_TRUE(QFileInfo::exists(target + ".tex"));
}

// Yes to the close's question saves a named design over its own file with
// nothing more asked, the file as it was kept in the Backup folder; a file
// deleted meanwhile is written without a backup.
TEST_F(MainImageFormTest, NamedDesignIsSavedOverItsOwnFileWithoutAnOverwriteQuestion) {
    for (const bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "the file deleted meanwhile" : "the file there");
        TMainImageForm* w = NewWindow(24);
        ASSERT_EQ(w->SaveToFile(dir.path(), "named.tfc", w->FileKind, 0), 0u);
        EXPECT_EQ(w->windowTitle(), "named.tfc - Full Colors");  // the folder is in the tab's tooltip
        const QByteArray firstSave = testsupport::ReadAll(dir.file("named.tfc"));
        const QString backup = BackupFolder() + QStringLiteral("/named.tfc.bak");
        QFile::remove(backup);
        if (deleted) QFile::remove(dir.file("named.tfc"));

        w->SetModified(true);
        presenter.requests.clear();
        presenter.answers = {platform::mrYes};
        EXPECT_TRUE(CloseByUser(w));
        ASSERT_EQ(presenter.requests.size(), 1u) << "asked after Yes: " << qPrintable(presenter.requests.back().text);
        EXPECT_EQ(testsupport::ReadAll(dir.file("named.tfc")), firstSave);
        EXPECT_EQ(QFileInfo::exists(backup), !deleted);
    }
}

TEST_F(MainImageFormTest, AFailedSaveKeepsTheWindowOpen) {
    TMainImageForm* w = NewWindow(8);
    w->SetModified(true);
    TMainImageForm::SaveFileChooser() = [&](const QString&, const QString&, const QString&, const QString&) {
        return dir.file("no/such/folder/design.tex");
    };
    presenter.answers = {platform::mrYes};
    EXPECT_FALSE(CloseByUser(w));
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(presenter.requests.back().type, platform::mtError);
}

TEST_F(MainImageFormTest, ClosingWritesTheWindowsOwnUnit) {
    TMainImageForm* w = NewWindow(8);
    w->sbUnit->click();  // dot -> inch
    w->sbUnit->click();  // -> cm
    EXPECT_EQ(w->Unit, 2);
    EXPECT_TRUE(w->sbUnit->text().endsWith(" : Cm"));
    EXPECT_TRUE(CloseByUser(w));
    const QString ini = QString::fromLatin1(testsupport::ReadAll(dir.file("status.ini")));
    // As the settings dialog lists it (0 Cm, 1 Inch, 2 Dot), and no undo
    // count of the window over the dialog's work-area limit.
    EXPECT_TRUE(ini.contains("Unit=0")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("MaxUndo")) << ini.toStdString();
}

// The bytes after the container of an auto-saved file.
QByteArray TailOf(const QString& path, std::int8_t kind) {
    platform::TFile in(path, platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TUnionBitmap image;
    EXPECT_EQ(LoadFromSelvanFile(in, palette, header, nullptr, true, kind, &image), 0u);
    QByteArray rest(int(in.Size() - in.Position()), '\0');
    in.Read(rest.data(), std::size_t(rest.size()));
    return rest;
}

TEST_F(MainImageFormTest, AutoSaveWritesTheWholeDesign) {
    TMainImageForm* w = NewWindow(8);
    w->SetModified(true);
    const QString name = w->FileName;
    ASSERT_EQ(w->AutoSaveToFile(dir.path(), "auto.tex", 1, 0), 0u);
    // A backup: the design keeps its name and stays modified.
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(w->FileName, name);
    EXPECT_EQ(TailOf(dir.file("auto.tex"), 1), QByteArray("\0\0", 2));

    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("two", 64, 48, 8, 0x01000001, table));
    ASSERT_TRUE(w->iMainImage->AddLayer("three", 64, 48, 8, 0x01000001, table));
    ASSERT_EQ(w->LayerCount(), 3);
    w->SetModified(true);
    ASSERT_EQ(w->AutoSaveToFile(dir.path(), "layers.tex", 1, 0), 0u);
    const QByteArray rest = TailOf(dir.file("layers.tex"), 1);
    ASSERT_GT(rest.size(), 2);
    EXPECT_EQ(rest[0], 1);              // layers follow
    EXPECT_EQ(rest[rest.size() - 1], 0);  // then the vector section
}

TEST_F(MainImageFormTest, AutoSaveFailureKeepsTheOriginalAndTheChanges) {
    TMainImageForm* w = NewWindow(8);
    ASSERT_EQ(w->AutoSaveToFile(dir.path(), "keep.tex", 1, 0), 0u);
    const QByteArray original = testsupport::ReadAll(dir.file("keep.tex"));
    w->SetModified(true);
    w->AutoRepeatMode = true;  // in the repeat view nothing is written
    EXPECT_EQ(w->AutoSaveToFile(dir.path(), "other.tex", 1, 0), 0u);
    EXPECT_FALSE(QFileInfo::exists(dir.file("other.tex")));
    EXPECT_TRUE(w->IsModified());
    w->AutoRepeatMode = false;

    // A disk that fills up half way: writes beyond 4 KB fail.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::uint32_t code = w->AutoSaveToFile(dir.path(), "keep.tex", 1, 0);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(code, ERR_FILE_WRITE);
    EXPECT_TRUE(QDir(dir.path()).entryList({".*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(presenter.requests.back().type, platform::mtError);
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(testsupport::ReadAll(dir.file("keep.tex")), original);
}

TEST_F(MainImageFormTest, ZoomButtonsAndGridCycle) {
    TMainImageForm* w = NewWindow(8);
    w->sbZoomIn->click();
    EXPECT_EQ(w->iMainImage->ZoomIn, 3);
    EXPECT_EQ(w->iMainImage->ZoomOut, 2);
    w->sbZoomOut->click();
    w->sbZoomOut->click();
    EXPECT_EQ(w->iMainImage->ZoomIn, 2);
    EXPECT_EQ(w->iMainImage->ZoomOut, 3);
    w->sbGrid->click();
    EXPECT_EQ(w->GridState, 1);
    EXPECT_TRUE(w->iMainImage->Grid);
    w->sbGrid->click();
    EXPECT_EQ(w->GridState, 2);
    EXPECT_FALSE(w->sbGrid->isVisibleTo(w));
    EXPECT_TRUE(w->sbSnapGrid->isVisibleTo(w));
    w->sbSnapGrid->click();
    EXPECT_EQ(w->GridState, 0);
    EXPECT_FALSE(w->iMainImage->Grid);
    EXPECT_TRUE(w->sbGrid->isVisibleTo(w));
}

TEST_F(MainImageFormTest, MouseDispatchOrder) {
    TMainImageForm* w = NewWindow(8, 64, 48);
    w->iMainImageMouseDown(w->iMainImage, mbLeft, ssCtrl, 10, 10);  // pan: never the tool
    EXPECT_TRUE(tools.calls.empty());
    EXPECT_EQ(w->PanMode, 1);
    w->iMainImageMouseUp(w->iMainImage, mbLeft, ssCtrl, 10, 10);
    EXPECT_EQ(w->PanMode, 0);
    EXPECT_TRUE(tools.calls.empty());

    w->iMainImageMouseDown(w->iMainImage, mbLeft, ssCtrl | ssShift, 63, 47);  // last pixel: inside
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 64, 10);                 // outside
    w->iMainImageMouseUp(w->iMainImage, mbLeft, 0, -5, 3);                     // reaches the tool
    w->iMainImageMouseUp(w->iMainImage, mbLeft, 0, 64, 3);                     // does not
    const std::vector<QString> expected{"down 63,47", "up -5,3"};
    EXPECT_EQ(tools.calls, expected);
}

TEST_F(MainImageFormTest, BandIsDrawnInvertedOverTheDesign) {
    TMainImageForm* w = NewWindow(24, 64, 48);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    platform::TPixelBufferView view;
    view.bits = picture.bits();
    view.width = picture.width();
    view.height = picture.height();
    view.bitsPerPixel = 32;
    view.stride = picture.bytesPerLine();
    platform::TDeviceContext dc(view);
    w->SetFeedbackRect(10, 20, 5, 8, 1);
    w->iMainImagePaintDirectly(&dc, 0, 0, -1, -1);
    EXPECT_EQ(picture.pixel(6, 9) & 0xFFFFFF, 0u);       // the band's corner, inverted
    EXPECT_EQ(picture.pixel(8, 12) & 0xFFFFFF, 0xFFFFFFu);  // inside stays
    w->iMainImagePaintDirectly(&dc, 0, 0, -1, -1);
    EXPECT_EQ(picture.pixel(6, 9) & 0xFFFFFF, 0xFFFFFFu);  // drawn twice: gone
    w->InputBusy = true;
    w->iMainImagePaintDirectly(&dc, 0, 0, -1, -1);
    EXPECT_EQ(picture.pixel(6, 9) & 0xFFFFFF, 0xFFFFFFu);
    w->InputBusy = false;
    w->SetFeedbackRect(0, 0, 0, 0, 0);
    EXPECT_FALSE(w->iMainImage->OnPaintLocate);
}


TEST_F(MainImageFormTest, ARightClickOpensThePaletteMenuAfterTheToolHadIt) {
    TMainImageForm* w = NewWindow(8, 64, 48);
    w->iMainImageMouseUp(w->iMainImage, mbRight, 0, 5, 5);  // no menu attached: nothing opens
    QMenu menu;
    menu.addAction(QStringLiteral("Whole"));
    tools.popup = &menu;
    w->iMainImageMouseUp(w->iMainImage, mbLeft, 0, 5, 5);
    EXPECT_FALSE(menu.isVisible());
    w->iMainImageMouseDown(w->iMainImage, mbRight, 0, 6, 6);
    EXPECT_FALSE(menu.isVisible());  // it opens on release, as the button comes up
    w->iMainImageMouseUp(w->iMainImage, mbRight, 0, 6, 6);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(tools.calls.back(), "up 6,6");
    menu.hide();
    tools.popup = nullptr;
}

} // namespace
