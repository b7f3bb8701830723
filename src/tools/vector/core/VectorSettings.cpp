/*
 * Moves three settings structs to and from INI sections, one struct per panel file. Each Read
 * starts from the struct's defaults and passes its numbers through a range, so limits are applied
 * on the way in; each Write stores the fields as they stand, without checking them. Real numbers
 * and flags become text through Number and Flag, and the other numbers are written as integers.
 * Keys and sections must agree between a Read and its Write, since a key the reader does not find
 * falls back to its default without notice.
 */
#include "tools/vector/core/VectorSettings.h"

#include "foundation/core/SettingRange.h"
#include "platform/IniFile.h"

#include <QFileInfo>

using settings::TIntRange;
using settings::TOutside;
using settings::TRealRange;

namespace {

const QString kArrow = QStringLiteral("Arrow");
const QString kOutline = QStringLiteral("Outline");
const QString kSpray = QStringLiteral("Spray");
const QString kMotive = QStringLiteral("Motive");
const QString kText = QStringLiteral("Text");

// Counts, spacings and sizes a user may have edited in the file reach the
// spray engine only within what it can lay out.
constexpr TRealRange kOutlineCount{0, 10000, 0, TOutside::Clamp};
// Shared by the outline margin and the spray spacing, for which zero is a valid value; the spray
// and motif counts below start at 1 instead.
constexpr TRealRange kLength{0, 10000, 0, TOutside::Clamp};
constexpr TRealRange kSprayCount{1, 10000, 5, TOutside::Clamp};
constexpr TRealRange kMotiveCount{1, 10000, 5, TOutside::Clamp};
constexpr TRealRange kMotiveGap{0, 100000, 100, TOutside::Clamp};
constexpr TRealRange kMotiveProportion{1, 10000, 100, TOutside::Clamp};

// Fifteen significant digits bring a typed decimal back unchanged, and 'g' drops trailing zeros:
// 2.5 is written as "2.5" and 100 as "100". QString::number uses a point whatever the user's
// locale is.
QString Number(double v) { return QString::number(v, 'g', 15); }
QString Flag(bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); }

// An index of a list with an "Other" entry at 0: the default when it falls
// outside the list, or when it is "Other" and nothing was typed there.
int ListIndex(const platform::TIniFile& ini, const QString& key, int entries, int fallback, int custom) {
    // With 16 entries and fallback 7, a stored 0 gives 7 while custom is 0, but stays 0 when
    // custom is 30; a stored 20 lies outside the list and gives 7.
    const int index = settings::ReadWithin(ini, kText, key, settings::Choice(entries, fallback));
    return index == 0 && custom == 0 ? fallback : index;
}

} // namespace

TVectorArrowSettings TVectorArrowSettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    TVectorArrowSettings s;
    s.Fill = ini.ReadBool(kArrow, QStringLiteral("Fill"), true);
    s.Both = ini.ReadBool(kArrow, QStringLiteral("Both"), false);
    // The braces hold lowest value, highest value, default and the rule for values outside: with
    // Clamp a stored 45 becomes 30, not the default 3.
    s.WidthScale = settings::ReadWithin(ini, kArrow, QStringLiteral("WidthScale"), {1, 30, 3, TOutside::Clamp});
    s.Width = settings::ReadWithin(ini, kArrow, QStringLiteral("Width"), {1, 50, 1, TOutside::Clamp});
    s.Height = settings::ReadWithin(ini, kArrow, QStringLiteral("Height"), {1, 50, 1, TOutside::Clamp});
    return s;
}

bool TVectorArrowSettings::Write(const QString& path) const {
    // The values gather in memory and go to the file with UpdateFile, whose result tells the
    // caller whether the save worked.
    platform::TMemIniFile ini(path);
    ini.WriteString(kArrow, QStringLiteral("Fill"), Flag(Fill));
    ini.WriteString(kArrow, QStringLiteral("Both"), Flag(Both));
    ini.WriteInteger(kArrow, QStringLiteral("WidthScale"), WidthScale);
    ini.WriteInteger(kArrow, QStringLiteral("Width"), Width);
    ini.WriteInteger(kArrow, QStringLiteral("Height"), Height);
    return ini.UpdateFile();
}

TVectorSpraySettings TVectorSpraySettings::Read(const QString& path) {
    const platform::TIniFile ini(path);
    TVectorSpraySettings s;
    s.OutlineCount = settings::ReadRealWithin(ini, kOutline, QStringLiteral("edCount"), kOutlineCount);
    s.OutlineMargin = settings::ReadRealWithin(ini, kOutline, QStringLiteral("edMargin"), kLength);
    // No rule for outside values is given here, so the range type's own default rule applies,
    // unlike the Clamp ranges above.
    s.ShapeIndex = settings::ReadWithin(ini, kSpray, QStringLiteral("ShapeCombo"), {0, 1000, 0});
    s.PositionIndex = settings::ReadWithin(ini, kSpray, QStringLiteral("PositionCombo"), {0, 1000, 0});
    // Must be read before the two values below, because it decides which of their keys is looked
    // up. A missing key counts as 1, which selects the count.
    s.UseCount = ini.ReadInteger(kSpray, QStringLiteral("rzcbUseCount"), 1) != 0;
    // The field of the mode not in use keeps the struct's default: with UseCount off, Count stays
    // 5 whatever CountEdit holds.
    if (s.UseCount)
        s.Count = settings::ReadRealWithin(ini, kSpray, QStringLiteral("CountEdit"), kSprayCount);
    else
        s.Spacing = settings::ReadRealWithin(ini, kSpray, QStringLiteral("CmEdit"), kLength);
    s.MotiveMode = settings::ReadWithin(ini, kMotive, QStringLiteral("MotiveModeComboBox"), settings::Choice(3, 0));
    s.MotiveCount = settings::ReadRealWithin(ini, kMotive, QStringLiteral("eMotiveCount"), kMotiveCount);
    s.MotiveGap = settings::ReadRealWithin(ini, kMotive, QStringLiteral("eMotiveGap"), kMotiveGap);
    s.MotiveProportion = settings::ReadRealWithin(ini, kMotive, QStringLiteral("eMotiveProportion"), kMotiveProportion);
    s.MotiveCurveContinuous = ini.ReadInteger(kMotive, QStringLiteral("cbMotiveCurveConti"), 0) != 0;
    return s;
}

bool TVectorSpraySettings::Write(const QString& path) const {
    platform::TMemIniFile ini(path);
    // Section names match without regard to case: "OutLine" is the reader's "Outline".
    const QString outline = QStringLiteral("OutLine");
    ini.WriteString(outline, QStringLiteral("edCount"), Number(OutlineCount));
    ini.WriteString(outline, QStringLiteral("edMargin"), Number(OutlineMargin));
    ini.WriteInteger(kSpray, QStringLiteral("ShapeCombo"), ShapeIndex);
    ini.WriteInteger(kSpray, QStringLiteral("PositionCombo"), PositionIndex);
    ini.WriteString(kSpray, QStringLiteral("rzcbUseCount"), Flag(UseCount));
    // Follows the same branch as Read, so the key written is the one the next Read looks up.
    if (UseCount)
        ini.WriteString(kSpray, QStringLiteral("CountEdit"), Number(Count));
    else
        ini.WriteString(kSpray, QStringLiteral("CmEdit"), Number(Spacing));
    ini.WriteInteger(kMotive, QStringLiteral("MotiveModeComboBox"), MotiveMode);
    ini.WriteString(kMotive, QStringLiteral("eMotiveCount"), Number(MotiveCount));
    ini.WriteString(kMotive, QStringLiteral("eMotiveGap"), Number(MotiveGap));
    ini.WriteString(kMotive, QStringLiteral("eMotiveProportion"), Number(MotiveProportion));
    ini.WriteString(kMotive, QStringLiteral("cbMotiveCurveConti"), Flag(MotiveCurveContinuous));
    return ini.UpdateFile();
}

TVectorTextSettings TVectorTextSettings::Read(const QString& path, int customSize, int customWidthGap,
                                              int customHeightGap) {
    TVectorTextSettings s;
    // This return is what keeps Antialias on when there is no file. Going on would read
    // cbTextAntialiasing with its default 0 and turn it off, as happens for a file that lacks the
    // key.
    if (!QFileInfo::exists(path)) return s;
    const platform::TIniFile ini(path);
    s.FontName = ini.ReadString(kText, QStringLiteral("FontNameBox"), QString());
    // The fallbacks 7 and 6 repeat the defaults in the struct; change both together, or a missing
    // file and a missing key will give different entries.
    s.SizeIndex = ListIndex(ini, QStringLiteral("FontSizeComboBox"), kVectorFontSizeEntries, 7, customSize);
    s.StyleIndex = settings::ReadWithin(ini, kText, QStringLiteral("FontStyleBox"), settings::Choice(4, 0));
    s.WidthGapIndex = ListIndex(ini, QStringLiteral("WidthGapComboBox"), kVectorGapEntries, 6, customWidthGap);
    s.HeightGapIndex = ListIndex(ini, QStringLiteral("HeightGapComboBox"), kVectorGapEntries, 6, customHeightGap);
    s.Antialias = ini.ReadInteger(kText, QStringLiteral("cbTextAntialiasing"), 0) != 0;
    return s;
}

bool TVectorTextSettings::Write(const QString& path) const {
    // Only list indices are stored, not the values typed into the "Other" entries. The caller has
    // to keep those and pass them to Read, or an index of 0 is replaced by the default.
    platform::TMemIniFile ini(path);
    ini.WriteString(kText, QStringLiteral("FontNameBox"), FontName);
    ini.WriteInteger(kText, QStringLiteral("FontSizeComboBox"), SizeIndex);
    ini.WriteInteger(kText, QStringLiteral("FontStyleBox"), StyleIndex);
    ini.WriteInteger(kText, QStringLiteral("WidthGapComboBox"), WidthGapIndex);
    ini.WriteInteger(kText, QStringLiteral("HeightGapComboBox"), HeightGapIndex);
    ini.WriteString(kText, QStringLiteral("cbTextAntialiasing"), Flag(Antialias));
    return ini.UpdateFile();
}
