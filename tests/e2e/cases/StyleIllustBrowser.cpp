// The style illustration browser from the palette's "Style Illustration"
// button: a folder of illustrations written by our own writer is listed with
// its tags, a double-click opens one, Read makes a new design of its whole
// style, and Merge floats another's top style, back side, into that design.
#include "Harness.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "style/DesignStyleHeaders.h"
#include "style/IllustBrowserForm.h"
#include "style/RootFolderDialog.h"
#include "style/core/StyleFixtures.h"
#include "vector/core/files/IllustFile.h"
#include "vector/core/objects/NVector.h"

#include "StyleGestures.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QFileInfo>
#include <QtEndian>
#include <QImage>
#include <QRadioButton>
#include <QTest>
#include <array>

namespace {

class StyleIllustBrowser : public e2e::TProgramTest {
protected:
    QString folder;
    void StartBrowser() {
        Start();
        folder = Scratch(QStringLiteral("illustrations"));
        QDir().mkpath(folder);
        ASSERT_TRUE(stylefix::WriteSti(folder + QStringLiteral("/b-dress.sti"), 0x30, 2));
        ASSERT_TRUE(stylefix::WriteSti(folder + QStringLiteral("/a-coat.sti"), 0x60, 3));
        platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
            .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), folder);
        ClickPalette(QStringLiteral("sbPicture"));
        ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && e2estyle::ListedTags(StyleIllustForm) == 2; },
                              "the browser listing two illustrations"));
    }
    void OpenCell(int row) {
        auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
        ASSERT_TRUE(grid);
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        ASSERT_TRUE(cell.isValid());
        DoubleClick(grid->viewport(), cell.center());
        ASSERT_TRUE(WaitUntil([] { return StyleIllustForm->DetailShown(); }, "the detail page"));
    }
};

TEST_F(StyleIllustBrowser, ReadOpensAWholeStyleAsANewDesignAndMergeFloatsAnotherIntoIt) {
    StartBrowser();
    EXPECT_EQ(e2estyle::TagText(StyleIllustForm, 0), QStringLiteral("1\na-coat.sti"));
    EXPECT_EQ(e2estyle::TagPicture(StyleIllustForm, 1).pixel(10, 10), qRgb(0x30, 0x30, 0x30));

    OpenCell(0);
    TMainImageForm* before = ActiveDesign();
    Click(Find(StyleIllustForm, QStringLiteral("sbRead")));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "a new design"));
    TMainImageForm* design = ActiveDesign();
    ASSERT_EQ(StyleHeadersOf(*design).size(), 2u) << "the top and the bottom style";
    // a-coat: three front paths in the top style, one in the bottom.
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0]->LinkNumber, 1);
    EXPECT_EQ(objects[3]->LinkNumber, 2);
    EXPECT_EQ(int(design->CanvasInfor.DPI), 160);
    for (const auto& o : objects) {
        EXPECT_GE(o->Bounds.left, 0);
        EXPECT_LE(o->Bounds.right, int(design->CanvasInfor.Width));
        EXPECT_LE(o->Bounds.bottom, int(design->CanvasInfor.Height));
    }

    Click(Find(StyleIllustForm, QStringLiteral("sbBack")));
    ASSERT_TRUE(WaitUntil([] { return !StyleIllustForm->DetailShown() && e2estyle::ListedTags(StyleIllustForm) == 2; }, "the list page"));
    OpenCell(1);
    Click(Find(StyleIllustForm, QStringLiteral("rbTopStyle")));
    Click(Find(StyleIllustForm, QStringLiteral("sbBackStyle")));
    Click(Find(StyleIllustForm, QStringLiteral("sbMerge")));
    ASSERT_TRUE(WaitUntil([&] { return design->NVector->ObjectList.size() == 5; }, "the merged back side"));
    EXPECT_EQ(ActiveDesign(), design) << "a merge makes no new design";
    EXPECT_EQ(StyleHeadersOf(*design).size(), 3u);
    const TVecData& merged = *design->NVector->ObjectList.back();
    EXPECT_EQ(merged.LinkNumber, -3) << "the back side of the third style";
    EXPECT_TRUE(merged.Selected);
    EXPECT_TRUE(design->NVector->MergeActive);
    EXPECT_FALSE(objects[0]->Selected);

    // Bring It The Canvas: the illustration's picture floats on the design
    // with the floating-image tool.
    auto* image = Find(StyleIllustForm, QStringLiteral("PaintBoxImage"));
    ASSERT_TRUE(image);
    QAction* bring = image->findChild<QAction*>(QStringLiteral("PopupBringToImage"));
    ASSERT_TRUE(bring);
    bring->trigger();
    EXPECT_TRUE(WaitForTool(24));
}

// A style holding a motif opened from the browser as a new design: the
// motif's four copies of a red square lie on its path as the style lays
// them, centred on the points that divide the path into four, wherever the
// opening moved the path to.
TEST_F(StyleIllustBrowser, AMotifsCopiesLieOnItsPathInTheOpenedStyle) {
    Start();
    folder = Scratch(QStringLiteral("illustrations"));
    QDir().mkpath(folder);
    // Along y = 200 from x = 100 to 300, four copies of the 10-dot square
    // about (50, 50), the motif's centre.
    auto motif = vectest::StraightPath(0, {{100, 200}, {300, 200}});
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = 4;
    motif->MotiveProportion = 1.0;
    motif->MotiveWidth = motif->MotiveHeight = 10.0;
    motif->MotiveCentreX = motif->MotiveCentreY = 50.0;
    auto square = vectest::StraightPath(0, {{45, 45}, {55, 45}, {55, 55}, {45, 55}, {45, 45}});
    square->Closed = square->Fill = true;
    square->PenColor = square->FillColor = 0x0000FF;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(std::move(square));
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    d.header.Division = 2;
    d.preview.assign(std::size_t(stylefile::kPreviewBytes), 0x80);
    stylefile::TIllustPart top = stylefix::Part(0, 0, 0);
    top.back.clear();
    top.front.push_back(std::move(motif));
    top.header.FrontCount = 1;
    top.header.BackCount = 0;
    d.parts[3] = std::move(top);
    d.parts[6] = stylefix::Part(1, 120, 300);
    d.imageWidth = 40;
    d.imageHeight = 30;
    d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(40, 30, 24)), 0x40);
    ASSERT_EQ(stylefile::WriteIllustFile(folder + QStringLiteral("/motif.sti"), d), 0u);
    platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
        .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), folder);
    ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible() && e2estyle::ListedTags(StyleIllustForm) == 1; },
                          "the browser listing the illustration"));
    OpenCell(0);
    TMainImageForm* before = ActiveDesign();
    Click(Find(StyleIllustForm, QStringLiteral("sbRead")));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "a new design"));
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_FALSE(objects.empty());
    const TVecData& placed = *objects.front();
    ASSERT_TRUE(placed.IsMotive);
    const QPointF start(placed.Points.front().x, placed.Points.front().y);

    // Every red pixel of the canvas belongs to a square about one of the
    // four points, and each square shows.
    Shot(ActiveDesign(), "style-motif-placed");
    const QImage shown = ActiveDesign()->iMainImage->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto red = [&](int x, int y) {
        const QPoint p = CanvasPoint(x, y);
        return shown.valid(p) && (shown.pixel(p) & 0xFFFFFF) == 0xFF0000;
    };
    int astray = 0;
    std::array<int, 4> inSquare{};
    const QRect design(0, 0, int(ActiveDesign()->CanvasInfor.Width), int(ActiveDesign()->CanvasInfor.Height));
    for (int y = design.top(); y <= design.bottom(); ++y)
        for (int x = design.left(); x <= design.right(); ++x) {
            if (!red(x, y)) continue;
            int k = 0;
            while (k < 4 && !(std::abs(x - (start.x() + 50 * k)) <= 6 && std::abs(y - start.y()) <= 6)) ++k;
            (k < 4 ? inSquare[std::size_t(k)] : astray)++;
        }
    for (int k = 0; k < 4; ++k)
        EXPECT_GE(inSquare[std::size_t(k)], 80) << "copy " << k << " about (" << start.x() + 50 * k << ", " << start.y() << ")";
    EXPECT_EQ(astray, 0) << "red pixels away from the path, which starts at (" << start.x() << ", " << start.y() << ")";
}

// The top style's preview fits the style into its box by the limiting side,
// whole, and centres it the other way: a wide, flat style spans the box's
// width in its middle.
TEST_F(StyleIllustBrowser, TheStylePreviewFitsTheStyleAndCentresIt) {
    StartBrowser();
    OpenCell(0);
    QWidget* preview = Find(StyleIllustForm, QStringLiteral("PaintBoxUpStyle"));
    ASSERT_TRUE(preview);
    // a-coat's top style: three flat paths side by side, 47 x 3 units, here
    // given lines of one unit (the file's draw none).
    const QRect style = [] {
        QRect r;
        for (const auto& o : StyleIllustForm->Parts[3]->front) {
            o->PenWidth = 1;
            r |= QRect(QPoint(o->Bounds.left, o->Bounds.top), QPoint(o->Bounds.right - 1, o->Bounds.bottom - 1));
        }
        return r;
    }();
    ASSERT_GT(style.width(), 10 * style.height());
    const QImage picture = preview->grab().toImage();
    QRect inked;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200) inked |= QRect(x, y, 1, 1);
    ASSERT_FALSE(inked.isEmpty());
    // The box holds the lines' width beside the points: a few pixels at the scale.
    EXPECT_LE(inked.left(), 6);
    EXPECT_GE(inked.right(), picture.width() - 6);
    EXPECT_NEAR(QRectF(inked).center().y(), picture.height() / 2.0, 2.0);
}

} // namespace

namespace {

// Change Image: the picture chosen in the file dialog is stored in the
// illustration after the yes, the file rewritten whole; Delete takes the
// pressed file from the folder after its question.
TEST_F(StyleIllustBrowser, ChangeImageRewritesTheFileAndDeleteRemovesIt) {
    StartBrowser();
    const QString png = Scratch(QStringLiteral("new.png"));
    QImage picture(60, 90, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    ASSERT_TRUE(picture.save(png));
    OpenCell(0);
    const QString sti = StyleIllustForm->SelectedIllustPath;
    Messages().answers = {platform::mrYes};
    WithModal([] { Click(Find(StyleIllustForm, QStringLiteral("sbImageChange"))); },
              [png](QWidget* dialog) { AnswerFileDialog(dialog, png); });
    stylefile::TIllustDocument stored;
    ASSERT_EQ(stylefile::ReadIllustFile(sti, stored), 0u);
    EXPECT_EQ(stored.imageWidth, 60);
    EXPECT_EQ(stored.imageHeight, 90);
    EXPECT_EQ(stored.image[0], 30) << "blue of the first pixel";
    EXPECT_EQ(stored.parts[3]->front.size(), 3u) << "the parts are written again";
    // The tag: 250 / 90 scales the picture to 167 x 250 at the top-left, white beside it.
    EXPECT_EQ(stored.preview[1], 200);
    EXPECT_EQ(stored.preview[199 * 3], 0xFF);
    EXPECT_EQ(StyleIllustForm->IllustImage.size(), QSize(60, 90));

    Click(Find(StyleIllustForm, QStringLiteral("sbBack")));
    ASSERT_TRUE(WaitUntil([] { return !StyleIllustForm->DetailShown() && e2estyle::ListedTags(StyleIllustForm) == 2; }, "the list page"));
    auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
    const QRect second = grid->visualRect(grid->model()->index(1, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, second.center());
    Messages().answers.assign(Messages().requests.size(), platform::mrNone);
    Messages().answers.push_back(platform::mrYes);
    Click(Find(StyleIllustForm, QStringLiteral("sbDelete")));
    ASSERT_TRUE(WaitUntil([] { return e2estyle::ListedTags(StyleIllustForm) == 1; },
                          "one illustration left"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/b-dress.sti")));
    EXPECT_TRUE(QFileInfo::exists(sti));
}

} // namespace

namespace {

// The style root changed through the root-folder dialog: the new root is
// remembered in Style.ini, its sub-folders become the source list, and the
// first of them the program's style folder.
TEST_F(StyleIllustBrowser, ANewStyleRootFillsTheSourceList) {
    StartBrowser();
    const QString root = Scratch(QStringLiteral("Styles"));
    for (const char* name : {"Woman2010", ".svn"}) QDir().mkpath(root + QLatin1Char('/') + QLatin1String(name));
    OpenCell(0);
    Messages().answers = {platform::mrOk};
    WithModal([] { Click(Find(StyleIllustForm, QStringLiteral("sbChangeBaseDirectory"))); },
              [root](QWidget* dialog) {
                  auto* chooser = qobject_cast<TBaseDirectoryDialog*>(dialog);
                  ASSERT_TRUE(chooser);
                  chooser->SelectInTree(root);
                  Click(Find(dialog, QStringLiteral("spdbtnOK")));
              });
    EXPECT_EQ(StyleIllustForm->RootPath, root);
    const platform::TIniFile ini(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("StyleIllustForm"), QStringLiteral("RootPath"), QString()), root);
    EXPECT_EQ(ini.ReadString(QStringLiteral("StyleIllustForm"), QStringLiteral("STYDirectory"), QString()),
              QStringLiteral("Woman2010"));
    auto* sources = qobject_cast<QComboBox*>(Find(StyleIllustForm, QStringLiteral("comboSource")));
    ASSERT_TRUE(sources);
    EXPECT_EQ(sources->count(), 1) << "folders starting with a full stop are not sources";
    EXPECT_EQ(StyleSourceDir, root + QStringLiteral("/Woman2010"));
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_TRUE(Messages().requests.back().text.contains(root));
}

// The browser's source folder is its own: opening it on a style root with
// sources leaves the style library's folder alone, so the library still
// lists the user's styles afterwards, not the browser's .sty tree.
TEST_F(StyleIllustBrowser, TheBrowsersSourceLeavesTheStyleLibrarysFolderAlone) {
    const QString root = Scratch(QStringLiteral("Styles"));
    QDir().mkpath(root + QStringLiteral("/Woman2010"));
    Start();
    platform::TIniFile(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")))
        .WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("RootPath"), root);
    const QString library = StyleDir;
    ASSERT_TRUE(QDir().mkpath(library + QStringLiteral("/Shirts/Basic")));
    ClickPalette(QStringLiteral("sbPicture"));
    ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && StyleIllustForm->isVisible(); }, "the browser"));
    EXPECT_EQ(StyleSourceDir, root + QStringLiteral("/Woman2010"));
    EXPECT_EQ(StyleDir, library);
    StyleIllustForm->close();

    ClickPalette(QStringLiteral("sbStyle"));
    QWidget* window = WaitForWindow(QStringLiteral("StyleForm"));
    ASSERT_TRUE(window);
    auto* categories = qobject_cast<QComboBox*>(Find(window, QStringLiteral("ComboBox")));
    ASSERT_TRUE(categories);
    EXPECT_EQ(categories->count(), 1);
    EXPECT_EQ(categories->currentText(), QStringLiteral("Shirts")) << "the library's own category";
}

// A part written by a newer program: the double-click tells the user and the
// list page stays.
TEST_F(StyleIllustBrowser, APartOfANewerVersionIsRefusedWithItsMessage) {
    StartBrowser();
    const QString path = folder + QStringLiteral("/a-coat.sti");
    std::int64_t partAt = 0;
    {
        platform::TFile file(path, platform::TFileMode::Read);
        std::int32_t version = 0;
        stylefile::ReadIllustFileHeader(file, version);
        partAt = file.Position() + stylefile::kPreviewBytes;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(partAt));
    const QByteArray was = file.read(4);
    ASSERT_EQ(qFromLittleEndian<std::int32_t>(was.constData()), stylefile::kStyleDataFileVersion);
    ASSERT_TRUE(file.seek(partAt));
    const std::int32_t newer = 9999;
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(&newer), 4), 4);
    file.close();

    const std::size_t before = Messages().requests.size();
    auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
    ASSERT_TRUE(grid);
    DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > before; }, "the refusal"));
    EXPECT_EQ(Messages().requests.back().text, GetErrorMessage(stylefile::kRefusedPartVersion));
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("newer version")));
    EXPECT_EQ(Messages().requests.back().type, platform::mtInformation);
    EXPECT_FALSE(StyleIllustForm->DetailShown());
}

} // namespace
