#pragma once
// The fonts offered for vector text: only scalable (outline) families, since
// text is drawn as glyph outlines. Built once at start from the system's
// font database; the names stored in documents are matched against it, with
// the Korean system fonts known under their English and Korean names.
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

class TGetVectorFontName {
public:
    // Reads the scalable families of the system (ReadRegistryFonts).
    TGetVectorFontName();
    // The same from the families `system` names (a host that lists its own).
    explicit TGetVectorFontName(const QStringList& system);

    // The scalable families the system holds. When none can be listed, the
    // failure is logged (ListFailed) and the general font is taken as the
    // one scalable family, so vector text stays usable; the engine tells the
    // user (TVecDraw::UseVectorFonts).
    void ReadRegistryFonts();
    // Keeps `name` for vector text when it names a scalable family (a Korean
    // system font's Korean name matches through its English name); a name
    // of the vertical-writing variants (a leading '@') and "Courier" never.
    void AddVectorFont(const QString& name);

    const QStringList& FontList() const { return fontList_; }
    bool Contains(const QString& name) const { return fontList_.contains(name); }
    bool ListFailed() const { return listFailed_; }

    // For tests and hosts that list their own fonts: the scalable families.
    void SetInstalledFamilies(const QStringList& families);

private:
    void ReadFamilies(const QStringList& system);

    QSet<QString> installed_;
    QStringList fontList_;
    bool listFailed_ = false;
};

// Offers every family of the system's font list to `fonts`, in its order.
void SearchVectorFont(TGetVectorFontName& fonts);

// The English name of a Korean system font for its Korean name, else empty.
QString EnglishFontName(const QString& koreanName);
// On a Korean system the Korean name of a Korean system font given in
// English; any other name, or on any other system, the name unchanged.
QString LocalizeFontName(const QString& name, QLocale::Language system = QLocale::system().language());
// The face a character whose own face is not installed is drawn in: the
// system's general font, localised.
QString ReplacementFontName();
