// The garment detail library from the vector tool's Attach entries: a style
// read from an illustration becomes a design with a coat body whose collar
// line is marked; a collar detail written by our own style writer is fitted
// onto it from the library's grid ("Fit Normal"), and the fitted collar, still
// selected, is saved as a new detail of another part folder, listed at once
// and read back.
#include "CanvasCase.h"
#include "PaintRecorder.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "style/DesignStyleHeaders.h"
#include "style/GarmentDetailForm.h"
#include "style/IllustBrowserForm.h"
#include "colour/core/Palette.h"
#include "style/core/GarmentDetailFiles.h"
#include "vector/VectorServices.h"
#include "vector/core/files/IllustFile.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/StyleFile.h"

#include "StyleGestures.h"
#include "VectorDesign.h"
#include "vector/core/files/StyleRecordBytes.h"
#include "vector/core/objects/VecObjects.h"

#include <QApplication>
#include <QComboBox>
#include <QWheelEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTableWidget>
#include <cmath>

namespace {

std::unique_ptr<TVecData> Straight(int window, tagDPOINT a, tagDPOINT b, std::initializer_list<int> roles) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = 1;
    o->PenWidth = 1;
    o->Points = {a, {a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3},
                 {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3}, b};
    o->PointFlags.assign(1, 0);
    for (int r : roles) o->StyleParts.Add(r);
    o->CalcBoundRect();
    return o;
}

// A coat (garment kind 1) whose top style is one line marked as the collar
// line: roles 6 and 7 at its points 0 and 3.
bool WriteCoat(const QString& path) {
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    d.header.Division = 2;
    d.preview.assign(std::size_t(stylefile::kPreviewBytes), 0x80);
    stylefile::TIllustPart& top = d.parts[3].emplace();
    stylefile::InitStyleDataFileHeader(top.header);
    top.header.GarmentKind = 1;
    top.header.FrontAnchors[6] = 0;
    top.header.FrontAnchors[7] = 3;
    top.front.push_back(Straight(0, {100, 100}, {160, 100}, {6, 7}));
    top.back.push_back(Straight(1, {100, 100}, {160, 100}, {}));
    top.header.FrontCount = 1;
    top.header.BackCount = 1;
    d.imageWidth = 40;
    d.imageHeight = 30;
    d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(40, 30, 24)), 0x40);
    return stylefile::WriteIllustFile(path, d) == 0;
}

// A collar whose own collar line, from (10, 10) to (130, 10), is twice the
// coat's; its point 1 lies 20 right of and 20 below the line's start.
bool WriteCollar(const QString& path) {
    stylefile::TStyleDocument collar;
    stylefile::InitStyleDataFileHeader(collar.header);
    collar.header.FrontAnchors[31] = 0;
    collar.header.FrontAnchors[32] = 3;
    auto o = Straight(0, {10, 10}, {130, 10}, {31, 32});
    o->Points[1] = {30, 30};
    collar.front.push_back(std::move(o));
    return stylefile::WriteStyleFile(path, collar) == 0;
}

class GarmentDetail : public e2e::TCanvasCase {
protected:
    QString library;
    void MakeLibrary() {
        library = Scratch(QStringLiteral("details"));
        QDir(library).mkpath(QStringLiteral("mine/coat/collar"));
        QDir(library).mkpath(QStringLiteral("mine/coat/pocket"));
        ASSERT_TRUE(WriteCollar(library + QStringLiteral("/mine/coat/collar/round.sty")));
        platform::TIniFile ini(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
        ini.WriteString(QStringLiteral("CombiDetail"), QStringLiteral("RootPath"), library);
        ini.WriteString(QStringLiteral("CombiDetail"), QStringLiteral("Directory"), QStringLiteral("mine"));
    }
    // The style illustration browser reads the coat as a new design.
    TMainImageForm* OpenCoat() {
        const QString folder = Scratch(QStringLiteral("illustrations"));
        QDir().mkpath(folder);
        EXPECT_TRUE(WriteCoat(folder + QStringLiteral("/coat.sti")));
        platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
            .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), folder);
        ClickPalette(QStringLiteral("sbPicture"));
        EXPECT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && e2estyle::ListedTags(StyleIllustForm) == 1; },
                              "the browser listing the coat"));
        auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
        DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
        EXPECT_TRUE(WaitUntil([] { return StyleIllustForm->DetailShown(); }, "the detail page"));
        TMainImageForm* before = ActiveDesign();
        Click(Find(StyleIllustForm, QStringLiteral("sbRead")));
        EXPECT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "the coat's design"));
        StyleIllustForm->hide();
        return ActiveDesign();
    }
    void ChooseCell(QTableWidget* grid, int row, int column, Qt::MouseButton button) {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), button, Qt::NoModifier, cell.center());
    }
    // A library of one detail, mine/coat/button/<name>: two strokes of one
    // group, (100, 50)-(110, 50) and (100, 60)-(120, 50), drawn `penWidth`
    // wide (0: no line); its path.
    QString WriteButtonLibrary(const QString& name = QStringLiteral("button.tfc"), double penWidth = 0) {
        library = Scratch(QStringLiteral("details"));
        QDir(library).mkpath(QStringLiteral("mine/coat/button"));
        TVecDataList drawn;
        drawn.push_back(Straight(1, {100, 50}, {110, 50}, {}));
        drawn.push_back(Straight(1, {100, 60}, {120, 50}, {}));
        for (auto& o : drawn) {
            o->PenWidth = penWidth;
            o->Selected = true;
        }
        // One group; the second stroke's member number 600 keeps its low nine bits.
        drawn[0]->GroupNumber = 10001;
        drawn[1]->GroupNumber = 10600;
        TPalette palette;
        garmentdetail::TDetailSave how;
        how.path = library + QStringLiteral("/mine/coat/button/") + name;
        how.selection = &drawn;
        how.windowNumber = 1;
        how.palette = &palette;
        how.dpi = 160;
        EXPECT_EQ(garmentdetail::SaveDetail(how), 0u);
        platform::TIniFile ini(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
        ini.WriteString(QStringLiteral("CombiDetail"), QStringLiteral("RootPath"), library);
        ini.WriteString(QStringLiteral("CombiDetail"), QStringLiteral("Directory"), QStringLiteral("mine"));
        return how.path;
    }
    // The window opened on the buttons by the vector tool's Attach > Button.
    TDetailForm* OpenButtons() {
        ClickPalette("sbVector");
        EXPECT_TRUE(WaitForTool(toolVector));
        EXPECT_NE(WaitForShown("VectorForm"), nullptr);
        PalettePopup({"PopupAttach", "SubButton"}, QPoint(200, 200));
        return qobject_cast<TDetailForm*>(WaitForShown("DetailForm"));
    }
    // The pattern design and the button library's window with its first
    // cell chosen; the grid in `grid`, null for both when the window did not come.
    TDetailForm* OpenButtonCell(QTableWidget*& grid, double penWidth = 0) {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        WriteButtonLibrary(QStringLiteral("button.tfc"), penWidth);
        TDetailForm* form = OpenButtons();
        grid = form ? Child<QTableWidget>(form, "StringGrid1") : nullptr;
        if (grid) ChooseCell(grid, 0, 0, Qt::LeftButton);
        return grid ? form : nullptr;
    }
};

TEST_F(GarmentDetail, ACollarIsFittedOntoTheCoatAndSavedAsANewDetail) {
    Start();
    MakeLibrary();
    TMainImageForm* design = OpenCoat();
    ASSERT_NE(design, nullptr);
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 1u);
    const tagDPOINT p6 = objects[0]->Points[0], p7 = objects[0]->Points[3];
    ASSERT_DOUBLE_EQ(p7.x - p6.x, 60.0);

    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* vector = WaitForShown("VectorForm");
    ASSERT_NE(vector, nullptr);
    ClickChild(vector, "sbObjectEdit");
    const int midX = int(std::lround((p6.x + p7.x) / 2)), midY = int(std::lround(p6.y));
    ClickAt(midX, midY);
    ASSERT_TRUE(objects[0]->Selected) << "the coat's line picked";
    PalettePopup({"PopupAttach", "SubCollar"}, QPoint(midX, midY));

    auto* form = qobject_cast<TDetailForm*>(WaitForShown("DetailForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox1")->currentText(), QStringLiteral("coat")) << "the coat's kind";
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("collar"));
    ASSERT_NE(form->ChosenPart(), nullptr);
    ASSERT_EQ(form->ChosenPart()->Files.size(), 1u);
    EXPECT_EQ(form->Picture(0).size(), QSize(80, 100));

    auto* grid = Child<QTableWidget>(form, "StringGrid1");
    ChooseCell(grid, 0, 0, Qt::LeftButton);
    ContextClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    ChooseFromPopup({"FitNormal1"});

    // The attach entry was chosen with the coat's line selected: the library
    // replaces the selection, so the line goes once its anchors are read. The
    // collar is halved about its start, which lands on the collar line's start.
    ASSERT_EQ(objects.size(), 1u);
    const TVecData& collar = *objects[0];
    EXPECT_EQ(collar.LinkNumber, 1);
    EXPECT_TRUE(collar.Selected);
    EXPECT_TRUE(collar.StyleParts.Contains(31));
    EXPECT_NEAR(collar.Points[0].x, p6.x, 1e-9);
    EXPECT_NEAR(collar.Points[0].y, p6.y, 1e-9);
    EXPECT_NEAR(collar.Points[1].x, p6.x + 10, 1e-9);
    EXPECT_NEAR(collar.Points[1].y, p6.y + 10, 1e-9);
    EXPECT_NEAR(collar.Points[3].x, p7.x, 1e-9);
    ASSERT_TRUE(design->NVector->HasSelection);
    Shot(form, "garment-detail-fitted");

    // The selected collar is saved into the pocket folder.
    auto* parts = Child<QComboBox>(form, "ComboBox2");
    parts->setCurrentIndex(parts->findText(QStringLiteral("pocket")));
    form->ComboBox2Change();
    ASSERT_TRUE(Child(form, "sbSave")->isEnabled());
    WithModal([&] { Click(Child(form, "sbSave")); },
              [](QWidget* dialog) {
                  auto* ask = qobject_cast<QInputDialog*>(dialog);
                  ASSERT_NE(ask, nullptr);
                  ask->setTextValue(QStringLiteral("small collar"));
                  ask->accept();
              });
    const QString saved = library + QStringLiteral("/mine/coat/pocket/small collar.tfc");
    ASSERT_TRUE(QFileInfo::exists(saved));
    ASSERT_NE(form->ChosenPart(), nullptr);
    ASSERT_EQ(form->ChosenPart()->Files.size(), 1u) << "listed at once";
    EXPECT_FALSE(form->Picture(0).isNull());
    TVecDataList read;
    ASSERT_EQ(garmentdetail::ReadDesignDetail(saved, 1, read), 0u);
    ASSERT_EQ(read.size(), 1u);
    // Moved so that its extent starts at the pen margin (1).
    EXPECT_NEAR(read[0]->Points[0].x, 1.0, 1e-9);
    EXPECT_NEAR(read[0]->Points[3].x - read[0]->Points[0].x, 60.0, 1e-9);
}

// A button detail (two strokes, 20 x 10) saved by the detail save from a
// design: "Normal" floats it at the image's top-left as the only selection,
// "Mirror" flips it inside its extent, "Spread" lays a row of copies between
// two clicks, one every 40 pixels, in one new group; the delete button moves
// the detail to the trash after its question.
// A library in a folder of a long name, as a designer's may be: the window
// shows the whole path, wrapped inside it, and keeps the width it has over
// a short folder (it grew as wide as the name and covered the design).
TEST_F(GarmentDetail, ALibraryInALongFolderKeepsTheWindowItsWidth) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    WriteButtonLibrary();
    TDetailForm* form = OpenButtons();
    ASSERT_NE(form, nullptr);
    const int width = form->width();
    form->close();
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }, "the window closed"));

    const QString deep = Scratch(QString(150, u'd'));
    ASSERT_TRUE(QDir().rename(library, deep));
    platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
        .WriteString(QStringLiteral("CombiDetail"), QStringLiteral("RootPath"), deep);
    PalettePopup({"PopupAttach", "SubButton"}, QPoint(200, 200));  // the vector tool is still on
    form = qobject_cast<TDetailForm*>(WaitForShown("DetailForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("button")) << "the library read";
    QString shown = Child<QLabel>(form, "lbPath")->text();
    EXPECT_EQ(shown.remove(QChar(0x200B)), QDir(deep).filePath("mine"));
    EXPECT_LE(form->width(), width) << "the window widened by the folder's name";
}

TEST_F(GarmentDetail, AButtonIsPlacedMirroredSpreadAndDeleted) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QString button = WriteButtonLibrary();
    auto* form = OpenButtons();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("button"));
    EXPECT_EQ(form->ReplaceMode, 0) << "nothing was selected";
    auto* grid = Child<QTableWidget>(form, "StringGrid1");
    const QPoint cell = grid->visualRect(grid->model()->index(0, 0)).center();
    ChooseCell(grid, 0, 0, Qt::LeftButton);

    TMainImageForm* design = ActiveDesign();
    const TVecDataList& objects = design->NVector->ObjectList;
    ContextClick(grid->viewport(), cell);
    ChooseFromPopup({"Normal1"});
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_TRUE(design->NVector->MergeActive);
    EXPECT_TRUE(objects[0]->Selected && objects[1]->Selected);
    const std::int32_t base = design->GroupCounter;
    EXPECT_EQ(objects[0]->GroupNumber, base + 1);
    EXPECT_EQ(objects[1]->GroupNumber, base + 88);
    // Saved with its extent at (0, 0): placed from the image's top-left.
    EXPECT_NEAR(objects[0]->Points[0].x, 0.0, 1e-9);
    EXPECT_NEAR(objects[1]->Points[3].x, 20.0, 1e-9);

    // Mirror replaces the floating copy with the flipped one.
    ContextClick(grid->viewport(), cell);
    ChooseFromPopup({"Mirror1"});
    ASSERT_EQ(objects.size(), 2u) << "the floating placement went first";
    EXPECT_NEAR(objects[0]->Points[0].x, 20.0, 1e-9);
    EXPECT_NEAR(objects[1]->Points[3].x, 0.0, 1e-9);
    design->NVector->MergeActive = false;
    VecDrawEngine()->Selection.DeselectAllObjects();

    // A spread from (40, 100) to (140, 100), four wheel turns back and the
    // plus key taking the distance from 40 to 37: copies at 40, 77 and 114.
    ContextClick(grid->viewport(), cell);
    ChooseFromPopup({"Spread1"});
    EXPECT_EQ(VecDrawEngine()->MovingState, 1) << "the detail follows the mouse";
    ClickAt(40, 100);
    EXPECT_EQ(VecDrawEngine()->MovingState, 2) << "the start is fixed";
    QWidget* canvas = design->iMainImage;
    for (int turn = 0; turn < 4; ++turn) {
        QWheelEvent back(QPointF(10, 10), canvas->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &back);
    }
    EXPECT_EQ(VecDrawEngine()->MovingDistance, 36);
    Key(Qt::Key_Plus);
    EXPECT_EQ(VecDrawEngine()->MovingDistance, 37);
    Move(120, 100);
    ClickAt(140, 100);
    EXPECT_EQ(VecDrawEngine()->MovingState, 0) << "laid down";
    ASSERT_EQ(objects.size(), 8u);
    const std::int32_t group = objects[2]->GroupNumber;
    EXPECT_GT(group, 0);
    for (std::size_t i = 2; i < 8; ++i) EXPECT_EQ(objects[i]->GroupNumber, group);
    // The detail's extent (0, 0)-(20, 10) centred on each point.
    EXPECT_NEAR(objects[2]->Points[0].x, 30.0, 1e-9);
    EXPECT_NEAR(objects[4]->Points[0].x, 67.0, 1e-9);
    EXPECT_NEAR(objects[6]->Points[0].x, 104.0, 1e-9);
    EXPECT_NEAR(objects[6]->Points[0].y, 95.0, 1e-9);

    // No keeps the file; Yes moves it to the trash and empties the grid.
    ChooseCell(grid, 0, 0, Qt::LeftButton);
    Messages().answers.push_back(platform::mrNo);
    Click(Child(form, "sbDelete"));
    EXPECT_TRUE(QFileInfo::exists(button));
    Messages().answers.push_back(platform::mrYes);
    Click(Child(form, "sbDelete"));
    EXPECT_FALSE(QFileInfo::exists(button));
    ASSERT_NE(form->ChosenPart(), nullptr);
    EXPECT_TRUE(form->ChosenPart()->Files.empty());

    // A new part folder of the garment kind is made and chosen; its delete
    // asks first, Cancel keeps it, OK moves it to the trash.
    WithModal([&] { Click(Child(form, "sbNewFolder")); },
              [](QWidget* dialog) {
                  auto* ask = qobject_cast<QInputDialog*>(dialog);
                  ASSERT_NE(ask, nullptr);
                  ask->setTextValue(QStringLiteral("cuffs"));
                  ask->accept();
              });
    const QString cuffs = library + QStringLiteral("/mine/coat/cuffs");
    ASSERT_TRUE(QFileInfo(cuffs).isDir());
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox2")->currentText(), QStringLiteral("cuffs"));
    Messages().answers.push_back(platform::mrCancel);
    Click(Child(form, "sbDeleteFolder"));
    EXPECT_TRUE(QFileInfo(cuffs).isDir());
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox2")->currentIndex(), 0) << "back on the first part";
    Child<QComboBox>(form, "ComboBox2")->setCurrentIndex(Child<QComboBox>(form, "ComboBox2")->findText("cuffs"));
    Messages().answers.push_back(platform::mrOk);
    Click(Child(form, "sbDeleteFolder"));
    EXPECT_FALSE(QFileInfo::exists(cuffs));
    EXPECT_EQ(Child<QComboBox>(form, "ComboBox2")->findText("cuffs"), -1);
}

// A spread's detail follows the mouse as the vector tool's moving objects:
// each move draws again only the place the 20 x 10 detail left and the one
// it reached (with the start's box and the line once the first click fixed
// it), the view then shows what a whole repaint shows (its strokes 2 pixels
// wide), and near the design's edge the detail stays inside it.
TEST_F(GarmentDetail, ASpreadRepaintsOnlyWhereTheDetailMovedAndLeavesNoTrail) {
    QTableWidget* grid = nullptr;
    ASSERT_NE(OpenButtonCell(grid, 2), nullptr);
    ContextClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    ChooseFromPopup({"Spread1"});
    TVecDraw* engine = VecDrawEngine();
    ASSERT_EQ(engine->MovingState, 1);
    TSvLayerImage* view = ActiveDesign()->iMainImage;
    e2e::TPaintRecorder recorder(view);
    const auto onView = [view](QPoint centre, int margin) {
        return QRect(view->BitmapToCanvasX(centre.x() - 10 - margin), view->BitmapToCanvasY(centre.y() - 5 - margin),
                     view->BitmapToCanvasX(centre.x() + 10 + margin) - view->BitmapToCanvasX(centre.x() - 10 - margin),
                     view->BitmapToCanvasY(centre.y() + 5 + margin) - view->BitmapToCanvasY(centre.y() - 5 - margin));
    };
    Move(100, 100);
    recorder.Take();
    struct TStep {
        QPoint to;
        bool click;    // a click at the point after the move
        QPoint shown;  // where the detail's centre then is
    };
    // The second move runs into the left edge: the detail stops at x 10.
    const TStep steps[] = {{{140, 120}, false, {140, 120}}, {{2, 60}, false, {10, 60}},
                           {{80, 60}, true, {80, 60}},      {{150, 90}, false, {150, 90}},
                           {{120, 140}, false, {120, 140}}};
    QPoint was(100, 100);
    for (const TStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "to " << step.to.x() << "," << step.to.y());
        Move(step.to.x(), step.to.y());
        const QRegion painted = recorder.Take();
        EXPECT_EQ(engine->MovingPointer, step.shown);
        EXPECT_TRUE(e2e::Covers(painted, onView(was, 0) & view->rect())) << "the place it left";
        EXPECT_TRUE(e2e::Covers(painted, onView(step.shown, 0))) << "the place it reached";
        // Five times the line width once the start is fixed, and the marks' reach.
        const int margin = engine->MovingState == 2 ? 5 * 2 + 12 : 2 * 2 + 12;
        const QRect around = onView(was, margin) | onView(step.shown, margin) |
                             (engine->MovingState == 2 ? onView(engine->MovingStart, margin) : QRect());
        EXPECT_TRUE(around.contains(painted.boundingRect()))
            << "nothing far from them: painted " << painted.boundingRect().x() << "," << painted.boundingRect().y()
            << " " << painted.boundingRect().width() << "x" << painted.boundingRect().height();
        const auto [shown, repainted] = e2e::ShownAndRepainted(recorder, view);
        EXPECT_TRUE(shown == repainted) << "no trail of the detail";
        was = step.shown;
        if (step.click) {
            ClickAt(step.to.x(), step.to.y());
            EXPECT_EQ(engine->MovingState, 2);
            EXPECT_EQ(engine->MovingStart, step.shown);
            recorder.Take();
            Shot(view, QStringLiteral("GarmentDetail-spread-started"));
        }
    }
    // The second click lays the copies from the start to the pointer and ends the spread.
    const std::size_t before = ActiveDesign()->NVector->ObjectList.size();
    ClickAt(120, 140);
    EXPECT_EQ(engine->MovingState, 0);
    EXPECT_EQ(engine->MovingObjects, nullptr);
    EXPECT_GT(ActiveDesign()->NVector->ObjectList.size(), before);
    const auto [shown, repainted] = e2e::ShownAndRepainted(recorder, view);
    EXPECT_TRUE(shown == repainted) << "the laid copies and nothing of the feedback";
    Shot(view, QStringLiteral("GarmentDetail-spread-laid"));
}

// Enter on the grid places the chosen detail, as its double click does.
TEST_F(GarmentDetail, EnterOnTheGridPlacesTheChosenDetail) {
    QTableWidget* grid = nullptr;
    TDetailForm* form = OpenButtonCell(grid);
    ASSERT_NE(form, nullptr);
    TMainImageForm* design = ActiveDesign();
    ASSERT_TRUE(design->NVector->ObjectList.empty());
    KeyTo(grid, Qt::Key_Return);
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 2u) << "Enter placed nothing";
    EXPECT_TRUE(design->NVector->MergeActive);
    EXPECT_NEAR(objects[1]->Points[3].x, 20.0, 1e-9);
    EXPECT_TRUE(form->isVisible()) << "the window stays for the next detail";
}

// A detail from a damaged style file, built byte by byte: ellipses (one a
// motif's part) and a rectangle whose boxes are stored turned about, and
// texts counting characters no style file holds, at the top, in a motif and
// two motifs down. Placed on a design with Enter, put down and saved, the
// design's file holds what was put down: the ellipses and the rectangle in
// their boxes put in order, the motif with the parts it was placed with,
// and no text whose count is not its length; only the text without a
// character, which draws nothing, is not kept.
TEST_F(GarmentDetail, ADamagedDetailIsSavedAsItWasPutDown) {
    using namespace stylebytes;
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    library = Scratch(QStringLiteral("details"));
    QDir(library).mkpath(QStringLiteral("mine/coat/button"));
    TRecord inner = Segment(0, 0, 10, 0);
    inner.children = {Segment(1, 1, 5, 5), Text(3, 0, 0), Shape(3, 9, 8, 1, 2)};
    TRecord outer = Segment(100, 50, 200, 50);
    outer.children = {inner, Text(2, 0, 0), Segment(2, 2, 6, 6)};
    ASSERT_TRUE(Write(library + QStringLiteral("/mine/coat/button/damaged.sty"),
                      StyleFile({outer, Text(5, 60, 30), Shape(3, 260, 150, 200, 110), Shape(2, 90, 80, 30, 20)})));
    platform::TIniFile ini(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
    ini.WriteString(QStringLiteral("CombiDetail"), QStringLiteral("RootPath"), library);
    ini.WriteString(QStringLiteral("CombiDetail"), QStringLiteral("Directory"), QStringLiteral("mine"));
    TDetailForm* form = OpenButtons();
    ASSERT_NE(form, nullptr);
    auto* grid = Child<QTableWidget>(form, "StringGrid1");
    ASSERT_NE(grid, nullptr);
    ChooseCell(grid, 0, 0, Qt::LeftButton);
    ASSERT_TRUE(form->CurrentEntry() && form->CurrentEntry()->FileName == QStringLiteral("damaged.sty"));
    KeyTo(grid, Qt::Key_Return);
    TMainImageForm* design = ActiveDesign();
    const TVecDataList& placed = design->NVector->ObjectList;
    ASSERT_EQ(placed.size(), 4u) << "the detail was not placed whole";
    EXPECT_EQ(vectest::TextsCountingWhatTheyLack(placed), 0) << "placed texts count characters they lack";
    EXPECT_EQ(placed[2]->Kind, 3);
    EXPECT_LT(placed[2]->Bounds.left, placed[2]->Bounds.right) << "the ellipse's box is turned about";
    EXPECT_LT(placed[2]->Bounds.top, placed[2]->Bounds.bottom);
    EXPECT_LT(placed[3]->Bounds.left, placed[3]->Bounds.right) << "the rectangle's box is turned about";
    // The motif two levels down keeps its ellipse, its text left out.
    ASSERT_TRUE(placed[0]->Children && !placed[0]->Children->empty() && (*placed[0]->Children)[0]->Children);
    const TVecDataList& placedInner = *(*placed[0]->Children)[0]->Children;
    ASSERT_EQ(placedInner.size(), 2u) << vectest::KindsCountsAndBoxes(placedInner).toStdString();
    EXPECT_EQ(placedInner[1]->Kind, 3) << "the motif's ellipse was not placed";
    EXPECT_LT(placedInner[1]->Bounds.left, placedInner[1]->Bounds.right);
    // Put down with a click.
    Move(200, 180);
    ClickAt(200, 180);
    ASSERT_FALSE(design->NVector->MergeActive);

    TVecDataList drawing;
    for (const std::size_t i : {0, 2, 3}) {
        auto copy = std::make_unique<TVecData>(0);
        ASSERT_TRUE(copy->Copy(*placed[i]));
        drawing.push_back(std::move(copy));
    }
    const QString saved = Scratch(QStringLiteral("placed.tfc"));
    SaveAs(saved);
    ASSERT_TRUE(WaitForFile(saved));
    EXPECT_EQ(vectest::KindsCountsAndBoxes(ReadSavedObjects(saved)).toStdString(),
              vectest::KindsCountsAndBoxes(drawing).toStdString())
        << "the saved design holds other than was placed";
}

// Placed in replace mode (objects selected when the window opened), a detail
// file that cannot be read changes nothing: the selection is replaced only
// once the detail is read.
TEST_F(GarmentDetail, AnUnreadableDetailLeavesTheSelectionItWouldReplace) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    // A good detail, two strokes, beside one that cannot be read.
    const QString goodPath = WriteButtonLibrary(QStringLiteral("good.tfc"));
    {
        QFile bad(QFileInfo(goodPath).dir().filePath(QStringLiteral("bad.tfc")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(200, char(0x5A)));
    }

    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* vector = WaitForShown("VectorForm");
    ASSERT_NE(vector, nullptr);
    ClickChild(vector, "sbRect");
    ClickAt(100, 100);
    ClickAt(160, 150);
    ClickChild(vector, "sbObjectEdit");
    ClickAt(100, 125);
    TMainImageForm* design = ActiveDesign();
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_TRUE(objects[0]->Selected);
    const TVecData* drawn = objects[0].get();

    PalettePopup({"PopupAttach", "SubButton"}, QPoint(200, 200));
    auto* form = qobject_cast<TDetailForm*>(WaitForShown("DetailForm"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ReplaceMode, 1) << "an object was selected";
    auto* grid = Child<QTableWidget>(form, "StringGrid1");
    // The cell of a file of the grid.
    const auto cellOf = [&](const QString& name) {
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                ChooseCell(grid, r, c, Qt::LeftButton);
                if (form->CurrentEntry() && form->CurrentEntry()->FileName == name)
                    return QPoint(c, r);
            }
        return QPoint(-1, -1);
    };
    const auto place = [&](QPoint cell) {
        ChooseCell(grid, cell.y(), cell.x(), Qt::LeftButton);
        ContextClick(grid->viewport(), grid->visualRect(grid->model()->index(cell.y(), cell.x())).center());
        ChooseFromPopup({"Normal1"});
    };
    const QPoint bad = cellOf(QStringLiteral("bad.tfc")), good = cellOf(QStringLiteral("good.tfc"));
    ASSERT_GE(bad.x(), 0);
    ASSERT_GE(good.x(), 0);
    place(bad);
    ASSERT_EQ(objects.size(), 1u) << "the selection was deleted before the detail was read";
    EXPECT_EQ(objects[0].get(), drawn);
    EXPECT_FALSE(design->NVector->MergeActive);

    // A detail that reads takes the selection's place.
    place(good);
    ASSERT_EQ(objects.size(), 2u);
    // The strokes float from the image's top-left; the rectangle lay at (100, 100).
    for (const auto& o : objects) {
        EXPECT_LT(o->Bounds.left, 50) << "the replaced rectangle is still there";
        EXPECT_TRUE(o->Selected);
    }
    EXPECT_TRUE(design->NVector->MergeActive);
}

} // namespace
