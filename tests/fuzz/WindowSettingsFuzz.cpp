// The settings files of the vector tool window, the image vectorizer, the
// stripe designer, the jacquard tool and the style windows: the first byte
// chooses the reader, the rest is the file. Every value read lies within its
// range; what is read, written by the window's own writer and read again,
// reads the same; stripes read are woven as the designer weaves them.
#include "FuzzSupport.h"

#include "colour/core/Palette.h"
#include "style/core/GarmentDetailLibrary.h"
#include "style/core/StyleSizes.h"
#include "textile/core/JacquardList.h"
#include "textile/core/StripePattern.h"
#include "textile/core/StripeSettings.h"
#include "tools/vector/core/VectorSettings.h"
#include "vector/core/trace/VectorizerSettings.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}
bool In(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

QString CopyPath() {
    const QString copy = QDir(fuzzsupport::ScratchDir()).filePath(QStringLiteral("copy.ini"));
    QFile::remove(copy);
    return copy;
}

bool Same(const TVectorArrowSettings& a, const TVectorArrowSettings& b) {
    return a.Fill == b.Fill && a.Both == b.Both && a.WidthScale == b.WidthScale && a.Width == b.Width &&
           a.Height == b.Height;
}
void CheckArrow(const QString& path) {
    const TVectorArrowSettings s = TVectorArrowSettings::Read(path);
    Check(In(s.WidthScale, 1, 30) && In(s.Width, 1, 50) && In(s.Height, 1, 50));
    const QString copy = CopyPath();
    Check(s.Write(copy) && Same(TVectorArrowSettings::Read(copy), s));
}

void CheckSpray(const QString& path) {
    const TVectorSpraySettings s = TVectorSpraySettings::Read(path);
    for (double v : {s.OutlineCount, s.OutlineMargin, s.Count, s.Spacing, s.MotiveCount, s.MotiveGap, s.MotiveProportion})
        Check(std::isfinite(v));
    const QString copy = CopyPath();
    Check(s.Write(copy));
    const TVectorSpraySettings again = TVectorSpraySettings::Read(copy);
    Check(again.ShapeIndex == s.ShapeIndex && again.PositionIndex == s.PositionIndex && again.UseCount == s.UseCount &&
          again.MotiveMode == s.MotiveMode);
}

void CheckText(const QString& path) {
    const TVectorTextSettings s = TVectorTextSettings::Read(path, 0, 0, 0);
    Check(In(s.SizeIndex, 0, kVectorFontSizeEntries - 1) && In(s.WidthGapIndex, 0, kVectorGapEntries - 1) &&
          In(s.HeightGapIndex, 0, kVectorGapEntries - 1) && In(s.StyleIndex, 0, 3));
    const QString copy = CopyPath();
    Check(s.Write(copy));
    const TVectorTextSettings again = TVectorTextSettings::Read(copy, 0, 0, 0);
    Check(again.SizeIndex == s.SizeIndex && again.StyleIndex == s.StyleIndex && again.Antialias == s.Antialias);
}

void CheckVectorizer(const QString& path) {
    const TVectorizerSettings s = TVectorizerSettings::Read(path);
    Check(In(s.ObjectSize, TVectorizerSettings::kMinObjectSize, TVectorizerSettings::kMaxObjectSize));
    const QString copy = CopyPath();
    Check(s.Write(copy));
    const TVectorizerSettings again = TVectorizerSettings::Read(copy);
    Check(again.ObjectSize == s.ObjectSize && again.LineChecked == s.LineChecked &&
          again.SurfaceChecked == s.SurfaceChecked);
}

// Stripe.ini and StripeFull.ini as the designer reads them for a design of
// 2,000 x 2,000 pixels with 40 colours, and the pattern woven from them.
void CheckStripes(const QString& path, bool eightBit) {
    int used = 40;
    TStripeSettings s = ReadStripeSettings(path, eightBit, 200, 40, used);
    for (const TStripeList& list : s.Lists.List) {
        Check(list.size() <= std::size_t(kStripeGridRows));
        if (eightBit)
            for (const TStripeItem& item : list) Check(item.ColorIndex < 40);
    }
    Check(In(s.Angle.toInt(), 0, 360) || s.Angle.isEmpty());
    TPalette palette;
    palette.SetUseColor(40);
    TStripeMaking making;
    making.BitsPerPixel = eightBit ? 8 : 24;
    making.Palette = &palette;
    making.Mix = mixMixture;
    making.MaxPixels = std::int64_t(2000) * 2000;
    const TStripeMade made = MakeStripePattern(s.Lists, making);
    Check(std::int64_t(made.Pattern.Width) * made.Pattern.Height <= making.MaxPixels);
    const QString copy = CopyPath();
    Check(WriteStripeSettings(copy, eightBit, 200, s));
    int usedAgain = 40;
    const TStripeSettings again = ReadStripeSettings(copy, eightBit, 200, 40, usedAgain);
    for (int d = 0; d < 2; ++d) Check(again.Lists.List[std::size_t(d)].size() == s.Lists.List[std::size_t(d)].size());
}

void CheckJacquard(const QString& path) {
    const std::vector<tagTexureData> list = ReadJacquardSettings(path);
    Check(list.size() <= std::size_t(kJacquardMaxEntries));
    const QString copy = CopyPath();
    Check(WriteJacquardSettings(copy, list));
    // The names go through the settings file's text rules (a lone carriage
    // return in a hand-edited name does not stay): the rest reads the same.
    std::vector<tagTexureData> again = ReadJacquardSettings(copy);
    Check(again.size() == list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        again[i].Name = list[i].Name, again[i].BitName = list[i].BitName;
        Check(again[i] == list[i]);
    }
}

void CheckDetail(const QString& path) {
    const QString bin = fuzzsupport::ScratchDir();
    const garmentdetail::TDetailSettings s = garmentdetail::ReadDetailSettings(path, bin);
    // A root that does not exist falls back to the Bin folder.
    Check(s.RootPath.isEmpty() || QDir(s.RootPath).exists());
}

void CheckSizes(const QString& path) {
    stylesizes::TSizeTexts upper, lower;
    stylesizes::ReadSizeFile(path, upper, lower);
    for (const auto* rows : {&upper, &lower})
        for (const QString& t : *rows) Check(t.isEmpty() || !stylesizes::StoredSize(t).isEmpty());
    const QString copy = CopyPath();
    Check(stylesizes::WriteSizeFile(copy, upper, lower));
    stylesizes::TSizeTexts upperAgain, lowerAgain;
    stylesizes::ReadSizeFile(copy, upperAgain, lowerAgain);
    Check(upperAgain == upper && lowerAgain == lower);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    const int reader = input.Byte() % 9;
    const QString path = fuzzsupport::InputFile(input.Data(), input.Size(), QStringLiteral("settings.ini"));
    switch (reader) {
    case 0: CheckArrow(path); break;
    case 1: CheckSpray(path); break;
    case 2: CheckText(path); break;
    case 3: CheckVectorizer(path); break;
    case 4: CheckStripes(path, true); break;
    case 5: CheckStripes(path, false); break;
    case 6: CheckJacquard(path); break;
    case 7: CheckDetail(path); break;
    default: CheckSizes(path); break;
    }
    return 0;
}
