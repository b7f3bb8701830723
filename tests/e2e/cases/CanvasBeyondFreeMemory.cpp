// A canvas whose pixels need more than the memory free is named first (its
// dots, centimetres and bytes) and made only on Yes, whichever way it is
// asked for: the New dialog of either kind, a design, an SVG document or a
// picture opened, the canvas enlarged or resized. Enter takes No: nothing is made and
// the design in front stays as it was. A canvas that cannot be made once
// agreed to is refused with the out-of-memory message, and the program goes
// on with every other design. The free memory is a figure the case sets, so
// no case takes more than a few megabytes.
#include "CanvasCase.h"

#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/FreeMemory.h"
#include "platform/MessagePresenter.h"
#include "support/AllocationCap.h"

#include <QComboBox>
#include <functional>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QTest>

namespace {

enum class TCanvasRoute { NewFull, New256, OpenDesign, OpenSvg, OpenPicture, Enlarge, Resize };

struct TCanvasAsk {
    const char* what;
    TCanvasRoute ask;
    int width, height, bits;
    int dpi;  // 0: the centimetres are not checked (the file's own resolution)
};
void PrintTo(const TCanvasAsk& c, std::ostream* os) { *os << c.what; }

constexpr std::int64_t kCanvasFreeFigure = 100000;

// The free memory the cases set, given back to the machine's figure after each.
class TFreeMemoryCase : public e2e::TCanvasCase {
protected:
    void TearDown() override {
        platform::SetFreeMemoryFigure(-1);
        e2e::TCanvasCase::TearDown();
    }
    // File > New of either kind, the user's own size in dots; `beforeOk` runs
    // just before OK is clicked.
    void NewInDots(const char* item, int width, int height, const std::function<void()>& beforeOk = nullptr) {
        WithModal([&] { Menu({"File", item}); },
                  [&](QWidget* dialog) {
                      Click(Find(dialog, "Dot"));
                      TypeOwnCanvasSize(dialog, QString::number(width), QString::number(height));
                      if (beforeOk) beforeOk();
                      ClickChild(dialog, QStringLiteral("BtnOK"));
                  });
    }
};

class CanvasBeyondFreeMemory : public TFreeMemoryCase, public ::testing::WithParamInterface<std::tuple<TCanvasAsk, bool>> {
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

const TCanvasAsk kCanvasAsks[] = {
    {"NewFullColours", TCanvasRoute::NewFull, 400, 300, 24, 160},
    {"New256Colours", TCanvasRoute::New256, 400, 300, 8, 160},
    {"OpenADesign", TCanvasRoute::OpenDesign, 320, 240, 24, 0},
    {"OpenAnSvgDocument", TCanvasRoute::OpenSvg, 400, 300, 24, 0},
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
                            locale.toString(qint64(kCanvasFreeFigure)) + " bytes"};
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

// Yes to a canvas the memory cannot hold: its tiles cannot be made (every
// allocation of a full-colour tile's size fails meanwhile), so the program
// says it ran out of memory, makes no window and goes on with the design in
// front, which still draws and saves.
class CanvasNotMade : public TFreeMemoryCase {};

TEST_F(CanvasNotMade, IsRefusedWithTheOutOfMemoryMessageAndTheOtherDesignsStay) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* front = ActiveDesign();
    ASSERT_NE(front, nullptr);
    auto* area = Form().findChild<QMdiArea*>();
    const int windows = int(area->subWindowList().size());
    platform::SetFreeMemoryFigure(kCanvasFreeFigure);
    Messages().requests.clear();
    Messages().answers = {platform::mrYes};
    std::unique_ptr<testsupport::TAllocationCap> cap;
    // Meanwhile every allocation of a full-colour tile's size (480 x 480 x 3 bytes) fails.
    NewInDots("FNewCanvasFullItem", 2000, 2000,
              [&] { cap = std::make_unique<testsupport::TAllocationCap>(600 * 1024); });
    const int refused = cap ? cap->Refused() : 0;
    cap.reset();
    EXPECT_GT(refused, 0) << "no allocation was refused: the case did not reach the failure";
    QStringList told;
    for (const platform::TMessageRequest& r : Messages().requests) told << r.text;
    EXPECT_TRUE(told.contains(GetErrorMessage(ERR_MEMORY)))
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

} // namespace
