#include "colour/ChoiceColor.h"
#include "colour/NoLibraryWindows.h"
#include "colour/ColorGuidePrintPage.h"
#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/HlsPicker.h"
#include "colour/PFMForm.h"
#include "colour/PaletteForm.h"
#include "colour/PaletteFormSeam.h"
#include "colour/core/ColorConvert.h"
#include "foundation/Gauge.h"
#include "foundation/ShapeControls.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "support/PaletteChips.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QSpinBox>
#include <QToolButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// A design of w x h pixels whose pixel value is its palette index.
class TFakeDesign : public TPaletteDesign {
public:
    TFakeDesign(int w = 20, int h = 20) : w_(w), h_(h), pixels(std::size_t(w * h), 0) {
        // The first 40 entries differ from one another, so a mix-up of entries shows. Entry 5, for
        // example, is red 25, green 105, blue 195. Entry 39 is then the last one in use.
        for (int i = 0; i < 40; ++i)
            palette.SetNormal(i, std::uint8_t(i * 5), std::uint8_t(100 + i), std::uint8_t(200 - i));
        palette.SetUseColor(39);
    }
    TPalette* Palette() override { return &palette; }
    int BitsPerPixel() const override { return bpp; }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    // Only the kind is kept; the area is not checked by these tests.
    void UndoSave(int kind, const QRect& rect) override { undoKinds.push_back(kind); }
    // The number of records serves as the serial, so it rises by one with each undo step saved.
    std::uint64_t LatestUndoSerial() const override { return undoKinds.size(); }
    void ApplyPalette() override { ++applyPalette; }
    void ApplyPaletteColor(int index) override { appliedColors.push_back(index); }
    void RefreshImage() override { ++refreshes; }
    void SetProtect(bool on) override { protect = on; }
    void SetFeedbackRect(int, int, int, int, bool show) override { ++feedbacks; }
    void SetFreePenEnabled(bool on) override { freePen = on; }
    // Passes on every pixel, repeated values included, and leaves it to the list to deal with
    // duplicates.
    void SearchWholeColor(TChoiceColor& list) override {
        for (std::uint8_t p : pixels)
            list.AddColor(palette, p);
    }
    // Pixels lie row after row without padding: (10, 10) in a design 20 wide is number 210. There
    // is no range check, so the window must clip coordinates to the design first.
    std::uint32_t GetPixel(int x, int y) override { return pixels[std::size_t(y * w_ + x)]; }
    // Setting failRows lets a test play a design whose rows cannot be read.
    bool BeginScanLine() override { return !failRows; }
    const std::uint8_t* GetScanLine(int y) override { return pixels.data() + y * w_; }
    void EndScanLine() override {}
    void RefreshAll() override { ++refreshes; }
    void RedrawRepeatIfShown() override {}
    bool HasAutoRepeat() const override { return false; }
    void ClearFeedbackPainter() override {}
    bool HasReflection() const override { return false; }
    QPoint MirrorPoint(int x, int y) const override { return {x, y}; }
    QRect ReflectionRect() const override { return {}; }
    void Set(int x, int y, std::uint8_t v) { pixels[std::size_t(y * w_ + x)] = v; }

    TPalette palette;
    int bpp = 8;
    int w_, h_;
    std::vector<std::uint8_t> pixels;
    std::vector<int> undoKinds;
    std::vector<int> appliedColors;
    // Both refresh methods count into the same field, so it does not tell which of them was
    // called.
    int applyPalette = 0, refreshes = 0, feedbacks = 0;
    // The free pen starts switched on, so a false here means that the window switched it off.
    bool protect = false, freePen = true, failRows = false;
};

class PaletteFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the window is built, so the settings it reads and writes stay in this test's
        // own folder and no stored colour mode carries over from another test.
        SettingsDir = scratch.path();
        form = std::make_unique<TPaletteForm>();
        // Shown before it gets the design, because a hidden window holds no design's palette.
        form->show();
        form->SetActiveDesign(&design);
    }
    void TearDown() override {
        // The window goes first, while the design it points to and the settings folder still
        // exist. SettingsDir is global and is emptied for the tests that follow.
        form.reset();
        SettingsDir.clear();
    }
    // The value has red in its lowest byte, so `Entry(i) & 0xFF` is the red alone.
    std::uint32_t Entry(int i) { return design.palette.GetColor(i); }
    void Choose(int i) { form->DIB256Palette->SetChoiceIndex(std::uint8_t(i)); }
    // The middle of the grid's chip of entry `i`, scrolled into view.
    QPoint Chip(int i) {
        const std::optional<QPoint> at = testsupport::ChipInView(*form->DIB256Palette, i);
        EXPECT_TRUE(at) << "no chip of entry " << i;
        // The failed expectation does not end the test, so a missing chip gives a point outside
        // the grid, which hits no entry.
        return at.value_or(QPoint(-1, -1));
    }

    testsupport::TScratchDir scratch;
    TFakeDesign design;
    std::unique_ptr<TPaletteForm> form;
};

// A backup is taken when an entry first really changes, not when the editor opens or another entry
// is chosen. Later changes to the same entry share that backup, so one undo takes back the whole
// edit.
TEST_F(PaletteFormTest, EditorBacksUpOnFirstRealChangeOnly) {
    Choose(5);
    const std::uint32_t before = Entry(5);
    form->sbCMYHLSClick();
    ASSERT_EQ(form->EditMode, 1);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 0);   // opening changes nothing
    EXPECT_TRUE(design.undoKinds.empty());
    // The first field shows cyan, which is 255 less red; entry 5 has red 5 * 5 = 25, so it shows
    // 230.
    EXPECT_EQ(form->rzSpinEditA->value(), 255 - 25);

    form->GaugeMouseDown(form->SvGaugeCyan, 0);   // top: C 255, red 0
    form->GaugeMouseMove(form->SvGaugeCyan, 70);
    form->GaugeMouseUp(form->SvGaugeCyan, 139);  // bottom: C 0, red 255
    EXPECT_EQ(Entry(5) & 0xFF, 255u);
    // Press, move and release changed the colour several times but count as one edit.
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 1);
    EXPECT_EQ(design.undoKinds, std::vector<int>{UNDO_KIND_PALETTE});
    EXPECT_TRUE(form->sbUndo->isEnabled());

    // Choosing other entries takes no backup; changing one does.
    Choose(6);
    Choose(7);
    const std::uint32_t entry7 = Entry(7);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 1);
    form->rzSpinEditB->setValue(0);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 2);
    form->rzSpinEditB->setValue(10);
    // The second value for entry 7 falls under the backup that the first one took.
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 2);

    form->sbUndoClick();
    // Undo goes from the newest backup back and also chooses the entry it restores: entry 7 first,
    // then entry 5.
    EXPECT_EQ(form->DIB256Palette->GetChoiceIndex(), 7);
    EXPECT_EQ(Entry(7), entry7);
    form->sbUndoClick();
    EXPECT_EQ(Entry(5), before);
    EXPECT_EQ(form->DIB256Palette->GetChoiceIndex(), 5);
    EXPECT_FALSE(form->sbUndo->isEnabled());
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 0);
}

// Filling the fields from the chosen colour must not pass for an edit. If it did, looking at a
// library colour in any of the editors would turn it into a plain one and take a backup.
TEST_F(PaletteFormTest, OpeningOnALibraryColourKeepsIt) {
    design.palette.SetTSvStandardColor(9, 4, 2, 10, 20, 30);
    Choose(9);
    form->sbCMYHLSClick();
    form->ShowHLSEditor();
    form->ShowRGBEditor();
    EXPECT_EQ(design.palette.GetColorData(9).GetKind(), ckStandard);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 0);
}

TEST_F(PaletteFormTest, FieldsKeepTheirModelRanges) {
    Choose(3);
    form->sbCMYHLSClick();
    form->rzSpinEditA->setValue(300);
    EXPECT_EQ(form->rzSpinEditA->value(), 255);
    // The 300 is held at 255, and full cyan leaves no red.
    EXPECT_EQ(Entry(3) & 0xFF, 0u);

    form->ShowHLSEditor();
    form->rzSpinEditB->setValue(150);
    EXPECT_EQ(form->rzSpinEditB->value(), 100);
    EXPECT_EQ(form->CurrentLig, 100);
    // In the HLS editor the same field is the lightness in percent; 150 is held at 100, which is
    // white whatever the hue.
    EXPECT_EQ(Entry(3), 0xFFFFFFu);

    form->ShowRGBEditor();
    form->rzSpinEditRed->setValue(300);
    EXPECT_EQ(form->rzSpinEditRed->value(), 255);
    EXPECT_EQ(form->CurrentRed, 255);
}

TEST_F(PaletteFormTest, HLSSetUpRoundsThroughThePicker) {
    struct Case { std::uint8_t r, g, b; int h, l, s; } cases[] = {
        {255, 255, 255, 0, 100, 0}, {0, 0, 0, 0, 0, 0}, {255, 0, 0, 0, 50, 100}, {0, 0, 255, 240, 50, 100},
    };
    form->sbCMYHLSClick();
    form->ShowHLSEditor();
    for (const Case& c : cases) {
        design.palette.SetNormal(11, c.r, c.g, c.b);
        // Choosing the entry that is already chosen does nothing, so the test goes to entry 12 and
        // back to make the window read the changed colour.
        Choose(12);
        Choose(11);
        EXPECT_EQ(form->CurrentHue, c.h);
        EXPECT_EQ(form->CurrentLig, c.l);
        EXPECT_EQ(form->CurrentSat, c.s);
        EXPECT_EQ(form->SvHLS->GetLig(), c.l);
    }
    // Setting up rounds; the RGB model truncates.
    design.palette.SetNormal(11, 253, 0, 0);
    Choose(12);
    Choose(11);
    // Red 253 alone has a lightness of 253 / 510, or 49.6 percent: rounded 50 here, cut off to 49
    // in the RGB editor below.
    EXPECT_EQ(form->CurrentLig, 50);
    form->ShowRGBEditor();
    EXPECT_EQ(form->CurrentLig, 49);
    form->ShowHLSEditor();

    // A drag in the picker edits the entry.
    form->SvHLS->MouseDownAt(77, 10);
    EXPECT_EQ(form->CurrentHue, 90);
    // The entry is computed from the rounded lightness of 50 percent, not from the 49.6 percent of
    // the colour before.
    EXPECT_EQ(form->DIB256Palette->GetFGColor(), HLSToColorRef(90, 0.5, 1.0));
}

// Closing the editor stores which colour model was open, and the next opening returns to it. With
// nothing stored yet, the first opening gives mode 1.
TEST_F(PaletteFormTest, ColorModeIsStored) {
    form->sbCMYHLSClick();
    EXPECT_EQ(form->EditMode, 1);
    form->ShowRGBEditor();
    form->sbCMYHLSClick();   // closes, stores 7
    // The default of 0 is no mode used here, so a missing entry in the file fails the test too.
    EXPECT_EQ(platform::TIniFile(SettingsDir + "/Palette.ini").ReadInteger("Palette", "ColorMode", 0), 7);
    form->sbCMYHLSClick();
    EXPECT_EQ(form->EditMode, 7);
    EXPECT_TRUE(form->rzpnlEditRgb->isVisibleTo(form.get()));
}

TEST_F(PaletteFormTest, OriginBoxRestoresTheSetUpColour) {
    Choose(4);
    const std::uint32_t before = Entry(4);
    form->sbCMYHLSClick();
    // The top of a gauge stands for 255, and full yellow means no blue. Entry 4 starts with blue
    // 196, so it is sure to change.
    form->GaugeMouseDown(form->SvGaugeYellow, 0);
    form->GaugeMouseUp(form->SvGaugeYellow, 0);
    EXPECT_NE(Entry(4), before);
    form->ShapeOriginColorMouseDown(Qt::LeftButton);
    EXPECT_EQ(Entry(4), before);
}

// Hidden while another design became the active one, the window let go of
// the palette it showed; shown again, its grid shows the active design's.
TEST_F(PaletteFormTest, ShownAgainItShowsTheDesignThatBecameActiveWhileHidden) {
    TFakeDesign other;
    other.palette.SetNormal(2, 10, 200, 30);
    form->hide();
    form->SetActiveDesign(&other);
    EXPECT_EQ(form->DIB256Palette->GetPalette(), nullptr);
    form->show();
    EXPECT_EQ(form->DIB256Palette->GetPalette(), &other.palette) << "the grid shows no palette";
    const QImage shown = form->DIB256Palette->grab().toImage();
    // Image pixels have red in the high byte, the reverse of palette values: 10, 200, 30 is
    // 0x0AC81E here.
    EXPECT_EQ(shown.pixel(Chip(2)) & 0xFFFFFF, 0x0AC81Eu) << "the grid does not show the design's colour";
}

// Each backup remembers its design. While another design is active, undo must neither change that
// design nor use up the backup; closing the design it belongs to drops it.
TEST_F(PaletteFormTest, UndoRecordsBelongToTheirDesign) {
    TFakeDesign other;
    Choose(5);
    form->sbCMYHLSClick();
    form->rzSpinEditA->setValue(0);
    ASSERT_EQ(TPaletteFormSeam::BackupCount(*form), 1);

    form->SetActiveDesign(&other);
    EXPECT_FALSE(form->sbUndo->isEnabled());
    const std::uint32_t otherEntry = other.palette.GetColor(5);
    form->sbUndoClick();
    EXPECT_EQ(other.palette.GetColor(5), otherEntry);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 1);

    form->SetActiveDesign(&design);
    EXPECT_TRUE(form->sbUndo->isEnabled());
    form->DesignClosed(&design);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 0);
    EXPECT_EQ(form->DIB256Palette->GetPalette(), &form->DefaultPalette());

    // Twenty saves more than the list may hold must leave it at its limit, so a long session
    // cannot grow it further.
    for (int i = 0; i < TPaletteForm::MaxColorBackups + 20; ++i)
        form->SaveColorBackup();
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), TPaletteForm::MaxColorBackups);
}

// Mode 5 is the colour chart and mode 3 the library. A switch between designs closes the chart but
// not the library, while having no design at all closes the library as well.
TEST_F(PaletteFormTest, DesignSwitchClosesTheChartButKeepsTheLibrary) {
    std::vector<bool> chart;
    TPaletteServices services;
    services.ShowColorChart = [&](bool show) { chart.push_back(show); };
    form->SetServices(services);
    TFakeDesign other;
    form->sbChartClick();
    EXPECT_EQ(form->EditMode, 5);
    form->SetActiveDesign(&other);
    EXPECT_EQ(form->EditMode, 0);
    // The service heard exactly one opening and one closing, the latter from the design switch and
    // not from a click.
    EXPECT_EQ(chart, (std::vector<bool>{true, false}));
    form->sbChartClick();
    form->sbChartClick();
    EXPECT_EQ(form->EditMode, 0);
    // The second click on the button closes the chart, and the button must come up with it.
    EXPECT_FALSE(form->sbChart->isChecked());

    form->sbLibraryClick();
    form->SetActiveDesign(&design);
    EXPECT_EQ(form->EditMode, 3);
    form->SetActiveDesign(nullptr);
    EXPECT_EQ(form->EditMode, 0);
}

TEST_F(PaletteFormTest, BackgroundBoxChoosesEntryOne) {
    std::vector<int> chosen;
    form->OnChoiceColor = [&](int i) { chosen.push_back(i); };
    Choose(8);
    form->BGColorClick();
    EXPECT_EQ(form->DIB256Palette->GetChoiceIndex(), 1);
    EXPECT_EQ(chosen, std::vector<int>{1});
    // The box shows one less than the entry's index, so entry 1 reads as 0.
    EXPECT_EQ(form->FGColor->Text(), QStringLiteral("0"));
}

TEST_F(PaletteFormTest, GridMarginHitsNothingAndRightClickSetsUsedColoursOf24Bit) {
    std::vector<int> chosen;
    form->OnChoiceColor = [&](int i) { chosen.push_back(i); };
    form->DIB256PaletteMouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
    EXPECT_TRUE(chosen.empty());
    const QPoint five = Chip(5);
    form->DIB256PaletteMouseDown(Qt::LeftButton, Qt::NoModifier, five.x(), five.y());
    EXPECT_EQ(chosen, std::vector<int>{5});

    design.bpp = 24;
    // The window must be told of the new depth. Protection is then unavailable, and a right click
    // marks the last used entry instead.
    form->RefreshView(24);
    EXPECT_FALSE(form->sbProtect->isEnabled());
    const QPoint fourteen = Chip(14);
    form->DIB256PaletteMouseDown(Qt::RightButton, Qt::NoModifier, fourteen.x(), fourteen.y());
    // The used range can also shrink this way: it went from 39 down to 14.
    EXPECT_EQ(design.palette.GetUseColor(), 14);
}

TEST_F(PaletteFormTest, DropOfUserColoursStopsAt251) {
    std::vector<TColorData> colours(6);
    std::vector<const TColorData*> list;
    for (int i = 0; i < 6; ++i) {
        colours[std::size_t(i)].SetNormal(std::uint8_t(i), 1, 1);
        // The list points into the vector, which has its full size from the start, so the pointers
        // stay valid.
        list.push_back(&colours[std::size_t(i)]);
    }
    const QPoint last = Chip(249);
    form->DropUserColors(last.x(), last.y(), list);
    // Six colours dropped on 249 would reach 254, but entry 251 is the last that takes one. Three
    // are placed, each with a backup of its own, and the rest are left out.
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 3);
    EXPECT_EQ(design.palette.GetColorData(249).GetInfor() & COLOR_USER, COLOR_USER);
    EXPECT_EQ(design.palette.GetColorData(251).Red, 2);
    // One undo takes back one entry, the last one filled.
    form->sbUndoClick();
    EXPECT_EQ(design.palette.GetColorData(251).GetInfor() & COLOR_USER, 0);
}

// Plays the window with the user colours. A drag is recognised by the address of the grid it comes
// from, and it always carries the same colour twice, so a drop fills two entries.
class TUserLibrary : public TNoLibraryWindows {
public:
    bool IsUserColorGrid(const QObject* source) const override { return source == &grid; }
    // The pointers lead to the member, so this object must live until the drop is done.
    std::vector<const TColorData*> UserDragColors() override { return {&colour, &colour}; }
    void ClearUserMultiSelect() override { ++clears; }
    QObject grid;
    TColorData colour;
    int clears = 0;
};

TEST_F(PaletteFormTest, OnlyTheUserColourGridDropsOnTheGrid) {
    TUserLibrary library;
    library.colour.SetNormal(9, 8, 7);
    form->SetLibraryWindows(&library);
    QObject stranger;
    EXPECT_FALSE(form->DIB256PaletteDragOver(&stranger));
    EXPECT_TRUE(form->DIB256PaletteDragOver(&library.grid));
    form->DIB256PaletteDragDrop(&stranger, 2, 2);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 0);
    const QPoint first = Chip(2);
    form->DIB256PaletteDragDrop(&library.grid, first.x(), first.y());   // cells 2 and 3
    // The drop is finished by clearing the multiple selection in the user colours, once and not
    // once per colour.
    EXPECT_EQ(library.clears, 1);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 2);
    // Red 9, green 8, blue 7 with red in the low byte, found in the second of the two cells.
    EXPECT_EQ(Entry(3), 0x070809u);
    form->DIB256PaletteDragDrop(&library.grid, 0, 0);   // the frame margin: nothing
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 2);
}

// Adds helpers for the protect panel, which is edit mode 6.
class ProtectTest : public PaletteFormTest {
protected:
    void OpenPanel() {
        form->sbProtectClick();
        ASSERT_EQ(form->EditMode, 6);
    }
    std::vector<int> Selected() {
        std::vector<int> out;
        for (int p = 0; p < form->ColorSelectorProtect->GetCount(); ++p)
            out.push_back(form->ColorSelectorProtect->GetCode(std::uint8_t(p)));
        // Sorted, so the tests compare which entries are selected and not the order in which they
        // were added.
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(ProtectTest, OpensWithTheProtectedSetAndOKKeepsIt) {
    design.palette.GetColorData(3).SetProtect(true);
    design.palette.GetColorData(7).SetProtect(true);
    OpenPanel();
    // The free pen is off while the panel is open, and every way out of the panel has to switch it
    // on again.
    EXPECT_FALSE(design.freePen);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 7}));
    Choose(12);
    Choose(13);
    Choose(12);
    // Choosing an entry in the grid adds it to the selection; entry 12 was chosen twice but is
    // held once.
    EXPECT_EQ(Selected(), (std::vector<int>{3, 7, 12, 13}));
    form->rzbtProtectClick();
    EXPECT_EQ(form->EditMode, 0);
    EXPECT_TRUE(design.protect);
    EXPECT_TRUE(design.freePen);
    // Every entry is compared, so protection set on one that was not selected would be seen too.
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(design.palette.GetColorData(i).GetProtect(), (i == 3 || i == 7 || i == 12 || i == 13) ? 1 : 0) << i;
}

// Applying an empty selection switches protection off and clears the mark of each formerly
// protected entry. It is also what the Before button brings back afterwards, not the older
// selection with entry 3.
TEST_F(ProtectTest, EmptySelectionClearsProtectionAndStaysCleared) {
    design.palette.GetColorData(3).SetProtect(true);
    OpenPanel();
    form->SpeedButtonProtectNewClick();
    form->FormKeyDown(Qt::Key_Return, Qt::NoModifier);   // Enter applies
    EXPECT_FALSE(design.protect);
    EXPECT_EQ(design.palette.GetColorData(3).GetProtect(), 0);
    OpenPanel();
    form->SpeedButtonProtectBeforeClick();
    EXPECT_TRUE(Selected().empty());
}

// Leaving the panel applies nothing but remembers the selection. The next opening starts from the
// entries really protected, none here, and only the Before button fetches the remembered ones.
TEST_F(ProtectTest, LeavingSavesTheSelectionForBefore) {
    OpenPanel();
    form->ColorSelectorProtect->AddColor(9);
    form->ColorSelectorProtect->AddColor(4);
    form->SpeedButtonExitClick();
    EXPECT_FALSE(design.protect);   // not applied
    OpenPanel();
    EXPECT_TRUE(Selected().empty());
    form->SpeedButtonProtectBeforeClick();
    EXPECT_EQ(Selected(), (std::vector<int>{4, 9}));
}

// A rectangle takes in its left and top edge but not its right and bottom one: corners (10, 10)
// and (13, 12) cover columns 10 to 12 and rows 10 and 11. Given in reverse order they must cover
// the same pixels.
TEST_F(ProtectTest, RectanglePickIsNormalisedAndClipped) {
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            design.Set(x, y, 2);
    design.Set(10, 10, 31);
    design.Set(12, 11, 32);
    design.Set(13, 11, 33);   // column 13 is outside
    design.Set(10, 12, 34);   // row 12 is outside
    for (auto corners : {std::array<int, 4>{10, 10, 13, 12}, std::array<int, 4>{13, 12, 10, 10}}) {
        OpenPanel();
        form->iMainImageMouseDown(Qt::LeftButton, Qt::ShiftModifier, corners[0], corners[1]);
        // State 11 means that the first corner is set and the second is awaited; 0 means that no
        // pick is going on.
        EXPECT_EQ(form->PickState, 11);
        form->iMainImageMouseMove(Qt::NoModifier, 11, 11);
        // Both corners can be set with the middle button alone or the left button with Shift.
        form->iMainImageMouseDown(Qt::MiddleButton, Qt::NoModifier, corners[2], corners[3]);
        EXPECT_EQ(form->PickState, 0);
        EXPECT_EQ(Selected(), (std::vector<int>{2, 31, 32}));
        // Leaves without applying, so the second round again opens with nothing selected.
        form->SpeedButtonExitClick();
    }
    // A band leaving the design reads only the design's pixels.
    OpenPanel();
    form->iMainImageMouseDown(Qt::LeftButton, Qt::ShiftModifier, 18, 18);
    // The second corner lies far to the right and above. Clipped to the design, the rectangle is
    // columns 18 and 19, rows 0 to 17.
    form->iMainImageMouseDown(Qt::LeftButton, Qt::ShiftModifier, 400, -50);
    EXPECT_FALSE(Selected().empty());
    EXPECT_EQ(form->PickState, 0);
}

TEST_F(ProtectTest, SinglePicksAndPlainClicks) {
    design.Set(1, 1, 17);
    OpenPanel();
    form->SpeedButtonProtectOne->setChecked(true);
    form->iMainImageMouseDown(Qt::LeftButton, Qt::NoModifier, 1, 1);   // no Shift: nothing
    EXPECT_TRUE(Selected().empty());
    form->SpeedButtonProtectDelete->setChecked(true);
    // With Delete on, a pick can only take an entry out, so the pixel's entry 17 is not added.
    form->iMainImageMouseDown(Qt::LeftButton, Qt::ShiftModifier, 1, 1);
    EXPECT_TRUE(Selected().empty());
    form->SpeedButtonProtectDelete->setChecked(false);
    form->iMainImageMouseDown(Qt::MiddleButton, Qt::NoModifier, 1, 1);
    EXPECT_EQ(Selected(), std::vector<int>{17});
    // Column 25 is past the design's width of 20, so the pick is ignored and the selection stays.
    form->iMainImageMouseDown(Qt::MiddleButton, Qt::NoModifier, 25, 1);   // outside the design
    EXPECT_EQ(Selected(), std::vector<int>{17});
}

// The panel has to be closed on the design it was opened for. After a switch the free pen must
// come on again in that design, although another is already active.
TEST_F(ProtectTest, SwitchingOrClosingTheDesignClosesThePanelOnTheRightDesign) {
    TFakeDesign other;
    OpenPanel();
    form->SetActiveDesign(&other);
    EXPECT_EQ(form->EditMode, 0);
    EXPECT_TRUE(design.freePen);
    form->SetActiveDesign(&design);
    OpenPanel();
    form->ColorSelectorProtect->AddColor(5);
    form->DesignClosed(&design);
    EXPECT_EQ(form->EditMode, 0);
    // The selection belonged to the closed design, so nothing of it may remain.
    EXPECT_EQ(form->ColorSelectorProtect->GetCount(), 0);
    EXPECT_EQ(form->DIB256Palette->GetPalette(), &form->DefaultPalette());
}

// If the rows cannot be read, one message appears and nothing is selected. The first corner is
// kept, so the second can simply be given again.
TEST_F(ProtectTest, FailedRowAccessKeepsThePickOpen) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    OpenPanel();
    design.failRows = true;
    form->iMainImageMouseDown(Qt::LeftButton, Qt::ShiftModifier, 1, 1);
    form->iMainImageMouseDown(Qt::LeftButton, Qt::ShiftModifier, 5, 5);
    EXPECT_EQ(form->PickState, 11);
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_TRUE(Selected().empty());
}

// Tables with three pages of standard colours and one textile colour.
class TFakeTables : public TNoLibraryTables {
public:
    // Knows a single code, S-1 in table 2, so any other text plays a search without a result.
    bool TableFindCode(int table, const QString& code, int& pageIndex, int& position) override {
        if (table != 2 || code != QStringLiteral("S-1"))
            return false;
        pageIndex = 0;
        position = 1;
        return true;
    }
    bool TableFindColor(int table, std::uint32_t, int& pageIndex, int& position) override {
        pageIndex = 0;
        // The position repeats the table number, so the answers of two tables can be told apart.
        position = table;
        return true;
    }
    int TablePageCount(int) override { return 3; }
    bool TablePageColor(int table, int, int position, TColorData& out, int& pageNumber) override {
        // Both tables answer at the same distance from (100, 100, 100).
        out.SetNormal(table == 2 ? 110 : 90, 100, 100);
        out.Number = std::uint8_t(position);
        // Differs from the page index 0 that a search returns, so a test sees that the colour
        // stores the page number and not the index.
        pageNumber = 7;
        return true;
    }
};

class TFakeWindows : public TNoLibraryWindows {
public:
    // Keeps every page the window was sent to, which lets a test check both the pages and how
    // often it scrolled.
    void SetPageScroll(int pageIndex) override { scrolls.push_back(pageIndex); }
    std::vector<int> scrolls;
};

TEST_F(PaletteFormTest, LibrarySearchScrollsNeverBelowZeroAndOKBacksUpOnlyAHit) {
    TFakeTables tables;
    TFakeWindows windows;
    TPaletteFormSeam::SetLibraryTables(*form, &tables);
    form->SetLibraryWindows(&windows);
    Choose(5);
    form->sbLibraryClick();
    ASSERT_EQ(form->EditMode, 3);
    form->SelectLibrary(2);
    form->rzedLibrarySearch->setText(QStringLiteral("nothing"));
    EXPECT_FALSE(form->rzbtLibrarySearchOK->isEnabled());
    // Called directly, past the disabled button, the handler must still change nothing without a
    // search result.
    form->rzbtLibrarySearchOKClick();
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 0);

    form->rzedLibrarySearch->setText(QStringLiteral("S-1"));
    // The page found has index 0, so the scroll has to stay at 0 and not go below it. The text
    // without a result caused no scroll.
    EXPECT_EQ(windows.scrolls, std::vector<int>{0});
    ASSERT_TRUE(form->rzbtLibrarySearchOK->isEnabled());
    form->rzbtLibrarySearchOKClick();
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 1);
    EXPECT_EQ(design.palette.GetColorData(5).GetKind(), ckStandard);
    EXPECT_EQ(design.palette.GetColorData(5).Page, 7);
    form->rzbtLibrarySearchOKClick();   // the same colour again changes nothing
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), 1);

    form->sbLibraryClick();
    EXPECT_EQ(form->EditMode, 0);

    // The user colours leave the print size unchosen; opening the panel chooses the first size again.
    form->sbLibraryClick();
    form->SelectLibrary(4);
    form->PageControlLibrary->setCurrentWidget(form->TabSheetLibraryPrint);
    EXPECT_EQ(form->TabSheetLibraryPrint->GetComboBoxSize()->currentIndex(), -1);
    // The first click closes the panel and the second opens it again, which is when the size is
    // chosen anew.
    form->sbLibraryClick();
    form->sbLibraryClick();
    EXPECT_EQ(form->TabSheetLibraryPrint->GetComboBoxSize()->currentIndex(), 0);
}

// A file read in the file window must reach the active design through the palette window's host,
// with one undo step and one application of the palette.
TEST_F(PaletteFormTest, FileManagerWorksOnTheGridPalette) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    EXPECT_EQ(ActivePaletteHost(), form->FileHost());
    ASSERT_EQ(form->FileHost()->ActivePalette(), &design.palette);
    TPalette file;
    for (int i = 2; i < 12; ++i)
        file.SetNormal(i, 1, 2, std::uint8_t(i));
    file.SetUseColor(11);
    ASSERT_TRUE(file.SaveToFile(scratch.file("read.fcr")));

    TPFMForm manager(nullptr, form->FileHost());
    manager.SelectFolder(scratch.path());
    // Cleared first, so that finding it set at the end can only come from the file just read.
    form->PaletteChanged = false;
    manager.Manager().DoubleClick(QStringLiteral("read.fcr"), QString());
    EXPECT_EQ(Entry(5), file.GetColor(5));
    EXPECT_EQ(design.undoKinds, std::vector<int>{UNDO_KIND_PALETTE});
    EXPECT_EQ(design.applyPalette, 1);
    // The grid saw the change: the colour boxes follow and the design is repainted next.
    EXPECT_TRUE(form->PaletteChanged);
}

TEST_F(PaletteFormTest, NearestLibraryColourTieKeepsStandardAndBookNeedsAWindow) {
    TFakeTables tables;
    TPaletteFormSeam::SetLibraryTables(*form, &tables);
    Choose(6);
    form->sbCMYHLSClick();
    form->ShowRGBEditor();
    form->rzSpinEditRed->setValue(100);
    form->rzSpinEditGreen->setValue(100);
    form->rzSpinEditBlue->setValue(100);
    // Counted only now, because typing the three values has already taken a backup of its own.
    const int backups = TPaletteFormSeam::BackupCount(*form);
    form->rzbtToPantoneClick();   // no colour book open
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), backups);
    EXPECT_EQ(Entry(6), 0x646464u);
    form->rzbtToLibraryClick();
    EXPECT_EQ(design.palette.GetColorData(6).GetKind(), ckStandard);
    // The standard colour has red 110 and the other table's has red 90, both 10 away from 100. On
    // a tie the standard one is kept.
    EXPECT_EQ(design.palette.GetColorData(6).Red, 110);
    EXPECT_EQ(TPaletteFormSeam::BackupCount(*form), backups + 1);
}

class TFinderTables : public TNoLibraryTables {
public:
    bool PrinterFindColor(std::uint32_t, int& page, int& light, int& column) override {
        page = 2;
        light = 3;
        column = 4;
        return true;
    }
    bool PrinterColorAt(int, int, int, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b, int& number, int& light) override {
        r = 250;
        g = 5;
        b = 0;
        number = 40;
        light = 4;
        return true;
    }
    // Builds the name from its arguments, so a label shows which kind, page and number the window
    // asked for.
    QString ColorName(int kind, int page, int number) override {
        return QStringLiteral("K%1-%2-%3").arg(kind).arg(page).arg(number);
    }
};

class TFinderWindows : public TNoLibraryWindows {
public:
    // Finds whatever the test has put into `found`, for any colour asked.
    bool FindNearestInLibraries(std::uint32_t, const QString&, bool, TColorData& out) override {
        out = found;
        return true;
    }
    TColorData found;
};

TEST_F(PaletteFormTest, FinderLabels) {
    TFinderTables tables;
    TFinderWindows windows;
    TPaletteFormSeam::SetLibraryTables(*form, &tables);
    form->SetLibraryWindows(&windows);
    form->sbLibraryClick();
    form->SelectLibrary(1);
    form->Finder(5);
    // The table's colour is red 250, green 5, blue 0, shown as 255 less each value: 5, 250, 255.
    EXPECT_EQ(form->LabelLibraryFinder->text(), QStringLiteral(" 5-250-255"));

    form->SelectLibrary(4);
    windows.found.SetTSvStandardColor(12, 3, 1, 2, 3);
    windows.found.SetColorName(QStringLiteral("Moss"));
    windows.found.Infor |= COLOR_HAS_NAME;
    form->Finder(5);
    // The name comes in brackets, then the kind in words, then the code for kind 3, page 12,
    // number 3.
    EXPECT_EQ(form->LabelLibraryFinder->text(), QStringLiteral("[Moss]  (TSv Standard) K3-12-3"));
    windows.found.SetNormal(10, 20, 30);
    form->Finder(5);
    // A plain colour has no code, so it is shown by its values: 255 - 10, 255 - 20, 255 - 30. The
    // name set before must be gone.
    EXPECT_EQ(form->LabelLibraryFinder->text(), QStringLiteral("(Normal) 245 - 235 - 225"));

    design.palette.SetTSvTextileColor(21, 1005, 7, 1, 2, 3);
    // Page 1005 does not fit in a byte, so it shows that the page number is kept whole.
    EXPECT_EQ(form->GetColorInfoText(21), QStringLiteral("K4-1005-7"));
}

TEST_F(PaletteFormTest, ColourInfoTextOfUserColours) {
    design.palette.SetUserColor(20, 0, 0, 0, 1, 2, 3, QStringLiteral("Lib"), QStringLiteral("Rose"));
    // The text ends with a space after the colour's name. A plain colour such as entry 2 has no
    // text at all.
    EXPECT_EQ(form->GetColorInfoText(20), QStringLiteral("Lib - Rose "));
    EXPECT_EQ(form->GetColorInfoText(2), QString());
}

TEST_F(PaletteFormTest, DoubleClickPastColourCountExtendsUsedColours) {
    design.palette.SetColorCount(40);
    // Puts the cursor on entry 45 directly, in place of a mouse movement, since the double click
    // acts on the entry under the cursor.
    form->DIB256Palette->SetCursorIndex(45);
    form->DIB256PaletteDblClick();
    EXPECT_EQ(Entry(40), 0u);
    EXPECT_EQ(design.palette.GetUseColor(), 45);
}

TEST_F(PaletteFormTest, RepaintAppliesTheChangedEntryOnly8Bit) {
    Choose(9);
    form->DIB256Palette->SetNormal(9, 1, 2, 3);
    form->RepaintImage();
    EXPECT_EQ(design.appliedColors, std::vector<int>{9});
    EXPECT_FALSE(form->PaletteChanged);
    // The first repaint has cleared the mark for a change, so a second one must not apply the
    // entry again.
    form->RepaintImage();
    EXPECT_EQ(design.appliedColors.size(), 1u);
}

// With no design at all, the window edits its own default palette, with backup and undo working as
// usual.
TEST(PaletteFormAlone, ShowsTheDefaultPaletteWithoutDesign) {
    TPaletteForm form;
    form.show();
    form.SetActiveDesign(nullptr);
    EXPECT_EQ(form.DIB256Palette->GetPalette(), &form.DefaultPalette());
    form.DIB256Palette->SetChoiceIndex(3);
    form.sbCMYHLSClick();
    form.rzSpinEditA->setValue(0);
    // Cyan 0 means full red, written into the default palette.
    EXPECT_EQ(form.DefaultPalette().GetColor(3) & 0xFF, 255u);
    form.sbUndoClick();
    EXPECT_EQ(TPaletteFormSeam::BackupCount(form), 0);
}

TEST(PaletteFormAlone, PrintTabPrintsTheChosenLibrary) {
    TPaletteForm form;
    form.show();
    form.LibraryKind = 2;
    form.PageControlLibrary->setCurrentWidget(form.TabSheetLibraryPrint);
    EXPECT_EQ(form.TabSheetLibraryPrint->LibraryKind(), 2);
}


// Entries past the colour count may hold colours the design's pixels use:
// neither a hidden nor a shown window changes them.
TEST_F(PaletteFormTest, HiddenOrShownTheWindowLeavesEveryColourOfAPalette) {
    form->hide();
    TFakeDesign other;
    other.palette.SetColorCount(40);
    other.palette.SetNormal(200, 1, 2, 3);
    other.palette.SetNormal(255, 4, 5, 6);
    const std::uint32_t entry200 = other.palette.GetColor(200), entry255 = other.palette.GetColor(255);
    form->SetActiveDesign(&other);
    EXPECT_EQ(other.palette.GetColor(200), entry200);
    EXPECT_EQ(other.palette.GetColor(255), entry255) << "entry 255 keeps its colour";
    EXPECT_NE(form->DIB256Palette->GetPalette(), &design.palette) << "no pointer to another design's palette stays";
    // Closing a design that is not the active one must not disturb the palette shown.
    form->DesignClosed(&design);
    // Shown again, it shows the active design's palette, every colour as it was.
    form->show();
    form->ShowPalette(other.Palette());
    EXPECT_EQ(form->DIB256Palette->GetPalette(), &other.palette);
    EXPECT_EQ(other.palette.GetColor(200), entry200);
    EXPECT_EQ(other.palette.GetColor(255), entry255);
    EXPECT_EQ(other.palette.GetColorCount(), 40);
}

TEST_F(PaletteFormTest, RearrangeAsksToRemoveUnusedColoursOnlyAfterItRearranged) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped(&presenter);
    for (bool result : {false, true}) {
        TPaletteServices services;
        // The result is captured by value, because the window keeps the service after this turn of
        // the loop ends.
        services.RunRearrange = [result](bool, int*, int*) { return result; };
        form->SetServices(services);
        presenter.requests.clear();
        form->sbRearrangeClick();
        EXPECT_EQ(presenter.requests.size(), result ? 1u : 0u) << result;
        // The button must come up again whether or not anything was rearranged.
        EXPECT_FALSE(form->sbRearrange->isChecked());
    }
}

} // namespace
