/*
 * Keeps 256 colour entries with two counters, UseColor and ColorCount, and moves them to and from
 * palette files or a stretch of an already open file. The setters for single entries hand their
 * values to the entry itself, which does the storing. Both loaders fill a copy and move it over
 * this palette only after the last read has succeeded, so a failed load changes nothing here.
 * Loader and saver have to agree on the record layout, which the file version or the caller's
 * version number selects. Blends are appended behind the used entries.
 */
#include "colour/core/Palette.h"

#include "colour/core/ColorConvert.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kOldRecordSize = 8;
constexpr int kOldRecordCount = 225;

// Counts from a file: entries 0..255 exist, so at most 255 used and 256 shown.
std::uint16_t ClampUse(std::uint16_t n) { return std::min<std::uint16_t>(n, 255); }
std::uint16_t ClampCount(std::uint16_t n) { return std::min<std::uint16_t>(n, 256); }

// Picks the record layout for a file version: up to 100 layout 0, 101 to 110 layout 1, above that
// layout 2. Version 105, for example, is read with layout 1.
int LayoutOfFileVersion(int version) {
    if (version <= 100)
        return 0;
    if (version <= 110)
        return 1;
    return 2;
}

} // namespace

TPalette::TPalette() = default;
TPalette::~TPalette() = default;

void TPalette::SetColorData(int index, const TColorData& color) { ColorData[std::size_t(index)].Assign(color); }

void TPalette::Assign(const TPalette& source) {
    if (&source == this)
        return;
    for (std::size_t i = 0; i < ColorData.size(); ++i)
        ColorData[i].Assign(source.ColorData[i]);
    UseColor = source.UseColor;
    ColorCount = source.ColorCount;
}

void TPalette::SetNormal(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetNormal(red, green, blue);
}
void TPalette::SetPrinterColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetPrinterColor(page, number, red, green, blue);
}
void TPalette::SetPantone1000(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetPantone1000(page, number, red, green, blue);
}
void TPalette::SetPantoneTextile(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetPantoneTextile(page, number, red, green, blue);
}
void TPalette::SetTSvStandardColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetTSvStandardColor(page, number, red, green, blue);
}
void TPalette::SetTSvTextileColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetTSvTextileColor(page, number, red, green, blue);
}
void TPalette::SetPantoneColor(int index, std::uint16_t page, std::uint8_t number, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    GetColorData(index).SetPantoneColor(page, number, red, green, blue);
}

void TPalette::SetUserColor(int index, std::uint16_t value, std::uint16_t page, std::uint8_t number,
                            std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                            const std::optional<QString>& fileName, const std::optional<QString>& colorName,
                            const std::optional<QString>& text3, const std::optional<QString>& text4) {
    GetColorData(index).SetUserColor(value, page, number, red, green, blue, fileName, colorName, text3, text4);
}

void TPalette::SetUserColor(int index, const TColorData& record) { GetColorData(index).SetUserColor(record); }
void TPalette::SetPantoneColor2(int index, const TColorData& record) { GetColorData(index).SetPantoneColor2(record); }

void TPalette::GetHLS(int index, double& hue, double& lightness, double& saturation) const {
    const TColorData& c = GetColorData(index);
    RGBToHLS(c.Red, c.Green, c.Blue, hue, lightness, saturation);
}

// Only the converted 8-bit red, green and blue are stored. GetHLS computes its values from them
// again, so they can differ slightly from those set here.
void TPalette::SetHLS(int index, double hue, double lightness, double saturation) {
    std::uint8_t r, g, b;
    HLSToRGB(r, g, b, hue, lightness, saturation);
    SetNormal(index, r, g, b);
}

void TPalette::SetUseColor(std::uint16_t n) {
    // Entries 0..255 exist: a count from a file cannot reach past them.
    UseColor = ClampUse(n);
    // UseColor is the index of the last used entry, so the count has to be at least one more.
    // Setting 300 stores 255 and raises ColorCount to 256; a count that is already larger stays.
    if (ColorCount <= UseColor)
        ColorCount = std::uint16_t(UseColor + 1);
}

void TPalette::GetRGBQuads(std::uint32_t* table, int n) const {
    // The table needs room for n entries; a request above 256 is cut to the entries that exist,
    // and a negative one writes nothing.
    n = std::clamp(n, 0, 256);
    for (int i = 0; i < n; ++i)
        table[i] = ColorData[std::size_t(i)].GetRGBQuad();
}

void TPalette::GetRGBQuads(platform::RGBQUAD* table, int n) const {
    n = std::clamp(n, 0, 256);
    for (int i = 0; i < n; ++i) {
        const TColorData& c = ColorData[std::size_t(i)];
        // RGBQUAD holds blue first, so the components go in as blue, green, red and the reserved
        // byte.
        table[i] = platform::RGBQUAD{c.Blue, c.Green, c.Red, c.ColorReserved};
    }
}

// Record i - 1 fills entry i, since entry 0 has no record and is set to black. Entries behind the
// last record become greys of their own index: after 225 records, entry 226 is (226, 226, 226).
// The buffer must hold 8 bytes for each record counted.
void TPalette::LoadOldRecords(const std::uint8_t* records, int count) {
    LOG_SCOPE("");
    count = std::clamp(count, 0, 255);
    ColorData[0].SetNormal(0, 0, 0);
    for (int i = 1; i < 256; ++i) {
        if (i <= count)
            ColorData[std::size_t(i)].SetOldRecord(records + (i - 1) * kOldRecordSize);
        else
            ColorData[std::size_t(i)].SetNormal(std::uint8_t(i), std::uint8_t(i), std::uint8_t(i));
    }
}

bool TPalette::LoadFromFile(const QString& fileName) {
    LOG_SCOPE("");
    platform::TFile file;
    if (!file.Open(fileName, platform::TFileMode::Read))
        return false;
    // Read into a copy: a short or damaged file leaves this palette as it was.
    TPalette read(*this);
    // Stands for files that bring no counters. Their UseColor remains the one copied from this
    // palette.
    read.ColorCount = 256;
    std::uint8_t head[4];
    if (!file.Read(head, sizeof head)) {
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return false;
    }
    // The two letters mark a file with a header; anything else is taken as the raw old form.
    if (head[0] == 'C' && head[1] == 'P') {
        const int version = platform::GetLE16(head + 2);
        if (version >= PALETTE_FILE_VERSION) {
            std::uint16_t use = 0, count = 0;
            if (!file.ReadU16(use) || !file.ReadU16(count)) {
                WRITE_EXCEPTION_LOG(ERR_FILE_READ);
                return false;
            }
            read.UseColor = ClampUse(use);
            read.ColorCount = ClampCount(count);
        }
        // Version 111 carries no records.
        if (version != 111) {
            // The 256 records follow one another without a count, so a file that ends early fails
            // at the first record it cannot supply.
            const int layout = LayoutOfFileVersion(version);
            for (auto& c : read.ColorData) {
                if (!c.LoadFromHandle(file, layout)) {
                    WRITE_EXCEPTION_LOG(ERR_FILE_READ);
                    return false;
                }
            }
        }
    } else {
        // An old raw palette without header: 225 records of 8 bytes.
        std::vector<std::uint8_t> records(kOldRecordSize * kOldRecordCount);
        // The four bytes read as a header belong to the first record here, so reading starts again
        // at the beginning.
        if (!file.Seek(0) || !file.Read(records.data(), records.size())) {
            WRITE_EXCEPTION_LOG(ERR_FILE_READ);
            return false;
        }
        read.LoadOldRecords(records.data(), kOldRecordCount);
    }
    *this = std::move(read);
    return true;
}

bool TPalette::SaveToFile(const QString& fileName, QString* errorText) const {
    LOG_SCOPE("");
    platform::TAtomicSave save(fileName);
    if (!save.IsOpen()) {
        WRITE_EXCEPTION_LOG(ERR_FILE_OPEN);
        if (errorText)
            *errorText = QStringLiteral("Cannot open file") + fileName;
        return false;
    }
    platform::TFile& file = save.File();
    std::uint8_t head[8] = {'C', 'P'};
    // The header is the two letters, the version and both counters, 16 bits each in little-endian
    // order, as LoadFromFile takes them apart.
    platform::PutLE16(head + 2, PALETTE_FILE_VERSION);
    platform::PutLE16(head + 4, UseColor);
    platform::PutLE16(head + 6, ColorCount);
    bool ok = file.Write(head, sizeof head);
    // Stops at the first failed write. The layout is fixed at 2, so a change here has to go
    // together with PALETTE_FILE_VERSION and LayoutOfFileVersion.
    for (std::size_t i = 0; ok && i < ColorData.size(); ++i)
        ok = ColorData[i].SaveToHandle(file, 2);
    // Commit is reached only when the header and all entries were written; its own failure is
    // reported like a failed write.
    ok = ok && save.Commit();
    if (!ok) {
        WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
        if (errorText)
            *errorText = GetErrorMessage(ERR_FILE_WRITE) + QLatin1Char('\n') + fileName;
    }
    return ok;
}

// Here the version is the record layout itself, not a palette file version. After a failure the
// palette is as before, but the file position has moved on.
bool TPalette::LoadFromHandle(platform::TFile& file, int version) {
    LOG_SCOPE("");
    TPalette read(*this);
    if (version >= 2) {
        std::uint32_t marker = 0;
        std::uint16_t use = 0, count = 0;
        // The marker is read only to step over it; its value is not compared with anything.
        if (!file.ReadU32(marker) || !file.ReadU16(use) || !file.ReadU16(count))
            return false;
        read.UseColor = ClampUse(use);
        read.ColorCount = ClampCount(count);
    } else {
        read.ColorCount = 256;
    }
    for (auto& c : read.ColorData)
        if (!c.LoadFromHandle(file, version))
            return false;
    *this = std::move(read);
    return true;
}

// Writes what LoadFromHandle expects for the same version: below 2 there are only the records, so
// the counters are lost. A failure can leave part of the data in the file.
bool TPalette::SaveToHandle(platform::TFile& file, int version) const {
    LOG_SCOPE("");
    if (version >= 2) {
        std::uint8_t head[8];
        platform::PutLE32(head, PALETTE_FILE_VERSION);
        platform::PutLE16(head + 4, UseColor);
        platform::PutLE16(head + 6, ColorCount);
        if (!file.Write(head, sizeof head))
            return false;
    }
    for (const auto& c : ColorData)
        if (!c.SaveToHandle(file, version))
            return false;
    return true;
}

// Appends blends between neighbouring colours of a chain, from entry UseColor + 1 on. It reads n +
// 1 indices and n step counts. With UseColor 10, one pair, 4 steps and red going from 0 to 100,
// entries 11 to 15 get red 0, 25, 50, 75 and 100, and UseColor becomes 15.
void TPalette::MakeSpread(int n, const std::uint8_t* indices, const std::uint8_t* steps) {
    LOG_SCOPE("");
    if (n <= 0)
        return;
    // The ends of every pair, taken before any entry is written.
    std::vector<TColorData> ends;
    ends.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i)
        ends.push_back(ColorData[indices[i]]);
    // Starts at 1 for the closing colour, which belongs to no step count.
    int total = 1;
    for (int i = 0; i < n; ++i)
        total += steps[i];

    int p = UseColor + 1;
    // Copies a whole entry, so the end colours keep more than their red, green and blue. Past
    // entry 255 it only counts on and writes nothing.
    auto put = [this, &p](const TColorData& c) {
        if (p <= 255)
            ColorData[std::size_t(p)].Assign(c);
        ++p;
    };
    for (int i = 0; i < n && p <= 255; ++i) {
        const TColorData& c0 = ends[std::size_t(i)];
        const TColorData& c1 = ends[std::size_t(i) + 1];
        // Each pair writes just its first colour; its second is the first of the next pair, so a
        // shared colour appears once, and the last one is added after the loop.
        put(c0);
        const int s = steps[i];
        for (int k = 1; k < s && p <= 255; ++k) {
            // Multiplying before dividing keeps the fraction, and the signed difference lets a
            // blend fall: from 200 to 100 in 3 steps, the first is 200 - 33 = 167.
            const int r = c0.Red + (c1.Red - c0.Red) * k / s;
            const int g = c0.Green + (c1.Green - c0.Green) * k / s;
            const int b = c0.Blue + (c1.Blue - c0.Blue) * k / s;
            ColorData[std::size_t(p)].SetNormal(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
            ++p;
        }
    }
    put(ends[std::size_t(n)]);

    // A blend that ran past the end of the palette leaves 255, the last entry, as the used mark.
    UseColor = std::uint16_t(std::min(UseColor + total, 255));
    if (ColorCount <= UseColor)
        ColorCount = std::uint16_t(UseColor + 1);
    if (ColorCount > 252)
        ColorCount = 252;
}
