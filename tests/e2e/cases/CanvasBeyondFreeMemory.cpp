// A canvas whose pixels need more than the memory free is named first (its
// dots, centimetres and bytes) and made only on Yes, whichever way it is
// asked for: the New dialog of either kind, a design, a 3D design, an N3D
// document, an SVG document, a DXF drawing or a picture opened, the canvas
// enlarged or resized. Enter takes No: nothing is made and the design in
// front stays as it was. A canvas that cannot be made once agreed to is
// refused with the out-of-memory message, told once whichever way it was
// asked for, and the program goes on with every other design. The free
// memory is a figure the case sets, so no case takes more than a few
// megabytes.
#include "CanvasCase.h"
#include "DxfCase.h"

#include "foundation/core/ErrorLog.h"
#include "image/TileCache.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerForm.h"
#include "platform/FreeMemory.h"
#include "platform/FreeSpace.h"
#include "platform/UserFolders.h"
#include "platform/MessagePresenter.h"
#include "support/AllocationCap.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <sstream>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QTest>

namespace {

enum class TCanvasRoute { NewFull, New256, OpenDesign, OpenMapping, OpenSvg, OpenDxf, OpenPicture, Enlarge, Resize };

struct TCanvasAsk {
    const char* what;
    TCanvasRoute ask;
    int width, height, bits;
    int dpi;  // 0: the centimetres are not checked (the file's own resolution)
    const char* file = nullptr;  // the name of the file opened, where it matters
};
void PrintTo(const TCanvasAsk& c, std::ostream* os) { *os << c.what; }

constexpr std::int64_t kCanvasFreeFigure = 100000;
// The free space of the temporary folder's disk the cases name: room for any
// canvas they ask for, unless a case gives less.
constexpr std::int64_t kCanvasDiskFigure = 7654321098;

// The free memory and disk the cases set, given back to the machine's figures after each.
class TFreeMemoryCase : public e2e::TCanvasCase {
protected:
    void SetUp() override {
        e2e::TCanvasCase::SetUp();
        SetFreeDisk(kCanvasDiskFigure);
    }
    void TearDown() override {
        platform::SetFreeMemoryFigure(-1);
        platform::SetFreeDiskProbe({});
        e2e::TCanvasCase::TearDown();
    }
    static void SetFreeDisk(std::int64_t bytes) {
        platform::SetFreeDiskProbe([bytes](const QString&) { return bytes; });
    }
    // The New Canvas dialog answered with the user's own size in dots.
    void AnswerInDots(QWidget* dialog, int width, int height) {
        Click(Find(dialog, "Dot"));
        TypeOwnCanvasSize(dialog, QString::number(width), QString::number(height));
        ClickChild(dialog, QStringLiteral("BtnOK"));
    }
    // File > New of either kind, in dots.
    void NewInDots(const char* item, int width, int height) {
        WithModal([&] { Menu({"File", item}); }, [&](QWidget* dialog) { AnswerInDots(dialog, width, height); });
    }
};

// A canvas asked for along one route.
class TCanvasAsking : public TFreeMemoryCase {
protected:
    void OpenFile(const QString& path) {
        WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    }
    void Ask(const TCanvasAsk& c) {
        switch (c.ask) {
        case TCanvasRoute::NewFull: NewInDots("FNewCanvasFullItem", c.width, c.height); break;
        case TCanvasRoute::New256: NewInDots("FNewCanvas256Item", c.width, c.height); break;
        case TCanvasRoute::OpenDesign: {
            const QString path = Scratch("work/second.tfc");
            ASSERT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Pattern, path));
            OpenFile(path);
            break;
        }
        case TCanvasRoute::OpenMapping: {
            const QString path = Scratch(QStringLiteral("work/") + QLatin1String(c.file));
            ASSERT_TRUE(e2edesign::WriteMappingFixture(path, c.width, c.height));
            OpenFile(path);
            break;
        }
        case TCanvasRoute::OpenDxf: {
            // A drawing well inside the canvas chosen for it: nothing else is asked.
            const QString path = ScratchFile("drawing.dxf", dxfcase::Drawing({"0", "LINE", "8", "0", "10", "0", "20",
                                                                              "0", "11", "100", "21", "50"}));
            WithModals([this] { Menu({"File", "Open"}); },
                       {[path](QWidget* dialog) { AnswerFileDialog(dialog, path); },
                        [&](QWidget* dialog) { AnswerInDots(dialog, c.width, c.height); }});
            break;
        }
        case TCanvasRoute::OpenSvg:
            OpenFile(ScratchFile("drawing.svg", QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" "
                                                               "height=\"%2\"><rect x=\"10\" y=\"10\" width=\"50\" "
                                                               "height=\"40\" fill=\"red\"/></svg>")
                                                    .arg(c.width)
                                                    .arg(c.height)
                                                    .toUtf8()));
            break;
        case TCanvasRoute::OpenPicture: {
            QImage picture(c.width, c.height, QImage::Format_RGB888);
            picture.fill(qRgb(20, 120, 200));
            const QString path = Scratch("work/photo.png");
            ASSERT_TRUE(picture.save(path));
            OpenFile(path);
            break;
        }
        case TCanvasRoute::Enlarge:
            WithModal([this] { Menu({"Edit", "Enlarge Canvas"}); },
                      [this](QWidget* dialog) { TypeSize(dialog, "edNSWidth", "10"); });
            break;
        case TCanvasRoute::Resize:
            WithModal([this] { Menu({"Edit", "Resize Canvas"}); },
                      [this](QWidget* dialog) { TypeSize(dialog, "edNSResolution", "200"); });
            break;
        }
    }
    static QString Cm(int dots, int dpi) { return QLocale().toString(dots * 2.54 / dpi, 'f', 1); }
};

class CanvasBeyondFreeMemory : public TCanvasAsking, public ::testing::WithParamInterface<std::tuple<TCanvasAsk, bool>> {};

const TCanvasAsk kCanvasAsks[] = {
    {"NewFullColours", TCanvasRoute::NewFull, 400, 300, 24, 160},
    {"New256Colours", TCanvasRoute::New256, 400, 300, 8, 160},
    {"OpenADesign", TCanvasRoute::OpenDesign, 320, 240, 24, 0},
    {"OpenA3DDesign", TCanvasRoute::OpenMapping, 400, 300, 24, 100, "garment.t3d"},
    {"OpenAnN3DDocument", TCanvasRoute::OpenMapping, 400, 300, 24, 100, "garment.n3d"},
    {"OpenAnSvgDocument", TCanvasRoute::OpenSvg, 400, 300, 24, 0},
    {"OpenADxfDrawing", TCanvasRoute::OpenDxf, 1200, 900, 24, 0},
    {"OpenAPicture", TCanvasRoute::OpenPicture, 400, 300, 24, 0},
    // 10 cm at the design's 100 dots per inch, the height kept.
    {"EnlargeTheCanvas", TCanvasRoute::Enlarge, 394, 240, 24, 100},
    // The same centimetres at twice the dots per inch.
    {"ResizeTheCanvas", TCanvasRoute::Resize, 640, 480, 24, 200},
};

TEST_P(CanvasBeyondFreeMemory, IsNamedFirstAndMadeOnlyOnYes) {
    const auto& [c, yes] = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    ASSERT_NE(front, nullptr);
    const std::uint32_t paper = DesignColour(100, 100);
    const int windows = int(Form().findChild<QMdiArea*>()->subWindowList().size());
    platform::SetFreeMemoryFigure(kCanvasFreeFigure);
    Messages().requests.clear();
    Messages().answers.clear();
    if (yes) Messages().answers = {platform::mrYes};
    Ask(c);
    ASSERT_FALSE(HasFatalFailure());

    const std::int64_t rowBytes = (std::int64_t(c.width) * c.bits + 31) / 32 * 4;
    const QLocale locale;
    const QStringList named{locale.toString(c.width) + " x " + locale.toString(c.height) + " dots",
                            locale.toString(qint64(rowBytes * c.height)) + " bytes",
                            locale.toString(qint64(kCanvasFreeFigure)) + " bytes of memory",
                            locale.toString(qint64(kCanvasDiskFigure)) + " bytes free",
                            QDir::toNativeSeparators(platform::ProcessTempDir())};
    ASSERT_GE(Messages().requests.size(), 1u) << "nothing was asked before the canvas was made";
    const platform::TMessageRequest& asked = Messages().requests.front();
    for (const QString& words : named)
        EXPECT_TRUE(asked.text.contains(words)) << "the question does not name " << qPrintable(words) << ": "
                                                << qPrintable(asked.text);
    if (c.dpi > 0) {
        EXPECT_TRUE(asked.text.contains(Cm(c.width, c.dpi) + " x " + Cm(c.height, c.dpi) + " cm")) << qPrintable(asked.text);
    }
    EXPECT_EQ(platform::DefaultAnswer(asked), platform::mrNo) << "Enter would make the canvas";

    const int now = int(Form().findChild<QMdiArea*>()->subWindowList().size());
    if (!yes) {
        for (std::size_t i = 1; i < Messages().requests.size(); ++i)
            ADD_FAILURE() << "No was followed by: " << qPrintable(Messages().requests[i].text);
        EXPECT_EQ(now, windows) << "No made a design window";
        EXPECT_EQ(MainImageForm, front) << "the design in front changed";
        EXPECT_EQ(front->Bitmap()->Width, 320) << "the canvas changed size";
        EXPECT_EQ(DesignColour(100, 100), paper);
        return;
    }
    TMainImageForm* made = ActiveDesign();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Bitmap()->Width, c.width);
    EXPECT_EQ(made->Bitmap()->Height, c.height);
    const bool sameWindow = c.ask == TCanvasRoute::Enlarge || c.ask == TCanvasRoute::Resize;
    EXPECT_EQ(now, windows + (sameWindow ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(Asks, CanvasBeyondFreeMemory,
                         ::testing::Combine(::testing::ValuesIn(kCanvasAsks), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).what) +
                                    (std::get<1>(info.param) ? "_Yes" : "_Enter");
                         });

// A canvas that neither the memory nor the temporary folder's disk can hold
// is not asked about: it is refused in words that name both, whichever way it
// is asked for, and nothing changes.
class CanvasBeyondMemoryAndDisk : public TCanvasAsking, public ::testing::WithParamInterface<TCanvasAsk> {};

TEST_P(CanvasBeyondMemoryAndDisk, IsRefusedInWordsThatNameBoth) {
    const TCanvasAsk& c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    ASSERT_NE(front, nullptr);
    const std::uint32_t paper = DesignColour(100, 100);
    const int windows = int(Form().findChild<QMdiArea*>()->subWindowList().size());
    const std::int64_t rowBytes = (std::int64_t(c.width) * c.bits + 31) / 32 * 4;
    const std::int64_t disk = rowBytes * c.height - 1;
    platform::SetFreeMemoryFigure(kCanvasFreeFigure);
    SetFreeDisk(disk);
    Messages().requests.clear();
    Messages().answers = {platform::mrYes};  // taken by no question
    Ask(c);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Messages().requests.size(), 1u) << "not refused once in words";
    const platform::TMessageRequest& told = Messages().requests.front();
    EXPECT_EQ(told.buttons, platform::mbOKOnly) << "asked rather than refused: " << qPrintable(told.text);
    const QLocale locale;
    for (const QString& words : {locale.toString(qint64(rowBytes * c.height)) + " bytes",
                                 locale.toString(qint64(kCanvasFreeFigure)) + " bytes of memory",
                                 locale.toString(qint64(disk)) + " bytes free"})
        EXPECT_TRUE(told.text.contains(words)) << "the refusal does not name " << qPrintable(words) << ": "
                                               << qPrintable(told.text);
    EXPECT_EQ(int(Form().findChild<QMdiArea*>()->subWindowList().size()), windows) << "a design window was made";
    EXPECT_EQ(MainImageForm, front);
    EXPECT_EQ(front->Bitmap()->Width, 320) << "the canvas changed size";
    EXPECT_EQ(DesignColour(100, 100), paper);
}

INSTANTIATE_TEST_SUITE_P(Asks, CanvasBeyondMemoryAndDisk, ::testing::ValuesIn(kCanvasAsks),
                         [](const auto& info) { return std::string(info.param.what); });

// The pen manager's preview shows the pen through the question and the
// refusal of a canvas the memory cannot hold: a window never made lends it no
// colours.
class CanvasQuestionPenPreview : public TCanvasAsking, public ::testing::WithParamInterface<bool> {};

TEST_P(CanvasQuestionPenPreview, KeepsShowingThePen) {
    const bool refused = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ChooseInPaletteGrid(5);  // a pen colour other than the preview's ground
    if (!(PenManagerForm && PenManagerForm->isVisible())) Menu({"View", "VPenItem"});
    ASSERT_TRUE(WaitUntil([] { return PenManagerForm && PenManagerForm->isVisible(); }, "the pen manager"));
    auto* preview = PenManagerForm->findChild<QWidget*>(QStringLiteral("PenWidthPanel"));
    ASSERT_NE(preview, nullptr);
    const QImage before = preview->grab().toImage();
    const QPoint corner(1, 1), middle(preview->width() / 2, preview->height() / 2);
    ASSERT_NE(before.pixel(corner), before.pixel(middle)) << "the preview shows no pen to keep";
    platform::SetFreeMemoryFigure(kCanvasFreeFigure);
    if (refused) SetFreeDisk(1000);
    Messages().requests.clear();
    Messages().answers.clear();  // No to the question
    NewInDots("FNewCanvasFullItem", 400, 300);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Messages().requests.size(), 1u);
    const auto shownAgain = [&] { return preview->grab().toImage().pixel(middle) == before.pixel(middle); };
    WaitUntil(shownAgain, "the preview showing the pen again");
    const QImage after = preview->grab().toImage();
    EXPECT_EQ(QColor(after.pixel(corner)).name().toStdString(), QColor(before.pixel(corner)).name().toStdString()) << "the preview's ground changed";
    EXPECT_EQ(QColor(after.pixel(middle)).name().toStdString(), QColor(before.pixel(middle)).name().toStdString()) << "the preview's pen changed";
}

INSTANTIATE_TEST_SUITE_P(Canvas, CanvasQuestionPenPreview, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Refused" : "AskedAndDeclined"; });

// The memory free is not all a design may keep in memory: past the tile
// cache's budget its drawn tiles go to the swap files. A canvas within the
// memory free but beyond the budget is asked about (or refused when the
// temporary folder's disk cannot hold it either), naming the budget, the
// memory free and the disk: New Full Colours 40,000 x 40,000 (4.8 GB) with 8 GB
// free, a budget of 1.5 GB and a temporary folder on a 2 GB or a 16 GB disk.
struct TBeyondBudget {
    const char* what;
    std::int64_t disk;
    bool refused;
};
void PrintTo(const TBeyondBudget& c, std::ostream* os) { *os << c.what; }

class CanvasBeyondTheTileBudget : public TCanvasAsking, public ::testing::WithParamInterface<TBeyondBudget> {
protected:
    void TearDown() override {
        tilecache::SetBudget(0);
        TCanvasAsking::TearDown();
    }
};

TEST_P(CanvasBeyondTheTileBudget, IsNamedFirstAndNotMadeOnEnter) {
    const TBeyondBudget& c = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    const int windows = int(Form().findChild<QMdiArea*>()->subWindowList().size());
    constexpr std::int64_t kFree = 8000000000, kBudget = 1500000000;
    platform::SetFreeMemoryFigure(kFree);
    tilecache::SetBudget(kBudget);
    SetFreeDisk(c.disk);
    Messages().requests.clear();
    Messages().answers.clear();
    NewInDots("FNewCanvasFullItem", 40000, 40000);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Messages().requests.size(), 1u) << "the canvas was made unasked";
    const platform::TMessageRequest& told = Messages().requests.front();
    EXPECT_EQ(told.buttons, c.refused ? platform::mbOKOnly : platform::mbYesNo) << qPrintable(told.text);
    if (!c.refused) {
        EXPECT_EQ(platform::DefaultAnswer(told), platform::mrNo) << "Enter would make the canvas";
    }
    const QLocale locale;
    for (const QString& words : {locale.toString(qint64(120000) * 40000) + " bytes",
                                 locale.toString(qint64(kBudget)) + " bytes of them the program keeps in memory",
                                 locale.toString(qint64(kFree)) + " bytes are free",
                                 locale.toString(qint64(c.disk)) + " bytes free"})
        EXPECT_TRUE(told.text.contains(words)) << "not named: " << qPrintable(words) << ": " << qPrintable(told.text);
    EXPECT_EQ(int(Form().findChild<QMdiArea*>()->subWindowList().size()), windows) << "a design window was made";
    EXPECT_EQ(MainImageForm, front);
}

INSTANTIATE_TEST_SUITE_P(Disks, CanvasBeyondTheTileBudget,
                         ::testing::Values(TBeyondBudget{"TwoGigabyteTemporaryDisk", 2000000000, true},
                                           TBeyondBudget{"SixteenGigabyteTemporaryDisk", 16000000000, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Answers the canvas question Yes, and from then on every allocation above
// `limit` bytes fails, as when the memory runs out with the canvas half made.
// What is told after is recorded.
class TYesThenMemoryRunsOut : public platform::TMessagePresenter {
public:
    TYesThenMemoryRunsOut(platform::TRecordingPresenter& record, std::size_t limit) : record_(record), limit_(limit) {}
    int Present(const platform::TMessageRequest& request) override {
        record_.requests.push_back(request);
        if (cap) return platform::DefaultAnswer(request);
        cap = std::make_unique<testsupport::TAllocationCap>(limit_);
        return platform::mrYes;
    }
    std::unique_ptr<testsupport::TAllocationCap> cap;

private:
    platform::TRecordingPresenter& record_;
    std::size_t limit_;
};

enum class TNotMadeRoute { New, FileOpen, FileManager, ThreeDToolFile };

struct TNotMade {
    const char* what;
    TNotMadeRoute route;
    const char* file;  // the file opened: the large design, a picture or a mapping file of its size
    int width = 2000, height = 2000;  // the canvas New asks for
};
void PrintTo(const TNotMade& c, std::ostream* os) { *os << c.what; }

// How the memory runs out: a tile's pixels cannot be had (480 x 480 x 3
// bytes, taken without a throw), or every allocation above 20 KB fails, most
// of them by a throw.
enum class TShortOf : std::size_t { TilePixels = 600 * 1024, AnyBlock = 20 * 1024 };
void PrintTo(TShortOf s, std::ostream* os) { *os << (s == TShortOf::TilePixels ? "TilePixels" : "AnyBlock"); }

// Yes to a canvas the memory cannot hold, from New or a file opened any way:
// the program says once that it ran out of memory, makes no window and goes
// on with the design in front, which still draws and saves.
class CanvasNotMade : public TFreeMemoryCase, public ::testing::WithParamInterface<std::tuple<TNotMade, TShortOf>> {
protected:
    // The file of the case, 1,400 x 1,000 dots.
    QString Fixture(const char* name) {
        const QString path = Scratch(QStringLiteral("work/") + QLatin1String(name));
        const QString suffix = QFileInfo(path).suffix();
        if (suffix == QLatin1String("tfc")) {
            EXPECT_TRUE(e2edesign::WriteFixture(e2edesign::TFixture::Large, path));
        } else if (suffix == QLatin1String("png")) {
            QImage picture(1400, 1000, QImage::Format_RGB888);
            picture.fill(qRgb(20, 120, 200));
            EXPECT_TRUE(picture.save(path));
        } else {
            EXPECT_TRUE(e2edesign::WriteMappingFixture(path, 1400, 1000));
        }
        return path;
    }
    void Ask(const TNotMade& c) {
        switch (c.route) {
        case TNotMadeRoute::New: NewInDots("FNewCanvasFullItem", c.width, c.height); break;
        case TNotMadeRoute::FileOpen: {
            const QString path = Fixture(c.file);
            WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
            break;
        }
        case TNotMadeRoute::FileManager: {
            const QString path = Fixture(c.file);
            WithModal([this] { Menu({"File", "FManagerItem"}); },
                      [path](QWidget* dialog) { AnswerFileManager(dialog, path, false); });
            break;
        }
        case TNotMadeRoute::ThreeDToolFile: {
            const QString path = Fixture(c.file);
            ClickPalette("sb3D");
            ASSERT_TRUE(WaitForTool(26));
            QWidget* tool = WaitForWindow("Menu3DForm");
            ASSERT_NE(tool, nullptr);
            WithModal([&] { ClickChild(tool, "sbMFile"); },
                      [path](QWidget* dialog) { AnswerFileManager(dialog, path, false); });
            // The tool ended, to draw on the design in front again.
            ClickPalette("sb3D");
            ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != 26; }, "the 3D tool ended"));
            break;
        }
        }
    }
};

// A new canvas takes no memory for its tiles until they are drawn on (its
// refused stroke is CanvasTilesOnDemand's): only its rows' line memory
// (240 KB) can be refused while it is made.
const TNotMade kNewNotMade[] = {
    {"NewOfManyRows", TNotMadeRoute::New, nullptr, 1000, 60000},
};

const TNotMade kNotMade[] = {
    {"OpenADesign", TNotMadeRoute::FileOpen, "large.tfc"},
    {"OpenAPicture", TNotMadeRoute::FileOpen, "large.png"},
    {"OpenA3DDesign", TNotMadeRoute::FileOpen, "large.t3d"},
    {"OpenAnN3DDocument", TNotMadeRoute::FileOpen, "large.n3d"},
    {"ReadADesignInTheFileManager", TNotMadeRoute::FileManager, "large.tfc"},
    {"ReadA3DDesignInThe3DTool", TNotMadeRoute::ThreeDToolFile, "large.t3d"},
};

TEST_P(CanvasNotMade, IsToldOnceAsMemoryRunOutAndTheOtherDesignsStay) {
    const auto& [c, shortOf] = GetParam();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    ASSERT_NE(front, nullptr);
    auto* area = Form().findChild<QMdiArea*>();
    const int windows = int(area->subWindowList().size());
    platform::SetFreeMemoryFigure(kCanvasFreeFigure);
    Messages().requests.clear();
    int refused = 0;
    {
        TYesThenMemoryRunsOut answers(Messages(), std::size_t(shortOf));
        const platform::TScopedPresenter presenter(&answers);
        Ask(c);
        refused = answers.cap ? answers.cap->Refused() : 0;
    }
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GE(Messages().requests.size(), 1u) << "the canvas was not asked about";
    EXPECT_GT(refused, 0) << "no allocation was refused: the case did not reach the failure";
    QStringList told;
    for (std::size_t i = 1; i < Messages().requests.size(); ++i) told << Messages().requests[i].text;
    EXPECT_EQ(told.size(), 1) << "after Yes the program told: " << qPrintable(told.join(" | "));
    EXPECT_TRUE(told.value(0).startsWith(GetErrorMessage(ERR_MEMORY)))
        << "the canvas not made was not told as memory run out: " << qPrintable(told.join(" | "));
    EXPECT_EQ(int(area->subWindowList().size()), windows) << "a window of the canvas not made stayed";
    EXPECT_EQ(MainImageForm, front) << "the design in front is no longer current";
    // The design in front works on: a stroke, then saved whole.
    const std::uint32_t before = DesignColour(160, 100);
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    EXPECT_NE(DesignColour(160, 100), before) << "the design in front no longer takes a stroke";
    SaveAs(Scratch("work/after.tfc"));
    EXPECT_EQ(ReadDesign(Scratch("work/after.tfc")).width, 320);
}

std::string NotMadeName(const ::testing::TestParamInfo<std::tuple<TNotMade, TShortOf>>& info) {
    std::ostringstream name;
    PrintTo(std::get<1>(info.param), &name);
    return std::string(std::get<0>(info.param).what) + "_" + name.str();
}

INSTANTIATE_TEST_SUITE_P(Routes, CanvasNotMade,
                         ::testing::Combine(::testing::ValuesIn(kNotMade),
                                            ::testing::Values(TShortOf::TilePixels, TShortOf::AnyBlock)),
                         NotMadeName);
INSTANTIATE_TEST_SUITE_P(New, CanvasNotMade,
                         ::testing::Combine(::testing::ValuesIn(kNewNotMade), ::testing::Values(TShortOf::AnyBlock)),
                         NotMadeName);

} // namespace
