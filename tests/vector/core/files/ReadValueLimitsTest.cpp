// What a reader lets in, the program can draw, write and read again: the
// values no writer can write (a character XML cannot carry, a dash or turn
// that is no number, a font far beyond any canvas, a start type without a
// cap) are held to the limits where they enter, in each reader.
#include "vector/core/objects/VecFixtures.h"
#include "vector/core/objects/VecObjects.h"

#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "vector/core/dxf/DxfReader.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/StyleFile.h"
#include "vector/core/files/StyleRecord.h"
#include "vector/core/files/StyleRecordBytes.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/objects/CoordinateLimit.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/svg/SvgImport.h"
#include "support/BoundedRun.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace vectest;

namespace {

const QString kNul = QString(QChar(u'\0'));

struct THostileCase {
    const char* what;
    std::function<std::unique_ptr<TVecData>()> make;
    // Checks the object as read; null when the object is to be left out.
    std::function<void(const TVecData&)> check;
};

std::unique_ptr<TVecData> DashedPath(double count, double first) {
    auto o = Path(0, 1, 0.0, 0.0);
    o->DashStyle = 5;
    o->PenWidth = 2;
    std::fill(std::begin(o->UserDash), std::end(o->UserDash), 1.0);
    o->UserDash[0] = count;
    o->UserDash[1] = first;
    return o;
}

std::vector<THostileCase> HostileCases() {
    return {
        {"a NUL in a plain text", [] { return PlainText(0, QStringLiteral("a") + kNul + QStringLiteral("b\x01")); },
         [](const TVecData& o) {
             EXPECT_EQ(o.Text, QStringLiteral("ab"));
             EXPECT_EQ(o.Count, 2);
         }},
        {"a NUL and a lone surrogate in a text box",
         [] { return TextBox(0, QStringLiteral("a") + kNul + QStringLiteral("b"), QString(QChar(0xD800)) + u'c'); },
         [](const TVecData& o) {
             ASSERT_EQ(o.Lines->LineList.size(), 2u);
             EXPECT_EQ(o.Lines->LineList[0]->Items.size(), 2u);
             EXPECT_EQ(o.Lines->LineList[1]->Items.size(), 1u);
             EXPECT_EQ(o.Count, 3);
         }},
        {"a control character in a face name",
         [] {
             auto o = PlainText(0, QStringLiteral("x"));
             o->Font.lfFaceName[1] = 0x1B;
             return o;
         },
         [](const TVecData& o) { EXPECT_EQ(QString::fromUtf16(o.Font.lfFaceName, 4), QStringLiteral("Srif")); }},
        {"a text box counting characters it does not hold",
         [] {
             auto o = TextBox(0, QStringLiteral("ab"), QString());
             o->Count = 16450;
             return o;
         },
         [](const TVecData& o) { EXPECT_EQ(o.Count, 2); }},
        {"a dash count of -4.99e216", [] { return DashedPath(-4.99e216, 1.0); },
         [](const TVecData& o) { EXPECT_EQ(o.UserDash[0], 0.0); }},
        {"a dash length of -4.99e216 and one not a number",
         [] {
             auto o = DashedPath(4, -4.99e216);
             o->UserDash[2] = std::nan("");
             o->UserDash[3] = 1e300;
             return o;
         },
         [](const TVecData& o) {
             EXPECT_EQ(o.UserDash[0], 4.0);
             EXPECT_EQ(o.UserDash[1], 0.0);
             EXPECT_EQ(o.UserDash[2], 0.0);
             EXPECT_EQ(o.UserDash[3], kMaxDashLength);
         }},
        {"a text box turned by no number",
         [] {
             auto o = TextBox(0, QStringLiteral("ab"), QString());
             o->Angle = std::nan("");
             return o;
         },
         nullptr},
        {"a text box turned by 730.5 degrees",
         [] {
             auto o = TextBox(0, QStringLiteral("ab"), QString());
             o->Angle = 730.5;
             return o;
         },
         [](const TVecData& o) { EXPECT_DOUBLE_EQ(o.Angle, 10.5); }},
        {"a plain text turned by -2147483648 tenths of a degree",
         [] {
             auto o = PlainText(0, QStringLiteral("turned"));
             o->Font.lfEscapement = std::numeric_limits<std::int32_t>::min();
             return o;
         },
         [](const TVecData& o) { EXPECT_EQ(o.Font.lfEscapement, -848); }},  // 596,523 turns and 84.8 degrees
        {"a character of a box turned by 7,250 tenths of a degree",
         [] {
             auto o = TextBox(0, QStringLiteral("ab"), QString());
             o->Lines->LineList[0]->Items[1]->Font.lfEscapement = 7250;
             return o;
         },
         [](const TVecData& o) { EXPECT_EQ(o.Lines->LineList[0]->Items[1]->Font.lfEscapement, 50); }},
        {"a font height of 83,886,056",
         [] {
             auto o = PlainText(0, QStringLiteral("big"));
             o->Font.lfHeight = 83886056;
             return o;
         },
         nullptr},
        {"a character of a box 83,886,056 high",
         [] {
             auto o = TextBox(0, QStringLiteral("ab"), QString());
             o->Lines->LineList[0]->Items[1]->Font.lfHeight = -83886056;
             return o;
         },
         nullptr},
        {"a font height on the limit",
         [] {
             auto o = PlainText(0, QStringLiteral("big"));
             o->Font.lfHeight = -kMaxFontHeight;
             return o;
         },
         [](const TVecData& o) { EXPECT_EQ(o.Font.lfHeight, -kMaxFontHeight); }},
        {"a start arrow without its cap",
         [] {
             auto o = Path(0, 1, 0.0, 0.0);
             o->ArrowType[0] = 1;
             return o;
         },
         [](const TVecData& o) {
             EXPECT_EQ(o.GetArrowType(0), 1);
             ASSERT_TRUE(o.StartCap);
             EXPECT_EQ(*o.StartCap, TArrowCap());
         }},
        {"a fourth byte in a plain text's colour",
         [] {
             auto o = PlainText(0, QStringLiteral("pen"));
             o->PenColor = 0x90909090;
             return o;
         },
         [](const TVecData& o) { EXPECT_EQ(o.PenColor, 0x909090u); }},
        {"a fourth byte in a path's pen and fill",
         [] {
             auto o = Path(0, 1, 0.0, 0.0);
             o->PenColor = 0x7E0000C0;
             o->FillColor = 0xFF00FF00;
             return o;
         },
         [](const TVecData& o) {
             EXPECT_EQ(o.PenColor, 0xC0u);
             EXPECT_EQ(o.FillColor, 0x00FF00u);
         }},
        {"a fourth byte in a character's colour",
         [] {
             auto o = TextBox(0, QStringLiteral("ab"), QString());
             o->Lines->LineList[0]->Items[1]->Color = 0x90909090;
             return o;
         },
         [](const TVecData& o) {
             EXPECT_EQ(o.Lines->LineList[0]->Items[0]->Color, 0x010203u);
             EXPECT_EQ(o.Lines->LineList[0]->Items[1]->Color, 0x909090u);
         }},
        {"a fourth byte in a gradient's colour",
         [] {
             auto o = RichPath(0);
             o->GradientColors[1] = 0x01FFFFFF;
             return o;
         },
         [](const TVecData& o) {
             EXPECT_EQ(o.GradientColors, (std::vector<platform::COLORREF>{0x0000FF, 0xFFFFFF, 0xFF0000}));
         }},
        {"an unknown start arrow type",
         [] {
             auto o = Path(0, 1, 0.0, 0.0);
             o->ArrowType[0] = 7;
             o->ArrowType[1] = -3;
             return o;
         },
         [](const TVecData& o) {
             EXPECT_EQ(o.GetArrowType(0), 0);
             EXPECT_EQ(o.GetArrowType(1), 0);
             EXPECT_FALSE(o.StartCap);
         }},
    };
}

// The objects written as SVG read again without a refusal, as many as were written.
void ExpectSvgReadsAgain(TVecDataList& objects, const char* what) {
    TVecDraw engine;
    QByteArray bytes;
    ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(bytes, objects, 0, std::nullopt, {400, 400}, 2)) << what;
    TVecDataList again;
    const TSvgImport import = ImportSvgDocument(bytes, {}, 0, again);
    EXPECT_EQ(import.Refusal, TSvgRefusal::None) << what << ": " << import.Error.toStdString();
    EXPECT_FALSE(again.empty()) << what;
}

} // namespace

class HostileValues : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("block.bin");

    // A design's vector block of the object and a plain path after it, read
    // again; `beyondLimits` counts what the reading tells of.
    TVecDataList ThroughVectorBlock(const TVecData& object, std::int32_t version = 182,
                                    std::int64_t* beyondLimits = nullptr) {
        TVecByteSink sink;
        sink.U8(1);
        sink.I32(version);
        sink.I32(2);
        const TVecRecordWriting how{version, 0, false, 0, 0};
        EXPECT_TRUE(WriteVecRecord(sink, object, how, -1, true));
        EXPECT_TRUE(WriteVecRecord(sink, *Path(0, 1, 5.0, 5.0), how, -1, true));
        {
            platform::TFile file(path, platform::TFileMode::CreateAlways);
            EXPECT_TRUE(sink.Flush(file));
        }
        platform::TFile file(path, platform::TFileMode::Read);
        std::uint8_t flag = 0;
        TVecDataList read;
        EXPECT_TRUE(file.ReadU8(flag));
        TVecBlockReading reading;
        reading.beyondLimits = beyondLimits;
        EXPECT_TRUE(ReadVecBlock(file, read, reading));
        return read;
    }
};

namespace {

// The closed path of the crafted design: a radial gradient laid out with
// finite but absurd numbers, which drawing it turned into a crash.
std::unique_ptr<TVecData> AbsurdlyLaidGradientPath() {
    auto o = LaidGradientPath(0);
    o->Closed = true;
    o->Fill = true;
    o->GradientLayout = TGradientLayout{{0.0, -2.3e77, -3.1e231}, {-2.7e154, -9.1e192, 0, 1, 0, 0}, 0, 0, 16384};
    return o;
}

// Draws the object as the canvas does, in a child process bounded in
// memory and time: 0 when it drew, else the signal or 1 for the time bound.
int DrawnBounded(TVecData& o) {
    const testsupport::TBoundedResult run = testsupport::RunBounded(
        [&] {
            QImage image(120, 120, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            TVecRenderer(painter, {}, {}).Draw(o);
            return 0;
        },
        testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
    return run.exited ? run.exitCode : run.timedOut ? 1 : run.signal;
}

} // namespace

// The crafted record: the layout is dropped (the fill keeps the object's own
// gradient of its colours), the object is told of, and it draws.
TEST_F(HostileValues, ALaidGradientOfAbsurdNumbersIsDroppedToldAndTheObjectDraws) {
    std::int64_t told = 0;
    TVecDataList read = ThroughVectorBlock(*AbsurdlyLaidGradientPath(), vecfile::kVersionGradientLayouts, &told);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_FALSE(read[0]->GradientLayout) << "the layout holds no matrix the renderer can take";
    EXPECT_TRUE(read[0]->PenGradient) << "the line's gradient is within the limits";
    EXPECT_TRUE(read[0]->Gradient);
    EXPECT_EQ(read[0]->Points, AbsurdlyLaidGradientPath()->Points);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(DrawnBounded(*read[0]), 0);
    ExpectSvgReadsAgain(read, "the crafted gradient");
}

// A motif whose proportion (read from a file) scales its copies past every
// number lays them nowhere: the copy of a nested motif with a pen a
// trillion dots wide took the stroke by distance over its whole reach at
// each station, seconds for one drawing (the vector block's fuzzing found
// a design of 37 stations that took twelve).
TEST_F(HostileValues, MotifCopiesScaledPastTheCoordinateLimitDrawInBoundedTime) {
    auto motif = Path(0, 2, 0.0, 0.0);
    motif->Points = {{0, 50}, {101.25, 50.5}, {102.5, 0}, {103.75, 51.5}, {105, 52}, {106.25, 52.5}, {107.5, 53}};
    motif->IsMotive = true;
    motif->MotiveMode = 2;
    motif->MotiveGap = 5;
    motif->MotiveProportion = 1.3e308;
    motif->MotiveCentreX = 106, motif->MotiveCentreY = 54;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(Path(0, 1, 1.0, 2.0));
    TVecData& wide = *motif->Children->back();
    wide.PenWidth = 1e12;
    wide.IsMotive = true;
    motif->Children->push_back(Path(0, 2, 5.0, 6.0));
    motif->Antialias = wide.Antialias = true;
    motif->CalcBoundRect();
    EXPECT_EQ(DrawnBounded(*motif), 0);
}

// Each rule of a laid-out gradient, broken once on the fill or on the line;
// a layout on the limits is kept as stored.
TEST_F(HostileValues, LaidGradientsAreHeldToWhatTheRendererAndTheWritersTake) {
    using TChange = std::function<void(TGradientLayout&)>;
    const struct {
        const char* what;
        TChange change;
        bool kept;
    } cases[] = {
        {"a place below 0", [](TGradientLayout& l) { l.Offsets[0] = -0.25; }, false},
        {"a place beyond 1", [](TGradientLayout& l) { l.Offsets.back() = 1.5; }, false},
        {"a place falling back", [](TGradientLayout& l) { l.Offsets[1] = l.Offsets[0] - 0.0625; }, false},
        {"a matrix without an inverse", [](TGradientLayout& l) { l.Matrix = {1, 2, 2, 4, 0, 0}; }, false},
        {"a matrix entry beyond the limit",
         [](TGradientLayout& l) { l.Matrix[1] = 2 * kMaxGradientLayoutValue; }, false},
        {"a shift beyond the limit", [](TGradientLayout& l) { l.Matrix[5] = -2 * kMaxGradientLayoutValue; }, false},
        {"an inverse beyond the limit", [](TGradientLayout& l) { l.Matrix = {1e-10, 0, 0, 1e-10, 0, 0}; }, false},
        {"a focus beyond the limit", [](TGradientLayout& l) { l.FocusY = 1e12; }, false},
        {"an unknown spread", [](TGradientLayout& l) { l.Spread = 3; }, false},
        {"places meeting, on 0 and 1",
         [](TGradientLayout& l) {
             l.Offsets.assign(l.Offsets.size(), 0.0);
             l.Offsets.back() = 1;
         },
         true},
        {"entries and focus on the limit",
         [](TGradientLayout& l) {
             l.Matrix = {kMaxGradientLayoutValue, 0, 0, 1, -kMaxGradientLayoutValue, 0};
             l.FocusX = -kMaxGradientLayoutValue;
         },
         true},
    };
    for (const auto& c : cases)
        for (const bool line : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (line ? " on the line" : " on the fill"));
            auto o = LaidGradientPath(0);
            c.change(line ? o->PenGradient->Layout : *o->GradientLayout);
            std::int64_t told = 0;
            TVecDataList read = ThroughVectorBlock(*o, vecfile::kVersionGradientLayouts, &told);
            ASSERT_EQ(read.size(), 2u);
            EXPECT_EQ(told, c.kept ? 0 : 1);
            if (line) {
                EXPECT_EQ(read[0]->PenGradient.has_value(), c.kept);
                EXPECT_EQ(read[0]->GradientLayout, o->GradientLayout);
            } else {
                EXPECT_EQ(read[0]->GradientLayout.has_value(), c.kept);
                EXPECT_EQ(read[0]->PenGradient, o->PenGradient);
            }
            if (c.kept) {
                EXPECT_EQ(read[0]->GradientLayout, o->GradientLayout);
                EXPECT_EQ(read[0]->PenGradient, o->PenGradient);
            }
            EXPECT_EQ(DrawnBounded(*read[0]), 0);
        }
}

// The clipboard and a motif's children hold a layout as the vector block does.
TEST_F(HostileValues, TheClipboardAndMotifChildrenHoldLaidGradientsAlike) {
    TVecDataList objects;
    objects.push_back(AbsurdlyLaidGradientPath());
    objects.back()->CalcBoundRect();
    TVecDataList pasted;
    ASSERT_EQ(vecclip::Read(vecclip::Write(objects, false), 0, false, pasted), vecclip::TReadResult::Ok);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_FALSE(pasted[0]->GradientLayout);

    auto motif = Motive(0);
    motif->Children->push_back(AbsurdlyLaidGradientPath());
    std::int64_t told = 0;
    TVecDataList read = ThroughVectorBlock(*motif, vecfile::kVersionGradientLayouts, &told);
    ASSERT_EQ(read.size(), 2u);
    ASSERT_TRUE(read[0]->Children);
    ASSERT_EQ(read[0]->Children->size(), 3u);
    EXPECT_FALSE(read[0]->Children->back()->GradientLayout);
    EXPECT_EQ(told, 1);
}

TEST_F(HostileValues, TheVectorBlockHoldsEachValueToItsLimitAndTheExportReadsAgain) {
    for (const THostileCase& c : HostileCases()) {
        TVecDataList read = ThroughVectorBlock(*c.make());
        ASSERT_EQ(read.size(), c.check ? 2u : 1u) << c.what;
        EXPECT_EQ(read.back()->Points[0].x, 5.0) << "the next object is read: " << c.what;
        if (c.check) c.check(*read.front());
        ExpectSvgReadsAgain(read, c.what);
    }
}

// A colour with a fourth byte, as the block read it, comes back through Save
// As SVG and open as the same value: the export writes and the canvas draws
// only blue, green and red.
TEST_F(HostileValues, AColourWithAFourthByteComesBackThroughTheSvgAsRead) {
    auto text = PlainText(0, QStringLiteral("pen"));
    text->PenColor = 0x90909090;
    auto box = TextBox(0, QStringLiteral("ab"), QString());
    box->Angle = 0;
    box->Lines->LineList[0]->Items[1]->Color = 0x7E0000C0;
    TVecDataList read = ThroughVectorBlock(*text);
    TVecDataList boxRead = ThroughVectorBlock(*box);
    read.push_back(std::move(boxRead.front()));
    ASSERT_EQ(read.size(), 3u);
    TVecDraw engine;
    QByteArray bytes;
    ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(bytes, read, 0, std::nullopt, {400, 400}, 2));
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(bytes, {}, 0, back).Refusal, TSvgRefusal::None);
    std::vector<platform::COLORREF> written, opened;
    const auto colours = [](const TVecDataList& objects, std::vector<platform::COLORREF>& out) {
        for (const auto& o : objects) {
            if (o->Kind == 4) out.push_back(o->PenColor);
            if (o->Kind == 5)
                for (const auto& w : o->Lines->LineList[0]->Items) out.push_back(w->Color);
        }
    };
    colours(read, written);
    colours(back, opened);
    EXPECT_EQ(written, (std::vector<platform::COLORREF>{0x909090, 0x010203, 0xC0}));
    EXPECT_EQ(opened, written);

    // A line's laid-out gradient holds its colours alike.
    auto laid = LaidGradientPath(0);
    laid->PenGradient->Colors[0] = 0x80102030;
    TVecDataList laidRead = ThroughVectorBlock(*laid, vecfile::kVersionGradientLayouts);
    ASSERT_TRUE(laidRead[0]->PenGradient);
    EXPECT_EQ(laidRead[0]->PenGradient->Colors, (std::vector<platform::COLORREF>{0x102030, 0xA0B0C0}));
}

// Parts of a motif that draw nothing (of a kind the program does not know
// and without points, a text without a character) are written by every
// writer; the clipboard and the design's block both leave them out on
// reading, so a pasted motif is the motif the design keeps.
TEST_F(HostileValues, TheClipboardAndTheBlockKeepAMotifsPartsAlike) {
    auto motif = Motive(0);
    auto unknown = std::make_unique<TVecData>(0);
    unknown->Kind = 7;
    unknown->Bounds = {1, 2, 3, 4};
    motif->Children->insert(motif->Children->begin() + 1, std::move(unknown));
    motif->Children->push_back(PlainText(0, QString()));
    motif->CalcBoundRect();
    // What draws: the motif's own two parts, a nested motif and a path.
    const std::vector<std::pair<std::int32_t, std::int32_t>> drawn = {{1, 1}, {1, 2}};
    const auto parts = [](const TVecData& m) {
        std::vector<std::pair<std::int32_t, std::int32_t>> kinds;
        if (m.Children)
            for (const auto& part : *m.Children) kinds.emplace_back(part->Kind, part->Count);
        return kinds;
    };
    TVecDataList read = ThroughVectorBlock(*motif);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(parts(*read[0]), drawn) << "the block";
    TVecDataList objects;
    objects.push_back(std::move(motif));
    TVecDataList pasted;
    ASSERT_EQ(vecclip::Read(vecclip::Write(objects, false), 0, false, pasted), vecclip::TReadResult::Ok);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(parts(*pasted[0]), drawn) << "the clipboard";

    // A motif left with no part that draws holds none, read either way.
    auto bare = Motive(0);
    bare->Children->clear();
    bare->Children->push_back(PlainText(0, QString()));
    EXPECT_FALSE(ThroughVectorBlock(*bare)[0]->Children);
    TVecDataList bareObjects, barePasted;
    bareObjects.push_back(std::move(bare));
    ASSERT_EQ(vecclip::Read(vecclip::Write(bareObjects, false), 0, false, barePasted), vecclip::TReadResult::Ok);
    ASSERT_EQ(barePasted.size(), 1u);
    EXPECT_FALSE(barePasted[0]->Children);
}

// A style file's objects that draw nothing (an object of a kind the program
// does not know, a motif part without a segment) are left out as the
// design's block leaves them out: a garment detail placed in a design is
// the detail its saved design keeps.
TEST_F(HostileValues, TheStyleReaderKeepsWhatTheDesignsBlockKeeps) {
    stylefile::TStyleDocument style;
    auto unknown = Path(0, 1, 20.0, 20.0);
    unknown->Kind = 7;
    auto motif = Motive(0);
    motif->Children->push_back(Path(0, 0, 3.0, 3.0));
    motif->Children->insert(motif->Children->begin(), std::move(unknown));
    motif->CalcBoundRect();
    style.front.push_back(Path(0, 1, 20.0, 20.0));
    style.front.back()->Kind = 9;
    style.front.push_back(std::move(motif));
    const QString file = dir.filePath(QStringLiteral("detail.sty"));
    ASSERT_EQ(stylefile::WriteStyleFile(file, style), 0u);
    stylefile::TStyleDocument read;
    ASSERT_EQ(stylefile::ReadStyleFile(file, read), 0u);
    const auto kinds = [](const TVecData& o) {
        std::vector<std::pair<std::int32_t, std::int32_t>> parts{{o.Kind, o.Count}};
        if (o.Children)
            for (const auto& part : *o.Children) parts.emplace_back(part->Kind, part->Count);
        return parts;
    };
    ASSERT_EQ(read.front.size(), 1u);
    const std::vector<std::pair<std::int32_t, std::int32_t>> drawn = {{1, 2}, {1, 1}, {1, 2}};
    EXPECT_EQ(kinds(*read.front[0]), drawn);
    const TVecDataList saved = ThroughVectorBlock(*read.front[0]);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(kinds(*saved[0]), drawn) << "the design's block";
}

// A damaged style file, built byte by byte: texts counting characters that
// no style file holds (at the top, in a motif's parts and two motifs down),
// a rectangle and ellipses (one a motif's part) whose boxes are stored
// turned about. The style reader keeps no text whose count is not its
// length (a motif leaves such a part out, as the design's block does), puts
// the boxes in order, and a design that the objects are placed on keeps
// them through its block.
TEST_F(HostileValues, ADamagedStyleFileKeepsWhatTheDesignsBlockKeeps) {
    using namespace stylebytes;
    TRecord inner = Segment(0, 0, 10, 0);
    inner.children = {Segment(1, 1, 5, 5), Text(3, 0, 0), Shape(3, 9, 8, 1, 2)};
    TRecord outer = Segment(100, 50, 200, 50);
    outer.children = {inner, Text(2, 0, 0), Segment(2, 2, 6, 6)};
    const QString file = dir.filePath(QStringLiteral("damaged.sty"));
    ASSERT_TRUE(Write(file, StyleFile({outer, Text(5, 10, 10), Shape(3, 260, 150, 200, 110),
                                       Shape(2, 90, 80, 30, 20)})));
    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(file, style), 0u);
    EXPECT_EQ(TextsCountingWhatTheyLack(style.front), 0) << "texts count characters they do not hold";
    ASSERT_EQ(style.front.size(), 4u);
    EXPECT_EQ(KindsCountsAndBoxes(style.front).toStdString(),
              "1 count 1 box 100 50 200 50 text ''\n"
              " 1 count 1 box 0 0 10 0 text ''\n"
              "  1 count 1 box 1 1 5 5 text ''\n"
              "  3 count 0 box 1 2 9 8 text ''\n"
              " 1 count 1 box 2 2 6 6 text ''\n"
              "4 count 0 box 10 10 50 22 text ''\n"
              "3 count 0 box 200 110 260 150 text ''\n"
              "2 count 0 box 30 20 90 80 text ''\n");

    // Placed on a design and saved: the block keeps the motif as read, the
    // ellipse and the rectangle; the text without a character draws nothing.
    {
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        TVecBlockWriting write;
        write.flags = vecfile::kEveryWindow;
        write.containerVersion = 303;
        ASSERT_TRUE(WriteVecBlock(out, style.front, write));
    }
    platform::TFile in(path, platform::TFileMode::Read);
    std::uint8_t flag = 0;
    ASSERT_TRUE(in.ReadU8(flag));
    TVecDataList saved;
    ASSERT_TRUE(ReadVecBlock(in, saved, TVecBlockReading()));
    TVecDataList drawing;
    for (std::size_t i : {0, 2, 3}) {
        auto copy = std::make_unique<TVecData>(0);
        ASSERT_TRUE(copy->Copy(*style.front[i]));
        drawing.push_back(std::move(copy));
    }
    EXPECT_EQ(KindsCountsAndBoxes(saved).toStdString(), KindsCountsAndBoxes(drawing).toStdString())
        << "the design keeps other than was placed";
}

// A pattern path whose pen and fill agree is pasted with its pattern's mean
// colour as fill, as the design's block reads every such record: what a
// paste makes, the design keeps through a save.
TEST_F(HostileValues, APastedPatternPathWhosePenAndFillAgreeTakesItsPatternsMean) {
    TVecDataList objects;
    objects.push_back(Path(0, 2, 10.0, 10.0));
    TVecData& patterned = *objects.back();
    patterned.Closed = true;
    patterned.PatternFill = true;
    patterned.PenColor = patterned.FillColor = 0;
    patterned.PatternImage = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(patterned.PatternImage->Create(4, 3, 24, nullptr));
    std::uint64_t sum = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto c = platform::COLORREF(x * 60 + y * 0x3000);
            patterned.PatternImage->SetPixel(x, y, c);
            sum += c;
        }
    patterned.CalcBoundRect();
    TVecDataList pasted;
    ASSERT_EQ(vecclip::Read(vecclip::Write(objects, false), 0, false, pasted), vecclip::TReadResult::Ok);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0]->FillColor, platform::COLORREF(sum / 12));
    const TVecDataList saved = ThroughVectorBlock(*pasted[0]);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->FillColor, pasted[0]->FillColor) << "the design's block";
}

// What the clipboard block writer makes of an object read from one reads again
// to the same block: copied objects paste again and again.
TEST_F(HostileValues, TheClipboardBlockHoldsEachValueAndWhatItWritesPastesAgain) {
    for (const THostileCase& c : HostileCases()) {
        TVecDataList objects;
        objects.push_back(c.make());
        objects.push_back(Path(0, 1, 5.0, 5.0));
        for (auto& o : objects) o->CalcBoundRect();
        TVecDataList read;
        ASSERT_EQ(vecclip::Read(vecclip::Write(objects, false), 0, false, read),
                  c.check ? vecclip::TReadResult::Ok : vecclip::TReadResult::Refused)
            << c.what;
        if (!c.check) continue;
        ASSERT_EQ(read.size(), 2u) << c.what;
        c.check(*read.front());
        const QByteArray first = vecclip::Write(read, false);
        TVecDataList again;
        ASSERT_EQ(vecclip::Read(first, 0, false, again), vecclip::TReadResult::Ok) << c.what;
        EXPECT_EQ(vecclip::Write(again, false), first) << c.what;
        ExpectSvgReadsAgain(read, c.what);
    }
}

// The block another program's copy (or an older one) holds: a start type the
// program does not know, with the cap the block carries after every type but none.
TEST_F(HostileValues, AClipboardBlockWithAnUnknownStartTypeReadsItsCapAndPastesAgain) {
    TVecDataList objects;
    objects.push_back(Path(0, 1, 0.0, 0.0));
    objects.back()->SetArrowType(0, 1);
    objects.back()->UserDash[6] = 12345.678;  // the last dash value stands just before the types
    objects.back()->CalcBoundRect();
    QByteArray block = vecclip::Write(objects, false);
    const double mark = 12345.678;
    const qsizetype at = block.indexOf(QByteArray(reinterpret_cast<const char*>(&mark), 8)) + 8;
    ASSERT_GT(at, 8);
    ASSERT_EQ(block.mid(at, 4), QByteArray("\x01\x00\x00\x00", 4));
    block.replace(at, 4, QByteArray("\x07\x00\x00\x00", 4));
    TVecDataList read;
    ASSERT_EQ(vecclip::Read(block, 0, false, read), vecclip::TReadResult::Ok);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetArrowType(0), 0);
    TVecDataList again;
    EXPECT_EQ(vecclip::Read(vecclip::Write(read, false), 0, false, again), vecclip::TReadResult::Ok);
}

TEST(HostileDxf, AnEscapedNulInATextIsLeftOutAndTheExportReadsAgain) {
    const std::string groups[] = {"0", "SECTION", "2", "ENTITIES", "0", "TEXT", "8", "0", "10", "10", "20", "10",
                                  "40", "5", "1", "a\\U+0000b\\U+0007c", "0", "ENDSEC", "0", "EOF"};
    QByteArray bytes;
    for (const std::string& g : groups) bytes += QByteArray::fromStdString(g) + "\r\n";
    TDxfReading how;
    how.canvasWidth = 200;
    TVecDataList objects;
    TDxfRefusal why = TDxfRefusal::None;
    ASSERT_TRUE(ReadDxf(bytes, how, objects, &why)) << int(why);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->Text, QStringLiteral("abc"));
    ExpectSvgReadsAgain(objects, "the DXF text");
}

TEST(ValueLimits, OnlyCharactersXmlCarriesAreKept) {
    using U = std::u16string;
    const std::pair<U, U> cases[] = {
        {u"plain \t\n\r text", u"plain \t\n\r text"},
        {U{u'a', 0, u'b'}, u"ab"},
        {U{1, 8, 0x0B, 0x0C, 0x1F, 0x7F}, U{0x7F}},
        {U{u'a', 0xFFFE, 0xFFFF, 0xFFFD}, U{u'a', 0xFFFD}},
        {U{0xD83D, 0xDE00}, U{0xD83D, 0xDE00}},  // a pair beyond the first plane
        {U{0xD83D, u'x', 0xDE00}, u"x"},         // each half alone
        {U{0xD7FF, 0xE000}, U{0xD7FF, 0xE000}},
    };
    for (const auto& [in, out] : cases) {
        const QString text = QString::fromStdU16String(in);
        EXPECT_EQ(XmlCharactersOnly(text), QString::fromStdU16String(out)) << text.toStdString();
    }
}

// A style record holds the pen of a path: its dash and its arrows.
TEST(HostileStyleRecord, DashAndArrowValuesAreHeldAsTheVectorBlockHoldsThem) {
    auto o = DashedPath(-4.99e216, std::nan(""));
    o->ArrowType[0] = 9;
    TVecByteSink sink;
    stylefile::WriteStyleRecord(sink, *o, 209);
    const std::vector<std::uint8_t> bytes = sink.Gathered();
    stylefile::TStyleBytes in(bytes.data(), bytes.size());
    TVecData read(0);
    ASSERT_TRUE(stylefile::ReadStyleRecord(in, read, 209));
    EXPECT_EQ(read.UserDash[0], 0.0);
    EXPECT_EQ(read.UserDash[1], 0.0);
    EXPECT_EQ(read.GetArrowType(0), 0);
}

// The SVG import leaves out a text beyond the font limit, a plain one and a
// text box of the program's own export whose size was changed.
TEST(HostileSvg, TextsBeyondTheFontLimitAreLeftOut) {
    const QByteArray plain = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                             "<text x='5' y='20' font-size='70000'>big</text><path d='M0 0L10 10' stroke='#000'/></svg>";
    TVecDataList objects;
    ASSERT_EQ(ImportSvgDocument(plain, {}, 0, objects).Refusal, TSvgRefusal::None);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->Kind, 1);

    TVecDataList boxes;
    boxes.push_back(TextBox(0, QStringLiteral("ab"), QString()));
    boxes.push_back(Path(0, 1, 5.0, 5.0));
    for (auto& b : boxes) b->CalcBoundRect();
    TVecDraw engine;
    QByteArray document;
    ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(document, boxes, 0, std::nullopt, {200, 200}, 2));
    ASSERT_TRUE(document.contains("font-size=\"12\""));
    TVecDataList again;
    ASSERT_EQ(ImportSvgDocument(document, {}, 0, again).Refusal, TSvgRefusal::None);
    ASSERT_EQ(again.size(), 2u) << "as written, the box reads again";
    document.replace("font-size=\"12\"", "font-size=\"70000\"");
    TVecDataList changed;
    ASSERT_EQ(ImportSvgDocument(document, {}, 0, changed).Refusal, TSvgRefusal::None);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]->Kind, 1);
}

// The objects written by Save As SVG on a design 256 dots a side, and the
// document read again into `back`: the import's result.
TSvgImport ThroughOurSvg(TVecDataList& objects, QByteArray& document, TVecDataList& back) {
    TVecDraw engine;
    EXPECT_TRUE(engine.Files.SaveVectorToSVGFile(document, objects, 0, std::nullopt, {256, 256}, 2));
    return ImportSvgDocument(document, {}, 0, back);
}

// A document of another program holding `texts` and a path after them, read.
TSvgImport ReadTextsAndAPath(const char* texts, TVecDataList& objects) {
    const QByteArray document = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") +
                                texts + "<path d='M0 0L10 10' stroke='#000'/></svg>";
    return ImportSvgDocument(document, {}, 0, objects);
}

// A text's characters XML cannot carry (read by the second reader, which
// takes them as character references) are left out of the text, and a text
// of nothing else is left out whole, as every reader and writer leaves
// them out; its face name is held as every object's is.
TEST(HostileSvg, CharactersNoWriterWritesAreLeftOutOfTexts) {
    TVecDataList objects;
    const TSvgImport import = ReadTextsAndAPath("<text x='5' y='20' font-family='Se&#1;rif'>a&#7;b</text>"
                                                "<text x='5' y='60'>&#7;&#8; </text>",
                                                objects);
    ASSERT_EQ(import.Refusal, TSvgRefusal::None);
    EXPECT_EQ(import.Reader, 2);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->Kind, 4);
    EXPECT_EQ(objects[0]->Text, QStringLiteral("ab"));
    EXPECT_EQ(objects[0]->Count, 2);
    EXPECT_EQ(QString::fromUtf16(objects[0]->Font.lfFaceName), QStringLiteral("Serif"));
    EXPECT_EQ(objects[1]->Kind, 1);
}

// The shortest characters of a text box our export writes (no face name,
// no width, height or advance) read back from its payload.
TEST(HostileSvg, ATextBoxOfCharactersWithoutAFaceNameReadsBack) {
    TVecDataList boxes;
    boxes.push_back(TextBox(0, QStringLiteral("abcdefghij"), QStringLiteral("k")));
    for (const auto& line : boxes[0]->Lines->LineList)
        for (const auto& w : line->Items) {
            w->Font.lfFaceName[0] = 0;
            w->Width = w->HeightPx = w->Advance = 0;
            w->CharGap = w->LineGap = 0;
        }
    QByteArray document;
    TVecDataList again;
    ASSERT_EQ(ThroughOurSvg(boxes, document, again).Refusal, TSvgRefusal::None);
    EXPECT_TRUE(document.contains("|0|0|1|0|0|0|0|a|"));
    ASSERT_EQ(again.size(), 1u);
    ASSERT_EQ(again[0]->Kind, 5);
    EXPECT_EQ(again[0]->Count, 11);
    ASSERT_EQ(again[0]->Lines->LineList.size(), 2u);
    EXPECT_EQ(again[0]->Lines->LineList[0]->Items.size(), 10u);
}

// A text drawn at the coordinate limit comes back through Save As SVG: one
// of no height is written at the pixel it is drawn at (a size of 0 read as
// the default would move and grow it past the limit), and the box a text's
// characters are reckoned to take is held to the limit; a text that starts
// beyond it is left out and told of.
TEST(HostileSvg, TextsAtTheCoordinateLimitComeBackThroughTheExport) {
    for (const std::int32_t height : {0, -24}) {
        SCOPED_TRACE(height);
        TVecDataList objects;
        objects.push_back(PlainText(0, QStringLiteral("   ")));
        objects.back()->Font.lfHeight = height;
        objects.back()->Font.lfEscapement = 700;
        objects.back()->Bounds = {kMaxObjectCoordinate - 1, 0, kMaxObjectCoordinate - 1, 0};
        objects.push_back(Path(0, 1, 5.0, 5.0));
        QByteArray document;
        TVecDataList back;
        const TSvgImport import = ThroughOurSvg(objects, document, back);
        EXPECT_FALSE(document.contains("font-size=\"0\""));
        ASSERT_EQ(import.Refusal, TSvgRefusal::None);
        EXPECT_EQ(import.BeyondLimits, 0);
        ASSERT_EQ(back.size(), 2u);
        EXPECT_EQ(back[0]->Text, QStringLiteral("   "));
        EXPECT_EQ(back[0]->Font.lfHeight, height == 0 ? 1 : 24);
        EXPECT_TRUE(ObjectWithinCoordinateLimit(*back[0]));
    }
    // One that starts beyond the limit is left out, and told of.
    TVecDataList objects;
    const TSvgImport import = ReadTextsAndAPath("<text x='30000000' y='20'>far</text>", objects);
    ASSERT_EQ(import.Refusal, TSvgRefusal::None);
    EXPECT_EQ(import.BeyondLimits, 1);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->Kind, 1);
}

// An SVG gradient goes through the bounds of every reader: one whose
// transform no renderer can take paints its last colour.
TEST(HostileSvg, AGradientBeyondTheLimitsPaintsItsLastColour) {
    const QByteArray document =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><defs>"
        "<radialGradient id='g' gradientTransform='matrix(-2.7e154 -9.1e192 0 1 0 0)'>"
        "<stop offset='0' stop-color='#ff0000'/><stop offset='0.5' stop-color='#00ff00'/>"
        "<stop offset='1' stop-color='#0000ff'/></radialGradient></defs>"
        "<path d='M10 10 L90 10 L90 90 Z' fill='url(#g)'/></svg>";
    TVecDataList objects;
    ASSERT_EQ(ImportSvgDocument(document, {}, 0, objects).Refusal, TSvgRefusal::None);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_FALSE(objects[0]->GradientLayout);
    EXPECT_TRUE(objects[0]->Fill);
    EXPECT_EQ(objects[0]->FillColor, 0xFF0000u);  // blue, as COLORREF
    EXPECT_EQ(DrawnBounded(*objects[0]), 0);
}
