#pragma once
// The swap file of one tiled image: "TU%05X.tub" in this process's private
// temporary folder, created exclusively and deleted with its image. Every
// tile of every level has a fixed region; the file grows as tiles are written
// and holds no block for a tile never written, so a canvas of any size costs
// no disk, and no file size limit (ulimit -f), until drawn on.
//
// Layout (little-endian): "TUH\0", u32 100 (first region), i32 width,
// i32 height, u16 bits per pixel, zeros up to byte 100, then the regions.
#include "platform/File.h"

#include <QString>
#include <cstddef>
#include <cstdint>

class TSwapFile {
public:
    // Picks a name that no file and no other image of this process uses.
    TSwapFile();
    ~TSwapFile();
    TSwapFile(const TSwapFile&) = delete;
    TSwapFile& operator=(const TSwapFile&) = delete;

    const QString& Name() const { return name_; }
    bool IsOpen() const { return file_.IsOpen(); }

    // Creates the file (when not open yet), then writes the header when the
    // disk takes it. False when the file cannot be created.
    bool Create(std::int32_t width, std::int32_t height, std::uint16_t bits);
    bool WriteHeader(std::int32_t width, std::int32_t height, std::uint16_t bits);
    // Leave the file's position alone: tiles are read on several threads at once.
    bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;
    // False with errno set: ENOSPC when the disk has no room, EFBIG past the
    // file size limit.
    bool WriteAt(std::uint64_t offset, const void* buffer, std::size_t size) const;
    // The disk blocks of bytes offset .. offset + size - 1 given back (the
    // file keeps its length; they read as zeros until written again).
    void Release(std::uint64_t offset, std::uint64_t size) const;
    // Closes the file and deletes it when it exists.
    void CloseAndDelete();

    platform::TFile& File() { return file_; }
    // Exchanges files and names with another image's swap file.
    void Swap(TSwapFile& other) noexcept;

private:
    void Reserve();
    void Release();

    QString name_;
    platform::TFile file_;
};

// Whether the disk holding the private file `path` has room for `bytes` more:
// a write it cannot take is refused before it is tried (and told as the
// disk full), rather than filling the disk to its last block.
bool DiskTakes(const QString& path, std::uint64_t bytes);

// Opens a private temporary file: the first time exclusively as a new file
// (an old file of that name in our own folder is removed first), later the
// existing one again.
bool OpenPrivateFile(const QString& path, bool reuseExisting, platform::TFile& file);
