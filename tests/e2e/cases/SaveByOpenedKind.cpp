// Ctrl+S on a design opened by File > Open from each kind the program opens.
// A kind the program writes is written under the file's own name, asking
// nothing. A kind it only reads (weave, knit and pile files, DXF drawings)
// is told, naming the kind and the file, with Save As offered: No leaves the
// file as it was, Yes saves the design under the name chosen; Yes to saving
// it on closing the window asks the same. Ctrl+S on a weave file said "The
// file could not be written." with no reason, and a picture whose extension
// was in capitals was written under a new name beside it.
#include "DxfCase.h"

#include "app/MainForm.h"
#include "image/ContainerFixtures.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/objects/VecObjects.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>

#include <array>
#include <functional>

namespace {

constexpr int kWidth = 40, kHeight = 30;

// A weave, weave-pattern or knit file: the container's header, palette,
// tag and padded image rows as version 270 (the knit file's 280) stores them.
QByteArray WeaveFile(std::uint16_t version) {
    using namespace fixtures;
    testsupport::TBytes file;
    file.raw(Header(version, kWidth, kHeight, 8, 0)).u16(40).raw(PaletteBytes(TestPalette(), 2)).u16(8).raw(TagBytes(8));
    file.raw(Rows(kWidth, kHeight, 8, true));
    return file.data;
}

// A picture of 256 or full colours written by our own picture writer in `format`.
QByteArray Picture(std::int32_t format, int bits = 24) {
    TSelvanBitmap picture;
    std::array<RGBQUAD, 256> table{};
    for (int i = 0; i < 256; ++i) table[std::size_t(i)] = RGBQUAD{std::uint8_t(i), std::uint8_t(255 - i), 0, 0};
    if (!picture.Allocate(kWidth, kHeight, 72, 72, bits == 8 ? table.data() : nullptr, 0, bits)) return {};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (bits == 8)
                picture.PixelRow(y)[x] = fixtures::Pix8(x, y);
            else
                fixtures::Pix24(x, y, picture.PixelRow(y) + 3 * x);
    testsupport::TScratchDir dir;
    const QString path = dir.file(QStringLiteral("picture"));
    return picture.SaveToFile(path, format) ? testsupport::ReadAll(path) : QByteArray();
}

QByteArray VectorFile() {
    TVecDataList drawing;
    drawing.push_back(vectest::Path(0, 2, 30, 20));
    TPalette palette;
    TVecFileSaving how;
    const QByteArray header = fixtures::Header(303, 120, 80, 24, 0);
    how.header = SelvanFileHeader::FromBytes(reinterpret_cast<const std::uint8_t*>(header.constData()));
    how.palette = &palette;
    how.objects = &drawing;
    testsupport::TScratchDir dir;
    const QString path = dir.file(QStringLiteral("drawing.vst"));
    return WriteVecFile(path, how) == 0 ? testsupport::ReadAll(path) : QByteArray();
}

struct TOpenedKind {
    const char* name;
    std::function<QByteArray()> bytes;
    // The kind as the program's words name it; empty for a kind it writes.
    const char* unwritten;
    // A kind the program writes but does not open comes by Save As of the
    // opened design into a name of this extension.
    const char* savedAs = "";
};

class SaveByOpenedKind : public e2e::TProgramTest {
protected:
    // Opens the file by File > Open; a drawing's canvas is taken as the dialog offers it.
    TMainImageForm* OpenFile(const QString& path) {
        TMainImageForm* before = MainImageForm;
        std::vector<std::function<void(QWidget*)>> answers = {
            [path](QWidget* dialog) { AnswerFileDialog(dialog, path); }};
        if (path.endsWith(QLatin1String(".dxf"))) answers.push_back([](QWidget* d) { KeyTo(d, Qt::Key_Return); });
        WithModals([this] { Menu({"File", "Open"}); }, answers);
        WaitUntil([&] { return MainImageForm != before || !Messages().requests.empty(); }, "the design of " + path);
        return MainImageForm != before ? MainImageForm : nullptr;
    }
    // Ctrl+S, a JPEG picture's options taken as offered.
    void CtrlS(const QString& name) {
        if (name.endsWith(QLatin1String(".jpg")))
            WithModal([this] { Key(Qt::Key_S, Qt::ControlModifier); }, [](QWidget* d) { KeyTo(d, Qt::Key_Return); });
        else
            Key(Qt::Key_S, Qt::ControlModifier);
    }
    // Whether the one message since the `from`-th is the word that the
    // program does not write this kind, naming the file, with Save As offered
    // on Yes, the default.
    ::testing::AssertionResult ToldItIsNotWritten(std::size_t from, const TOpenedKind& kind) {
        QString asked;
        for (std::size_t i = from; i < Messages().requests.size(); ++i) asked += Messages().requests[i].text + u'\n';
        if (Messages().requests.size() != from + 1)
            return ::testing::AssertionFailure() << "not one question but:\n" << qPrintable(asked);
        const platform::TMessageRequest& request = Messages().requests[from];
        const QString words = QStringLiteral("does not write %1 files").arg(QLatin1String(kind.unwritten));
        if (!request.text.contains(words) || !request.text.contains(QLatin1String(kind.name)) ||
            !request.text.contains(QStringLiteral("Save As")) || request.buttons != platform::mbYesNo ||
            request.defaultResult != platform::mrYes)
            return ::testing::AssertionFailure() << "asked: " << qPrintable(asked);
        return ::testing::AssertionSuccess();
    }
    // Every message since the requests were cleared, one a line.
    std::string Said() {
        QString all;
        for (const platform::TMessageRequest& request : Messages().requests) all += request.text + u'\n';
        return all.toStdString();
    }
    // The names of the folder's files, one string.
    std::string FolderFiles(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name).join(u' ').toStdString();
    }
    // Closes the active design's window, which holds nothing unsaved.
    void CloseSaved() {
        const qsizetype windows = Form().MdiArea()->subWindowList().size();
        Messages().requests.clear();
        Menu({"File", "FCloseItem"});
        WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == windows - 1; }, "the window closed");
        EXPECT_TRUE(Messages().requests.empty()) << Said();
    }

    void WrittenUnderItsOwnName(const QString& path, TMainImageForm* design) {
        const QString name = QFileInfo(path).fileName();
        // Dated long ago, so that a write shows in its time.
        const QDateTime old = QDateTime::fromSecsSinceEpoch(978350400);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // A question that should not come is answered No, so that no dialog waits.
        Messages().answers = {platform::mrNo};
        CtrlS(name);
        EXPECT_TRUE(Messages().requests.empty()) << Said();
        EXPECT_EQ(design->FileName.toStdString(), name.toStdString());
        EXPECT_NE(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch()) << "the file was not written";
        EXPECT_EQ(FolderFiles(QFileInfo(path).absolutePath()), name.toStdString()) << "written beside it";
        EXPECT_FALSE(design->IsModified());
    }

    void OfferedSaveAs(const TOpenedKind& kind, const QString& folder, TMainImageForm* design) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(kind.name);
        const QByteArray opened = testsupport::ReadAll(path);

        // No: nothing is written.
        Messages().answers = {platform::mrNo};
        CtrlS(QLatin1String(kind.name));
        const ::testing::AssertionResult told = ToldItIsNotWritten(0, kind);
        EXPECT_EQ(testsupport::ReadAll(path), opened) << "the opened file was written";
        if (!told) {
            ADD_FAILURE() << "Ctrl+S: " << told.message();
            return;
        }
        EXPECT_EQ(design->FileName.toStdString(), kind.name);

        // A stroke of the free pen, then Yes to saving it on closing and No to
        // Save As: the window stays with its changes.
        Drag(QPoint(5, 5), QPoint(25, 15));
        ASSERT_TRUE(design->IsModified());
        const qsizetype windows = Form().MdiArea()->subWindowList().size();
        Messages().requests.clear();
        Messages().answers = {platform::mrYes, platform::mrNo};
        Menu({"File", "FCloseItem"});
        EXPECT_TRUE(ToldItIsNotWritten(1, kind)) << "closing";
        EXPECT_EQ(Form().MdiArea()->subWindowList().size(), windows) << "closed with its changes unsaved";
        EXPECT_TRUE(design->IsModified());

        // Yes: Save As, and the design saved under the name chosen.
        const QString saved = Scratch(QStringLiteral("saved/") + QFileInfo(path).completeBaseName() + u'-' +
                                      QFileInfo(path).suffix() + QStringLiteral(".tfc"));
        Messages().requests.clear();
        Messages().answers = {platform::mrYes};
        WithModal([this] { Key(Qt::Key_S, Qt::ControlModifier); },
                  [saved](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
        ASSERT_TRUE(WaitForFile(saved));
        EXPECT_TRUE(ToldItIsNotWritten(0, kind)) << "Ctrl+S, Yes";
        EXPECT_EQ(ReadDesign(saved).width, design->Bitmap()->Width);
        EXPECT_EQ(design->FileName.toStdString(), QFileInfo(saved).fileName().toStdString());
        EXPECT_FALSE(design->IsModified());
        EXPECT_EQ(testsupport::ReadAll(path), opened) << "the opened file was written";
        EXPECT_EQ(FolderFiles(folder), kind.name);
    }
};

TEST_F(SaveByOpenedKind, CtrlSWritesTheKindsItWritesAndOffersSaveAsForTheOthers) {
    const TOpenedKind kinds[] = {
        {"cloth.wea", [] { return WeaveFile(270); }, "WEA"},
        {"cloth.wav", [] { return WeaveFile(270); }, "WAV"},
        {"cloth.knt", [] { return WeaveFile(280); }, "KNT"},
        {"plan.dxf", [] { return dxfcase::Drawing({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100", "21", "50"}); },
         "DXF"},
        {"photo.bmp", [] { return Picture(FILE_BMP); }, ""},
        {"photo.jpg", [] { return Picture(FILE_JPEG); }, ""},
        {"photo.pct", [] { return Picture(FILE_PCT); }, ""},
        {"photo.pcx", [] { return Picture(FILE_PCX); }, ""},
        {"photo.png", [] { return Picture(FILE_PNG); }, ""},
        {"photo.psd", [] { return Picture(FILE_PSD); }, ""},
        {"photo.ras", [] { return Picture(FILE_RAS); }, ""},
        {"photo.tga", [] { return Picture(FILE_TGA); }, ""},
        {"photo.tif", [] { return Picture(FILE_TIF); }, ""},
        {"PHOTO.PNG", [] { return Picture(FILE_PNG); }, ""},
        {"indexed.bmp", [] { return Picture(FILE_BMP, 8); }, "", ".eps"},
        {"drawing.vst", VectorFile, ""},
        {"drawing.svg",
         [] {
             return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                               "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#FF0000\"/></svg>\n");
         },
         ""},
    };
    Start();
    ASSERT_TRUE(QDir().mkpath(Scratch(QStringLiteral("saved"))));
    int row = 0;
    for (const TOpenedKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // A folder of its own: whatever a save adds beside the file shows.
        const QString folder = Scratch(QStringLiteral("opened%1").arg(row++));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QByteArray bytes = kind.bytes();
        ASSERT_FALSE(bytes.isEmpty());
        ASSERT_TRUE(testsupport::WriteAll(folder + QLatin1Char('/') + QLatin1String(kind.name), bytes));
        Messages().requests.clear();
        TMainImageForm* design = OpenFile(folder + QLatin1Char('/') + QLatin1String(kind.name));
        ASSERT_NE(design, nullptr) << Said();
        Messages().requests.clear();
        if (*kind.unwritten) {
            OfferedSaveAs(kind, folder, design);
        } else if (*kind.savedAs) {
            const QString path = Scratch(QStringLiteral("saved%1/as").arg(row) + QLatin1String(kind.savedAs));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
            SaveAs(path);
            ASSERT_EQ(design->FileName.toStdString(), QFileInfo(path).fileName().toStdString()) << Said();
            WrittenUnderItsOwnName(path, design);
        } else {
            WrittenUnderItsOwnName(folder + QLatin1Char('/') + QLatin1String(kind.name), design);
        }
        Messages().answers.clear();
        if (::testing::Test::HasFatalFailure()) return;
        // The next one is opened with this one's window gone, saved or not.
        design->SetModified(false);
        CloseSaved();
    }
}

} // namespace
