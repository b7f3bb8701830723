// A DXF drawing opened any way the program opens a file (File > Open, the
// file manager reached by Ctrl+O or the File menu and read by a double
// click or its pop-up's Load, the command line, a second start's hand-over,
// a drop on the main window, the recent files) comes in alike: on the
// canvas chosen for it, under its own name, and with the one notice of what
// it drew otherwise. The file manager's reads said nothing and named the
// design .tfc, a drop named it .tfc, and a hand-over opened nothing.
#include "DxfCase.h"
#include "OpenedAnyWay.h"

#include "image/window/core/DocumentNames.h"
#include "platform/TextCodec.h"

#include <QMdiArea>
#include <QSpinBox>

#include <cmath>

namespace {

using e2e::TWay;
using e2e::TWayCase;

class DxfOpenedAnyWay : public e2e::TOpenedAnyWay {
protected:
    void SetUp() override {
        e2e::TOpenedAnyWay::SetUp();
        answerBeforeOpening = AnswerCanvas;
        readable = CodesDrawing();
    }
    // A drawing of 100 by 50 units that names none, enlarged to the page,
    // with an MTEXT of colour, height and font codes.
    static QByteArray CodesDrawing() {
        return dxfcase::Drawing({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100", "21", "50", "0", "MTEXT",
                                 "8", "0", "10", "10", "20", "45", "40", "4", "1", "{\\C1;\\H2x;\\fArial|b1;Warp}"});
    }
    QString DrawingFile(const QByteArray& bytes) { return FileOf(QStringLiteral("codes.dxf"), bytes); }
    // The New Canvas dialog a drawing opens on: 50 dpi, Enter.
    static void AnswerCanvas(QWidget* dialog) {
        auto* dpi = dialog->findChild<QSpinBox*>(QStringLiteral("seDPI"));
        ASSERT_TRUE(dpi) << qPrintable(dialog->windowTitle());
        dpi->setValue(50);
        KeyTo(dialog, Qt::Key_Return);
    }
};

TEST_P(DxfOpenedAnyWay, TheDrawingKeepsItsNameAndTellsWhatItDrewOtherwise) {
    const QString path = DrawingFile(CodesDrawing());
    const platform::TMessageRequest* notice = OpenAndNotice(path, 2);
    ASSERT_TRUE(notice);
    const platform::TMessageRequest& told = *notice;
    TMainImageForm* design = ActiveDesign();
    EXPECT_EQ(design->FileName, QStringLiteral("codes.dxf"));
    EXPECT_EQ(design->FileKind, FileKindDxf);
    EXPECT_TRUE(design->windowTitle().startsWith(QStringLiteral("codes.dxf - "))) << qPrintable(design->windowTitle());
    // 100 units across the page: the canvas chosen, at 50 dpi.
    EXPECT_EQ(int(design->CanvasInfor.DPI), 50);
    EXPECT_NEAR(design->NVector->ObjectList[0]->Points.back().x, design->Bitmap()->Width, 1e-6);
    const long percent = std::lround(design->Bitmap()->Width / 100.0 / (50 / 25.4) * 100);
    for (const QString& part :
         {QDir::toNativeSeparators(path), QStringLiteral("1 MTEXT with colour, height or font codes, drawn without them"),
          QStringLiteral("taken as millimetres, drawn at %1% of that size").arg(percent)})
        EXPECT_TRUE(told.text.contains(part)) << qPrintable(part) << ": " << qPrintable(told.text);
}

// A drawing 100 by 50 mm in the units it names comes fitted to the page as
// any other, and is told by how much that enlarged it; its header names
// UTF-8 by its number (ANSI_65001) over a text in the program's own code
// page, which comes in read so and is told, as under UTF-8's other names.
// Both came in without a word, the text with its letters beyond ASCII
// replaced.
TEST_P(DxfOpenedAnyWay, AnEnlargementOfNamedUnitsAndATextNotInItsCodePageAreTold) {
    const std::string own = platform::EncodeLegacy(QStringLiteral("Grüße")).toStdString();
    dxfcase::TGroups g = dxfcase::Header("0", "0", "100", "50");
    g.insert(g.begin() + 4, {"9", "$INSUNITS", "70", "4", "9", "$DWGCODEPAGE", "3", "ANSI_65001"});
    g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES", "0", "LINE", "10", "0", "20", "0", "11", "100", "21", "50",
                       "0", "TEXT", "10", "10", "20", "20", "40", "5", "1", own, "0", "ENDSEC", "0", "EOF"});
    const QString path = FileOf(QStringLiteral("units.dxf"), dxfcase::FileOf(g));
    const platform::TMessageRequest* told = OpenAndNotice(path, 2);
    ASSERT_TRUE(told);
    const TMainImageForm* design = ActiveDesign();
    const TVecDataList& objects = design->NVector->ObjectList;
    // The fit is the one of every drawing: 100 units across the page.
    EXPECT_NEAR(objects[0]->Points.back().x, design->Bitmap()->Width, 1e-6);
    EXPECT_EQ(objects[1]->Text.toStdString(), platform::DecodeLegacy(QByteArray::fromStdString(own)).toStdString());
    // The page's width against 100 mm at 50 dpi.
    const long percent = std::lround(design->Bitmap()->Width / (100 * 50 / 25.4) * 100);
    ASSERT_GT(percent, 100);
    for (const QString& part :
         {QDir::toNativeSeparators(path), QStringLiteral("drawn at %1% of its own size to fit the page").arg(percent),
          QStringLiteral("1 TEXT and MTEXT not in the code page ANSI_65001 that their drawing names, read in %1")
              .arg(platform::LegacyCodePage())})
        EXPECT_TRUE(told->text.contains(part)) << qPrintable(part) << ": " << qPrintable(told->text);
    EXPECT_FALSE(told->text.contains(QStringLiteral("taken as millimetres"))) << qPrintable(told->text);
}

INSTANTIATE_TEST_SUITE_P(Ways, DxfOpenedAnyWay, ::testing::ValuesIn(e2e::kEveryWay),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing the reader refuses says why, whichever way it was opened (the
// command line opens through File > Open's own function), and no design
// opens: the file manager said only that the file could not be read.
class DxfRefusedAnyWay : public DxfOpenedAnyWay {};

TEST_P(DxfRefusedAnyWay, ARefusedDrawingSaysWhy) {
    const QString path = DrawingFile(dxfcase::FileOf(dxfcase::Section("HEADER", {})) + "0\nEOF\n");
    Start();
    if (HasFatalFailure()) return;
    const qsizetype windows = Form().MdiArea()->subWindowList().size();
    Open(GetParam().way, path);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the drawing's refusal"));
    ASSERT_EQ(Messages().requests.size(), 1u) << qPrintable(Messages().requests.back().text);
    const QString said = Messages().requests.front().text;
    EXPECT_TRUE(said.contains(QStringLiteral("The drawing %1 cannot be opened").arg(QDir::toNativeSeparators(path))) &&
                said.contains(QStringLiteral("no ENTITIES section")))
        << qPrintable(said);
    EXPECT_EQ(Form().MdiArea()->subWindowList().size(), GetParam().way == TWay::RecentFiles ? windows + 1 : windows);
}

const TWayCase kRefusingWays[] = {
    {"FileOpen", TWay::FileOpen},         {"HandOver", TWay::HandOver},       {"Drop", TWay::Drop},
    {"RecentFiles", TWay::RecentFiles},   {"ManagerByCtrlO", TWay::ManagerByCtrlO},
    {"ManagerPopup", TWay::ManagerPopup},
};

INSTANTIATE_TEST_SUITE_P(Ways, DxfRefusedAnyWay, ::testing::ValuesIn(kRefusingWays),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
