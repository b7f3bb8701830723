#pragma once
// RAII file handle with synchronous reads and writes at the current position,
// 64-bit offsets and little-endian helpers for the native file layouts.
#include <QString>
#include <cstdint>
#include <cstddef>

namespace platform {

enum class TFileMode {
    Read,          // existing file, read only
    ReadWrite,     // existing file, read and write
    CreateAlways,  // create or truncate, read and write
    OpenAlways,    // open or create without truncating, read and write
    CreateNew,     // must not exist yet (O_EXCL), read and write, mode 0600
};

enum class TSeekOrigin { Begin, Current, End };

class TFile {
public:
    TFile() = default;
    TFile(const QString& path, TFileMode mode) { Open(path, mode); }
    ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;
    TFile(TFile&& other) noexcept;
    TFile& operator=(TFile&& other) noexcept;

    bool Open(const QString& path, TFileMode mode);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Handle() const { return fd_; }
    const QString& Path() const { return path_; }

    // True only when exactly `size` bytes were transferred.
    bool Read(void* buffer, std::size_t size);
    bool Write(const void* buffer, std::size_t size);
    // Bytes actually read (0 at end of file), -1 on failure.
    std::int64_t ReadSome(void* buffer, std::size_t size);
    // At `offset`, leaving the current position alone: several threads may
    // use one handle this way at once.
    bool ReadAt(std::int64_t offset, void* buffer, std::size_t size) const;
    bool WriteAt(std::int64_t offset, const void* buffer, std::size_t size) const;

    bool Seek(std::int64_t offset, TSeekOrigin origin = TSeekOrigin::Begin);
    std::int64_t Position() const;
    std::int64_t Size() const;
    // Cuts the file at the current position.
    bool Truncate();
    bool Flush();
    // The system's error number of the latest write or flush that failed, 0 when none did.
    int WriteError() const { return writeError_; }

    bool ReadU8(std::uint8_t& v) { return Read(&v, 1); }
    bool ReadU16(std::uint16_t& v);
    bool ReadI16(std::int16_t& v);
    bool ReadU32(std::uint32_t& v);
    bool ReadI32(std::int32_t& v);
    bool ReadI64(std::int64_t& v);
    bool ReadDouble(double& v);
    bool ReadFloat(float& v);

    bool WriteU8(std::uint8_t v) { return Write(&v, 1); }
    bool WriteU16(std::uint16_t v);
    bool WriteI16(std::int16_t v);
    bool WriteU32(std::uint32_t v);
    bool WriteI32(std::int32_t v);
    bool WriteI64(std::int64_t v);
    bool WriteFloat(float v);

private:
    bool WriteFailed();

    int fd_ = -1;
    QString path_;
    int writeError_ = 0;
};

// Little-endian packing into and out of byte buffers.
inline std::uint16_t GetLE16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t GetLE32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline void PutLE16(std::uint8_t* p, std::uint16_t v) { p[0] = std::uint8_t(v); p[1] = std::uint8_t(v >> 8); }
inline void PutLE32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v); p[1] = std::uint8_t(v >> 8); p[2] = std::uint8_t(v >> 16); p[3] = std::uint8_t(v >> 24);
}

bool FileExists(const QString& path);
bool DirectoryExists(const QString& path);
// Creates the folder and its parents; true when it exists afterwards.
bool ForceDirectories(const QString& path);
bool DeleteFileAt(const QString& path);

} // namespace platform
