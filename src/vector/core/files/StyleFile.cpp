/*
 * Turns a style document into the bytes of a style file and back. Writing starts in StyleBytes,
 * which stamps the header, gathers the records of both views and then sets the counts;
 * WriteStyleFile adds the sizes and saves. Reading goes the other way: the header gives version
 * and counts, and the rest is loaded into memory, uninverted and parsed as front view, back view
 * and sizes. The version decides the layout at every stage, so it must be settled before a record
 * is read or written.
 */
#include "vector/core/files/StyleFile.h"

#include "foundation/core/CallTrace.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "vector/core/files/StyleRecord.h"
#include "vector/core/objects/VecByteStream.h"

#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <cstring>

namespace stylefile {

namespace {

// The 80 anchors take 320 bytes from p on, which the caller's buffer must have.
void PutAnchors(std::uint8_t* p, const std::array<std::int32_t, 80>& anchors) {
    for (std::size_t i = 0; i < anchors.size(); ++i) PutI32(p + 4 * i, anchors[i]);
}

void GetAnchors(const std::uint8_t* p, std::array<std::int32_t, 80>& anchors) {
    for (std::size_t i = 0; i < anchors.size(); ++i) anchors[i] = GetI32(p + 4 * i);
}

// Copies N bytes, not N elements, so it suits arrays of one-byte elements; a wider T would be cut
// short. Enlarging such a header field would make it run into the next field's offset.
template <typename T, std::size_t N>
void PutArray(std::uint8_t* p, const std::array<T, N>& a) { std::memcpy(p, a.data(), N); }
template <typename T, std::size_t N>
void GetArray(const std::uint8_t* p, std::array<T, N>& a) { std::memcpy(a.data(), p, N); }

// random(n): 0 to n - 1.
int Random(int n) { return n > 0 ? int(QRandomGenerator::global()->bounded(n)) : 0; }

} // namespace

// Takes 100 to 209 and 500 to 509. Version 0 is not among them although ReadStyleDataFileHeader
// can upgrade its header, so a whole file of version 0 ends as kNotAStyleFile.
bool IsAcceptedVersion(std::int32_t v) {
    return (v >= 100 && v <= kStyleDataFileVersion) || (v >= 500 && v <= kStyleDataFileVersion + 300);
}

// The offsets are the stored format and must agree with FromBytes. Bytes no field covers (13 to
// 15, 763, 929 to 931) stay zero from the initialiser, so equal headers give equal bytes.
std::array<std::uint8_t, kHeaderSize> TStyleDataFileHeader::ToBytes() const {
    std::array<std::uint8_t, kHeaderSize> b{};
    PutI32(&b[0], Version);
    // The order here is that of bytes 4 to 12, and FromBytes repeats it; a kind moved in one list
    // must move in the other.
    const std::uint8_t kinds[9] = {Division, GarmentKind, PartKind, TopType, Silhouette, Sleeve, Collar, BottomSilhouette,
                                   Belt};
    std::memcpy(&b[4], kinds, 9);
    PutI32(&b[16], FrontCount);
    PutI32(&b[20], BackCount);
    PutArray(&b[24], ReservedSet1);
    PutArray(&b[56], ReservedSet2);
    PutArray(&b[88], ReservedSet3);
    PutAnchors(&b[120], FrontAnchors);
    PutAnchors(&b[440], BackAnchors);
    b[760] = WithSleeve;
    b[761] = WithCollar;
    b[762] = WithBelt;
    PutI32(&b[764], Year);
    b[768] = Seasons;
    PutArray(&b[769], Comment);
    PutArray(&b[869], Identification);
    b[893] = ReservedFlag1;
    b[894] = ReservedFlag2;
    PutArray(&b[895], ReservedText1);
    PutArray(&b[915], ReservedText2);
    PutI32(&b[932], ReservedWord);
    return b;
}

// Needs kHeaderSize readable bytes and tests none of the values: version and counts come out as
// stored, negative ones too, and are checked where they are used.
TStyleDataFileHeader TStyleDataFileHeader::FromBytes(const std::uint8_t* b) {
    TStyleDataFileHeader h;
    h.Version = GetI32(&b[0]);
    std::uint8_t* kinds[9] = {&h.Division, &h.GarmentKind, &h.PartKind, &h.TopType, &h.Silhouette, &h.Sleeve,
                              &h.Collar, &h.BottomSilhouette, &h.Belt};
    for (int i = 0; i < 9; ++i) *kinds[i] = b[4 + i];
    h.FrontCount = GetI32(&b[16]);
    h.BackCount = GetI32(&b[20]);
    GetArray(&b[24], h.ReservedSet1);
    GetArray(&b[56], h.ReservedSet2);
    GetArray(&b[88], h.ReservedSet3);
    GetAnchors(&b[120], h.FrontAnchors);
    GetAnchors(&b[440], h.BackAnchors);
    h.WithSleeve = b[760];
    h.WithCollar = b[761];
    h.WithBelt = b[762];
    h.Year = GetI32(&b[764]);
    h.Seasons = b[768];
    GetArray(&b[769], h.Comment);
    GetArray(&b[869], h.Identification);
    h.ReservedFlag1 = b[893];
    h.ReservedFlag2 = b[894];
    GetArray(&b[895], h.ReservedText1);
    GetArray(&b[915], h.ReservedText2);
    h.ReservedWord = GetI32(&b[932]);
    return h;
}

// This layout has no silhouette byte and no gap after the kinds, so the counts stand at 12 and 16
// instead of 16 and 20, and what follows is shifted too. The last byte taken is 758 of the 824.
TStyleDataFileHeader100 TStyleDataFileHeader100::FromBytes(const std::uint8_t* b) {
    TStyleDataFileHeader100 h;
    h.Version = GetI32(&b[0]);
    h.Division = b[4];
    h.GarmentKind = b[5];
    // Signed, unlike the newer header: a stored 255 becomes -1, which the upgrade's tests for a
    // value above zero take as not set.
    h.PartKind = std::int8_t(b[6]);
    h.TopType = std::int8_t(b[7]);
    h.Sleeve = b[8];
    h.Collar = b[9];
    h.BottomSilhouette = std::int8_t(b[10]);
    h.Belt = b[11];
    h.FrontCount = GetI32(&b[12]);
    h.BackCount = GetI32(&b[16]);
    for (int s = 0; s < 3; ++s) GetArray(&b[20 + 32 * s], h.Sets[s]);
    GetAnchors(&b[116], h.FrontAnchors);
    GetAnchors(&b[436], h.BackAnchors);
    h.WithSleeve = b[756];
    h.WithCollar = b[757];
    h.WithBelt = b[758];
    return h;
}

void InitStyleDataFileHeader(TStyleDataFileHeader& header) {
    header = TStyleDataFileHeader{};
    header.Version = kStyleDataFileVersion;
}

void CopyStyleDataFileHeader(TStyleDataFileHeader& destination, const TStyleDataFileHeader& source) {
    // Set aside first, because assigning the whole struct overwrites them.
    const std::int32_t year = destination.Year, word = destination.ReservedWord;
    const std::uint8_t seasons = destination.Seasons;
    destination = source;
    destination.Year = year;
    destination.Seasons = seasons;
    destination.ReservedWord = word;
}

void MakeStyleDataFileHeader(TStyleDataFileHeader& destination, const TStyleDataFileHeader& source) {
    destination = source;
    // Versions 501 and up leave here with the source's stamp already copied. The others get all 24
    // stamp bytes anew: a double in 0 to 7, a 16-bit number in 10 and 11, random bytes from 14 on
    // and zeros between.
    if (source.Version > 500) return;
    std::array<std::uint8_t, 24>& stamp = destination.Identification;
    const int numerator = Random(100);
    // The divisor runs from 1 to 10 and so cannot be zero: 50 over 4 stores 12.5, and the largest
    // value is 99.
    const double value = double(numerator) / double(Random(10) + 1);
    std::memcpy(&stamp[0], &value, 8);
    stamp[8] = stamp[9] = 0;
    const std::int16_t small = std::int16_t(Random(10));
    std::memcpy(&stamp[10], &small, 2);
    stamp[12] = stamp[13] = 0;
    for (int i = 14; i < 24; ++i) stamp[std::size_t(i)] = std::uint8_t(Random(255));
}

void UpgradeStyleDataFileHeader(TStyleDataFileHeader& d, const TStyleDataFileHeader100& old) {
    InitStyleDataFileHeader(d);
    // Replaces the current version set by the initialisation. The records after the header are
    // read by this number, so it has to stay the old one.
    d.Version = old.Version;
    d.Division = old.Division;
    d.GarmentKind = old.GarmentKind;
    d.TopType = std::uint8_t(old.TopType);
    d.FrontCount = old.FrontCount;
    d.BackCount = old.BackCount;
    d.ReservedSet1 = old.Sets[0];
    d.ReservedSet2 = old.Sets[1];
    d.ReservedSet3 = old.Sets[2];
    d.FrontAnchors = old.FrontAnchors;
    d.BackAnchors = old.BackAnchors;
    d.WithSleeve = old.WithSleeve;
    d.WithCollar = old.WithCollar;
    d.WithBelt = old.WithBelt;
    d.Sleeve = old.Sleeve;
    d.Collar = old.Collar;
    d.BottomSilhouette = std::uint8_t(old.BottomSilhouette);
    d.Belt = old.Belt;
    d.Silhouette = 0;
    const bool top = old.TopType > 0, bottom = old.BottomSilhouette > 0;
    // Old kinds 1 and 2 divide by which garment half is set, the top winning: kind 2 with TopType
    // 0 and BottomSilhouette 3 becomes 6, but with TopType 1 it stays 2. Old 3 and 4 change
    // places, and a kind outside 1 to 5 becomes 0.
    switch (old.PartKind) {
    case 1: d.PartKind = top ? 1 : bottom ? 5 : 1; break;
    case 2: d.PartKind = top ? 2 : bottom ? 6 : 2; break;
    case 3: d.PartKind = 4; break;
    case 4: d.PartKind = 3; break;
    case 5: d.PartKind = 7; break;
    default: d.PartKind = 0; break;
    }
    d.Year = 0;
    d.Seasons = 0;
}

TStyleDataFileHeader ReadStyleDataFileHeader(platform::TFile& file, std::int32_t& version, bool atStart) {
    LOG_SCOPE("");
    TStyleDataFileHeader header;
    InitStyleDataFileHeader(header);
    const std::int64_t at = file.Position();
    std::int32_t found = 0;
    if (!file.ReadI32(found)) return header;
    version = found;
    // The version is itself the first field of the header, and both FromBytes functions count
    // their offsets from it, so the file goes back before the full read.
    if (!file.Seek(atStart ? 0 : at)) return header;
    if (found == 0 || found == 100) {
        std::uint8_t bytes[kOldHeaderSize];
        if (file.Read(bytes, sizeof bytes)) UpgradeStyleDataFileHeader(header, TStyleDataFileHeader100::FromBytes(bytes));
    } else if ((found >= 200 && found <= 499) || (found >= 500 && found <= kStyleDataFileVersion + 300)) {
        std::uint8_t bytes[kHeaderSize];
        // A header cut short leaves the defaults although `version` is already set, so the version
        // alone does not tell a caller that the header was read.
        if (file.Read(bytes, sizeof bytes)) {
            header = TStyleDataFileHeader::FromBytes(bytes);
            header.ReservedWord = 0;
        }
    }
    return header;
}

// Inverting is its own reverse. Counts of 2 and 1 over ten bytes flip indexes 0, 3 and 6; index 9
// is a multiple too, but it is the last byte and stays.
void UninvertStyleData(std::vector<std::uint8_t>& bytes, const TStyleDataFileHeader& header) {
    if (header.Version < 500 || bytes.size() < 2) return;
    // The total as a 16-bit count, sign-extended: 40000 stands for a step beyond any file.
    // Summed without sign so that counts from outside cannot overflow.
    const auto total = std::uint16_t(std::uint32_t(header.FrontCount) + std::uint32_t(header.BackCount));
    const std::uint32_t step = std::uint32_t(std::int32_t(std::int16_t(total)));
    // A total of 0, or one such as 65536 whose low 16 bits are zero, gives no step, and the loop
    // would stay at index 0 for ever.
    if (step == 0) return;
    // The index has 64 bits so that a sign-extended step close to 2^32 carries it past the end
    // instead of wrapping round.
    for (std::uint64_t i = 0; i + 1 < bytes.size(); i += step) bytes[std::size_t(i)] = std::uint8_t(~bytes[std::size_t(i)]);
}

bool ReadStyleObjects(TStyleBytes& in, std::int32_t count, std::int32_t version, std::int32_t owner,
                      TVecDataList& objects) {
    // With 490 bytes left at most 10 records of 49 bytes can follow; a larger or negative count
    // fails before anything is made.
    if (!in.Holds(count, kMinRecordBytes)) return false;
    TVecDataList read;
    for (std::int32_t i = 0; i < count; ++i) {
        auto o = std::make_unique<TVecData>(owner);
        // A record of an unknown kind must still be read whole, since the next one starts where it
        // ends.
        if (!ReadStyleRecord(in, *o, version)) return false;
        // An object of a kind the program does not know draws nothing and
        // is left out, as the design's block leaves it out.
        if (o->OfKnownKind()) read.push_back(std::move(o));
    }
    for (auto& o : read) objects.push_back(std::move(o));
    return true;
}

std::vector<std::uint8_t> StyleBytes(const TStyleDataFileHeader& source, const TVecDataList& front,
                                     const TVecDataList& back, bool textsAtTop) {
    TStyleDataFileHeader header;
    MakeStyleDataFileHeader(header, source);
    header.ReservedWord = 0;
    TVecByteSink records;
    // The counts are known only after null entries and unwanted text boxes have been passed over,
    // so this runs before the header is turned into bytes. The test looks at the list's own
    // objects; a text box inside a motif is still written.
    const auto add = [&](const TVecDataList& list) {
        std::int32_t n = 0;
        for (const auto& o : list)
            if (o && (textsAtTop || o->Kind != 5)) {
                WriteStyleRecord(records, *o, header.Version);
                ++n;
            }
        return n;
    };
    header.FrontCount = add(front);
    header.BackCount = add(back);
    const auto head = header.ToBytes();
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    bytes.insert(bytes.end(), records.Gathered().begin(), records.Gathered().end());
    return bytes;
}

std::uint32_t WriteStyleFile(const QString& path, const TStyleDocument& style) {
    LOG_SCOPE("");
    TStyleDataFileHeader header = style.header;
    // Must come before StyleBytes, which takes the record layout from it. Being below 501, it also
    // brings about the fresh stamp.
    header.Version = kStyleDataFileVersion;
    std::vector<std::uint8_t> bytes = StyleBytes(header, style.front, style.back, false);
    TVecByteSink sizes;
    for (const double v : style.sizes) sizes.F64(std::isfinite(v) ? v : 0.0);
    bytes.insert(bytes.end(), sizes.Gathered().begin(), sizes.Gathered().end());
    platform::TAtomicSave save(path);
    if (!save.IsOpen()) return kCannotCreate;
    if (!save.File().Write(bytes.data(), bytes.size()) || !save.Commit()) {
        save.Discard();
        return kWriteFailed;
    }
    return 0;
}

std::uint32_t ReadStyleFile(const QString& path, TStyleDocument& style) {
    LOG_SCOPE("");
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return kUnreadable;
    std::int32_t version = 0;
    TStyleDataFileHeader header = ReadStyleDataFileHeader(file, version, true);
    // A file too short to hold a version leaves it at 0 and is refused here as well.
    if (!IsAcceptedVersion(version)) return kNotAStyleFile;
    const std::int64_t headerSize = version == 100 ? kOldHeaderSize : kHeaderSize;
    if (file.Size() < headerSize) return kUnreadable;
    // The size test above keeps this difference from going negative and turning into a huge
    // length.
    std::vector<std::uint8_t> data(std::size_t(file.Size() - headerSize));
    if (!data.empty() && !file.Read(data.data(), data.size())) return kUnreadable;
    UninvertStyleData(data, header);
    TStyleBytes in(data.data(), data.size());
    TVecDataList front, back;
    // The front view has to be read first: records do not say which view they belong to, and the
    // back view begins where the front one ends.
    if (!ReadStyleObjects(in, header.FrontCount, header.Version, 0, front) ||
        !ReadStyleObjects(in, header.BackCount, header.Version, 1, back))
        return kUnreadable;
    TStyleDocument read;
    read.header = header;
    read.front = std::move(front);
    read.back = std::move(back);
    // Sizes came with 208, which is 508 in the inverted forms. A file that ends before all 144
    // bytes is still accepted, with hasSizes false and the sizes zero.
    const bool sized = (version >= 208 && version <= 499) || version >= 508;
    if (sized && in.Left() >= std::size_t(8 * kSizeCount)) {
        read.hasSizes = true;
        for (double& v : read.sizes) in.F64(v);
    }
    style = std::move(read);
    return 0;
}

} // namespace stylefile
