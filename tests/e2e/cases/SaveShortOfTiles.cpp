// A save or a print writes only what it could read. A changed design whose
// tiles have gone out to the swap file, saved when they cannot be had again
// (no memory for a tile, or the memory budget spent and the temporary
// folder's disk too full to take the tiles of another design that would make
// room), is refused in the words of what ran short, by every writer: Ctrl+S
// and Save As of the design, the export as PNG, JPEG, TIFF and BMP, and the
// print. The file that was there and its copy in the Backup folder stay byte
// for byte, the design keeps its change mark, no page goes out, and with the
// room back the same save or print writes the design's own pixels. They were
// written black (or the design's file refused as "The file could not be
// written.") with the mark cleared, and the print went out.
#include "CanvasCase.h"
#include "OwnProcess.h"
#include "PrivateSpoolerCase.h"

#include "foundation/core/ErrorLog.h"
#include "image/FileKind.h"
#include "image/SelvanBitmap.h"
#include "image/TileBuffers.h"
#include "image/TileCache.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/FreeMemory.h"
#include "platform/FreeSpace.h"
#include "platform/MessagePresenter.h"
#include "print/TPrintForm.h"
#include "support/PrivateCups.h"
#include "support/AllocationCap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>
#include <sstream>
#include <csignal>
#include <unistd.h>

namespace saveshortoftiles {

using e2e::TShort;

// One writer: the file it writes (in the scratch folder; empty: the design's
// own), how the user starts it, and whether its pixels read back exactly.
struct TWriter {
    const char* what;
    const char* file;
    enum { CtrlS, SaveAs, Export } how;
    bool exact;
};
void PrintTo(const TWriter& w, std::ostream* os) { *os << w.what; }

constexpr TWriter kWriters[] = {
    {"CtrlS", "", TWriter::CtrlS, true},
    {"SaveAsTfc", "other.tfc", TWriter::SaveAs, true},
    {"ExportPng", "picture.png", TWriter::Export, true},
    {"ExportJpeg", "picture.jpg", TWriter::Export, false},
    {"ExportTiff", "picture.tif", TWriter::Export, true},
    {"ExportBmp", "picture.bmp", TWriter::Export, true},
};

class TShortCase : public e2e::TCanvasCase {
protected:
    void TearDown() override {
        RoomBack();
        TMainImageForm::JpegOptionChooser() = keptChooser_;
        e2e::TCanvasCase::TearDown();
    }
    void RoomBack() {
        cap_.reset();
        taken_.clear();
        platform::SetFreeDiskProbe({});
        tilecache::SetBudget(0);
    }
    // What the memory and the disk leave from now on: no tile of the
    // design's size comes (the buffers kept for tiles taken too), or none
    // beyond the budget of a byte while no tile can go out to the disk.
    void RunShort(TShort what, std::int64_t tileBytes) {
        if (what == TShort::Memory) {
            cap_ = std::make_unique<testsupport::TAllocationCap>(std::size_t(tileBytes) - 1);
            while (std::unique_ptr<std::uint8_t[]> buffer = tilebuffers::Take(std::size_t(tileBytes)))
                taken_.push_back(std::move(buffer));
        } else {
            tilecache::SetBudget(1);
            platform::SetFreeDiskProbe([](const QString&) { return std::int64_t(0); });
        }
    }
    TMainImageForm* NewCanvas(int width, int height) { return TCanvasCase::NewCanvas("FNewCanvasFullItem", width, height); }
    // The design in front changed by a stroke, a large one made and drawn
    // on, whose tiles the memory holds, and the first one's tiles out in the
    // swap file, as a long step on the other design leaves them. The colour
    // the stroke left.
    std::uint32_t ChangedWithItsTilesOut(TMainImageForm* design, int bigRow = 300) {
        Drag(QPoint(20, 60), QPoint(300, 60), 8);
        const std::uint32_t changed = DesignColour(160, 60);
        EXPECT_NE(changed, e2edesign::PatternColour(160, 60));
        TMainImageForm* big = NewCanvas(3000, 2000);
        EXPECT_NE(big, nullptr);
        Drag(QPoint(300, bigRow), QPoint(1200, bigRow), 12);
        BringToFront(design);
        TUnionBitmap& b = *design->Bitmap();
        for (int level = 0; level < b.GetLevelCount(); ++level) b.SwapOutLevel(level);
        return changed;
    }
    // The save, Yes to the question over a file of another design; the
    // errors it told.
    std::vector<platform::TMessageRequest> Save(const TWriter& writer, const QString& path) {
        Messages().requests.clear();
        // Told shortfalls of paints queued before come first.
        Messages().answers = {platform::mrYes, platform::mrYes, platform::mrYes};
        switch (writer.how) {
        case TWriter::CtrlS: Key(Qt::Key_S, Qt::ControlModifier); break;
        case TWriter::SaveAs:
        case TWriter::Export:
            WithModal([&] { Menu({"File", writer.how == TWriter::SaveAs ? "Save As" : "Export"}); },
                      [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
            break;
        }
        Messages().answers.clear();
        std::vector<platform::TMessageRequest> errors;
        for (const platform::TMessageRequest& r : Messages().requests)
            if (r.type == platform::mtError) errors.push_back(r);
        return errors;
    }
    static QString Said(const std::vector<platform::TMessageRequest>& told) {
        QStringList texts;
        for (const platform::TMessageRequest& r : told) texts << r.text;
        return texts.join(" | ");
    }
    static bool Marked(TMainImageForm* design) {
        return design->IsModified() && design->windowTitle().endsWith('*');
    }
    // The saved file's pixel (x, y) as 0xRRGGBB.
    std::uint32_t SavedColour(const TWriter& writer, const QString& path, int x, int y) {
        if (writer.how != TWriter::Export) return ReadDesign(path).Colour(x, y);
        TSelvanBitmap picture;
        EXPECT_TRUE(picture.LoadFromFile(path)) << qPrintable(path);
        const std::uint32_t c = picture.GetPixel(x, y);  // red in the low byte
        return (c & 0xFF) << 16 | (c & 0xFF00) | ((c >> 16) & 0xFF);
    }

private:
    std::unique_ptr<testsupport::TAllocationCap> cap_;
    std::vector<std::unique_ptr<std::uint8_t[]>> taken_;
    std::function<bool(int&, double&)> keptChooser_ = TMainImageForm::JpegOptionChooser();
};

class SaveShortOfTiles : public TShortCase, public ::testing::WithParamInterface<std::tuple<TWriter, TShort>> {};

bool Near(std::uint32_t a, std::uint32_t b, int by) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > by) return false;
    return true;
}

TEST_P(SaveShortOfTiles, TheSaveIsRefusedInWordsAndTheFileItsBackupAndTheMarkStay) {
    const auto [writer, shortOf] = GetParam();
    // The JPEG export's question: the default quality, without its window.
    TMainImageForm::JpegOptionChooser() = [](int& kind, double& level) {
        kind = 0;
        level = 3;
        return true;
    };
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const QString path = *writer.file ? Scratch(QLatin1String(writer.file))
                                      : QFileInfo(design->Directory + u'/' + design->FileName).absoluteFilePath();
    // The file there before, and the copy an earlier save left in the Backup folder.
    if (writer.how != TWriter::CtrlS) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("the file as it was") > 0);
    }
    const QByteArray fileBefore = testsupport::ReadAll(path);
    ASSERT_FALSE(fileBefore.isEmpty()) << qPrintable(path);
    const QString backup = BackupFolder() + QStringLiteral("/") + QFileInfo(path).fileName() + QStringLiteral(".bak");
    ASSERT_TRUE(QDir().mkpath(BackupFolder()));
    {
        QFile old(backup);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("an earlier backup") > 0);
    }
    const QStringList backupsBefore = QDir(BackupFolder()).entryList(QDir::Files);

    const std::uint32_t changed = ChangedWithItsTilesOut(design);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Marked(design));
    TUnionBitmap& b = *design->Bitmap();

    RunShort(shortOf, std::int64_t(b.State(0).Size));
    const std::vector<platform::TMessageRequest> told = Save(writer, path);
    RoomBack();

    const std::uint32_t code = shortOf == TShort::Memory ? ERR_MEMORY : ERR_DISK_FULL;
    bool toldWhy = false;
    for (const platform::TMessageRequest& r : told) {
        toldWhy = toldWhy || (r.text.startsWith(GetErrorMessage(code)) && r.text.contains(QFileInfo(path).fileName()));
        EXPECT_FALSE(r.text.contains(GetErrorMessage(ERR_FILE_WRITE))) << qPrintable(r.text);
    }
    EXPECT_TRUE(toldWhy) << "told: " << qPrintable(Said(told));
    EXPECT_EQ(testsupport::ReadAll(path), fileBefore) << "the file was written over";
    EXPECT_EQ(testsupport::ReadAll(backup), QByteArray("an earlier backup")) << "the backup was replaced";
    EXPECT_EQ(QDir(BackupFolder()).entryList(QDir::Files), backupsBefore);
    EXPECT_TRUE(Marked(design)) << "the change mark went: " << qPrintable(design->windowTitle());
    EXPECT_EQ(ActiveDesign(), design);

    // With the room back the same save writes the design as it is.
    const std::vector<platform::TMessageRequest> toldAfter = Save(writer, path);
    ASSERT_TRUE(WaitUntil([&] { return testsupport::ReadAll(path) != fileBefore; }, "the save with room"))
        << qPrintable(Said(toldAfter));
    // (A paint's shortfall queued while the room was short may still be told.)
    for (const platform::TMessageRequest& r : toldAfter)
        EXPECT_FALSE(r.text.contains(QFileInfo(path).fileName())) << qPrintable(r.text);
    const std::uint32_t saved = SavedColour(writer, path, 160, 60), plain = SavedColour(writer, path, 100, 200);
    EXPECT_TRUE(writer.exact ? saved == changed : Near(saved, changed, 24)) << std::hex << saved << " for " << changed;
    EXPECT_TRUE(writer.exact ? plain == e2edesign::PatternColour(100, 200)
                             : Near(plain, e2edesign::PatternColour(100, 200), 24))
        << std::hex << plain;
    EXPECT_NE(testsupport::ReadAll(backup), QByteArray("an earlier backup")) << "a whole save keeps the replaced file";
}

INSTANTIATE_TEST_SUITE_P(Writers, SaveShortOfTiles,
                         ::testing::Combine(::testing::ValuesIn(kWriters),
                                            ::testing::Values(TShort::Memory, TShort::Disk)),
                         e2e::PairCaseName<SaveShortOfTiles::ParamType>);

// Under a file size limit (ulimit -f 2048) the tiles that would make room
// for the design's lie in the other design's swap file past the limit: the
// save is told as the limit, "File too large", and the file stays. Run in a
// process of its own with the system's default for the limit's signal.
class SaveShortOfTilesUnderAFileSizeLimit : public TShortCase {};

TEST_F(SaveShortOfTilesUnderAFileSizeLimit, CtrlSIsToldAsTheLimitAndTheFileStays) {
    e2e::InOwnProcess([&] {
        std::signal(SIGXFSZ, SIG_DFL);
        e2e::LimitFileSize(2048 * 1024);
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        TMainImageForm* design = ActiveDesign();
        ASSERT_NE(design, nullptr);
        const QString path = QFileInfo(design->Directory + u'/' + design->FileName).absoluteFilePath();
        const QByteArray fileBefore = testsupport::ReadAll(path);
        // The third row of tiles of 3000 x 2000 dots has its regions past the limit.
        ChangedWithItsTilesOut(design, 1200);
        ASSERT_FALSE(HasFailure());
        tilecache::SetBudget(1);
        const std::vector<platform::TMessageRequest> told = Save(kWriters[0], path);
        tilecache::SetBudget(0);
        bool toldWhy = false;
        for (const platform::TMessageRequest& r : told)
            toldWhy = toldWhy || r.text == GetErrorMessage(ERR_SWAP_TOO_LARGE) + u'\n' + path;
        EXPECT_TRUE(toldWhy) << qPrintable(Said(told));
        EXPECT_EQ(testsupport::ReadAll(path), fileBefore);
        EXPECT_TRUE(Marked(design));
    });
}

// A print of the design in the same state, through a spooler of the case's
// own, sends no page: the rows that could not be had stop it, and it is told
// in the words of what ran short. With the room back the same print comes
// out. It went out with the design black.
class PrintShortOfTiles : public e2e::TPrivateSpoolerCase<TShortCase>, public ::testing::WithParamInterface<TShort> {
protected:
    QString token_ = QStringLiteral("short%1").arg(::getpid());
    QFileInfoList Printed() const {
        return QDir(cups_->OutputFolder()).entryInfoList({"*" + token_ + "*.pdf"}, QDir::Files);
    }
    // Ctrl+P, the print window's OK; what the print told (its failures are
    // warnings; a paint's shortfall noted meanwhile is an error box).
    QStringList Print() {
        Messages().requests.clear();
        WithModal([this] { Key(Qt::Key_P, Qt::ControlModifier); }, [&](QWidget* dialog) {
            auto* form = qobject_cast<TTPrintForm*>(dialog);
            ASSERT_NE(form, nullptr);
            Click(form->OKBtn);
        });
        QStringList told;
        for (const platform::TMessageRequest& r : Messages().requests)
            if (r.type == platform::mtWarning) told << r.text;
        return told;
    }
};

TEST_P(PrintShortOfTiles, NoPageIsSentAndTheShortfallIsTold) {
    ASSERT_TRUE(started_) << qPrintable(cups_->Fault());
    StartWith(e2edesign::TFixture::Pattern, token_ + ".tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    ChangedWithItsTilesOut(design);
    ASSERT_FALSE(HasFailure());

    RunShort(GetParam(), std::int64_t(design->Bitmap()->State(0).Size));
    const QStringList told = Print();
    RoomBack();
    const std::uint32_t code = GetParam() == TShort::Memory ? ERR_MEMORY : ERR_DISK_FULL;
    EXPECT_EQ(told, QStringList{GetErrorMessage(code)});
    ASSERT_TRUE(WaitUntil([] { return testsupport::TPrivateCups::Idle(); }, "the queue idle"));
    EXPECT_TRUE(Printed().isEmpty()) << "a page went out: " << qPrintable(Printed().first().fileName());

    const QStringList toldAfter = Print();
    EXPECT_TRUE(toldAfter.isEmpty()) << qPrintable(toldAfter.join(" | "));
    EXPECT_TRUE(WaitUntil([&] { return testsupport::TPrivateCups::Idle() && !Printed().isEmpty(); },
                          "the print with room"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrintShortOfTiles, ::testing::Values(TShort::Memory, TShort::Disk),
                         [](const auto& info) {
                             std::ostringstream name;
                             PrintTo(info.param, &name);
                             return name.str();
                         });

// The picture library takes memory of its own to write a picture (its own
// pixels, the BMP writer's buffer of the whole picture, the file built in
// memory): an export the memory free cannot hold is refused before anything
// is copied, in the out-of-memory words naming the file, and the file there
// stays; a format that takes less is written with the same memory. A BMP of a
// 20,000-dot square design failed in the library's words ("Memory allocation
// failed") after the design had been copied.
struct TLibraryRoom {
    const char* file;
    bool written;
};
void PrintTo(const TLibraryRoom& r, std::ostream* os) { *os << r.file; }

class ExportWeighedAgainstTheMemory : public e2e::TCanvasCase, public ::testing::WithParamInterface<TLibraryRoom> {
protected:
    void TearDown() override {
        platform::SetFreeMemoryFigure(-1);
        e2e::TCanvasCase::TearDown();
    }
};

TEST_P(ExportWeighedAgainstTheMemory, APictureTheLibraryCannotHoldIsRefusedAndTheFileStays) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QString path = Scratch(QLatin1String(GetParam().file));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("the file as it was") > 0);
    }
    // 320 x 240 full colours: 230,400 bytes of picture, 614,400 of the
    // library's pixels; a BMP needs twice the picture more.
    platform::SetFreeMemoryFigure(1000 * 1000);
    Messages().requests.clear();
    Messages().answers = {platform::mrYes};
    WithModal([&] { Menu({"File", "Export"}); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    platform::SetFreeMemoryFigure(-1);
    QStringList errors;
    for (const platform::TMessageRequest& r : Messages().requests)
        if (r.type == platform::mtError) errors << r.text;
    if (GetParam().written) {
        EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join(" | "));
        EXPECT_EQ(QImage(path).size(), QSize(320, 240));
        return;
    }
    EXPECT_EQ(errors, QStringList{GetErrorMessage(ERR_MEMORY) + u'\n' + path});
    EXPECT_EQ(testsupport::ReadAll(path), QByteArray("the file as it was"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportWeighedAgainstTheMemory,
                         ::testing::Values(TLibraryRoom{"picture.bmp", false}, TLibraryRoom{"picture.png", true}),
                         [](const auto& info) { return std::string(info.param.written ? "Png" : "Bmp"); });

} // namespace saveshortoftiles
