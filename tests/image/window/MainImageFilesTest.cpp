// Opening by kind, saving by kind, export, the Save command, canvas size and
// pen stamping of the design window, each through the window as the menus use it.
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "mapping3d/core/N3DServices.h"
#include "image/window/TestPens.h"
#include "image/window/core/DesignWriter.h"
#include "image/ContainerFixtures.h"
#include "image/window/core/DocumentNames.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"
#include "tools/effects/core/Reflection.h"
#include "shell/core/PenServices.h"
#include "platform/DeviceContext.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/VecFixtures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class TFilesHost : public designwindowtest::THost {
public:
    TFilesHost() : THost({1000, 700}) {}
    bool AutoSaveJPG() const override { return jpgCopy; }
    QSize ClientSize() const override { return area.size(); }
    bool SavingMotif() const override { return motif; }
    bool SavingWorkAreaItem() const override { return workAreaItem; }
    bool jpgCopy = false, motif = false, workAreaItem = false;
};

// A vertical axis at x = 20 with the working part (0, 0)-(20, 40) on the left;
// points of the other side have no image.
std::unique_ptr<TReflection> TestReflection() {
    auto r = std::make_unique<TReflection>();
    r->Init(nullptr, nullptr, {0, 0, 40, 40}, 2, false, 1, 1);
    return r;
}

// Every pixel byte of the bitmap, rows top-down.
std::vector<std::uint8_t> Pixels(TUnionBitmap& b) {
    std::vector<std::uint8_t> all;
    const int bytes = b.Width * (b.BitsPerPixel / 8);
    EXPECT_TRUE(b.BeginScanLine());
    for (int y = 0; y < b.Height; ++y) {
        const std::uint8_t* row = b.GetScanLine(y);
        all.insert(all.end(), row, row + bytes);
    }
    b.EndScanLine();
    return all;
}

struct MainImageFilesTest : designwindowtest::TFixture<TFilesHost> {
    void SetUp() override {
        TFixture::SetUp();
        PenManager() = &pens;
        savedChooser = TMainImageForm::SaveFileChooser();
        TMainImageForm::SaveFileChooser() = [](const QString&, const QString&, const QString&, const QString&) {
            return QString();
        };
    }
    void TearDown() override {
        TFixture::TearDown();
        PenManager() = nullptr;
        TMainImageForm::SaveFileChooser() = savedChooser;
    }
    TMainImageForm* NewWindow(int bits, int width = 40, int height = 30) {
        return NewDesign(bits, width, height, 0, 150);
    }
    // A design with a few marks so the pixels tell where they came from.
    TMainImageForm* MarkedWindow(int bits) {
        TMainImageForm* w = NewWindow(bits);
        for (int i = 0; i < 10; ++i) w->Bitmap()->SetPixel(3 * i, i, bits == 8 ? 0x01000000u | (5 + i) : 0x102030u * (i + 1));
        return w;
    }
    // Opens folder/name in a new window; the code of the open in `code`.
    TMainImageForm* Open(const QString& name, int kind, int bits, bool asNative, std::uint32_t* code = nullptr) {
        std::uint32_t result = 0;
        TMainImageForm* w = TMainImageForm::Create([&](TMainImageForm& f) {
            return result = f.InitFormFile(dir.path(), name, kind, bits, asNative);
        });
        if (code) *code = result;
        return w;
    }
    TTestPens pens;
    TMainImageForm::TSaveFileChooser savedChooser;
};

TEST_F(MainImageFilesTest, NativeDesignsRoundTripWithTheirPixelsAndName) {
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TMainImageForm* w = MarkedWindow(bits);
        const QString name = bits == 8 ? "round.tex" : "round.tfc";
        ASSERT_EQ(w->SaveToFile(dir.path(), name, bits == 8 ? 1 : 2, 2), 0u);
        EXPECT_FALSE(w->IsModified());
        TMainImageForm* again = Open(name, 22, bits, false);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->FileName, name);
        EXPECT_EQ(again->FileKind, bits == 8 ? 1 : 2);
        EXPECT_EQ(again->BitsPerPixel(), bits);
        EXPECT_EQ(+again->CanvasInfor.DPI, 150);
        EXPECT_EQ(Pixels(*again->Bitmap()), Pixels(*w->Bitmap()));
    }
}

TEST_F(MainImageFilesTest, LayeredDesignKeepsItsLayersAndVectorsAreFoundBehindSkippedOnes) {
    TMainImageForm* w = MarkedWindow(8);
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("two", 40, 30, 8, 0x01000001, table));
    ASSERT_EQ(w->SaveToFile(dir.path(), "layers.tex", 1, 2), 0u);

    TMainImageForm* same = Open("layers.tex", 1, 8, false);
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->LayerCount(), 2);
    // Opened in full colour the layers are dropped, and the read still ends cleanly.
    std::uint32_t code = 1;
    TMainImageForm* full = Open("layers.tex", 1, 24, false, &code);
    ASSERT_NE(full, nullptr) << std::hex << code;
    EXPECT_EQ(full->LayerCount(), 1);
    EXPECT_EQ(full->BitsPerPixel(), 24);
}

TEST_F(MainImageFilesTest, WeaveFilesKeepTheirIndicesAndFitWindowOnlyShrinks) {
    using namespace fixtures;
    // A weave file of version 270: header, palette, tag, raw padded rows.
    testsupport::TBytes file;
    file.raw(Header(270, 40, 30, 8, 0)).u16(40).raw(PaletteBytes(TestPalette(), 2)).u16(8).raw(TagBytes(8));
    file.raw(Rows(40, 30, 8, true));
    ASSERT_TRUE(testsupport::WriteAll(dir.file("cloth.wea"), file.data));
    std::uint32_t code = 0;
    TMainImageForm* weave = Open("cloth.wea", 22, 8, false, &code);
    ASSERT_NE(weave, nullptr) << std::hex << code;
    EXPECT_EQ(weave->FileKind, 3);
    // A 256-colour weave file's indices already follow its palette: not raised by 2.
    const std::vector<std::uint8_t> pixels = Pixels(*weave->Bitmap());
    const bool stored = pixels[0] == Pix8(0, 0) && pixels[1] == Pix8(1, 0);
    const bool flipped = pixels[0] == Pix8(0, 29) && pixels[1] == Pix8(1, 29);
    EXPECT_TRUE(stored || flipped) << int(pixels[0]) << " " << int(pixels[1]);
    EXPECT_EQ(weave->Palette->GetColor(77), TestPalette().GetColor(77));

    QWidget* frame = weave->parentWidget();
    frame->resize(900, 650);
    weave->FitWindowToImage();
    const QSize fitted = frame->size();
    EXPECT_LT(fitted.width(), 900);
    EXPECT_EQ(frame->pos(), QPoint(0, 0));
    // Never enlarged, but never below what keeps the window's controls whole.
    frame->resize(100, 80);
    const QSize least = frame->size().expandedTo(frame->minimumSizeHint());
    weave->FitWindowToImage();
    EXPECT_LE(frame->width(), least.width());
    EXPECT_LE(frame->height(), least.height());
    frame->showMaximized();
    const QSize maximised = frame->size();
    weave->FitWindowToImage();
    EXPECT_EQ(frame->size(), maximised);
}

// The design's vector objects are saved with it and come back field for
// field, as objects of the window that opens the file.
TEST_F(MainImageFilesTest, VectorObjectsSurviveSaveAndOpen) {
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        TMainImageForm* w = MarkedWindow(bits);
        TVecDataList& objects = w->NVector->ObjectList;
        objects.push_back(vectest::RichPath(w->WindowNumber));
        objects.push_back(vectest::Motive(w->WindowNumber));
        objects.push_back(vectest::PlainText(w->WindowNumber, QStringLiteral("Voile")));
        objects.push_back(vectest::TextBox(w->WindowNumber, QStringLiteral("Twill"), QStringLiteral("weave")));
        objects.back()->Lines->Path = objects[1].get();
        objects[1]->TextLink = objects.back().get();
        objects.push_back(vectest::Path(w->WindowNumber + 1, 1, 0.0, 0.0));  // another window's: not saved
        const QString name = bits == 8 ? "vectors.tex" : "vectors.tfc";
        ASSERT_EQ(w->SaveToFile(dir.path(), name, bits == 8 ? 1 : 2, 2), 0u);

        TMainImageForm* again = Open(name, 22, bits, false);
        ASSERT_NE(again, nullptr);
        const TVecDataList& read = again->NVector->ObjectList;
        ASSERT_EQ(read.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(read[i]->WindowNumber, again->WindowNumber);
            EXPECT_FALSE(read[i]->Selected);
            if (i == 0) {
                // The group comes back under the window's own next group number.
                EXPECT_EQ(read[0]->GroupNumber, 10005);
                read[0]->GroupNumber = objects[0]->GroupNumber;
            }
            vectest::ExpectSameStored(*read[i], *objects[i]);
        }
        EXPECT_EQ(again->GroupCounter, 10000);
        EXPECT_EQ(read[3]->Lines->Path, read[1].get());
        EXPECT_EQ(read[1]->TextLink, read[3].get());
    }
}

// The older format holds records of version 160 and refuses paths its readers
// cannot take, leaving the design unsaved.
TEST_F(MainImageFilesTest, OlderFormatKeepsShortPathsAndRefusesLongOnes) {
    TMainImageForm* w = MarkedWindow(8);
    w->NVector->ObjectList.push_back(vectest::Path(w->WindowNumber, 340, 1.0, 1.0));
    w->SetModified(true);
    ASSERT_EQ(w->SaveToFile(dir.path(), "old.tex", 19, 2), 0u);
    TMainImageForm* again = Open("old.tex", 1, 8, false);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->NVector->ObjectList.size(), 1u);
    EXPECT_EQ(again->NVector->ObjectList[0]->Count, 340);

    w->NVector->ObjectList.push_back(vectest::Path(w->WindowNumber, 341, 2.0, 2.0));
    w->SetModified(true);
    presenter.requests.clear();
    EXPECT_EQ(w->SaveToFile(dir.path(), "older.tex", 19, 2), SAVE_NOT_WRITTEN);
    EXPECT_FALSE(QFileInfo::exists(dir.file("older.tex")));
    EXPECT_TRUE(w->IsModified());
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].type, platform::mtError);
    // The current format takes it.
    ASSERT_EQ(w->SaveToFile(dir.path(), "current.tex", 1, 2), 0u);
}

// Saving a selection keeps the objects there, placed relative to it.
TEST_F(MainImageFilesTest, ASelectionSavesTheObjectsInItsArea) {
    TMainImageForm* w = MarkedWindow(24);
    w->NVector->ObjectList.push_back(vectest::Path(w->WindowNumber, 1, 12.0, 11.0));
    w->NVector->ObjectList.push_back(vectest::Path(w->WindowNumber, 1, 30.0, 2.0));
    w->WorkArea->SetRegion(platform::TRegion::FromQRegion(QRegion(10, 10, 8, 6)));
    ASSERT_EQ(w->SaveToFile(dir.path(), "part.tfc", 2, 2), 0u);
    w->WorkArea->Release(true);
    TMainImageForm* part = Open("part.tfc", 2, 24, false);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->NVector->ObjectList.size(), 1u);
    EXPECT_EQ(part->NVector->ObjectList[0]->Points[0], (tagDPOINT{2.0, 1.0}));
}

// A design whose vector block is damaged is refused with the read error,
// after the message on the damaged data; no window is left.
TEST_F(MainImageFilesTest, ADamagedVectorBlockIsRefused) {
    TMainImageForm* w = MarkedWindow(8);
    w->NVector->ObjectList.push_back(vectest::RichPath(w->WindowNumber));
    ASSERT_EQ(w->SaveToFile(dir.path(), "damaged.tex", 1, 2), 0u);
    QFile file(dir.file("damaged.tex"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(file.size() - 20));
    file.close();
    presenter.requests.clear();
    const int windows = int(host.area.subWindowList().size());
    std::uint32_t code = 0;
    EXPECT_EQ(Open("damaged.tex", 1, 8, false, &code), nullptr);
    EXPECT_NE(code, 0u);
    EXPECT_EQ(int(host.area.subWindowList().size()), windows);
    ASSERT_FALSE(presenter.requests.empty());
    EXPECT_EQ(presenter.requests[0].type, platform::mtInformation);
}

TEST_F(MainImageFilesTest, TheOlderFormatKeepsLayersAndTheKind) {
    TMainImageForm* w = MarkedWindow(8);
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("two", 40, 30, 8, 0x01000001, table));
    ASSERT_EQ(w->SaveToFile(dir.path(), "old.tex", 19, 2), 0u);
    EXPECT_EQ(w->FileKind, 19);
    const QByteArray bytes = testsupport::ReadAll(dir.file("old.tex"));
    ASSERT_GT(bytes.size(), 4);
    EXPECT_EQ(std::uint8_t(bytes[2]) | (std::uint8_t(bytes[3]) << 8), 300);
    TMainImageForm* again = Open("old.tex", 1, 8, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->LayerCount(), 2);
}

TEST_F(MainImageFilesTest, PicturesOpenAsDesignsByDepthAndKeepTheirNameOtherwise) {
    QImage picture(12, 9, QImage::Format_RGB888);
    picture.fill(QColor(200, 10, 30));
    ASSERT_TRUE(picture.save(dir.file("design.bmp")));
    struct Case {
        int bits;
        bool native;
        const char* name;
        int kind;
    } cases[] = {{8, true, "design.tex", 1}, {24, true, "design.tfc", 2}, {24, false, "design.bmp", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMainImageForm* w = Open("design.bmp", 22, c.bits, c.native);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->FileName, c.name);
        EXPECT_EQ(w->FileKind, c.kind);
        EXPECT_EQ(w->BitsPerPixel(), c.bits);
        EXPECT_EQ(w->Bitmap()->Width, 12);
    }
}

TEST_F(MainImageFilesTest, PictureKindsRoundTripThroughSaveAndOpen) {
    TMainImageForm* w = MarkedWindow(24);
    const std::vector<std::uint8_t> pixels = Pixels(*w->Bitmap());
    for (const auto& [name, kind] : {std::pair{"p.bmp", 7}, std::pair{"p.pcx", 10}, std::pair{"p.png", 11},
                                     std::pair{"p.psd", 12}, std::pair{"p.ras", 13}, std::pair{"p.tga", 14},
                                     std::pair{"p.tif", 15}}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(w->SaveToFile(dir.path(), name, kind, 2), 0u);
        EXPECT_EQ(w->FileKind, kind);
        std::uint32_t code = 0;
        TMainImageForm* again = Open(name, 22, 24, false, &code);
        ASSERT_NE(again, nullptr) << std::hex << code;
        EXPECT_EQ(again->FileKind, kind);
        EXPECT_EQ(Pixels(*again->Bitmap()), pixels);
        delete again->parentWidget();
    }
}

TEST_F(MainImageFilesTest, ManyColouredPicturesAreReducedBeforeTheirIndicesMove) {
    // 256 colours in an 8-bit picture: none may wrap to black or white.
    QImage picture(256, 1, QImage::Format_Indexed8);
    QVector<QRgb> colours;
    for (int i = 0; i < 256; ++i) colours << qRgb(i, 255 - i, (i * 7) & 255);
    picture.setColorTable(colours);
    for (int x = 0; x < 256; ++x) picture.setPixel(x, 0, uint(x));
    ASSERT_TRUE(picture.save(dir.file("many.bmp")));
    TMainImageForm* w = Open("many.bmp", 22, 8, false);
    ASSERT_NE(w, nullptr);
    for (std::uint8_t index : Pixels(*w->Bitmap())) {
        EXPECT_GE(index, 2);
        EXPECT_LE(index, 251);
    }
}

TEST_F(MainImageFilesTest, BadFilesAreRefusedAndLeaveNoWindow) {
    const auto header = [](std::uint16_t version, std::int32_t width, std::uint16_t bits, char sig = 'S') {
        SelvanFileHeader h;
        h.Selvan = std::uint8_t(sig);
        h.Number = version;
        h.Resolution = 100;
        h.Width = width;
        h.Height = 10;
        h.BitsPerPixel = bits;
        const auto bytes = h.ToBytes();
        return QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())) + QByteArray(64, '\0');
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        std::uint32_t code;
    } cases[] = {
        {"newer.tfc", header(304, 10, 24), 0xC0000017},
        {"nosig.tfc", header(303, 10, 24, 'X'), 0x40000101},
        {"zero.tfc", header(303, 0, 24), 0x40000101},
        {"huge.tfc", header(303, 2000000000, 24), 0x40000101},
        {"depth.tex", header(303, 10, 16), 0x40000101},
        {"newer.n3d", header(304, 10, 24), 0xC0000017},
        {"nosig.n3d", header(303, 10, 24, 'X'), 0x40000101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testsupport::WriteAll(dir.file(c.name), c.bytes));
        std::uint32_t code = 0;
        const int kind = QString(c.name).endsWith(".n3d") ? 28 : 22;
        EXPECT_EQ(Open(c.name, kind, 24, false, &code), nullptr);
        EXPECT_EQ(code, c.code);
    }
    EXPECT_TRUE(host.area.subWindowList().isEmpty());
}

TEST_F(MainImageFilesTest, KindsWithoutTheirSubsystemAreNotAvailable) {
    for (const auto& [name, kind, code] : {std::tuple{"missing.dxf", 22, 0x40000102u},
                                           std::tuple{"missing.vst", 22, 0x40000102u}}) {
        SCOPED_TRACE(name);
        std::uint32_t result = 0;
        EXPECT_EQ(Open(name, kind, 24, false, &result), nullptr);
        EXPECT_EQ(result, code);
    }
    // Without the vector engine there is no SVG to write.
    TMainImageForm* w = NewWindow(24);
    presenter.answers = {platform::mrOk};  // the copy without the pixels agreed to
    EXPECT_EQ(w->SaveToFile(dir.path(), "x.svg", 18, 2), ERR_NOT_AVAILABLE);
    EXPECT_FALSE(QFileInfo::exists(dir.file("x.svg")));
    // Without a 3D tool to write the mapping data a .t3d fails and leaves no file.
    EXPECT_EQ(w->SaveToFile(dir.path(), "x.t3d", 26, 2), ERR_FILE_WRITE);
    EXPECT_FALSE(QFileInfo::exists(dir.file("x.t3d")));
}

TEST_F(MainImageFilesTest, AFailedSaveKeepsTheOldDesignTheNameAndTheChanges) {
    TMainImageForm* w = MarkedWindow(24);
    const QString folder = dir.file("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(w->SaveToFile(folder, "keep.tfc", 2, 2), 0u);
    const QByteArray before = testsupport::ReadAll(folder + "/keep.tfc");
    w->Bitmap()->SetPixel(0, 0, 0x00FF00);
    w->SetModified(true);
    {
        // A full disk: the write fails part-way.
        testsupport::TFileSizeLimit full(100);
        EXPECT_EQ(w->SaveToFile(folder, "keep.tfc", 2, 2), ERR_FILE_WRITE);
    }
    EXPECT_EQ(testsupport::ReadAll(folder + "/keep.tfc"), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"keep.tfc"});
    EXPECT_TRUE(w->IsModified());
    // A folder that cannot be written to (a path through a regular file, which
    // fails for root too).
    EXPECT_EQ(w->SaveToFile(folder + "/keep.tfc", "keep.tfc", 2, 2), ERR_FILE_OPEN);
    EXPECT_EQ(testsupport::ReadAll(folder + "/keep.tfc"), before);
    EXPECT_EQ(w->FileName, "keep.tfc");

    // Another name that fails keeps the window's own name and kind.
    EXPECT_NE(w->SaveToFile(dir.file("no/such"), "other.tex", 1, 2), 0u);
    EXPECT_EQ(w->FileName, "keep.tfc");
    EXPECT_EQ(w->FileKind, 2);
}

TEST_F(MainImageFilesTest, ASelectionSavesItsAreaAndLeavesTheDocumentAlone) {
    TMainImageForm* w = MarkedWindow(8);
    const std::vector<std::uint8_t> document = Pixels(*w->Bitmap());
    w->WorkArea->SetRegion(platform::TRegion::FromQRegion(QRegion(2, 1, 6, 1) + QRegion(2, 2, 4, 3)));
    ASSERT_TRUE(w->WorkArea->HasSelection());
    ASSERT_EQ(w->SaveToFile(dir.path(), "part.tex", 1, 2), 0u);
    EXPECT_EQ(Pixels(*w->Bitmap()), document);
    w->WorkArea->Release(true);
    TMainImageForm* part = Open("part.tex", 1, 8, false);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->Bitmap()->Width, 6);
    ASSERT_EQ(part->Bitmap()->Height, 4);
    EXPECT_EQ(+part->CanvasInfor.SizeType, cstUser);
    // (3, 1) is a mark inside; row 1 from x = 2 to 7 is selected, rows below
    // only to x = 5 (so (6, 2) is the background index 1).
    EXPECT_EQ(part->Bitmap()->GetPixel(1, 0), 6u);
    EXPECT_EQ(part->Bitmap()->GetPixel(4, 1), 1u);
    EXPECT_EQ(part->Bitmap()->GetPixel(4, 0), w->Bitmap()->GetPixel(6, 1));
}

TEST_F(MainImageFilesTest, ExportWritesPicturesAndRefusalsWriteNothing) {
    TMainImageForm* w = MarkedWindow(24);
    w->SetModified(true);
    ASSERT_EQ(w->SaveToFile(dir.path(), "copy.png", 11, 2), 0u);
    QImage png(dir.file("copy.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(40, 30));
    EXPECT_EQ(w->FileKind, 11);

    // EPS takes 256 colours only; a cancelled JPEG question writes nothing.
    EXPECT_EQ(w->SaveToFile(dir.path(), "copy.eps", 16, 2), SAVE_NOT_WRITTEN);
    EXPECT_FALSE(QFileInfo::exists(dir.file("copy.eps")));
    w->SetModified(true);
    auto chooser = TMainImageForm::JpegOptionChooser();
    TMainImageForm::JpegOptionChooser() = [](int&, double&) { return false; };
    EXPECT_EQ(w->SaveToFile(dir.path(), "copy.jpg", 8, 2), SAVE_NOT_WRITTEN);
    TMainImageForm::JpegOptionChooser() = chooser;
    EXPECT_FALSE(QFileInfo::exists(dir.file("copy.jpg")));
    EXPECT_TRUE(w->IsModified());
    EXPECT_EQ(w->FileName, "copy.png");
}

namespace {

// The vector engine as the exports see it: records what it is asked to draw
// and paints one dot at the image point (12, 7) in red.
class TRecordingEngine : public TVecDraw {
public:
    bool HasAntialiasedObject() override { return antiAliased; }
    void ConvertRectToBitmap(platform::TDeviceContext* dc, const QRect& rect) override {
        rects << rect;
        if (rect.contains(12, 7)) dc->SetPixel(12 - rect.left(), 7 - rect.top(), 0x0000FF);
    }
    void ConvertLayerToBitmap(platform::TDeviceContext* dc, int x, int y, bool remove, bool) override {
        tiles << QPoint(x, y);
        removed = removed || remove;
        dc->SetPixel(12 - x, 7 - y, 0x0000FF);
    }
    bool antiAliased = false, removed = false;
    QList<QRect> rects;
    QList<QPoint> tiles;
};

} // namespace

TEST_F(MainImageFilesTest, ExportDrawsVectorObjectsOnlyWhenThereAreSomeAndTheUserSaysSo) {
    TRecordingEngine engine;
    VecDrawEngine() = &engine;
    struct TRestore {
        ~TRestore() {
            TMainImageForm::RasterizeQuestion() = nullptr;
            VecDrawEngine() = nullptr;
        }
    } restore;
    int asked = 0, answer = 1;
    bool offered = false;
    TMainImageForm::RasterizeQuestion() = [&](bool box) {
        ++asked;
        offered = box;
        return answer;
    };
    TMainImageForm* w = MarkedWindow(24);
    w->WorkArea->SetRegion(platform::TRegion::FromQRegion(QRegion(2, 1, 30, 20)));
    // No objects: no question, the picture is the design's pixels exactly.
    ASSERT_EQ(w->SaveToFile(dir.path(), "plain.bmp", 7, 2), 0u);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(engine.rects.isEmpty());
    const QImage plain(dir.file("plain.bmp"));
    ASSERT_EQ(plain.size(), QSize(30, 20));
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const QRgb p = plain.pixel(x, y);
            const COLORREF colour = COLORREF(qRed(p)) | COLORREF(qGreen(p)) << 8 | COLORREF(qBlue(p)) << 16;
            differing += colour != w->Bitmap()->GetPixel(x + 2, y + 1);
        }
    EXPECT_EQ(differing, 0);

    // Objects: declined writes nothing; Yes draws them into the picture, tile by tile, moved by the area.
    for (int i = 0; i < 2; ++i) {
        auto path = std::make_unique<TVecData>(w->WindowNumber);
        path->Kind = 1;
        path->Count = 1;
        path->Points.assign(4, tagDPOINT{double(i), 1.0});
        w->NVector->ObjectList.push_back(std::move(path));
    }
    engine.antiAliased = true;
    answer = 0;
    // Each save agrees to a picture without the objects as objects first.
    presenter.answers = {platform::mrOk, platform::mrOk, platform::mrOk};
    EXPECT_EQ(w->SaveToFile(dir.path(), "drawn.bmp", 7, 2), SAVE_NOT_WRITTEN);
    EXPECT_FALSE(QFileInfo::exists(dir.file("drawn.bmp")));
    EXPECT_TRUE(offered);
    for (const int yes : {1, 2}) {
        answer = yes;
        engine.rects.clear();
        ASSERT_EQ(w->SaveToFile(dir.path(), "drawn.bmp", 7, 2), 0u);
        EXPECT_EQ(w->NVector->NoAntialias, yes == 1);
        EXPECT_EQ(engine.rects, QList<QRect>{QRect(2, 1, 30, 20)});
        QImage drawn(dir.file("drawn.bmp"));
        EXPECT_EQ(drawn.pixel(10, 6) & 0xFFFFFF, 0xFF0000u);   // image (12, 7)
        EXPECT_EQ(drawn.pixel(9, 6), QImage(dir.file("plain.bmp")).pixel(9, 6));
    }

    // The JPEG copy draws them over the whole layer, with the main window's anti-alias choice.
    host.jpgCopy = true;
    ASSERT_EQ(w->SaveToFile(dir.path(), "d.tfc", 2, 2), 0u);
    EXPECT_EQ(engine.tiles, QList<QPoint>{QPoint(0, 0)});
    EXPECT_FALSE(engine.removed);
    EXPECT_TRUE(w->NVector->NoAntialias);
    w->NVector->ObjectList.clear();
    ASSERT_EQ(w->SaveToFile(dir.path(), "e.tfc", 2, 2), 0u);
    EXPECT_EQ(engine.tiles.size(), 1);
}

TEST_F(MainImageFilesTest, JpegCopyGoesBesideAFullColourDesignOnly) {
    host.jpgCopy = true;
    TMainImageForm* full = MarkedWindow(24);
    ASSERT_EQ(full->SaveToFile(dir.file(""), "a.tfc.d.tfc", 2, 2), 0u);
    EXPECT_TRUE(QFileInfo::exists(dir.file("a.tfc.d.jpg")));
    TMainImageForm* indexed = MarkedWindow(8);
    ASSERT_EQ(indexed->SaveToFile(dir.path(), "b.tex", 1, 2), 0u);
    EXPECT_FALSE(QFileInfo::exists(dir.file("b.jpg")));
}

TEST_F(MainImageFilesTest, SaveAsksForANameOnceAndAnImportedNameDoesNotOverwriteSilently) {
    TMainImageForm* w = MarkedWindow(8);
    TMainImageForm::SaveFileChooser() = [&](const QString&, const QString&, const QString&, const QString&) {
        return dir.file("flower.TEX");
    };
    w->SaveToCurrentFile();
    EXPECT_EQ(w->FileName, "flower.TEX.tex");
    EXPECT_EQ(w->Directory, dir.path());

    // A picture opened as a design: an existing design of the new name is asked about.
    QImage picture(5, 5, QImage::Format_RGB888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.file("flower.TEX.png")));
    QFile::rename(dir.file("flower.TEX.tex"), dir.file("photo.tfc"));
    ASSERT_TRUE(picture.save(dir.file("photo.png")));
    const QByteArray design = testsupport::ReadAll(dir.file("photo.tfc"));
    TMainImageForm* photo = Open("photo.png", 22, 24, true);
    ASSERT_NE(photo, nullptr);
    ASSERT_EQ(photo->FileName, "photo.tfc");
    presenter.answers = {platform::mrNo};
    photo->SaveToCurrentFile();
    EXPECT_EQ(testsupport::ReadAll(dir.file("photo.tfc")), design);
    presenter.requests.clear();
    presenter.answers = {platform::mrYes};
    photo->SaveToCurrentFile();
    EXPECT_NE(testsupport::ReadAll(dir.file("photo.tfc")), design);
}

TEST_F(MainImageFilesTest, AutoSaveWritesABackupWithoutAskingOrRenaming) {
    TMainImageForm* w = MarkedWindow(8);
    int asked = 0;
    TMainImageForm::SaveFileChooser() = [&](const QString&, const QString&, const QString&, const QString&) {
        ++asked;
        return dir.file("auto.tfc");
    };
    const QString name = w->FileName;
    const QString folder = w->Directory;
    const QString backup = BackupFolder() + "/" + AutoSaveBackupName(name, ".tex");
    ASSERT_TRUE(backup.startsWith(dir.path() + "/")) << qPrintable(backup) << ": a test writes outside its own folder";
    w->SetModified(false);
    w->AutoSave();  // not modified: nothing to keep
    EXPECT_FALSE(QFileInfo::exists(backup));
    w->SetModified(true);
    w->AutoSave();
    w->AutoSave();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(presenter.requests.empty());
    EXPECT_EQ(w->FileName, name);
    EXPECT_EQ(w->Directory, folder);
    EXPECT_TRUE(w->IsModified());
    ASSERT_TRUE(QFileInfo::exists(backup));
    // The backup is the design: it reads back with the same pixels.
    ASSERT_TRUE(QFile::copy(backup, dir.file("restored.tex")));
    TMainImageForm* back = Open("restored.tex", 1, 8, true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Bitmap()->GetPixel(9, 3), w->Bitmap()->GetPixel(9, 3));
}

// A 256-colour design whose pixels use entries past the palette's colour
// count (readers accept such files and show them): saving, reading back and
// undo keep every index as it is.
TEST_F(MainImageFilesTest, IndicesPastTheColourCountSurviveSaveAndUndo) {
    TMainImageForm* w = NewWindow(8, 700, 530);
    for (int y = 0; y < 530; ++y)
        for (int x = 0; x < 700; ++x) w->Bitmap()->SetPixel(x, y, 0x01000000u | std::uint32_t((x + 3 * y) & 0xFF));
    w->Palette->SetColorCount(12);
    w->Palette->SetUseColor(10);
    const std::vector<std::uint8_t> design = Pixels(*w->Bitmap());

    ASSERT_TRUE(w->UndoSave(1, TBox{100, 100, 400, 300}));
    w->Bitmap()->FillRect(0x01000001u, 100, 100, 400, 300);
    w->UndoBtnExec();
    EXPECT_EQ(Pixels(*w->Bitmap()), design);

    ASSERT_EQ(w->SaveToFile(dir.path(), "wide.tex", 1, 0), 0u);
    EXPECT_EQ(Pixels(*w->Bitmap()), design);
    TMainImageForm* again = Open("wide.tex", 22, 8, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Pixels(*again->Bitmap()), design);
}

TEST_F(MainImageFilesTest, EnlargeKeepsPixelsTopLeftAndFillsTheBackground) {
    TMainImageForm* w = MarkedWindow(8);
    const COLORREF mark = w->Bitmap()->GetPixel(9, 3);
    w->EnlargeCanvas(60, 50);
    ASSERT_EQ(w->Bitmap()->Width, 60);
    EXPECT_EQ(w->Bitmap()->GetPixel(9, 3), mark);
    EXPECT_EQ(w->Bitmap()->GetPixel(55, 45), 1u);
    EXPECT_EQ(+w->CanvasInfor.SizeType, cstUser);
    EXPECT_TRUE(w->IsModified());
    // The line memory follows, so a stroke on the new bottom rows stays inside.
    pens.width = 9;
    w->PenChange();
    w->DrawPen(30, 49, 59, 49, 0x01000007, nullptr);
    EXPECT_EQ(w->Bitmap()->GetPixel(59, 49), 7u);

    w->ResizeCanvas(300, 120, 100);
    EXPECT_EQ(w->Bitmap()->Width, 120);
    EXPECT_EQ(+w->CanvasInfor.DPI, 300);
    w->ResizeCanvas(0, 10, 10);  // refused
    EXPECT_EQ(w->Bitmap()->Width, 120);
}

namespace {

// 3D mapping data with one grid whose nodes reach (50, 40).
std::unique_ptr<TData3D> GridReaching50x40() {
    auto data = std::make_unique<TData3D>();
    TGridData& grid = data->Grids[0];
    grid.Columns = 2;
    grid.Rows = 1;
    grid.Points = std::make_unique<TCoordiArea>(2, 1);
    grid.Points->Lock();
    *grid.At(0, 0) = TCoordi{csNormal, 0, 0};
    *grid.At(1, 0) = TCoordi{csNormal, 50, 40};
    data->GridCount = 1;
    return data;
}

} // namespace

TEST_F(MainImageFilesTest, ResizeAndEnlargeCarryThe3DDataAndAFailedStepStillFollowsTheNewSize) {
    TMainImageForm* w = MarkedWindow(24);
    auto data = GridReaching50x40();
    TData3D* grid = data.get();
    grid->BaseImage = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(grid->BaseImage->Create(40, 30, 24, nullptr));
    grid->CopyOrigin = {3, 5};
    grid->CopyAreaSize = {18, 6};
    w->Data3D = std::move(data);
    const auto before = Pixels(*w->Bitmap());

    // Smaller than the grids: refused, nothing changes.
    w->EnlargeCanvas(45, 60);
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(w->Bitmap()->Width, 40);
    EXPECT_EQ(Pixels(*w->Bitmap()), before);

    // Resize, No: the picture, the grid and the copy area scale with the design (+ 0.5, truncated).
    presenter.answers = {platform::mrNo};
    w->ResizeCanvas(150, 60, 45);
    EXPECT_EQ(grid->BaseImage->Width, 60);
    EXPECT_EQ(grid->BaseImage->Height, 45);
    EXPECT_EQ(grid->MaxGridPoint(), QPoint(75, 60));
    EXPECT_EQ(grid->CopyOrigin, QPoint(5, 8));     // 4.5 + 0.5, 7.5 + 0.5
    EXPECT_EQ(grid->CopyAreaSize, QPoint(27, 9));  // 27 + 0.5, 9 + 0.5

    // Enlarge, Yes: the design becomes the 3D picture; grids and copy area stay.
    presenter.requests.clear();
    presenter.answers = {platform::mrYes};
    w->EnlargeCanvas(80, 60);
    ASSERT_EQ(grid->BaseImage->Width, 80);
    // The mapping reads its picture in red-green-blue order.
    auto design = Pixels(*w->Bitmap());
    for (std::size_t i = 0; i + 2 < design.size(); i += 3) std::swap(design[i], design[i + 2]);
    EXPECT_EQ(Pixels(*grid->BaseImage), design);
    EXPECT_EQ(grid->MaxGridPoint(), QPoint(75, 60));
    EXPECT_EQ(grid->CopyAreaSize, QPoint(27, 9));

    // Enlarge, Yes, and the picture cannot be made: reported, and the window
    // still follows its new size, so a stroke on the new bottom rows stays inside.
    TMainImageForm::CreationFault() = [](const char* part) { return QByteArray(part) == "3DPicture"; };
    presenter.requests.clear();
    presenter.answers = {platform::mrYes};
    w->EnlargeCanvas(80, 90);
    TMainImageForm::CreationFault() = nullptr;
    ASSERT_EQ(presenter.requests.size(), 2u);
    EXPECT_EQ(presenter.requests[1].text, GetErrorMessage(ERR_MEMORY));
    EXPECT_EQ(w->Bitmap()->Height, 90);
    EXPECT_EQ(+w->CanvasInfor.Height, 90);
    pens.width = 9;
    w->PenChange();
    w->DrawPen(30, 89, 79, 89, 0x00070707, nullptr);
    EXPECT_EQ(w->Bitmap()->GetPixel(79, 89), 0x00070707u);
    EXPECT_TRUE(w->IsModified());
}

TEST_F(MainImageFilesTest, PenStampsRoundAndSquareShapes) {
    TMainImageForm* w = NewWindow(8, 40, 40);
    pens.width = 5;
    w->PenChange();
    TRect rect{};
    w->DrawPenLine(20, 20, 20, 20, 0x01000009, &rect);
    std::vector<int> widths;
    for (int y = 16; y <= 24; ++y) {
        int n = 0;
        for (int x = 0; x < 40; ++x) n += w->Bitmap()->GetPixel(x, y) == 9;
        widths.push_back(n);
    }
    EXPECT_EQ(widths, (std::vector<int>{0, 0, 3, 5, 5, 5, 3, 0, 0}));
    EXPECT_EQ(rect.left, 18);
    EXPECT_EQ(rect.bottom, 23);

    pens.width = 4;
    pens.shape = 1;
    w->PenChange();
    w->DrawPen(5, 5, 5, 5, 0x0100000A, nullptr);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(w->Bitmap()->GetPixel(x, y) == 10, x >= 3 && x <= 6 && y >= 3 && y <= 6) << x << "," << y;

    // Clipped at the edges, never past them.
    pens.width = 7;
    pens.shape = 0;
    w->PenChange();
    w->DrawPen(-2, 38, 50, 38, 0x0100000B, nullptr);
    EXPECT_EQ(w->Bitmap()->GetPixel(0, 38), 11u);
    EXPECT_EQ(w->Bitmap()->GetPixel(39, 39), 11u);
}

TEST_F(MainImageFilesTest, ProtectedColoursAndMaskedPixelsKeepTheirIndex) {
    TMainImageForm* w = NewWindow(8, 20, 4);
    w->Bitmap()->FillRect(0x01000004, 0, 0, 10, 4);
    w->Palette->GetColorData(4).SetProtect(true);
    w->Protect = true;
    w->PenChange();
    // Spans are laid between the caller's opening and closing of row access.
    ASSERT_TRUE(w->Bitmap()->BeginScanLine());
    w->DrawPenAt(0, 1, 20, 0x01000008);
    w->Bitmap()->EndScanLine();
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 1), 4u);
    EXPECT_EQ(w->Bitmap()->GetPixel(15, 1), 8u);

    // A layer above the background: written pixels become opaque.
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("top", 20, 4, 8, 0x01000001, table));
    w->Protect = false;
    w->PenChange();
    ASSERT_TRUE(w->Bitmap()->BeginScanLine());
    ASSERT_TRUE(w->iMainImage->CurrentMask->BeginScanLine());
    w->DrawPenAt(2, 2, 3, 0x01000009);
    w->iMainImage->CurrentMask->EndScanLine();
    w->Bitmap()->EndScanLine();
    ASSERT_NE(w->iMainImage->CurrentMask, nullptr);
    EXPECT_EQ(w->iMainImage->CurrentMask->GetPixel(3, 2), 0u);
    EXPECT_NE(w->iMainImage->CurrentMask->GetPixel(6, 2), 0u);
}

TEST_F(MainImageFilesTest, MaskPenWritesTheMaskAndWaterPenGivesWayIn256Colours) {
    TMainImageForm* w = NewWindow(8, 20, 10);
    auto mask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(mask->Create(20, 10, 8, nullptr));
    mask->FillRect(0x01000000, 0, 0, 20, 10);
    w->iMainImage->SetMask(std::move(mask));
    const std::vector<std::uint8_t> before = Pixels(*w->Bitmap());
    for (const bool erase : {false, true}) {
        pens.kind = 5;
        pens.erase = erase;
        w->PenChange();
        w->DrawPen(5, 5, 10, 5, 0x01000009, nullptr);
        EXPECT_EQ(w->iMainImage->Mask->GetPixel(7, 5), erase ? 0u : 0x0Fu);
    }
    EXPECT_EQ(Pixels(*w->Bitmap()), before);

    // The water pen has no 256-colour form: the normal pen is chosen.
    pens.kind = 3;
    w->PenChange();
    EXPECT_EQ(pens.kind, 0);
    EXPECT_FALSE(pens.waterEnabled);
    // Mask mode: masked pixels keep their index.
    w->iMainImage->Mask->FillRect(0x010000FF, 0, 0, 10, 10);
    w->SetMaskMode(true);
    w->DrawPen(0, 2, 19, 2, 0x01000006, nullptr);
    EXPECT_EQ(w->Bitmap()->GetPixel(5, 2), 1u);
    EXPECT_EQ(w->Bitmap()->GetPixel(15, 2), 6u);
}

TEST_F(MainImageFilesTest, FullColourPenWritesBlueGreenRedAndClearsTheLayersTransparency) {
    TMainImageForm* w = NewWindow(24, 40, 10);
    RGBQUAD table[256];
    w->Palette->GetRGBQuads(table, 256);
    ASSERT_TRUE(w->iMainImage->AddLayer("top", 40, 10, 24, 0x00FFFFFF, table));
    TUnionBitmap* transparency = w->iMainImage->CurrentMask;
    ASSERT_NE(transparency, nullptr);
    ASSERT_EQ(transparency->BitsPerPixel, 1);
    const COLORREF under = transparency->GetPixel(10, 8);
    pens.width = 3;
    w->PenChange();
    w->DrawPen(5, 5, 30, 5, 0x00112233, nullptr);
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 5), 0x00112233u);
    EXPECT_EQ(transparency->GetPixel(10, 5), 0u);
    EXPECT_EQ(transparency->GetPixel(10, 8), under);
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 8), 0x00FFFFFFu);

    // The mask pen sets and clears the mask's bits and leaves the pixels.
    auto mask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(mask->Create(40, 10, 1, nullptr));
    mask->FillRect(0, 0, 0, 40, 10);
    w->iMainImage->SetMask(std::move(mask));
    const std::vector<std::uint8_t> before = Pixels(*w->Bitmap());
    pens.kind = 5;
    for (const bool erase : {false, true}) {
        pens.erase = erase;
        w->PenChange();
        w->DrawPen(3, 2, 20, 2, 0, nullptr);
        EXPECT_EQ(w->iMainImage->Mask->GetPixel(12, 2), erase ? 0u : 1u);
        EXPECT_EQ(w->iMainImage->Mask->GetPixel(12, 6), 0u);
    }
    EXPECT_EQ(Pixels(*w->Bitmap()), before);
    // In mask mode the masked pixels keep their colour.
    pens.kind = 0;
    pens.erase = false;
    w->iMainImage->Mask->FillRect(0, 0, 0, 40, 10);
    w->iMainImage->Mask->FillRect(1, 0, 0, 20, 10);
    w->SetMaskMode(true);
    w->PenChange();
    w->DrawPen(0, 8, 39, 8, 0x00445566, nullptr);
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 8), 0x00FFFFFFu);
    EXPECT_EQ(w->Bitmap()->GetPixel(30, 8), 0x00445566u);
}

TEST_F(MainImageFilesTest, ReflectedStrokesStayOnTheWorkingSide) {
    TMainImageForm* w = NewWindow(8, 40, 40);
    w->Reflection = TestReflection();
    w->iMainImage->Reflection = true;
    pens.width = 3;
    w->PenChange();
    // The axis at x = 20, the working half left of it. A line on the mirrored
    // half is drawn at its mirror place (40 - x), nothing on the mirrored half
    // itself; the rectangle to repaint holds both places.
    TRect rect{-7, -7, -7, -7};
    w->DrawPenLine(30, 5, 30, 25, 0x01000009, &rect);
    EXPECT_EQ(w->Bitmap()->GetPixel(10, 15), 9u);
    EXPECT_EQ(w->Bitmap()->GetPixel(30, 15), 1u);
    EXPECT_EQ(rect.left, 10 - 1);
    EXPECT_EQ(rect.right, 30 + 2);
    // A span across the working rectangle is cut at its right edge.
    w->DrawPenLine(2, 10, 19, 10, 0x01000009, &rect);
    EXPECT_EQ(w->Bitmap()->GetPixel(19, 10), 9u);
    EXPECT_EQ(w->Bitmap()->GetPixel(20, 10), 1u);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.right, 38 + 2);
    // A line across the axis: its part beyond the axis folds back onto the working half.
    w->DrawPenLine(14, 30, 30, 30, 0x01000009, &rect);
    for (int x = 10; x < 20; ++x) EXPECT_EQ(w->Bitmap()->GetPixel(x, 30), 9u) << x;
    EXPECT_EQ(w->Bitmap()->GetPixel(8, 30), 1u);
    for (int x = 20; x < 40; ++x) EXPECT_EQ(w->Bitmap()->GetPixel(x, 30), 1u) << x;
    w->iMainImage->Reflection = false;
    w->Reflection = nullptr;
}

} // namespace
