// Style data files (.sty) and style illustration files (.sti): written and
// read back field for field, the record sizes of each version, the old
// headers' upgrade, the inverted forms, and damaged files refused whole.
#include "vector/core/files/IllustFile.h"
#include "vector/core/files/StyleFile.h"
#include "vector/core/files/StyleRecord.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/objects/VecObjects.h"

#include "platform/File.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace stylefile;

// What a style record keeps of an object, children included.
void ExpectSameStyleRecord(const TVecData& a, const TVecData& b) {
    EXPECT_EQ(a.WindowNumber, b.WindowNumber);
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Bounds, b.Bounds);
    EXPECT_EQ(a.StyleParts, b.StyleParts);
    EXPECT_EQ(a.Antialias, b.Antialias);
    // Objects of kind 5 skip this block, so their pen, fill, group and point values may differ
    // without failing the comparison. Only the fields before and after the block count for them.
    if (a.Kind != 5) {
        EXPECT_EQ(a.DashStyle, b.DashStyle);
        EXPECT_EQ(a.PenWidth, b.PenWidth);
        EXPECT_EQ(a.Count, b.Count);
        EXPECT_EQ(a.Round, b.Round);
        EXPECT_EQ(a.Fill, b.Fill);
        EXPECT_EQ(a.Winding, b.Winding);
        EXPECT_EQ(a.PenColor, b.PenColor);
        EXPECT_EQ(a.FillColor, b.FillColor);
        EXPECT_EQ(a.Closed, b.Closed);
        EXPECT_EQ(a.GroupNumber, b.GroupNumber);
        EXPECT_EQ(a.Points, b.Points);
        // Only the number of point flags is compared. Two records with the same number but
        // different flag values still count as equal here.
        EXPECT_EQ(a.PointFlags.size(), b.PointFlags.size());
        for (int i = 0; i < 7; ++i) EXPECT_EQ(a.UserDash[i], b.UserDash[i]);
    }
    EXPECT_EQ(a.IsMotive, b.IsMotive);
    if (a.IsMotive) {
        EXPECT_EQ(a.MotiveMode, b.MotiveMode);
        EXPECT_EQ(a.MotiveGap, b.MotiveGap);
        EXPECT_EQ(a.MotiveCount, b.MotiveCount);
        EXPECT_EQ(a.MotiveProportion, b.MotiveProportion);
        EXPECT_EQ(a.MotiveWidth, b.MotiveWidth);
        EXPECT_EQ(a.MotiveHeight, b.MotiveHeight);
        EXPECT_EQ(a.MotiveCentreX, b.MotiveCentreX);
        EXPECT_EQ(a.MotiveCentreY, b.MotiveCentreY);
        // Both sides must agree on having children before either list is dereferenced. A fatal
        // assertion leaves only the current call of this helper: after a mismatch in a nested
        // motive, the outer call goes on with its next child, and the test itself continues too.
        ASSERT_EQ(a.Children != nullptr, b.Children != nullptr);
        if (a.Children) {
            ASSERT_EQ(a.Children->size(), b.Children->size());
            // Children are compared in order and by the same rules, to whatever depth motives are
            // nested. The size check above keeps the index valid for both lists.
            for (std::size_t i = 0; i < a.Children->size(); ++i) ExpectSameStyleRecord(*(*a.Children)[i], *(*b.Children)[i]);
        }
    }
    EXPECT_EQ(a.GetArrowType(0), b.GetArrowType(0));
    EXPECT_EQ(a.GetArrowType(1), b.GetArrowType(1));
    // This must stay a fatal assertion: with caps on one side only, the comparison below would
    // dereference a null pointer.
    ASSERT_EQ(a.StartCap != nullptr, b.StartCap != nullptr);
    if (a.StartCap) {
        EXPECT_EQ(*a.StartCap, *b.StartCap);
    }
}

// Adds two style parts far apart in number to the shared rich path, so that a set which loses its
// low or its high members is noticed by ExpectSameStyleRecord.
std::unique_ptr<TVecData> StylePath(int owner) {
    auto o = vectest::RichPath(owner);
    o->StyleParts.Add(3);
    o->StyleParts.Add(250);
    return o;
}

// Starts from the initialised header and then gives the fields distinct values, so a field that is
// dropped or swapped shows up in a whole-header comparison. The front and back counts are not set
// here; the round-trip test expects the saved file to carry them from the objects really written.
TStyleDataFileHeader FullHeader() {
    TStyleDataFileHeader h;
    InitStyleDataFileHeader(h);
    h.Division = 2;
    h.GarmentKind = 11;
    h.PartKind = 6;
    h.TopType = 4;
    h.Silhouette = 126;
    h.Sleeve = 3;
    h.Collar = 5;
    h.BottomSilhouette = 52;
    h.Belt = 7;
    // Bits are set in the first byte of one reserved set, in byte 31 of the next and in byte 7 of
    // the third. Reserved data has to survive a save unchanged, although nothing here interprets
    // it.
    h.ReservedSet1[0] = 0x81;
    h.ReservedSet2[31] = 0x40;
    h.ReservedSet3[7] = 0x11;
    // The front anchors run 0, 3, 6 up to 237 and the back ones 0, -1, -2 down to -79. Exchanged
    // arrays, shifted entries or lost signs therefore all break equality.
    for (int i = 0; i < 80; ++i) {
        h.FrontAnchors[std::size_t(i)] = i * 3;
        h.BackAnchors[std::size_t(i)] = -i;
    }
    h.WithSleeve = 1;
    h.WithBelt = 1;
    h.Year = 2026;
    h.Seasons = 0x5;
    // strcpy checks no bounds, so a longer text must still fit the array together with its
    // terminating zero.
    std::strcpy(h.Comment.data(), "Pleated, ankle length");
    h.ReservedFlag1 = 9;
    h.ReservedFlag2 = 8;
    std::strcpy(h.ReservedText1.data(), "kept");
    std::strcpy(h.ReservedText2.data(), "as is");
    return h;
}

// A file that can't be opened gives the same empty array as an empty file, so callers see a
// failure only through what they check next.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open ends this helper but not the test that called it. The QFile goes out of scope on
// return, which closes and flushes it, so the caller can open the same path at once.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

TEST(StyleFile, AStyleIsWrittenAndReadBackFieldForField) {
    QTemporaryDir dir;
    TStyleDocument style;
    style.header = FullHeader();
    style.front.push_back(StylePath(0));
    style.front.push_back(vectest::Motive(0));
    style.front.push_back(vectest::TextBox(0, QStringLiteral("Hem"), QStringLiteral("line")));  // not at the top level
    style.back.push_back(vectest::Path(1, 2, 4, 5));
    // Slot i holds i * 1.5, which gives the values checked after reading: slot 2 is 3.0 and slot
    // 17 is 25.5.
    for (int i = 0; i < kSizeCount; ++i) style.sizes[std::size_t(i)] = i * 1.5;
    style.sizes[3] = std::nan("");
    const QString path = dir.filePath("skirt.sty");
    ASSERT_EQ(WriteStyleFile(path, style), 0u);

    TStyleDocument read;
    ASSERT_EQ(ReadStyleFile(path, read), 0u);
    TStyleDataFileHeader expected = style.header;
    // Three objects were put in front, but the text box is left out on writing, so the count in
    // the file is 2.
    expected.FrontCount = 2;
    expected.BackCount = 1;
    expected.Identification = read.header.Identification;  // a new stamp with every save
    EXPECT_EQ(read.header, expected);
    ASSERT_EQ(read.front.size(), 2u);
    ASSERT_EQ(read.back.size(), 1u);
    // The loop stops at 2 because style.front still holds the text box as its third object. The
    // indices of both lists match only because that box comes last; placed earlier, it would shift
    // the objects read back.
    for (std::size_t i = 0; i < 2; ++i) ExpectSameStyleRecord(*read.front[i], *style.front[i]);
    ExpectSameStyleRecord(*read.back[0], *style.back[0]);
    ASSERT_TRUE(read.hasSizes);
    EXPECT_EQ(read.sizes[2], 3.0);
    EXPECT_EQ(read.sizes[3], 0.0);  // no number: stored as 0
    EXPECT_EQ(read.sizes[17], 25.5);
}

// Writes each object twice in a row and reads both back, which pins the exact size of a record and
// shows that reading one ends where the next begins.
TEST(StyleFile, RecordsTakeTheBytesOfTheirVersion) {
    struct TCase {
        std::int32_t version;
        std::unique_ptr<TVecData> object;
        std::size_t bytes;
    };
    auto text = vectest::TextBox(0, QStringLiteral("a"), QStringLiteral("b"));
    auto path = vectest::Path(0, 1, 0, 0);
    auto capped = vectest::Path(0, 1, 0, 0);
    capped->SetArrowType(0, 1);
    auto old = vectest::Path(0, 2, 0, 0);
    // At version 209 a cap adds 34 bytes to the plain path: 211 + 34 = 245. The version-100 path
    // comes to 1 + 16 + 32 + 25 + 112 = 186 bytes. The objects are moved in because unique_ptr
    // can't be copied, so the locals are null from here on.
    TCase cases[] = {{209, std::move(text), 62}, {209, std::move(path), 211}, {209, std::move(capped), 245},
                     {100, std::move(old), 1 + 16 + 32 + 25 + 7 * 16}};
    for (TCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        TVecByteSink sink;
        WriteStyleRecord(sink, *c.object, c.version);
        ASSERT_EQ(sink.Size(), c.bytes);
        // Followed by another record, which starts right after.
        WriteStyleRecord(sink, *c.object, c.version);
        TStyleBytes in(sink.Gathered().data(), sink.Size());
        TVecData first(0), second(0);
        ASSERT_TRUE(ReadStyleRecord(in, first, c.version));
        // The reader must consume exactly what the writer produced. A single byte too many or too
        // few would put the second record out of step.
        EXPECT_EQ(in.Position(), c.bytes);
        ASSERT_TRUE(ReadStyleRecord(in, second, c.version));
        EXPECT_EQ(in.Left(), 0u);
        // Records older than version 205 come back with antialiasing on.
        if (c.version < 205) {
            EXPECT_TRUE(second.Antialias);
        }
    }
}

TEST(StyleFile, OldGroupCodesAndHeadersAreUpgraded) {
    // A version-100 record whose group code has bit 12 and member 5.
    TVecByteSink sink;
    auto o = vectest::Path(0, 1, 0, 0);
    // The code is 4096 + 5 = 4101 and reads back as 30005: member 5 stays at the low end and bit
    // 12 becomes 30000.
    o->GroupNumber = (1 << 12) | 5;
    WriteStyleRecord(sink, *o, 100);
    // This code is 7 + 512 = 519. Bit 9 lies just above the nine bits that are kept, so it is
    // dropped and 7 remains.
    o->GroupNumber = 7 | (1 << 9);
    WriteStyleRecord(sink, *o, 100);
    TStyleBytes in(sink.Gathered().data(), sink.Size());
    TVecData a(0), b(0);
    ASSERT_TRUE(ReadStyleRecord(in, a, 100));
    ASSERT_TRUE(ReadStyleRecord(in, b, 100));
    EXPECT_EQ(a.GroupNumber, 30005);
    EXPECT_EQ(b.GroupNumber, 7);  // no bit from 10 up: the low nine bits alone

    struct TCase {
        std::int8_t oldKind, topType, bottom;
        std::uint8_t partKind;
    };
    // The old kind alone doesn't settle the new one. Kind 1 becomes 5 with a bottom silhouette of
    // 3 but 1 with none, and kind 2 becomes 6 or 2 in the same way. Kinds 3 and 4 change places, 5
    // becomes 7, and the unknown values 9 and -56 give 0.
    const TCase cases[] = {{1, 0, 3, 5}, {1, 2, 0, 1}, {1, 0, 0, 1}, {2, 0, 3, 6}, {2, 1, 0, 2},
                           {3, 0, 0, 4}, {4, 0, 0, 3}, {5, 0, 0, 7}, {9, 0, 0, 0}, {-56, 0, 0, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.oldKind));
        // Bytes not set below stay zero, so the version and the front count are given by their low
        // bytes alone.
        std::uint8_t bytes[kOldHeaderSize] = {};
        bytes[0] = 100;
        bytes[6] = std::uint8_t(c.oldKind);
        bytes[7] = std::uint8_t(c.topType);
        bytes[8] = 11, bytes[9] = 12, bytes[10] = std::uint8_t(c.bottom), bytes[11] = 14;
        bytes[12] = 2;
        TStyleDataFileHeader h;
        UpgradeStyleDataFileHeader(h, TStyleDataFileHeader100::FromBytes(bytes));
        EXPECT_EQ(h.PartKind, c.partKind);
        EXPECT_EQ(h.Silhouette, 0);
        EXPECT_EQ(h.Sleeve, 11);
        EXPECT_EQ(h.Collar, 12);
        EXPECT_EQ(h.Belt, 14);
        EXPECT_EQ(h.FrontCount, 2);
        // The upgraded header keeps the old version number instead of taking the current one, so
        // it still tells which layout the file was written in.
        EXPECT_EQ(h.Version, 100);
    }
}

TEST(StyleFile, HeaderReadingReportsTheVersionAndKeepsDefaultsForOthers) {
    QTemporaryDir dir;
    struct TCase {
        std::int32_t version;
        bool read;
    };
    // Versions 150 and 600 lie outside what is accepted: their number is still reported, but the
    // header comes back with defaults. Versions 209 and 509 are read in full.
    for (const TCase c : {TCase{150, false}, TCase{600, false}, TCase{209, true}, TCase{509, true}}) {
        SCOPED_TRACE(c.version);
        TStyleDataFileHeader written = FullHeader();
        written.Version = c.version;
        // The reserved word is expected back as 0 in all four cases, even where the rest of the
        // header is read.
        written.ReservedWord = 77;
        const auto bytes = written.ToBytes();
        WriteBytes(dir.filePath("h.sty"), QByteArray(reinterpret_cast<const char*>(bytes.data()), kHeaderSize));
        platform::TFile file(dir.filePath("h.sty"), platform::TFileMode::Read);
        std::int32_t version = -1;
        const TStyleDataFileHeader h = ReadStyleDataFileHeader(file, version, true);
        EXPECT_EQ(version, c.version);
        EXPECT_EQ(h.Version, c.read ? c.version : kStyleDataFileVersion);
        EXPECT_EQ(h.ReservedWord, 0);
        EXPECT_EQ(h.Year, c.read ? 2026 : 0);
    }
    WriteBytes(dir.filePath("empty.sty"), {});
    platform::TFile empty(dir.filePath("empty.sty"), platform::TFileMode::Read);
    std::int32_t version = -1;
    EXPECT_EQ(ReadStyleDataFileHeader(empty, version, true).Version, kStyleDataFileVersion);
    // With no bytes to read, the version argument is left untouched, so callers should set it
    // before the call.
    EXPECT_EQ(version, -1);

    TStyleDataFileHeader destination;
    destination.Year = 2005;
    TStyleDataFileHeader source = FullHeader();
    source.Year = 2010;
    // Copying leaves the destination's own year in place, while making a header from the source
    // takes the year over too.
    CopyStyleDataFileHeader(destination, source);
    EXPECT_EQ(destination.Year, 2005);
    MakeStyleDataFileHeader(destination, source);
    EXPECT_EQ(destination.Year, 2010);
    source.Identification.fill(0xEE);
    // The identification is taken over from version 501 on but not at 500. The order matters: with
    // 501 first, the destination could already hold the 0xEE bytes when 500 is checked.
    for (const std::int32_t v : {500, 501}) {
        source.Version = v;
        MakeStyleDataFileHeader(destination, source);
        EXPECT_EQ(destination.Identification == source.Identification, v == 501) << v;
    }
}

TEST(StyleFile, InvertedFormsAreTurnedBackEveryTotalBytes) {
    struct TCase {
        std::int32_t front, back;
        std::vector<std::size_t> inverted;
    };
    // One front and two back objects make a step of 3, so bytes 0, 3 and 6 of the ten are flipped
    // while byte 9 stays, although it is a multiple of 3 as well. Totals of 65536 and 0 change
    // nothing, and 40000 flips the first byte only.
    const TCase cases[] = {{1, 2, {0, 3, 6}}, {65536, 0, {}}, {40000, 0, {0}}, {0, 0, {}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.front);
        TStyleDataFileHeader h;
        h.Version = 509;
        h.FrontCount = c.front;
        h.BackCount = c.back;
        std::vector<std::uint8_t> bytes(10, 0x0F);
        UninvertStyleData(bytes, h);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool flipped = std::find(c.inverted.begin(), c.inverted.end(), i) != c.inverted.end();
            // A flipped byte has all its bits inverted, so 0x0F becomes 0xF0.
            EXPECT_EQ(bytes[i], flipped ? 0xF0 : 0x0F) << i;
        }
    }
}

TEST(StyleFile, DamagedOrForeignStylesAreRefusedWhole) {
    QTemporaryDir dir;
    TStyleDocument style;
    style.header = FullHeader();
    style.front.push_back(StylePath(0));
    style.front.push_back(vectest::Motive(0));
    const QString path = dir.filePath("good.sty");
    ASSERT_EQ(WriteStyleFile(path, style), 0u);
    const QByteArray good = FileBytes(path);
    QByteArray huge = good;
    huge[16] = '\xFF', huge[17] = '\xFF', huge[18] = '\xFF', huge[19] = '\x7F';  // FrontCount 2^31 - 1
    QByteArray newer = good;
    // Changes only the low byte of the version. An unaccepted version is reported as
    // kNotAStyleFile, unlike damage further in, which gives kUnreadable.
    newer[0] = char(210);
    QByteArray points = good;
    // The first record's segment count (after kind, bounds, anchors, antialias, style, width).
    const int count = kHeaderSize + 1 + 16 + 32 + 1 + 1 + 8;
    // Little-endian, these bytes make 0x0FFFFFFF, or 268435455 segments, far more than the file
    // can hold. The offset is the header plus 1 + 16 + 32 + 1 + 1 + 8 = 59 bytes and must follow
    // any change to the record layout.
    points[count] = '\xFF', points[count + 1] = '\xFF', points[count + 2] = '\xFF', points[count + 3] = '\x0F';
    struct TCase {
        QByteArray bytes;
        std::uint32_t code;
    };
    const TCase cases[] = {{good.left(good.size() - 200), kUnreadable}, {good.left(500), kUnreadable},
                           {huge, kUnreadable}, {newer, kNotAStyleFile}, {points, kUnreadable}};
    for (const TCase& c : cases) {
        WriteBytes(dir.filePath("bad.sty"), c.bytes);
        // The document already holds one object before the read. Finding it alone afterwards shows
        // that a failed read leaves the caller's document as it was, with no half-read objects
        // added.
        TStyleDocument kept;
        kept.front.push_back(vectest::Path(0, 1, 0, 0));
        EXPECT_EQ(ReadStyleFile(dir.filePath("bad.sty"), kept), c.code);
        EXPECT_EQ(kept.front.size(), 1u);
        EXPECT_TRUE(kept.back.empty());
    }
}

TIllustDocument Illustration() {
    TIllustDocument d;
    InitIllustFileHeader(d.header);
    d.header.Division = 3;
    d.header.TopGarmentKind = 2;
    d.header.BottomGarmentKind = 11;
    d.header.Sleeve = 2;
    d.header.Belt = 3;
    d.header.Year = 2025;
    d.header.Seasons = 0xA;
    d.header.Reserved64[5] = 'r';
    d.preview.assign(std::size_t(kPreviewBytes), 0);
    // The value wraps at 256, so entry 37 holds 259 - 256 = 3. A shifted or truncated preview
    // won't compare equal.
    for (std::size_t i = 0; i < d.preview.size(); ++i) d.preview[i] = std::uint8_t(i * 7);
    // Fills slots 0 and 3 and leaves the others empty, so the file has to record which parts are
    // present. The part mask is left for the writer to work out.
    for (const int bit : {0, 3}) {
        TIllustPart part;
        part.header = FullHeader();
        part.header.PartKind = bit == 0 ? 2 : 1;
        part.front.push_back(StylePath(0));
        part.front.push_back(vectest::TextBox(0, QStringLiteral("Collar"), QStringLiteral("notch")));
        part.back.push_back(vectest::Motive(1));
        d.parts[std::size_t(bit)] = std::move(part);
    }
    d.imageWidth = 33;
    d.imageHeight = 20;
    // At 24 bits, 33 pixels take 99 bytes, which is no multiple of four. Taking the size from
    // ImageBytes keeps the buffer right whatever padding a row needs.
    d.image.assign(std::size_t(TIllustDocument::ImageBytes(33, 20, 24)), 0);
    // Every fifth byte carries its index modulo 256 and the rest are zero; byte 260, for example,
    // holds 4.
    for (std::size_t i = 0; i < d.image.size(); ++i) d.image[i] = std::uint8_t(i % 5 == 0 ? i : 0);
    return d;
}

TEST(IllustFile, AnIllustrationIsWrittenAndReadBackFieldForField) {
    QTemporaryDir dir;
    const TIllustDocument d = Illustration();
    const QString path = dir.filePath("dress.sti");
    ASSERT_EQ(WriteIllustFile(path, d), 0u);
    // Mask 9: the top silhouette right after the preview, then the top whole.
    const QByteArray bytes = FileBytes(path);
    EXPECT_EQ(bytes[24], '\x09');
    EXPECT_EQ(std::uint8_t(bytes[kIllustHeaderSize + kPreviewBytes + 6]), 2);

    TIllustDocument read;
    ASSERT_EQ(ReadIllustFile(path, read), 0u);
    TIllustFileHeader expected = d.header;
    // Slots 0 and 3 give 1 + 8 = 9. The source document's header was never given this mask, so it
    // has to be set before comparing.
    expected.PartMask = 9;
    EXPECT_EQ(read.header, expected);
    EXPECT_TRUE(IsListedIllustration(read.header));
    EXPECT_EQ(read.preview, d.preview);
    for (int bit = 0; bit < kIllustParts; ++bit) {
        SCOPED_TRACE(bit);
        // Presence is asserted for each slot before the optional is dereferenced. Slots that are
        // rightly empty are then skipped.
        ASSERT_EQ(read.parts[std::size_t(bit)].has_value(), bit == 0 || bit == 3);
        if (!read.parts[std::size_t(bit)]) continue;
        const TIllustPart& got = *read.parts[std::size_t(bit)];
        const TIllustPart& want = *d.parts[std::size_t(bit)];
        EXPECT_EQ(got.header.PartKind, want.header.PartKind);
        EXPECT_EQ(got.header.FrontAnchors, want.header.FrontAnchors);
        ASSERT_EQ(got.front.size(), 2u);  // text boxes included
        ASSERT_EQ(got.back.size(), 1u);
        ExpectSameStyleRecord(*got.front[0], *want.front[0]);
        ExpectSameStyleRecord(*got.front[1], *want.front[1]);
        ExpectSameStyleRecord(*got.back[0], *want.back[0]);
    }
    EXPECT_EQ(read.imageWidth, 33);
    EXPECT_EQ(read.imageHeight, 20);
    EXPECT_EQ(read.image, d.image);

    // Cut anywhere, or an image that claims more than its block holds: refused whole.
    for (const qsizetype cut : {qsizetype(100), qsizetype(kIllustHeaderSize + 1000), bytes.size() - 4}) {
        WriteBytes(dir.filePath("cut.sti"), bytes.left(cut));
        TIllustDocument kept;
        kept.imageWidth = 5;
        EXPECT_NE(ReadIllustFile(dir.filePath("cut.sti"), kept), 0u) << cut;
        EXPECT_EQ(kept.imageWidth, 5);
    }
}

TEST(IllustFile, OldHeadersAreUpgradedAndOnlyIllustrationsAreListed) {
    QTemporaryDir dir;
    QByteArray old(kOldIllustHeaderSize, '\0');
    // sizeof takes in the whole array, so any terminating zero in the header text is copied along
    // with it.
    std::memcpy(old.data(), kIllustHeaderText, sizeof kIllustHeaderText);
    old[20] = 100;
    old[24] = 1;
    old[28] = 1, old[29] = 2, old[30] = 3, old[31] = 4, old[32] = 2, old[33] = 6, old[34] = 7, old[35] = 3;
    WriteBytes(dir.filePath("old.sti"), old);
    platform::TFile file(dir.filePath("old.sti"), platform::TFileMode::Read);
    std::int32_t version = 0;
    const TIllustFileHeader h = ReadIllustFileHeader(file, version);
    EXPECT_EQ(version, 100);
    EXPECT_EQ(h.Sleeve, 2);
    EXPECT_EQ(h.Belt, 3);
    EXPECT_EQ(h.Silhouette, 0);
    // In the current layout these two values sit at bytes 33 and 36, one place after bytes 32 and
    // 35, where the old header above was given the same numbers.
    EXPECT_EQ(h.ToBytes()[33], 2);
    EXPECT_EQ(h.ToBytes()[36], 3);

    TIllustFileHeader used;
    used.Belt = 9;
    used.Division = 1;
    // Initialising a header that was already in use must clear the earlier values, not just fill
    // in the version and the header text.
    InitIllustFileHeader(used);
    EXPECT_EQ(used.Belt, 0);
    EXPECT_EQ(used.Version, kStyleDataFileVersion);
    EXPECT_FALSE(IsListedIllustration(used));  // no part
    // A single part bit is enough for listing, whichever part it is, but the header text must
    // match as well.
    used.PartMask = 4;
    EXPECT_TRUE(IsListedIllustration(used));
    used.HeaderText[0] = 'X';
    EXPECT_FALSE(IsListedIllustration(used));

    QByteArray other(kIllustHeaderSize, '\0');
    // This header has no valid text and an unaccepted version. The caller gets a default header,
    // yet still learns that the file said 150.
    other[20] = char(150);
    WriteBytes(dir.filePath("other.sti"), other);
    platform::TFile otherFile(dir.filePath("other.sti"), platform::TFileMode::Read);
    EXPECT_EQ(ReadIllustFileHeader(otherFile, version).Version, kStyleDataFileVersion);
    EXPECT_EQ(version, 150);
}

} // namespace
