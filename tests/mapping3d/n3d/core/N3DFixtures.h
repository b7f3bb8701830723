#pragma once
// Scratch files and small grids for the N3D tests.
#include "mapping3d/n3d/core/Data3D2.h"
#include "platform/File.h"
#include "platform/PixelTypes.h"

#include <QTemporaryDir>
#include <cstring>
#include <vector>

using platform::GetRValue;
using platform::RGB;

namespace n3dtest {

// A file in a fresh folder, opened for reading and writing.
struct TScratch {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("scratch.bin"));
    platform::TFile file{path, platform::TFileMode::CreateAlways};

    std::vector<std::uint8_t> Bytes() {
        std::vector<std::uint8_t> bytes(std::size_t(file.Size()));
        file.Seek(0);
        if (!bytes.empty()) file.Read(bytes.data(), bytes.size());
        return bytes;
    }
    void Rewrite(const std::vector<std::uint8_t>& bytes) {
        file.Seek(0);
        file.Truncate();
        if (!bytes.empty()) file.Write(bytes.data(), bytes.size());
        file.Seek(0);
    }
};

// Little-endian byte building for hand-made records.
struct TBytes {
    std::vector<std::uint8_t> b;
    TBytes& I32(std::int32_t v) {
        for (int k = 0; k < 4; ++k) b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * k)));
        return *this;
    }
    TBytes& U8(std::uint8_t v) {
        b.push_back(v);
        return *this;
    }
    TBytes& F64(double v) {
        std::uint8_t raw[8];
        std::memcpy(raw, &v, 8);
        b.insert(b.end(), raw, raw + 8);
        return *this;
    }
    TBytes& Zeros(std::size_t n) {
        b.insert(b.end(), n, 0);
        return *this;
    }
};

// A w x h grid spread over (0, 0) .. (right, bottom).
inline TData3D2 SpreadGrid(int w, int h, int right, int bottom) {
    TData3D2 grid;
    grid.SetxyUnitCount(w, h);
    grid.InitGrid({0, 0}, {0, bottom}, {right, 0}, {right, bottom});
    return grid;
}

} // namespace n3dtest
