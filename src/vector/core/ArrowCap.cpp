/*
 * Saves and loads arrow cap settings, either through a file or in a memory block of kDataSize
 * bytes. Both forms hold two flag bytes and then four doubles in the same order. The file form is
 * read back in two calls: LoadFromFile stops after Height, and LoadInsetFromFile must follow it to
 * take the Inset that SaveToFile wrote last.
 */
#include "vector/core/ArrowCap.h"

#include "platform/File.h"

#include <cstring>

namespace {

// The stored booleans are 0 or 1; any other byte reads as set.
bool ReadFlag(platform::TFile& file, bool& flag) {
    std::uint8_t byte = 0;
    if (!file.ReadU8(byte)) return false;
    flag = byte != 0;
    return true;
}

// Low byte first on every machine: 1.0 becomes six zero bytes, then F0 3F.
void PutDouble(std::uint8_t* p, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = std::uint8_t(bits >> (8 * i));
}

double GetDouble(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

bool WriteDouble(platform::TFile& file, double v) {
    std::uint8_t bytes[8];
    PutDouble(bytes, v);
    return file.Write(bytes, 8);
}

} // namespace

void TArrowCap::SetDefault() {
    Filled = true;
    Both = false;
    WidthScale = 1.0;
    Width = 5.0;
    Height = 5.0;
    Inset = 1.0;
}

bool TArrowCap::SaveToFile(platform::TFile& file) const {
    return file.WriteU8(Filled ? 1 : 0) && file.WriteU8(Both ? 1 : 0) && WriteDouble(file, WidthScale) &&
           WriteDouble(file, Width) && WriteDouble(file, Height) && WriteDouble(file, Inset);
}

// A failed read stops the chain, and the fields before it keep their new values.
bool TArrowCap::LoadFromFile(platform::TFile& file) {
    return ReadFlag(file, Filled) && ReadFlag(file, Both) && file.ReadDouble(WidthScale) && file.ReadDouble(Width) &&
           file.ReadDouble(Height);
}

bool TArrowCap::LoadInsetFromFile(platform::TFile& file) { return file.ReadDouble(Inset); }

// The last double ends at byte 34, so kDataSize must not be smaller than that.
bool TArrowCap::SaveToMemory(std::uint8_t* p, std::size_t room) const {
    if (!p || room < std::size_t(kDataSize)) return false;
    p[0] = Filled ? 1 : 0;
    p[1] = Both ? 1 : 0;
    PutDouble(p + 2, WidthScale);
    PutDouble(p + 10, Width);
    PutDouble(p + 18, Height);
    PutDouble(p + 26, Inset);
    return true;
}

// Returns the bytes consumed, or 0 with the fields untouched.
int TArrowCap::LoadFromMemory(const std::uint8_t* p, std::size_t available) {
    if (!p || available < std::size_t(kDataSize)) return 0;
    Filled = p[0] != 0;
    Both = p[1] != 0;
    WidthScale = GetDouble(p + 2);
    Width = GetDouble(p + 10);
    Height = GetDouble(p + 18);
    Inset = GetDouble(p + 26);
    return kDataSize;
}
