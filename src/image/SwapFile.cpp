/*
 * Gives a tiled image its own file on disk for tiles that leave memory. A name is picked at
 * construction and held in a set shared by the whole process, but the file itself appears only
 * with Create, which also writes the header. Tiles then go in and out by absolute offset, each
 * write being checked against the free space first. Destruction deletes the file and gives the
 * name back.
 */
#include "image/SwapFile.h"

#include "foundation/core/CallTrace.h"
#include "platform/FreeSpace.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>

namespace {

std::set<QString>& ReservedNames() {
    static std::set<QString> names;
    return names;
}

std::uint32_t NextNameNumber() {
    static std::mt19937 generator{std::random_device{}()};
    // Twenty bits fill exactly the five hex digits of the name: 0x1A2B becomes "TU01A2B.tub".
    return generator() & 0xFFFFF;
}

} // namespace

TSwapFile::TSwapFile() { Reserve(); }

TSwapFile::~TSwapFile() {
    // The name stays reserved until its file is gone, so no other instance can pick it in between.
    CloseAndDelete();
    Release();
}

void TSwapFile::Reserve() {
    const QString folder = platform::ProcessTempDir();
    if (folder.isEmpty())
        return;  // no private folder: Create fails
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const QString candidate =
            folder + QStringLiteral("/TU%1.tub").arg(QString::number(NextNameNumber(), 16).toUpper(), 5, QLatin1Char('0'));
        // The set catches names picked but not created yet; the disk check catches files that no
        // live instance holds.
        if (ReservedNames().count(candidate) || platform::FileExists(candidate))
            continue;
        name_ = candidate;
        ReservedNames().insert(name_);
        return;
    }
}

void TSwapFile::Release() {
    if (!name_.isEmpty())
        ReservedNames().erase(name_);
}

bool TSwapFile::Create(std::int32_t width, std::int32_t height, std::uint16_t bits) {
    LOG_SCOPE("");
    // On an open file only the header is written again, with the new size and depth.
    if (!file_.IsOpen()) {
        if (name_.isEmpty())
            Reserve();
        if (name_.isEmpty() || !name_.startsWith(QLatin1Char('/')))
            return false;
        if (!platform::CreateExclusiveFile(name_, file_)) {
            // Someone took the name since we picked it: pick another once more.
            Release();
            Reserve();
            if (name_.isEmpty() || !platform::CreateExclusiveFile(name_, file_))
                return false;
        }
    }
    // Nothing reads the header back: on a full disk the image is made
    // without it, and only its tiles that must go out are refused.
    WriteHeader(width, height, bits);
    return true;
}

void TSwapFile::Swap(TSwapFile& other) noexcept {
    // Name and file move together because CloseAndDelete deletes by name. Both names stay in use,
    // so the reserved set needs no change.
    std::swap(name_, other.name_);
    std::swap(file_, other.file_);
}

bool TSwapFile::WriteHeader(std::int32_t width, std::int32_t height, std::uint16_t bits) {
    if (!file_.IsOpen())
        return false;
    // Four fields of 4 bytes and one of 2 make 18; bytes 18 to 99 are not written here.
    std::uint8_t header[18] = {'T', 'U', 'H', 0};
    platform::PutLE32(header + 4, 100u);
    platform::PutLE32(header + 8, std::uint32_t(width));
    platform::PutLE32(header + 12, std::uint32_t(height));
    platform::PutLE16(header + 16, bits);
    const bool ok = WriteAt(0, header, sizeof header);
    file_.Seek(0);
    return ok;
}

bool TSwapFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
    // Checked while still unsigned: a larger offset would turn negative in the cast.
    return offset <= std::uint64_t(INT64_MAX) && file_.ReadAt(std::int64_t(offset), buffer, size);
}

bool TSwapFile::WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) const {
    // An offset beyond the signed range is reported as a full disk too.
    if (offset > std::uint64_t(INT64_MAX) || !DiskTakes(name_, size)) {
        errno = ENOSPC;
        return false;
    }
    return file_.WriteAt(std::int64_t(offset), buffer, size);
}

void TSwapFile::Release(std::uint64_t offset, std::uint64_t size) const {
    // Where holes cannot be made the blocks stay: they are written over later.
    if (file_.IsOpen() && offset <= std::uint64_t(INT64_MAX) && size <= std::uint64_t(INT64_MAX))
        ::fallocate(file_.Handle(), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, off_t(offset), off_t(size));
}

bool DiskTakes(const QString& path, std::uint64_t bytes) {
    const std::int64_t free = platform::FreeDiskBytes(path);
    // A negative figure means the free space is unknown, and the write is then allowed. With 4096
    // bytes free, 4096 pass and 4097 do not. Nothing is set aside, so the write itself can still
    // fail.
    return free < 0 || std::uint64_t(free) >= bytes;
}

void TSwapFile::CloseAndDelete() {
    file_.Close();
    // name_ is kept, so a later Create tries the same name first.
    if (!name_.isEmpty() && platform::FileExists(name_))
        platform::DeleteFileAt(name_);
}

bool OpenPrivateFile(const QString& path, bool reuseExisting, platform::TFile& file) {
    // Closed before any check, so the caller's earlier file is closed even when the path is
    // refused.
    file.Close();
    if (path.isEmpty() || !path.startsWith(QLatin1Char('/')))
        return false;
    if (reuseExisting)
        return file.Open(path, platform::TFileMode::ReadWrite);
    if (platform::FileExists(path))
        platform::DeleteFileAt(path);
    return platform::CreateExclusiveFile(path, file);
}
