#pragma once
// A design file with vector objects: a fixture (the pattern one unless told) with our own
// writer's vector block in place of its empty one.
#include "Harness.h"

#include "colour/core/Palette.h"
#include "image/UnionBitmap.h"
#include "image/window/core/DesignReader.h"
#include "platform/File.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/objects/WordList.h"

inline bool WriteDesignWithObjects(const QString& path, const TVecDataList& objects,
                                   e2edesign::TFixture fixture = e2edesign::TFixture::Pattern) {
    if (!e2edesign::WriteFixture(fixture, path)) return false;
    platform::TFile file(path, platform::TFileMode::ReadWrite);
    std::uint8_t empty = 1;
    if (!file.Seek(-1, platform::TSeekOrigin::End) || !file.ReadU8(empty) || empty != 0) return false;
    if (!file.Seek(-1, platform::TSeekOrigin::End) || !file.Truncate()) return false;
    TVecBlockWriting how;
    how.flags = 0x10;
    how.containerVersion = 303;
    return WriteVecBlock(file, objects, how);
}

// The vector objects of a saved design, read with the design reader.
inline TVecDataList ReadSavedObjects(const QString& path) {
    TUnionBitmap bitmap;
    TPalette palette;
    TVecDataList objects;
    TDesignTarget target;
    target.bitmap = &bitmap;
    target.palette = &palette;
    target.wantedBits = 24;
    target.readVectors = [&](platform::TFile& file) { return ReadVecBlock(file, objects, TVecBlockReading()); };
    TDesignRead read;
    EXPECT_EQ(ReadDesignFile(path, 2, target, read), 0u);
    return objects;
}

// The characters a text box holds, line after line.
inline QString BoxCharacters(const TVecData& box) {
    QString s;
    if (box.Lines)
        for (const auto& line : box.Lines->LineList)
            for (const auto& w : line->Items) s += CharacterText(*w);
    return s;
}
