/*
 * Vector fonts are settled in two steps: reading the system's families fills a set of installed
 * scalable names, then each name offered to AddVectorFont is checked against that set and appended
 * to the font list. The set must therefore be filled before names are offered, as the constructors
 * do. The free functions translate between the Korean and English names of one fixed table, which
 * both the check and the replacement face use.
 */
#include "vector/core/render/VecFontList.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <array>
#include <utility>

namespace {

// The eight Korean system fonts, Korean name first, in the order they are tested.
const std::array<std::pair<const char*, const char*>, 8> kKoreanFonts = {{
    {"굴림", "Gulim"},
    {"굴림체", "GulimChe"},
    {"돋움", "Dotum"},
    {"돋움체", "DotumChe"},
    {"바탕", "Batang"},
    {"바탕체", "BatangChe"},
    {"궁서", "Gungsuh"},
    {"궁서체", "GungsuhChe"},
}};

// The error code logged when the system lists no scalable font.
constexpr std::uint32_t kFontListFailed = 21105;

} // namespace

TGetVectorFontName::TGetVectorFontName() { ReadRegistryFonts(); }

TGetVectorFontName::TGetVectorFontName(const QStringList& system) { ReadFamilies(system); }

void TGetVectorFontName::ReadRegistryFonts() { ReadFamilies(QFontDatabase::families()); }

void TGetVectorFontName::ReadFamilies(const QStringList& system) {
    LOG_SCOPE("");
    QStringList scalable;
    for (const QString& family : system)
        if (QFontDatabase::isSmoothlyScalable(family)) scalable.push_back(family);
    // Also true when families were listed but none of them is scalable.
    listFailed_ = scalable.isEmpty();
    if (listFailed_) {
        WriteExceptionLog(kFontListFailed, __FILE__, __func__, __LINE__);
        scalable.push_back(QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
    }
    SetInstalledFamilies(scalable);
}

// Replaces the set but leaves names already in fontList_ and the ListFailed flag as they are.
void TGetVectorFontName::SetInstalledFamilies(const QStringList& families) {
    installed_ = QSet<QString>(families.begin(), families.end());
}

void TGetVectorFontName::AddVectorFont(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'@') || name == QStringLiteral("Courier")) return;
    const QString english = EnglishFontName(name);
    // With only "Gulim" installed, "굴림" passes through its English name and is kept under the
    // Korean one. A name outside the table gives an empty english and must be installed itself.
    if (!installed_.contains(name) && (english.isEmpty() || !installed_.contains(english))) return;
    if (!fontList_.contains(name)) fontList_.push_back(name);
}

void SearchVectorFont(TGetVectorFontName& fonts) {
    for (const QString& family : QFontDatabase::families()) fonts.AddVectorFont(family);
    // After a failure the installed set holds just the general font, so the loop above can add no
    // other family; if it already added this one, the repeat is dropped.
    if (fonts.ListFailed())
        fonts.AddVectorFont(QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
}

QString EnglishFontName(const QString& koreanName) {
    for (const auto& [korean, english] : kKoreanFonts)
        if (koreanName == QString::fromUtf8(korean)) return QString::fromLatin1(english);
    return {};
}

// The match is exact and case-sensitive: "Gulim" becomes "굴림", "gulim" stays.
QString LocalizeFontName(const QString& name, QLocale::Language system) {
    if (system != QLocale::Korean) return name;
    for (const auto& [korean, english] : kKoreanFonts)
        if (name == QLatin1String(english)) return QString::fromUtf8(korean);
    return name;
}

QString ReplacementFontName() {
    return LocalizeFontName(QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
}
