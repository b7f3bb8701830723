/*
 * Wraps a POSIX file descriptor for synchronous file work. Open obtains the descriptor the other
 * methods use, -1 marks a closed object, and Close or the destructor gives it up. Read and Write
 * advance the kernel's file position, while ReadAt and WriteAt carry their own offset through
 * TransferAt and leave it alone. The fixed-width helpers copy values as they lie in memory, hence
 * the compile-time demand for a little-endian host.
 */
#include "platform/File.h"

#include <QDir>
#include <QFileInfo>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little, "the file helpers assume a little-endian host");

namespace platform {

TFile::~TFile() { Close(); }

TFile::TFile(TFile&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)), writeError_(other.writeError_) {
    // Without this both destructors would close the same number, which by then may belong to
    // another open file.
    other.fd_ = -1;
}

TFile& TFile::operator=(TFile&& other) noexcept {
    // A self-move would otherwise close the descriptor it is about to keep.
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        writeError_ = other.writeError_;
        other.fd_ = -1;
    }
    return *this;
}

bool TFile::Open(const QString& path, TFileMode mode) {
    // Closing comes first, so a failed Open leaves the object closed, though path_ and writeError_
    // still tell of the earlier file.
    Close();
    int flags = O_CLOEXEC;
    switch (mode) {
    case TFileMode::Read: flags |= O_RDONLY; break;
    case TFileMode::ReadWrite: flags |= O_RDWR; break;
    case TFileMode::CreateAlways: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case TFileMode::OpenAlways: flags |= O_RDWR | O_CREAT; break;
    case TFileMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    }
    // The permissions matter only when the call creates the file, and the process's umask may
    // narrow them further.
    const mode_t perms = mode == TFileMode::CreateNew ? 0600 : 0644;
    const QByteArray native = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(native.constData(), flags, perms);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    // A read-only open of a directory succeeds, so directories are turned away here. errno is set
    // after the close, which could change it.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        errno = EISDIR;
        return false;
    }
    fd_ = fd;
    path_ = path;
    writeError_ = 0;
    return true;
}

void TFile::Close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::int64_t TFile::ReadSome(void* buffer, std::size_t size) {
    if (fd_ < 0)
        return -1;
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    // One read may return less than asked, so the loop goes on until the buffer is full or a read
    // gives 0 at the end of the file. An error after some bytes still returns -1, with the
    // position already moved.
    while (done < size) {
        const ssize_t n = ::read(fd_, out + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    return std::int64_t(done);
}

namespace {

// Moves `size` bytes at `offset` through `transfer` (pread or pwrite), which
// may move fewer bytes a call or be interrupted; false at the end of the file
// or on an error.
template <typename TBytes, typename TTransfer>
bool TransferAt(int fd, std::int64_t offset, TBytes* buffer, std::size_t size, TTransfer transfer) {
    if (fd < 0 || offset < 0)
        return false;
    std::size_t done = 0;
    while (done < size) {
        // Buffer and offset advance together: if 60 of 100 bytes at offset 4096 arrive, the next
        // call asks for 40 at 4156.
        const ssize_t n = transfer(fd, buffer + done, size - done, off_t(offset + std::int64_t(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

bool TFile::ReadAt(std::int64_t offset, void* buffer, std::size_t size) const {
    return TransferAt(fd_, offset, static_cast<char*>(buffer), size, ::pread);
}

bool TFile::WriteAt(std::int64_t offset, const void* buffer, std::size_t size) const {
    return TransferAt(fd_, offset, static_cast<const char*>(buffer), size, ::pwrite);
}

bool TFile::Read(void* buffer, std::size_t size) {
    // A file that ends early gives a smaller count and a closed one gives -1, so both come out
    // false, even for size 0 when closed.
    return ReadSome(buffer, size) == std::int64_t(size);
}

bool TFile::Write(const void* buffer, std::size_t size) {
    if (fd_ < 0)
        return false;
    const auto* in = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, in + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Earlier rounds may already have written part of the data, and the position stays
            // behind that part.
            return WriteFailed();
        }
        done += std::size_t(n);
    }
    return true;
}

bool TFile::Seek(std::int64_t offset, TSeekOrigin origin) {
    if (fd_ < 0)
        return false;
    const int whence = origin == TSeekOrigin::Begin ? SEEK_SET : origin == TSeekOrigin::Current ? SEEK_CUR : SEEK_END;
    return ::lseek(fd_, off_t(offset), whence) >= 0;
}

std::int64_t TFile::Position() const {
    return fd_ < 0 ? -1 : std::int64_t(::lseek(fd_, 0, SEEK_CUR));
}

std::int64_t TFile::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return std::int64_t(st.st_size);
}

bool TFile::Truncate() {
    // The position itself does not move. A position beyond the end lengthens the file with zeros
    // instead of cutting it.
    const std::int64_t pos = Position();
    return pos >= 0 && ::ftruncate(fd_, off_t(pos)) == 0;
}

// WriteFailed returns false, so it serves here to record the error without changing the result.
bool TFile::Flush() { return fd_ >= 0 && (::fsync(fd_) == 0 || WriteFailed()); }

bool TFile::WriteFailed() {
    // errno must be taken before another system call can overwrite it.
    writeError_ = errno;
    return false;
}

// After a false return the value may be partly overwritten, so use it only on success.
bool TFile::ReadU16(std::uint16_t& v) { return Read(&v, 2); }
bool TFile::ReadI16(std::int16_t& v) { return Read(&v, 2); }
bool TFile::ReadU32(std::uint32_t& v) { return Read(&v, 4); }
bool TFile::ReadI32(std::int32_t& v) { return Read(&v, 4); }
bool TFile::ReadI64(std::int64_t& v) { return Read(&v, 8); }
bool TFile::ReadDouble(double& v) { return Read(&v, 8); }
bool TFile::ReadFloat(float& v) { return Read(&v, 4); }
bool TFile::WriteU16(std::uint16_t v) { return Write(&v, 2); }
bool TFile::WriteI16(std::int16_t v) { return Write(&v, 2); }
bool TFile::WriteU32(std::uint32_t v) { return Write(&v, 4); }
bool TFile::WriteI32(std::int32_t v) { return Write(&v, 4); }
bool TFile::WriteI64(std::int64_t v) { return Write(&v, 8); }
bool TFile::WriteFloat(float v) { return Write(&v, 4); }

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString& path) { return QFileInfo(path).isDir(); }

bool ForceDirectories(const QString& path) {
    return !path.isEmpty() && QDir().mkpath(path);
}

bool DeleteFileAt(const QString& path) { return QFile::remove(path); }

} // namespace platform
