// The design window's services to the tools and the navigator: zoom keys,
// fitting and the wheel, unit and status texts, undo hooks, scroll ranges,
// colour searches, blending, capture, the region transform, guides and the
// navigator host.
#include "colour/ChoiceColor.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/SvRuler2D.h"
#include "controls/SvStretchImage.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/DesignWindowFixture.h"
#include "image/window/TestPens.h"
#include "platform/Canvas.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"
#include "tools/effects/core/Reflection.h"
#include "tools/workarea/core/WorkAreaHost.h"
#include "vector/VectorServices.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScrollBar>
#include <QToolButton>
#include "platform/ScreenCursors.h"

#include <gtest/gtest.h>

namespace {

class TViewHost : public designwindowtest::THost {
public:
    TViewHost() : THost({1000, 700}) {}
    void SetStatusText(int panel, const QString& text) override {
        if (panel >= 0 && panel < 4) status[panel] = text;
    }
    void RenameCanvasTab(TMainImageForm*, const QString&, bool) override { renames++; }
    QString status[4];
    int renames = 0;
};

class TToolStub : public designwindowtest::TNullToolPalette {
public:
    int CurrentTool() const override { return tool; }
    bool ExitForm(int) override {
        exits++;
        return true;
    }
    void UnitChange() override { unitChanges++; }
    bool CtrlTMouseState() const override { return frameHeld; }
    int tool = 0;
    bool frameHeld = false;
    int exits = 0;
    int unitChanges = 0;
};

struct ViewServicesTest : designwindowtest::TFixture<TViewHost> {
    void SetUp() override {
        TFixture::SetUp();
        ToolPalette() = &tools;
        QApplication::setActiveWindow(&host.area);
    }
    void TearDown() override {
        // The navigator goes after the designs it shows, while the host is still there.
        CloseWindows();
        delete FullViewForm;
        FullViewForm = nullptr;
        TFixture::TearDown();
        ToolPalette() = nullptr;
    }
    TMainImageForm* NewWindow(int bits, int width, int height) { return NewDesign(bits, width, height); }
    // The colours of the image control's shown picture, row by row.
    static std::vector<platform::COLORREF> Picture(TMainImageForm& w) {
        HDC dc = w.iMainImage->GetCanvas()->Handle();
        std::vector<platform::COLORREF> all;
        for (int y = 0; y < dc->Height(); ++y)
            for (int x = 0; x < dc->Width(); ++x) all.push_back(dc->GetPixel(x, y));
        return all;
    }
    // The image control at a fixed size, as the layout would give it.
    static void SizeImage(TMainImageForm& w, int width, int height) {
        w.iMainImage->resize(width, height);
        w.UpdateScrollRange();
    }
    TToolStub tools;
};

TEST_F(ViewServicesTest, ZoomKeysFittingAndStatus) {
    TMainImageForm* w = NewWindow(24, 1000, 500);
    ASSERT_TRUE(w);
    SizeImage(*w, 500, 500);
    const auto zoom = [&] { return QStringLiteral("%1/%2").arg(w->iMainImage->GetZoomIn()).arg(w->iMainImage->GetZoomOut()); };
    w->ZoomByKey('A');
    EXPECT_EQ(zoom(), "3/2");
    EXPECT_EQ(host.status[2], "Zoom : 3/2");
    EXPECT_EQ(w->Ruler->Zoom(), 1.5);
    w->ZoomByKey('S');
    w->ZoomByKey('S');
    EXPECT_EQ(zoom(), "2/3");
    EXPECT_EQ(host.status[2], "Zoom : 2/3");
    w->ZoomByKey('X');  // not a zoom key
    EXPECT_EQ(zoom(), "2/3");
    // While the free transform's frame is dragged the keys do not zoom; after the drag they do.
    tools.tool = toolFreeTransform;
    tools.frameHeld = true;
    w->ZoomByKey('A');
    EXPECT_EQ(zoom(), "2/3");
    tools.frameHeld = false;
    w->ZoomByKey('A');
    EXPECT_EQ(zoom(), "1/1");
    tools.tool = 0;
    w->SetZoomCode(203);
    w->SetZoomCode(1601);
    w->ZoomByKey('A');  // the top of the ladder
    EXPECT_EQ(zoom(), "16/1");
    w->SetZoomCode(116);
    w->ZoomByKey('S');
    EXPECT_EQ(zoom(), "1/16");
    // 1000 x 500 in 500 x 500: the larger ratio (1.0) fills the control.
    w->FullFittingImage();
    EXPECT_EQ(zoom(), "1/1");
    EXPECT_EQ(host.status[2], "Zoom : 1");
    // An unnamed pair shows no zoom text.
    w->SetZoom(4, 3);
    EXPECT_EQ(host.status[2], "");
}

TEST_F(ViewServicesTest, WheelScrollsAndScrollRangesFollowTheZoom) {
    TMainImageForm* w = NewWindow(24, 300, 200);
    ASSERT_TRUE(w);
    SizeImage(*w, 400, 300);
    EXPECT_EQ(w->sbHorz->maximum(), 0);
    EXPECT_EQ(w->sbVert->maximum(), 0);
    w->SetZoom(2, 1);
    SizeImage(*w, 400, 300);
    EXPECT_EQ(w->sbHorz->maximum(), 100);
    EXPECT_EQ(w->sbVert->maximum(), 50);
    EXPECT_EQ(w->sbHorz->singleStep(), 10);
    EXPECT_EQ(w->sbVert->singleStep(), 5);
    EXPECT_EQ(w->sbHorz->pageStep(), 20);
    w->iMainImage->SetPosition(0, 40);
    w->FormMouseWheel(15);  // turned away from the user: the view moves up
    EXPECT_EQ(w->iMainImage->PositionY, 25);
    EXPECT_EQ(w->sbVert->value(), 25);
    EXPECT_EQ(w->Ruler->StartY(), 25);
}

TEST_F(ViewServicesTest, UnitAndPointerTexts) {
    TMainImageForm* w = NewWindow(24, 300, 200);
    ASSERT_TRUE(w);
    w->CanvasInfor.DPI = 254;
    w->Ruler->Paint();
    const QImage inDots = w->Ruler->Picture();
    w->SetUnit(2);
    EXPECT_TRUE(w->sbUnit->text().endsWith(" : Cm"));
    const QImage inCm = w->Ruler->Picture();
    EXPECT_NE(inCm, inDots);  // the ruler is graduated in the new unit
    w->SetUnit(7);  // unknown: nothing changes
    EXPECT_TRUE(w->sbUnit->text().endsWith(" : Cm"));
    EXPECT_EQ(w->Ruler->Picture(), inCm);
    EXPECT_EQ(w->Unit, 2);
    w->CursorImageX = 254;
    w->CursorImageY = 508;
    w->Timer200ms();
    EXPECT_EQ(host.status[3], "2.54 : 5.08");
    w->SetUnit(0);
    w->Timer200ms();
    EXPECT_EQ(host.status[3], "254 : 508");
    EXPECT_EQ(w->GetSizeText(-9, 4), "10 x 5");
    EXPECT_EQ(TMainImageForm::GetUnitName(1), "Inch");
    // The unit button steps the unit and tells the tools, whose sizes follow it.
    const int told = tools.unitChanges;
    w->sbUnitClick();
    EXPECT_EQ(w->Unit, 1);
    EXPECT_EQ(tools.unitChanges, told + 1);
}

TEST_F(ViewServicesTest, UndoHooksMarkTheDesignAndRestoreIt) {
    TMainImageForm* w = NewWindow(24, 64, 48);
    ASSERT_TRUE(w);
    w->SetModified(false);
    const int renames = host.renames;
    ASSERT_TRUE(w->UndoSave(1, TBox{0, 0, 10, 10}));
    EXPECT_TRUE(w->IsModified());
    w->SetModified(true);  // unchanged: the tab is not labelled again
    EXPECT_EQ(host.renames, renames + 1);
    const std::uint32_t before = w->Bitmap()->GetPixel(5, 5);
    w->Bitmap()->FillRect(0x0000FF, 0, 0, 10, 10);
    EXPECT_EQ(w->Undo->Count(), 1);
    w->UndoBtnExec();
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 5), before);
    w->RedoBtnExec();
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 5), 0x0000FFu);
    // The whole-image form covers the current bitmap.
    ASSERT_TRUE(w->UndoSave(1));
    const std::uint32_t corner = w->Bitmap()->GetPixel(63, 47);
    w->Bitmap()->FillRect(0x00FF00, 60, 44, 64, 48);
    w->UndoBtnExec();
    EXPECT_EQ(w->Bitmap()->GetPixel(63, 47), corner);
}

// A selection step brings the work area's selection back on undo and redo,
// and a step taken without a selection releases it again.
TEST_F(ViewServicesTest, UndoStepsOfTheSelectionBringTheWorkAreaBack) {
    TMainImageForm* w = NewWindow(8, 64, 48);
    ASSERT_TRUE(w);
    const QRegion first(2, 2, 10, 10), second(20, 20, 8, 6);
    w->SetSelectionRegion(first);
    ASSERT_TRUE(w->UndoSave(UNDO_SELECTION, TBox{0, 0, 64, 48}));
    w->SetSelectionRegion(second);
    w->UndoBtnExec();
    EXPECT_EQ(w->SelectionRegion(), first);
    w->RedoBtnExec();
    EXPECT_EQ(w->SelectionRegion(), second);

    w->SetSelectionRegion(QRegion());
    ASSERT_TRUE(w->UndoSave(UNDO_SELECTION, TBox{0, 0, 64, 48}));
    w->SetSelectionRegion(first);
    w->UndoBtnExec();
    EXPECT_TRUE(w->SelectionRegion().isEmpty());
    EXPECT_FALSE(w->WorkArea->HasSelection());
    w->SetModified(false);
}

// Steps of kinds 4, 7 and 255 keep the image control's display mask: undo
// and redo bring its pixels back with the rest of the step.
TEST_F(ViewServicesTest, UndoStepsOfTheDisplayMaskBringItBack) {
    for (const int bits : {8, 24})
    for (const std::int32_t kind : {UNDO_DISPLAY_MASK, UNDO_REPEAT, UNDO_ALL}) {
        SCOPED_TRACE(testing::Message() << bits << " bits, kind " << kind);
        TMainImageForm* w = NewWindow(bits, 64, 48);
        ASSERT_TRUE(w);
        auto mask = std::make_unique<TUnionBitmap>();
        ASSERT_TRUE(mask->Create(64, 48, 1, nullptr));
        mask->FillRect(0, 0, 0, 64, 48);
        w->iMainImage->SetMask(std::move(mask));
        TUnionBitmap* display = w->iMainImage->Mask.get();
        ASSERT_TRUE(w->UndoSave(kind, TBox{0, 0, 16, 16}));
        EXPECT_EQ(w->Undo->Record(w->Undo->Count() - 1)->DisplayMask, display);
        display->FillRect(1, 0, 0, 8, 8);
        display->SetPixel(12, 12, 1);
        ASSERT_EQ(display->GetPixel(5, 5), 1u);
        w->UndoBtnExec();
        EXPECT_EQ(display->GetPixel(5, 5), 0u);
        EXPECT_EQ(display->GetPixel(12, 12), 0u);
        w->RedoBtnExec();
        EXPECT_EQ(display->GetPixel(5, 5), 1u);
        EXPECT_EQ(display->GetPixel(12, 12), 1u);
        w->SetModified(false);
        w->close();
    }
}

TEST_F(ViewServicesTest, UndoDropsTheOverlapPreviewByMode) {
    FullViewForm = new TFullViewForm();
    TMainImageForm* w = NewWindow(24, 64, 48);
    ASSERT_TRUE(w);
    const auto give = [&] {
        w->OverlapBitmaps.OverlapBitmap = std::make_unique<TUnionBitmap>();
        w->OverlapBitmaps.OverlapBackground = std::make_unique<TUnionBitmap>();
    };
    give();
    FullViewForm->SuperMode = 2;  // gauze keeps the preview
    w->UndoSave(1, TBox{0, 0, 4, 4});
    EXPECT_TRUE(w->OverlapBitmaps.OverlapBitmap);
    FullViewForm->SuperMode = 3;  // overlap drops it
    w->UndoSave(1, TBox{0, 0, 4, 4});
    EXPECT_FALSE(w->OverlapBitmaps.OverlapBitmap);
    EXPECT_FALSE(w->OverlapBitmaps.OverlapBackground);
    give();
    FullViewForm->SuperMode = 0;
    w->UndoBtnExec();  // any undo drops it
    EXPECT_FALSE(w->OverlapBitmaps.OverlapBitmap);
}

TEST_F(ViewServicesTest, ColourSearchesOfLayerAndSelection) {
    TMainImageForm* w = NewWindow(8, 40, 30);
    ASSERT_TRUE(w);
    TUnionBitmap* b = w->Bitmap();
    b->FillRect(9, 0, 0, 40, 30);
    b->FillRect(3, 20, 10, 30, 20);
    b->FillRect(0, 0, 29, 40, 30);
    TChoiceColor all;
    ASSERT_TRUE(w->SearchWholeColor(all));
    ASSERT_EQ(all.GetCount(), 3);
    EXPECT_EQ(all.GetCode(0), 9);
    EXPECT_EQ(all.GetCode(1), 3);
    EXPECT_EQ(all.GetCode(2), 0);
    // With the reflection shown only its working part counts: (0, 0)-(15, 30), left of the square.
    ASSERT_TRUE(w->StartReflection(2, false, 1, 1, {0, 0, 30, 30}));
    TChoiceColor working;
    ASSERT_TRUE(w->SearchWholeColor(working));
    ASSERT_EQ(working.GetCount(), 2);
    EXPECT_EQ(working.GetCode(0), 9);
    EXPECT_EQ(working.GetCode(1), 0);
    w->ResetReflection();
    // Within a selection over the square only.
    w->WorkArea->SetRectangle({20, 10, 30, 20});
    ASSERT_TRUE(w->WorkArea->HasSelection());
    TChoiceColor inside;
    ASSERT_TRUE(w->SearchWorkAreaColor(inside));
    ASSERT_EQ(inside.GetCount(), 1);
    EXPECT_EQ(inside.GetCode(0), 3);
    TChoiceColor composite;
    ASSERT_TRUE(w->SearchWorkAreaBackGroundColor(composite));
    EXPECT_EQ(composite.GetCount(), 1);
    // Index 0 becomes the black entry; the default table has black at 2.
    ASSERT_TRUE(w->CorrectPaletteIndex());
    EXPECT_EQ(b->GetPixel(5, 29), 2u);
    w->ClearWorkArea(true);
    EXPECT_FALSE(w->WorkArea->HasSelection());
}

TEST_F(ViewServicesTest, BlendingCaptureAndWorkBuffer) {
    TMainImageForm* w = NewWindow(8, 40, 30);
    ASSERT_TRUE(w);
    w->Palette->SetUseColor(20);
    w->Palette->SetNormal(5, 250, 0, 0);
    w->Palette->SetNormal(6, 0, 0, 250);
    ASSERT_TRUE(w->AllocWorkBuffer());
    const std::uint32_t mixed = w->BlendColor(5, 6);
    EXPECT_EQ(mixed, 21u);
    EXPECT_EQ(w->BlendColor(6, 5), 21u);
    EXPECT_EQ(w->Palette->GetUseColor(), 21);
    RGBQUAD entry{};
    w->Bitmap()->GetColors(21, 1, &entry);
    EXPECT_EQ(entry.rgbRed, 250 * 31 / 63);  // the bitmap's colour table follows
    EXPECT_EQ(entry.rgbBlue, 250 * 32 / 63);
    w->FreeWorkBuffer();

    w->Bitmap()->FillRect(7, 10, 5, 20, 15);
    w->WorkArea->SetRectangle({10, 5, 20, 15});
    const auto capture = w->MakeCapture(std::uint8_t(1));
    ASSERT_TRUE(capture);
    EXPECT_EQ(capture->Kind, 1);
    EXPECT_EQ(capture->Rect, QRect(10, 5, 10, 10));
    EXPECT_EQ(capture->Image->Width, 10);
    EXPECT_EQ(capture->Image->GetPixel(3, 3), 7u);
    EXPECT_EQ(capture->Mask->BitsPerPixel, 8);  // as the Capture menu's: nonzero inside
    EXPECT_NE(capture->Mask->GetPixel(3, 3), 0u);
    // A whole bitmap is captured in full colour with an empty mask.
    const auto whole = w->MakeCapture(*w->Bitmap());
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->Image->BitsPerPixel, 24);
    EXPECT_EQ(whole->Mask->BitsPerPixel, 1);
    EXPECT_EQ(whole->Mask->GetPixel(3, 3), 0u);
    EXPECT_EQ(whole->Rect, QRect(0, 0, 40, 30));
}

TEST_F(ViewServicesTest, RegionTransformStretchesTheSelection) {
    TMainImageForm* w = NewWindow(24, 200, 150);
    ASSERT_TRUE(w);
    w->WorkArea->SetRectangle({50, 50, 100, 90});
    w->RegionMouseDown(99, 89);  // the bottom-right corner
    EXPECT_EQ(w->RegionHit, 4);
    w->RegionMouseMove(120, 80);
    EXPECT_EQ(w->RegionRect, (TBox{50, 50, 121, 81}));
    w->RegionMouseUp(120, 80);
    EXPECT_FALSE(w->RegionDragging);
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{50, 50, 121, 81}));
    // Dragged past the opposite corner: the selection gets the box in order.
    w->RegionMouseDown(50, 50);
    EXPECT_EQ(w->RegionHit, 1);
    w->RegionMouseMove(140, 100);
    w->RegionMouseUp(140, 100);
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{121, 81, 140, 100}));
    // Each reshape is a step of the history; a click in the box changes nothing and takes none.
    ASSERT_EQ(w->Undo->HistoryPosition(), 1);
    w->RegionMouseDown(130, 90);
    w->RegionMouseUp(130, 90);
    EXPECT_EQ(w->Undo->HistoryPosition(), 1);
    w->UndoBtnExec();
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{50, 50, 121, 81}));
    w->RedoBtnExec();
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{121, 81, 140, 100}));
    // Enter during a drag leaves the selection as it was.
    w->RegionMouseDown(130, 90);
    EXPECT_EQ(w->RegionHit, 5);
    w->RegionMouseMove(20, 20);
    w->EndRegionMode();
    EXPECT_FALSE(w->RegionDragging);
    EXPECT_EQ(w->WorkArea->Bounds, (platform::TRegionRect{121, 81, 140, 100}));
}

TEST_F(ViewServicesTest, GuidesFromTheRuler) {
    TMainImageForm* w = NewWindow(24, 200, 150);
    ASSERT_TRUE(w);
    tools.tool = 5;
    const int exits = tools.exits;
    w->RulerMouseDown(Qt::LeftButton, 10, 100);  // the left band: a vertical guide
    EXPECT_EQ(tools.exits, exits + 1);           // the current tool ends first
    EXPECT_TRUE(w->Guides.VerticalDrag);
    EXPECT_FALSE(w->sbCrossLine->isEnabled());
    EXPECT_TRUE(w->DropGuide(60, 70));
    EXPECT_EQ(w->Guides.VerticalCount, 1);
    EXPECT_EQ(w->Guides.Vertical[0], 60);
    EXPECT_TRUE(w->sbCrossLine->isEnabled());
    EXPECT_FALSE(w->DropGuide(60, 70));
    // The corner square toggles visibility; Index Reset removes every guide.
    w->RulerMouseDown(Qt::LeftButton, 5, 5);
    EXPECT_FALSE(w->Guides.Visible);
    EXPECT_FALSE(w->Visible1->isChecked());
    w->RulerMouseDown(Qt::LeftButton, 100, 10);
    EXPECT_FALSE(w->Guides.Dragging());  // hidden guides start nothing
    w->Visible1Click();
    w->N2Click();
    EXPECT_EQ(w->Guides.VerticalCount, 0);
    std::uint32_t offered = 1;
    TMainImageForm::GuideColourChooser() = [&](std::uint32_t& c) {
        offered = c;
        c = 0x0000FF;
        return true;
    };
    w->N1Click();
    EXPECT_EQ(offered, 0u);
    EXPECT_EQ(w->Guides.GuideColor, 0x0000FFu);
    TMainImageForm::GuideColourChooser() = nullptr;
}

TEST_F(ViewServicesTest, MirrorButtonsNeedTheVectorTool) {
    TMainImageForm* w = NewWindow(24, 200, 150);
    ASSERT_TRUE(w);
    w->sbVerticalClick();
    EXPECT_EQ(w->MirrorButtons.V.Tag, 0);
    EXPECT_EQ(w->NVector->MirrorKind, 0);
    tools.tool = 31;
    w->sbVerticalClick();
    EXPECT_EQ(w->NVector->MirrorKind, 3);
    EXPECT_TRUE(w->NVector->MirrorLocked);
    EXPECT_TRUE(w->sbVertical->isChecked());
    EXPECT_TRUE(w->sbLock->isEnabled());
    w->sbVerticalClick();
    EXPECT_EQ(w->NVector->MirrorKind, 0);
    EXPECT_FALSE(w->sbLock->isEnabled());
}

TEST_F(ViewServicesTest, NavigatorAndSelectionToolsFollowTheActiveWindow) {
    FullViewForm = new TFullViewForm();
    FullViewForm->show();
    TMainImageForm* first = NewWindow(24, 300, 200);
    ASSERT_TRUE(first);
    EXPECT_EQ(ActiveNavigatorHost(), first);
    EXPECT_EQ(FullViewForm->LayerImage.data(), first->iMainImage);
    ASSERT_TRUE(ActiveWorkAreaHost());
    EXPECT_EQ(ActiveWorkAreaHost()->WorkArea(), first->WorkArea.get());
    TMainImageForm* second = NewWindow(8, 100, 100);
    ASSERT_TRUE(second);
    EXPECT_EQ(ActiveNavigatorHost(), second);
    EXPECT_EQ(FullViewForm->LayerImage.data(), second->iMainImage);
    EXPECT_EQ(ActiveWorkAreaHost()->CurrentBitmap(), second->Bitmap());
    // The navigator's zoom reaches the window.
    ActiveNavigatorHost()->HostSetZoom(2, 1);
    EXPECT_EQ(second->iMainImage->GetZoomIn(), 2);
    // A selection made through the tools' host is the window's.
    ActiveWorkAreaHost()->WorkArea()->SetRectangle({1, 1, 5, 5});
    EXPECT_TRUE(ActiveNavigatorHost()->HasSelection());
    delete second->parentWidget();
    QCoreApplication::processEvents();
    // The window left goes back into the navigator; nothing points at the one that went.
    EXPECT_EQ(ActiveNavigatorHost(), first);
    EXPECT_EQ(FullViewForm->LayerImage.data(), first->iMainImage);
    EXPECT_EQ(ActiveWorkAreaHost()->WorkArea(), first->WorkArea.get());
}

TEST_F(ViewServicesTest, NavigatorPictureIsMadeAtItsScaleAndItsFrameFollowsTheWindowsSize) {
    FullViewForm = new TFullViewForm();
    FullViewForm->show();
    TMainImageForm* w = NewWindow(24, 320, 240);
    ASSERT_TRUE(w);
    int zoomIn = 0, zoomOut = 0;
    FullViewForm->FitZoom(w->iMainImage, zoomIn, zoomOut);
    // The navigator copies the picture one to one onto its image.
    const TSelvanBitmap& picture = *w->iMainImage->FullViewBitmap;
    EXPECT_EQ(picture.Width, 320 * zoomIn / zoomOut);
    EXPECT_EQ(picture.Height, 240 * zoomIn / zoomOut);
    EXPECT_EQ(FullViewForm->Image->size(), QSize(picture.Width, picture.Height));
    // A navigator panel of another size makes the picture again at its own scale.
    FullViewForm->resize(FullViewForm->width() + 200, FullViewForm->height() + 150);
    QCoreApplication::processEvents();
    EXPECT_EQ(FullViewForm->Image->size(), QSize(w->iMainImage->FullViewBitmap->Width,
                                                 w->iMainImage->FullViewBitmap->Height));
    // The frame of the view follows the design window's size.
    const QPoint before = FullViewForm->ViewSize;
    // Grown, as a window laid out for its controls cannot be made smaller than they need.
    QWidget* frame = w->parentWidget() ? w->parentWidget() : w;
    frame->resize(frame->width() + 120, frame->height() + 90);
    QCoreApplication::processEvents();
    EXPECT_NE(FullViewForm->ViewSize, before);
}

TEST_F(ViewServicesTest, TheNavigatorsRulerTakesPressesAndMovesOnTheDesign) {
    FullViewForm = new TFullViewForm();
    FullViewForm->show();
    TMainImageForm* w = NewWindow(24, 100, 100);
    ASSERT_TRUE(w);
    w->SetUnit(0);
    tools.tool = 1;  // a tool that would take the press otherwise
    FullViewForm->itemOBLIQUEClick(FullViewForm->itemOBLIQUE);
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 0, 0);
    w->iMainImageMouseMove(w->iMainImage, 0, 3, 4);
    EXPECT_EQ(FullViewForm->MeasureStep, 1);
    EXPECT_EQ(w->TempLabel->text(), QStringLiteral("5.00"));
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 3, 4);
    EXPECT_EQ(FullViewForm->MeasureStep, 0);
    // With the ruler off the press is the tool's again.
    FullViewForm->itemOBLIQUEClick(FullViewForm->itemROff);
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 0, 0);
    EXPECT_EQ(FullViewForm->MeasureStep, 0);
}

TEST_F(ViewServicesTest, EnlargeModeSetsTheCanvasCornerAtTheClick) {
    TMainImageForm* w = NewWindow(24, 100, 80);
    ASSERT_TRUE(w);
    w->EnterEnlargeMode();
    w->iMainImageMouseMove(w->iMainImage, 0, 150, 120);
    EXPECT_TRUE(w->TempLabel->isVisibleTo(w));
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 150, 120);
    EXPECT_EQ(w->Bitmap()->Width, 150);
    EXPECT_EQ(w->Bitmap()->Height, 120);
    EXPECT_FALSE(w->EnlargePending);
    EXPECT_FALSE(w->TempLabel->isVisibleTo(w));
    // The next press is an ordinary one.
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 10, 10);
    EXPECT_EQ(w->Bitmap()->Width, 150);
}

// A vertical axis at x = 50 with the working part (0, 0)-(50, 40) on the left.
std::unique_ptr<TReflection> LeftHalfMirror() {
    auto r = std::make_unique<TReflection>();
    r->Init(nullptr, nullptr, {0, 0, 100, 40}, 2, false, 1, 1);
    return r;
}

TEST_F(ViewServicesTest, SelectionToolsSnapToTheWindowsGridAndPassTheReflection) {
    TMainImageForm* w = NewWindow(24, 100, 60);
    ASSERT_TRUE(w);
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    ASSERT_TRUE(host);
    w->iMainImage->SetGridGapX(40);
    w->iMainImage->SetGridGapY(40);
    EXPECT_FALSE(host->SnapGridDown());
    EXPECT_EQ(host->SnapToGrid({45, 75}), QPoint(45, 75));
    w->sbGridClick();  // grid shown, snap still off
    EXPECT_FALSE(host->SnapGridDown());
    EXPECT_EQ(host->SnapToGrid({45, 75}), QPoint(45, 75));
    w->sbGridClick();
    ASSERT_TRUE(host->SnapGridDown());
    EXPECT_EQ(host->SnapToGrid({12, 18}), QPoint(12, 18));  // farther than the tolerance from a line
    EXPECT_EQ(host->SnapToGrid({45, 75}), QPoint(40, 80));
    // With the navigator open, its grid spacing and tolerance hold.
    FullViewForm = new TFullViewForm();
    FullViewForm->Spacing = {0, 10, 10};
    FullViewForm->SnapDistance = 3;
    EXPECT_EQ(host->SnapToGrid({12, 18}), QPoint(10, 20));
    EXPECT_EQ(host->SnapToGrid({45, 75}), QPoint(45, 75));
    w->sbGridClick();
    EXPECT_EQ(host->SnapToGrid({45, 75}), QPoint(45, 75));

    // No reflection: every point passes as it is.
    QPoint p(80, 50);
    EXPECT_TRUE(host->MirrorGate(p));
    EXPECT_EQ(p, QPoint(80, 50));
    // A reflection held but not shown changes nothing either.
    w->Reflection = LeftHalfMirror();
    EXPECT_TRUE(host->MirrorGate(p));
    EXPECT_EQ(p, QPoint(80, 50));
    // Shown: points of the working part pass; the mirror half, the axis and below are refused.
    w->iMainImage->Reflection = true;
    struct Case {
        QPoint in, out;
        bool inside;
    };
    for (const Case& c : {Case{{10, 5}, {10, 5}, true}, Case{{49, 39}, {49, 39}, true}, Case{{80, 5}, {80, 5}, false},
                          Case{{50, 5}, {50, 5}, false}, Case{{10, 50}, {10, 50}, false}}) {
        QPoint q = c.in;
        EXPECT_EQ(host->MirrorGate(q), c.inside) << c.in.x() << "," << c.in.y();
        EXPECT_EQ(q, c.out) << c.in.x() << "," << c.in.y();
    }
    w->iMainImage->Reflection = false;
    w->Reflection = nullptr;
}


TEST_F(ViewServicesTest, PenCursorOutlinesTheCurrentPenAndDrawingItAgainRemovesIt) {
    TTestPens pens;
    PenManager() = &pens;
    const auto done = qScopeGuard([] { PenManager() = nullptr; });
    TMainImageForm* w = NewWindow(24, 200, 200);
    ASSERT_TRUE(w);
    SizeImage(*w, 200, 200);
    w->iMainImage->Repaint();
    HDC dc = w->iMainImage->GetCanvas()->Handle();
    const std::vector<platform::COLORREF> before = Picture(*w);
    const auto changed = [&](int x, int y) { return dc->GetPixel(x, y) != before[std::size_t(y * 200 + x)]; };

    // A square 10-pixel pen at zoom 1: outline (45, 45)-(56, 56) and the cross, ends left out.
    pens.width = 10;
    pens.shape = 1;
    w->DrawPenCursor(dc, 50, 50);
    EXPECT_TRUE(changed(45, 45));
    EXPECT_TRUE(changed(55, 55));
    EXPECT_FALSE(changed(56, 56));
    EXPECT_FALSE(changed(47, 47));
    EXPECT_TRUE(changed(50, 35));
    EXPECT_FALSE(changed(50, 65));
    EXPECT_TRUE(changed(35, 50));
    EXPECT_FALSE(changed(65, 50));
    // The pen changed meanwhile: the same point is drawn with the remembered pen, so it goes.
    pens.width = 30;
    w->DrawPenCursor(dc, 50, 50);
    EXPECT_EQ(Picture(*w), before);

    // The outline shows only above 5 screen pixels; a round pen's corner stays clear.
    const struct {
        int width, shape, zoomIn;
        QPoint at, corner;
        bool outline;
    } cases[] = {
        {4, 1, 1, {40, 40}, {38, 38}, false},
        {4, 1, 2, {120, 40}, {116, 36}, true},
        {10, 0, 1, {40, 120}, {35, 115}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width * 10 + c.zoomIn);
        w->SetZoom(c.zoomIn, 1);
        w->iMainImage->Repaint();
        const std::vector<platform::COLORREF> shown = Picture(*w);
        pens.width = c.width;
        pens.shape = c.shape;
        w->DrawPenCursor(dc, c.at.x(), c.at.y());
        EXPECT_EQ(dc->GetPixel(c.corner.x(), c.corner.y()) != shown[std::size_t(c.corner.y() * 200 + c.corner.x())],
                  c.outline);
        EXPECT_NE(dc->GetPixel(c.at.x() + 14, c.at.y()), shown[std::size_t(c.at.y() * 200 + c.at.x() + 14)]);
        w->DrawPenCursor(dc, c.at.x(), c.at.y());
        EXPECT_EQ(Picture(*w), shown);
    }
    // The round pen draws its outline inside the box.
    w->SetZoom(1, 1);
    w->iMainImage->Repaint();
    const std::vector<platform::COLORREF> shown = Picture(*w);
    pens.width = 10;
    pens.shape = 0;
    w->DrawPenCursor(dc, 100, 100);
    int ring = 0;
    for (int y = 95; y < 106; ++y)
        for (int x = 95; x < 106; ++x)
            if (x != 100 && y != 100 && dc->GetPixel(x, y) != shown[std::size_t(y * 200 + x)]) ++ring;
    EXPECT_GT(ring, 8);
    w->DrawPenCursor(dc, 100, 100);
}

TEST_F(ViewServicesTest, PenCursorFollowsTheMouseOverTheImage) {
    TTestPens pens;
    pens.width = 12;
    pens.shape = 1;
    PenManager() = &pens;
    const auto done = qScopeGuard([] { PenManager() = nullptr; });
    TMainImageForm* w = NewWindow(24, 200, 200);
    ASSERT_TRUE(w);
    SizeImage(*w, 200, 200);
    ASSERT_FALSE(w->sbCrossLine->isChecked());
    w->iMainImage->Repaint();
    HDC dc = w->iMainImage->GetCanvas()->Handle();
    const std::vector<platform::COLORREF> before = Picture(*w);
    w->iMainImageMouseMove(w->iMainImage, 0, 60, 60);
    w->iMainImageMouseMove(w->iMainImage, 0, 70, 70);
    ASSERT_TRUE(w->iMainImage->OnPaintCursor);
    EXPECT_NE(dc->GetPixel(64, 64), before[64 * 200 + 64]);  // the square's corner at the cursor
    // The next move takes the outline away from the old place.
    w->iMainImageMouseMove(w->iMainImage, 0, 140, 140);
    EXPECT_EQ(dc->GetPixel(64, 64), before[64 * 200 + 64]);
    EXPECT_NE(dc->GetPixel(134, 134), before[134 * 200 + 134]);
    // Drawn once more at the shown place, the picture is the design alone.
    w->DrawPenCursor(dc, 140, 140);
    EXPECT_EQ(Picture(*w), before);
    w->DrawPenCursor(dc, 140, 140);
    // Leaving the image drops the painter.
    w->iMainImageMouseLeave(w->iMainImage);
    EXPECT_FALSE(w->iMainImage->OnPaintCursor);
}

// The design shows the program's pen pointer from its start and while the
// free pen has the mouse; the pen's outline follows only that pointer.
TEST_F(ViewServicesTest, TheImageShowsThePenPointerWhileTheFreePenHasTheMouse) {
    QPixmap picture(32, 32);
    picture.fill(Qt::black);
    platform::LoadScreenCursor(platform::crPen, QCursor(picture, 3, 29));
    TTestPens pens;
    pens.width = 12;
    PenManager() = &pens;
    const auto done = qScopeGuard([] { PenManager() = nullptr; });
    TMainImageForm* w = NewWindow(8, 200, 200);
    ASSERT_TRUE(w);
    SizeImage(*w, 200, 200);
    const auto showsPen = [&] {
        return w->ImageCursor == platform::crPen && w->iMainImage->cursor().shape() == Qt::BitmapCursor &&
               w->iMainImage->cursor().hotSpot() == QPoint(3, 29);
    };
    EXPECT_TRUE(showsPen());
    w->iMainImageMouseMove(w->iMainImage, 0, 60, 60);
    w->iMainImageMouseMove(w->iMainImage, 0, 61, 60);
    EXPECT_TRUE(showsPen());
    EXPECT_TRUE(w->iMainImage->OnPaintCursor);
    // The pen manager following every move shows the cross, without the outline.
    pens.mode = 1;
    w->iMainImageMouseMove(w->iMainImage, 0, 62, 60);
    w->iMainImageMouseMove(w->iMainImage, 0, 63, 60);
    EXPECT_EQ(w->ImageCursor, platform::crCross);
    EXPECT_EQ(w->iMainImage->cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(w->iMainImage->OnPaintCursor);
    pens.mode = 0;
    w->iMainImageMouseMove(w->iMainImage, 0, 64, 60);
    EXPECT_TRUE(showsPen());
    // Past the design and after leaving, the default pointer.
    w->iMainImageMouseMove(w->iMainImage, 0, 250, 60);
    EXPECT_EQ(w->ImageCursor, platform::crDefault);
    w->iMainImageMouseMove(w->iMainImage, 0, 64, 60);
    w->iMainImageMouseLeave(w->iMainImage);
    EXPECT_EQ(w->ImageCursor, platform::crDefault);
    EXPECT_FALSE(w->iMainImage->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ViewServicesTest, RepeatFrameIsADashDotFrameOfTheTileInEveryRepaint) {
    TMainImageForm* w = NewWindow(24, 200, 150);
    ASSERT_TRUE(w);
    SizeImage(*w, 400, 300);
    w->Bitmap()->FillRect(0x0000FF, 0, 0, 200, 150);  // the white gaps show on red
    w->RepeatTile = TBox{10, 20, 60, 50};
    w->SetZoom(2, 1);
    // As the automatic repeat installs it.
    w->iMainImage->OnPaintRange = [w](QObject*, HDC dc, int x, int y) { w->DrawRepeatFrame(w->iMainImage, dc, x, y); };
    w->iMainImage->Repaint();
    HDC dc = w->iMainImage->GetCanvas()->Handle();
    const int left = w->iMainImage->BitmapToCanvasX(10), top = w->iMainImage->BitmapToCanvasY(20);
    const int right = w->iMainImage->BitmapToCanvasX(60), bottom = w->iMainImage->BitmapToCanvasY(50);
    const auto edge = [&] {
        std::string s;
        for (int x = left - 1; x <= right; ++x) {
            const platform::COLORREF c = dc->GetPixel(x, top);
            s += c == 0 ? 'B' : c == 0xFFFFFF ? 'W' : '.';
        }
        return s;
    };
    const std::string frame = edge();
    std::string expected = ".";
    while (int(expected.size()) < right - left) expected.append(9, 'B').append("WWWWWWBBBWWWWWW");
    expected.resize(std::size_t(right - left + 1));
    expected += ".";
    EXPECT_EQ(frame, expected);
    EXPECT_NE(dc->GetPixel(right - 1, bottom - 1), 0x0000FFu);  // the far corner is on the frame
    EXPECT_EQ(dc->GetPixel(left + 5, top + 5), 0x0000FFu);
    // A rectangle repaint through part of the frame draws it at the same place.
    w->Bitmap()->FillRect(0x0000FF, 30, 15, 45, 25);
    w->iMainImage->RectPaint(TRect{30, 15, 45, 25}, false);
    EXPECT_EQ(edge(), frame);
}

} // namespace
