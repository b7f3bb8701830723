/*
 * Reads and writes weave texture files and fills the table of textures from a folder tree.
 * TTexture walks the kind and group folders, TTextureItem handles one file, and TTexBitData
 * handles one weave record within it. Errors travel upwards as codes, 0 meaning success, and a
 * texture that fails is left out while the rest still load. Sizes found in a file are compared
 * with the bytes left before memory is taken for them. Old layouts are converted before the table
 * is cleared and read.
 */
#include "textile/core/Texture.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

using namespace texturefile;

QString TextureKindFolder(int kind) {
    static const QString names[] = {QStringLiteral("Found"), QStringLiteral("Deriv"), QStringLiteral("Special")};
    return kind >= 0 && kind < 3 ? names[kind] : QString();
}

QString TextureGroupName(int group) {
    static const QString names[] = {QStringLiteral("Plain"), QStringLiteral("Twill"), QStringLiteral("Satin")};
    return group >= 0 && group < 3 ? names[group] : QString();
}

// Each step lists the folder reached so far and takes the first entry that matches without regard
// to case. A part with no match is added as given, so the result may name a folder that does not
// exist.
QString TexturePath(const QString& folder, const QStringList& parts) {
    QString path = folder;
    for (const QString& part : parts) {
        QString found = part;
        for (const QString& entry : QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        path += QLatin1Char('/') + found;
    }
    return path;
}

namespace {

std::int64_t Left(platform::TFile& file) { return file.Size() - file.Position(); }

// The length counts 16-bit units, so a name of 5 takes 10 bytes after its 4-byte length. It is
// tested against the limit and the bytes left before the buffer is made; length 0 is valid and
// gives an empty name.
bool ReadName(platform::TFile& file, QString& name) {
    std::uint32_t length = 0;
    if (!file.ReadU32(length) || length > kMaxNameLength || std::int64_t(length) * 2 > Left(file)) return false;
    std::vector<char16_t> text(length);
    if (length && !file.Read(text.data(), std::size_t(length) * 2)) return false;
    name = QString::fromUtf16(text.data(), qsizetype(length));
    return true;
}

bool WriteName(platform::TFile& file, const QString& name) {
    return file.WriteU32(std::uint32_t(name.size())) && (name.isEmpty() || file.Write(name.utf16(), std::size_t(name.size()) * 2));
}

// A block of w x h bytes read whole; sizes of no cells, or more than the file holds, are refused.
std::uint32_t ReadBlock(platform::TFile& file, int w, int h, std::vector<std::uint8_t>& block) {
    const std::int64_t bytes = std::int64_t(w) * h;
    // A shape without cells returns kMemory and one larger than the rest of the file kReadFailed.
    // The old-file loaders rely on the difference, because they log kMemory alone.
    if (w <= 0 || h <= 0) return kMemory;
    if (bytes > Left(file)) return kReadFailed;
    block.assign(std::size_t(bytes), 0);
    return file.Read(block.data(), block.size()) ? 0 : kReadFailed;
}

// The 22-byte zero-padded names of the old files, in the 8-bit code page.
bool ReadOldName(platform::TFile& file, QString& name) {
    char bytes[22] = {};
    if (!file.Read(bytes, 22)) return false;
    // A name that fills all 22 bytes has no terminating zero, so the search for the end is
    // bounded.
    name = QString::fromLatin1(bytes, qsizetype(strnlen(bytes, 22)));
    return true;
}

std::uint32_t TextureLogged(std::uint32_t code, const char* function, int line) {
    WriteExceptionLog(code, "Texture", function, line);
    return code;
}

} // namespace

// Name, Width, Height and PlanSize keep their values, so after a failed load the sides may be set
// while Bits is empty. Check Bits before calling Cell.
void TTexBitData::Clear() {
    Bits.clear();
    RowPlan.clear();
    ColumnPlan.clear();
    HasPlans = 0;
}

namespace {

// The shape, cells and plans of a weave, as both record kinds store them after their names.
std::uint32_t ReadWeaveBody(platform::TFile& file, TTexBitData& w, bool withPlanFlag) {
    // Without a flag in the record, HasPlans keeps the 0 that Clear gave it, and reading ends
    // after the cells.
    if (withPlanFlag && !file.ReadU16(w.HasPlans)) return kReadFailed;
    if (!file.ReadI16(w.Width) || !file.ReadI16(w.Height)) return kReadFailed;
    if (const std::uint32_t code = ReadBlock(file, w.Width, w.Height, w.Bits)) return code;
    if (!w.HasPlans) return 0;
    // The row plan is PlanSize x Height bytes and the column plan Width x PlanSize. A weave 8 wide
    // and 6 high with PlanSize 4 stores 48 cells, then 24 and 32 plan bytes.
    if (!file.ReadI16(w.PlanSize)) return kReadFailed;
    if (const std::uint32_t code = ReadBlock(file, w.PlanSize, w.Height, w.RowPlan)) return code;
    return ReadBlock(file, w.Width, w.PlanSize, w.ColumnPlan);
}

} // namespace

std::uint32_t TTexBitData::LoadFromFile(platform::TFile& file) {
    Clear();
    std::uint32_t code = ReadName(file, Name) ? ReadWeaveBody(file, *this, true) : kReadFailed;
    if (code) {
        Clear();
        TextureLogged(code, "TTexBitData::LoadFromFile", __LINE__);
    }
    return code;
}

std::uint32_t TTexBitData::SaveToFile(platform::TFile& file) const {
    // The fields go out in the order in which LoadFromFile reads them, and the first failed write
    // stops the chain. PlanSize and both plans are written just when HasPlans is set, since the
    // reader expects them on that flag.
    const bool ok = WriteName(file, Name) && file.WriteU16(HasPlans) && file.WriteI16(Width) && file.WriteI16(Height) &&
                    file.Write(Bits.data(), Bits.size()) &&
                    (!HasPlans || (file.WriteI16(PlanSize) && file.Write(RowPlan.data(), RowPlan.size()) &&
                                   file.Write(ColumnPlan.data(), ColumnPlan.size())));
    return ok ? 0 : kWriteFailed;
}

std::uint32_t TTexBitData::LoadFromOldFile(platform::TFile& file, const QString& name) {
    Clear();
    Name = name;
    const std::uint32_t code = ReadWeaveBody(file, *this, false);
    if (code) Clear();
    // A short or unreadable record returns its code without a log entry; a shape with no cells is
    // logged.
    if (code == kMemory) TextureLogged(code, "TTexBitData::LoadFromOldFile", __LINE__);
    return code;
}

std::uint32_t TTexBitData::LoadFromOldFile(platform::TFile& file) {
    Clear();
    std::uint32_t code = ReadOldName(file, Name) ? ReadWeaveBody(file, *this, true) : kReadFailed;
    if (code) Clear();
    if (code == kMemory) TextureLogged(code, "TTexBitData::LoadFromOldFile", __LINE__);
    return code;
}

// "12" gives 12 and "007" gives 7, while "+5", " 5" and "5a" give -1. The extra tests are needed
// because toInt accepts a plus sign and surrounding spaces.
int TTextureItem::GetNumber() const {
    bool ok = false;
    const int n = Name.toInt(&ok, 10);
    return ok && !Name.isEmpty() && !Name.startsWith(QLatin1Char('+')) && Name.trimmed() == Name ? n : -1;
}

std::uint32_t TTextureItem::LoadFromFile(const QString& path) {
    LOG_SCOPE("");
    // Emptied before the file is opened, so a file that cannot be opened leaves no weaves of an
    // earlier one. A failure midway leaves the weaves read up to then, and LoadFromFolder discards
    // such an item.
    BitList.clear();
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return TextureLogged(kCannotRead, "TTextureItem::LoadFromFile", __LINE__);
    FileName = path;
    std::int32_t count = 0;
    if (!ReadName(file, Name) || !file.ReadI32(count)) return TextureLogged(kReadFailed, "TTextureItem::LoadFromFile", __LINE__);
    // Each record holds at least its name length, the plan flag and the two sides.
    if (count < 0 || std::int64_t(count) * 10 > Left(file)) return TextureLogged(kReadFailed, "TTextureItem::LoadFromFile", __LINE__);
    // The check above has bounded the count by the file's size (10 bytes is 4 + 2 + 2 + 2), so a
    // damaged count cannot ask for an unlimited reservation.
    BitList.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        TTexBitData weave;
        if (weave.LoadFromFile(file)) return TextureLogged(kReadFailed, "TTextureItem::LoadFromFile", __LINE__);
        BitList.push_back(std::move(weave));
    }
    return 0;
}

std::uint32_t TTextureItem::SaveToFile() const {
    LOG_SCOPE("");
    platform::TAtomicSave save(FileName);
    if (!save.IsOpen()) return TextureLogged(kCannotWrite, "TTextureItem::SaveToFile", __LINE__);
    platform::TFile& file = save.File();
    bool ok = WriteName(file, Name) && file.WriteU32(std::uint32_t(BitList.size()));
    // After the first failure the remaining weaves are skipped, and the save is discarded instead
    // of committed.
    for (const TTexBitData& w : BitList) ok = ok && w.SaveToFile(file) == 0;
    if (!ok || !save.Commit()) {
        save.Discard();
        return TextureLogged(kWriteFailed, "TTextureItem::SaveToFile", __LINE__);
    }
    return 0;
}

std::vector<TTextureItem>& TTexture::List(int kind, int group) {
    // Found takes lists 0 to 2, derived 3 to 5 and special 6, so kind 1 with group 2 is list 5.
    // Other values are clamped, which keeps the index inside the seven lists.
    const int at = kind == 2 ? 6 : std::clamp(kind, 0, 1) * 3 + std::clamp(group, 0, 2);
    return lists_[std::size_t(at)];
}

// The cast does no harm to a const table, as the other overload merely picks a list and changes
// nothing.
const std::vector<TTextureItem>& TTexture::List(int kind, int group) const { return const_cast<TTexture*>(this)->List(kind, group); }

void TTexture::Clear() {
    for (auto& list : lists_) list.clear();
}

bool TTexture::LoadFromFolder(const QString& folder, std::vector<std::uint32_t>* failures) {
    LOG_SCOPE("");
    // A failed conversion is reported but does not stop the load. The function returns true in
    // every case, so a caller learns of trouble through `failures` alone.
    if (const std::uint32_t code = CheckOldTextureFile(folder); code && failures) failures->push_back(code);
    Clear();
    for (int kind = 0; kind < 3; ++kind)
        for (int group = 0; group < (kind == 2 ? 1 : 3); ++group) {
            const QDir dir(kind < 2 ? TexturePath(folder, {TextureKindFolder(kind), TextureGroupName(group)})
                                    : TexturePath(folder, {TextureKindFolder(kind)}));
            // Sorting by name without regard to case fixes the list order, and with it the index
            // that SaveItem takes.
            for (const QFileInfo& entry : dir.entryInfoList({QStringLiteral("*") + TextureFileExt}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase)) {
                TTextureItem item;
                if (const std::uint32_t code = item.LoadFromFile(entry.filePath())) {
                    if (failures) failures->push_back(code);
                    continue;
                }
                List(kind, group).push_back(std::move(item));
            }
        }
    return true;
}

// An index outside the list returns kWriteFailed before anything changes. The weave is appended in
// memory before the file is written, and a failed save does not take it out again.
std::uint32_t TTexture::SaveItem(int kind, int group, int index, const TTexBitData* weave) {
    std::vector<TTextureItem>& list = List(kind, group);
    if (index < 0 || index >= int(list.size())) return kWriteFailed;
    if (weave) list[std::size_t(index)].BitList.push_back(*weave);
    return list[std::size_t(index)].SaveToFile();
}
