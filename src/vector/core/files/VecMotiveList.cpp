/*
 * Stores the motif list as a version, a count and the motifs in turn, and reads it back by
 * appending. SaveFile and LoadFile only supply the file; the field order lives in SaveToFile and
 * LoadFromFile, which must change together.
 */
#include "vector/core/files/VecMotiveList.h"

#include "foundation/core/CallTrace.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <new>

bool TVecMotiveList::SaveToFile(platform::TFile& file, std::int32_t windowNumber) const {
    LOG_SCOPE("");
    if (!file.WriteI32(kVersion) || !file.WriteI32(std::int32_t(Motives.size()))) return false;
    for (const auto& m : Motives)
        if (!m->SaveToFile(file, windowNumber)) return false;
    return true;
}

bool TVecMotiveList::LoadFromFile(platform::TFile& file, std::int32_t windowNumber) {
    LOG_SCOPE("");
    std::int32_t version = 0, count = 0;
    if (!file.ReadI32(version) || !file.ReadI32(count)) return false;
    const std::int64_t left = file.Size() - file.Position();
    // Dividing the bytes left avoids a product that could grow too large. With 100 bytes left and
    // at least 22 a motif, 4 can fit and a count of 5 is refused.
    if (count < 0 || std::int64_t(count) > left / kMinRecordBytes) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        try {
            auto motive = std::make_unique<TVecMotive>();
            if (!motive->LoadFromFile(file, windowNumber)) return false;
            // A motif enters the list only after it has been read whole.
            Motives.push_back(std::move(motive));
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    return true;
}

bool TVecMotiveList::SaveFile(const QString& path, std::int32_t windowNumber, QString* why) const {
    return platform::SaveFileAtomically(
        path, [&](platform::TFile& file) { return SaveToFile(file, windowNumber); }, why);
}

bool TVecMotiveList::LoadFile(const QString& path, std::int32_t windowNumber) {
    platform::TFile file(path, platform::TFileMode::Read);
    return file.IsOpen() && LoadFromFile(file, windowNumber);
}

void TVecMotiveList::Delete(std::int32_t index) {
    // An index at or past the end changes nothing.
    if (index < 0) Motives.clear();
    else if (std::size_t(index) < Motives.size()) Motives.erase(Motives.begin() + index);
}
