// The tools' and windows' settings files: the first byte chooses the reader,
// the rest is the file. Every value read lies within its range, and what is
// read, written by the tool's own writer and read again, reads the same.
#include "FuzzSupport.h"

#include "colour/core/ColourWindowSettings.h"
#include "image/window/core/AutoRepViewSettings.h"
#include "tools/afterprocess/core/APMenuSettings.h"
#include "tools/draw/core/DrawSettings.h"
#include "tools/effects/core/StippleFileSettings.h"
#include "tools/fill/core/FillSettings.h"
#include "tools/fill/core/SpreadSettings.h"
#include "tools/movecopy/core/MoveCopySettings.h"
#include "tools/pattern/core/PatternSettings.h"
#include "tools/pens/core/ScratchEffect.h"
#include "tools/repeat/core/RepeatSettings.h"
#include "tools/stitch/core/StitchState.h"
#include "tools/text/core/TextSettings.h"
#include "tools/workarea/core/WorkAreaMenu.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using TValues = std::vector<double>;

// Aborts in every build, where assert would vanish under NDEBUG; the fuzzer counts the abort as a
// finding.
void Check(bool ok) {
    if (!ok) std::abort();
}
// Both bounds count as inside; a NaN or an infinity is outside whatever they are.
bool In(double v, double low, double high) { return std::isfinite(v) && v >= low && v <= high; }

// RoundTrip picks one of these overloads by the settings type and calls it for both reads, so the
// ranges are checked again on the copy. Only the values returned are compared: a new field takes
// part once it is in the list.
TValues Of(const TScratchSettings& s) {
    Check(In(s.Angle, 0, 179) && In(s.Density, 1, 5) && In(s.Length, 1, 50) && In(s.Width, 1, 30));
    return {double(s.Angle), double(s.Density), double(s.Length), double(s.Width)};
}
TValues Of(const TDrawSettings& s) {
    TValues v{double(s.DrawType), double(s.LineMode), double(s.CurveMode), double(s.CurveInput), double(s.FillOn)};
    for (const TLineStyle& l : s.LineStyle) {
        Check(In(l.Dot, 0, 999) && In(l.Gap, 0, 999));
        v.insert(v.end(), {double(l.DS), double(l.Dot), double(l.Gap)});
    }
    return v;
}
TValues Of(const TTextSettings& s) {
    // Size and Interval are held to their ranges only; the list below leaves them out of the
    // comparison.
    Check(In(s.Size, 0, 100) && In(s.Interval, 0, 100) && In(s.TunnelCount, 5, 19) && In(s.FontSize, 1, 100000));
    return {double(s.Shape), double(s.SizeType), double(s.TunnelCount), double(s.Continuous), double(s.Repeat),
            double(s.FontSize)};
}
TValues Of(const TFillSettings& s) {
    Check(In(s.BeforeDeg, 0, 360) && In(s.Density, 1, 5) && In(s.Nozzle, 1, 5) && In(s.Deg, 0, 360));
    return {double(s.BeforeDeg), double(s.Density), double(s.Nozzle), double(s.Expansion), double(s.Deg)};
}
TValues Of(const TSpreadSettings& s) {
    Check(In(s.Grade.Marks, 2, TSpreadGrade::kMaxMarks) && In(s.DrawType, 0, 3));
    TValues v{double(s.DrawType), double(s.Grade.Marks), double(s.Single), double(s.Foreground), double(s.SingleKind)};
    // The range check above must come first, as Marks bounds the index into Colour. Only the
    // colours in use are listed: with 3 marks the list has 5 + 3 = 8 values.
    for (int i = 0; i < s.Grade.Marks; ++i) v.push_back(s.Grade.Colour[std::size_t(i)]);
    return v;
}
TValues Of(const TPatternSettings& s) {
    Check(In(s.FunctionIndex, 0, 2) && In(s.ShapeIndex, 0, 6) && In(s.PositionIndex, 0, 3));
    return {double(s.FunctionIndex), double(s.ValueDot), double(s.ValueDeg), double(s.ValueCount), double(s.CountMode),
            double(s.ShapeIndex), double(s.PositionIndex)};
}
TValues Of(const TStitchState& s) {
    TValues v{double(s.Space[0]), double(s.Space[1]), double(s.DrawMode), double(s.DrawShape)};
    for (const TStitchLine& l : s.Lines) {
        // Kind is checked before it serves as the index into DotGap below. A line without a pair
        // adds one value, one with a pair three, and only the pair of its current kind.
        Check(In(l.Kind, 0, kStitchKindCount - 1));
        v.push_back(l.Kind);
        if (l.HasPair()) {
            const TDotStyle& d = l.DotGap[std::size_t(l.Kind)];
            Check(In(d.Dot, kStitchValueMin, kStitchValueMax) && In(d.Gap, kStitchValueMin, kStitchValueMax));
            v.insert(v.end(), {double(d.Dot), double(d.Gap)});
        }
    }
    return v;
}
TValues Of(const TStippleFileSettings& s) {
    Check(In(s.MaxSize, 1, 100) && In(s.MinSize, 1, 100) && In(s.Degrees, -360, 360) && In(s.Type, 0, 3));
    return {double(s.MaxSize), double(s.MinSize), double(s.GapHorizontal), double(s.GapVertical), double(s.Type)};
}
TValues Of(const TRepeatSettings& s) {
    Check(In(s.MatchType, 0, 3) && In(s.MatchCount, -TRepeatSettings::kMaxMatchCount, TRepeatSettings::kMaxMatchCount));
    return {double(s.WindowIndex), double(s.UnitLeft), double(s.UnitTop), double(s.UnitWidth), double(s.UnitHeight),
            double(s.MatchType), double(s.MatchWidth), double(s.MatchHeight), double(s.MatchCount)};
}
TValues Of(const TMoveCopySettings& s) {
    Check(In(s.Type, -1, 3) && In(s.BeforeDegrees, 0, 359));
    // A Type of -1 is listed as 0, so -1 on the first read and 0 on the second still compare
    // equal; 0 to 3 stand as they are.
    return {double(s.Move), double(s.Type < 0 ? 0 : s.Type), double(s.BeforeDegrees)};
}
TValues Of(const TAPMenuSettings& s) {
    Check(In(s.ReproScroll, 0, 300) && In(s.ReproText, 0, 300) && In(s.DensityScroll, 0, 100) &&
          In(s.DensityText, 0, 100) && s.Sources.size() <= TAPMenuSettings::kMaxSources);
    TValues v{double(s.ReproScroll), double(s.DensityScroll), double(s.ReproText), double(s.DensityText),
              double(s.Sources.size())};
    // The names themselves go through the settings file's text rules (a lone
    // carriage return in a hand-edited name does not stay): only their count.
    for (const QString& source : s.Sources) Check(source.size() <= 256);
    return v;
}

// Read, write to a fresh file with the tool's writer, read again: the same values.
template <class T>
void RoundTrip(const QString& path, const std::function<T(const QString&)>& read,
               const std::function<void(const T&, const QString&)>& write) {
    const T first = read(path);
    // The ranges are checked here, before anything is written, so a bad value stops the run at the
    // read that let it in.
    const TValues values = Of(first);
    const QString copy = QDir(fuzzsupport::ScratchDir()).filePath(QStringLiteral("copy.ini"));
    // Each round trip uses the same copy.ini, so one left by an earlier input is deleted;
    // otherwise old entries could reach the second read where the writer does not replace them.
    QFile::remove(copy);
    write(first, copy);
    // Lists of different length are unequal, so a changed number of marks shows too. A NaN equals
    // nothing, itself included, so one in a value no range check covers fails here.
    Check(Of(read(copy)) == values);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    fuzzsupport::TInput input(data, size);
    // The remainder runs from 0 to 14, and 14 falls to default: bytes 14 and 29 both read the book
    // name. A new case needs a larger divisor, which moves many of the bytes from 15 up to other
    // readers and so changes what stored inputs with such a byte test.
    const int reader = input.Byte() % 15;
    const QString path = fuzzsupport::InputFile(input.Data(), input.Size(), QStringLiteral("settings.ini"));
    switch (reader) {
    case 0:
        // T is named in each of these calls because it cannot be deduced from a lambda or a
        // function pointer through std::function.
        RoundTrip<TScratchSettings>(path, &TScratchSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 1:
        // Read is a member that fills an object already made, so a lambda makes one and returns it
        // by value; the stitch case does the same around its free function.
        RoundTrip<TDrawSettings>(path, [](const QString& p) { TDrawSettings s; s.Read(p); return s; },
                                 [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 2:
        RoundTrip<TTextSettings>(path, &TTextSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 3:
        RoundTrip<TFillSettings>(path, &TFillSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 4:
        RoundTrip<TSpreadSettings>(path, &TSpreadSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 5:
        RoundTrip<TPatternSettings>(path, &TPatternSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 6:
        RoundTrip<TStitchState>(path, [](const QString& p) { TStitchState s; ReadStitchIni(p, s); return s; },
                                [](const auto& s, const QString& p) { WriteStitchIni(p, s); });
        break;
    case 7: {  // window.ini of the work-area tool
        TWorkAreaMenu menu;
        // The path goes in before InitMenu so that the menu starts from this input's file. This
        // case and those from 12 on only read and check; nothing is written back and compared.
        menu.SettingsPath = path;
        menu.InitMenu();
        Check(In(menu.ChangeCount, 0, 998));
        break;
    }
    case 8:
        RoundTrip<TStippleFileSettings>(path, &TStippleFileSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 9:
        RoundTrip<TRepeatSettings>(path, &TRepeatSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 10:
        RoundTrip<TMoveCopySettings>(path, &TMoveCopySettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 11:
        RoundTrip<TAPMenuSettings>(path, &TAPMenuSettings::Read, [](const auto& s, const QString& p) { s.Write(p); });
        break;
    case 12: {
        const QPoint place = TAutoRepViewSettings::ReadPlace(path, QPoint(10, 20));
        Check(In(place.x(), 0, TAutoRepViewSettings::kMaxPlace) && In(place.y(), 0, TAutoRepViewSettings::kMaxPlace));
        break;
    }
    case 13:
        Check(In(ReadPaletteColourMode(path), 0, 7));
        break;
    default:
        Check(ReadChosenBookName(path, QString()).size() <= kMaxChosenBookName);
        break;
    }
    return 0;
}
