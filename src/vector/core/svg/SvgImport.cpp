/*
 * Reads an SVG document into vector objects and words the notices the user gets about the result.
 * ImportSvgDocument guards the run against lack of memory, and ImportWithBothReaders tries the
 * stream parser first, then the TinyXML one, each followed by the same walk that appends to the
 * caller's list. A failed attempt cuts the list back to its earlier length, so objects that were
 * there before survive. The text functions at the end turn the refusal, the counts and the sizes
 * of a TSvgImport into sentences from the "SvgFile" section, with the English wording beside each
 * entry number.
 */
#include "vector/core/svg/SvgImport.h"

#include "foundation/core/RefusalText.h"
#include "vector/core/svg/SvgDom.h"
#include "vector/core/svg/SvgNamespace.h"
#include "vector/core/svg/SvgTextBaseline.h"
#include "vector/core/svg/SvgWalk.h"

#include <QDir>
#include <QStringList>
#include <cmath>
#include <iterator>
#include <new>

namespace {

// The outcome of one parse and walk. The refusal and error are kept apart from the import's
// result, so that both attempts can be compared before one reason is chosen.
struct TAttempt {
    bool read = false;
    TSvgRefusal refusal = TSvgRefusal::None;
    QString error;
};

} // namespace

namespace {

// Runs up to two attempts and returns at the first that reads. The result's sizes and counts are
// filled only by a successful attempt, so after two failures they keep their defaults and Reader
// stays 0.
TSvgImport ImportWithBothReaders(const QByteArray& bytes, const QString& folder, std::int32_t windowNumber,
                                 TVecDataList& objects, double dpi) {
    TSvgImport result;
    // The objects of this document are those from this index on; the list may already hold others.
    const std::size_t before = objects.size();
    // Asked once of the raw bytes, so both attempts get the same answer. It is passed to the walk
    // and also lets a drawing without objects count as read.
    const bool ourExport = IsOurSvgExport(bytes);
    const auto attempt = [&](TSvgParse parse, bool searchRoot) {
        // Without a document nothing has been walked, so the list is untouched and needs no
        // cutting back.
        if (!parse.document) return TAttempt{false, parse.refusal, parse.error};
        // Changes the names in the parsed tree itself, so it has to come before the walk that
        // reads them.
        UnprefixSvgNames(*parse.document);
        const TSvgWalkResult walked = WalkSvgDocument(*parse.document, searchRoot, folder, windowNumber, dpi, ourExport,
                                                      objects);
        // The walk counts as read only when it refused nothing. It may have appended objects
        // before refusing, which is why the failure branch below shortens the list.
        TAttempt a{walked.refusal == TSvgRefusal::None, walked.refusal, walked.error};
        // Our own export of an empty layer is an empty drawing, not a failure.
        if (a.read && objects.size() == before && !ourExport)
            a = {false, TSvgRefusal::NothingToDraw, QStringLiteral("nothing to draw")};
        if (a.read) {
            result.Width = walked.width;
            result.Height = walked.height;
            result.Resolution = walked.resolution;
            result.OwnWidth = walked.ownWidth;
            result.OwnHeight = walked.ownHeight;
            result.UnreadSize = walked.unreadSize;
            result.RecursiveUses = walked.recursiveUses;
            result.PenApproximations = walked.penApproximations;
            result.ReadOtherwise = walked.readOtherwise;
            result.BeyondLimits = walked.beyondLimits;
        }
        // Nothing of a failed reading stays: the next reader starts afresh.
        else objects.resize(before);
        return a;
    };
    const TAttempt first = attempt(ParseSvgXmlStream(bytes), false);
    if (first.read) {
        result.Reader = 1;
        return result;
    }
    // TinyXML parses only once the first attempt has failed and its objects are gone; otherwise
    // shapes could appear twice. This attempt alone sets searchRoot.
    const TAttempt second = attempt(ParseSvgTinyXml(bytes), true);
    if (second.read) {
        result.Reader = 2;
        return result;
    }
    // The first reader's reason, unless it stopped at the XML or at finding
    // the svg element and the second got further.
    const bool further = (first.refusal == TSvgRefusal::NotXml || first.refusal == TSvgRefusal::NotSvg) &&
                         second.refusal != TSvgRefusal::NotXml && second.refusal != first.refusal;
    // For example, NotXml followed by NothingToDraw reports the second, since that reader got as
    // far as the drawing. NothingToDraw followed by NotXml reports the first, and so does NotXml
    // twice, with the first parser's error text.
    const TAttempt& why = further ? second : first;
    result.Refusal = why.refusal;
    result.Error = why.error;
    return result;
}

} // namespace

// A document whose reading runs out of memory is refused as any other: the
// list is as it was, and nothing of it ends the program.
TSvgImport ImportSvgDocument(const QByteArray& bytes, const QString& folder, std::int32_t windowNumber,
                             TVecDataList& objects, double dpi) {
    // Taken again here because an exception leaves the inner function before its own cutting back
    // can run.
    const std::size_t before = objects.size();
    try {
        // Only std::bad_alloc is turned into a refusal; any other exception passes on to the
        // caller.
        return ImportWithBothReaders(bytes, folder, windowNumber, objects, dpi);
    } catch (const std::bad_alloc&) {
        objects.resize(before);
        // A fresh result, so no size or count from the interrupted reading reaches the caller.
        TSvgImport refused;
        refused.Refusal = TSvgRefusal::OutOfMemory;
        refused.Error = QStringLiteral("out of memory");
        return refused;
    }
}

QString SvgRecursiveUseText(const QString& fileName, std::int64_t uses) {
    return LanguageText(QStringLiteral("SvgFile"), 9,
                        "The drawing %1 was opened without %2 use element(s) that draw themselves again.")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(uses);
}

QString SvgBeyondTheLargestCanvasText(const QString& fileName, double width, double height, int canvasWidth,
                                      int canvasHeight) {
    // Whole dots, in plain figures up to a trillion.
    const auto dots = [](double side) { return QString::number(std::round(side), 'g', 12); };
    // Twelve significant digits keep a large side readable: 1234567.4 becomes 1234567, where the
    // default six digits would give 1.23457e+06.
    return LanguageText(QStringLiteral("SvgFile"), 32,
                        "The drawing %1 is %2 x %3 dots at its own size, larger than the largest canvas: its own size "
                        "could not be kept, and it was opened on a canvas of %4 x %5 dots.")
        .arg(QDir::toNativeSeparators(fileName), dots(width), dots(height))
        .arg(canvasWidth)
        .arg(canvasHeight);
}

QString SvgUnreadSizeText(const QString& fileName, const std::pair<QString, QString>& size, int canvasWidth,
                          int canvasHeight) {
    // An empty side means the document left it out, so words stand in for it; anything else is
    // quoted as written.
    const auto side = [](const QString& written) {
        return written.isEmpty() ? LanguageText(QStringLiteral("SvgFile"), 34, "none given") : written;
    };
    return LanguageText(QStringLiteral("SvgFile"), 33,
                        "The drawing %1 gives a size the program cannot read (width %2, height %3): it was opened on "
                        "a canvas of %4 x %5 dots.")
        .arg(QDir::toNativeSeparators(fileName), side(size.first), side(size.second))
        .arg(canvasWidth)
        .arg(canvasHeight);
}

QString SvgRefusalText(TSvgRefusal refusal, const QString& fileName, const QString& detail) {
    // Indexed by the value of TSvgRefusal, so the order must follow the enum. The figures in the
    // sentences repeat the limits in SvgLimits.h and have to change with them.
    static const char* const kReasons[] = {"",
                                           "it is larger than the program reads (64 MB)",
                                           "it is not valid XML",
                                           "its elements are nested more than 256 deep",
                                           "it holds more than 2,000,000 elements",
                                           "its entities expand further than the program reads",
                                           "it holds no SVG drawing",
                                           "it holds nothing to draw",
                                           "it holds more than 20,000,000 points",
                                           "it makes more than 250,000 objects",
                                           "its texts hold more than 4,000,000 characters",
                                           "reading it needs more memory than there is"};
    // Catches a reason missing at the end of the list, but not two that have changed places.
    static_assert(std::size(kReasons) == std::size_t(TSvgRefusal::OutOfMemory) + 1);
    const int index = int(refusal);
    QString text = RefusalText(QStringLiteral("SvgFile"), fileName, "The drawing %1 cannot be opened: %2.",
                               RefusalEntry(index, int(TSvgRefusal::TooManyObjects), 23), kReasons[index]);
    // The parser's own message is added only for invalid XML; a detail given with another refusal
    // is dropped.
    if (refusal == TSvgRefusal::NotXml && !detail.isEmpty()) text += u' ' + detail;
    return text;
}

namespace {

// A counted part of a notice: its entry of section "SvgFile" and its English.
struct TCountedWay {
    // Each way carries its entry number because the entries of one notice need not be consecutive:
    // the list below goes from 22 to 26.
    int entry;
    const char* text;
};

// A notice of counted parts: its header (entry `header` of the section),
// naming the file, then each count in its own words; empty when every
// count is 0.
template <std::size_t N>
QString CountedNotice(const std::array<std::int64_t, N>& counts, const TCountedWay (&ways)[N], int header,
                      const char* headerText, const QString& fileName) {
    // N is deduced from both the counts and the ways, so arrays of different lengths do not
    // compile. A count is matched to its wording by position alone.
    QStringList parts;
    for (std::size_t i = 0; i < N; ++i)
        if (const std::int64_t n = counts[i])
            parts << LanguageText(QStringLiteral("SvgFile"), ways[i].entry, ways[i].text).arg(n);
    if (parts.isEmpty()) return {};
    // Both values go in with one call, so a percent sign and digit in the file name are not taken
    // for the place of the parts.
    return LanguageText(QStringLiteral("SvgFile"), header, headerText)
        .arg(QDir::toNativeSeparators(fileName), parts.join(QStringLiteral(", ")));
}

} // namespace

QString SvgReadOtherwiseText(const TSvgReadOtherwiseCounts& counts, const QString& fileName) {
    // The position in this list is the value of TSvgReadOtherwise, so a new way goes where its
    // enumerator stands.
    static const TCountedWay kWays[] = {
        {18, "%1 gradient(s) with stops in currentColor or inherit, drawn black there"},
        {19, "%1 element(s) with lengths in em or ex, read without them"},
        {20, "%1 element(s) moved by the CSS transform property, drawn unmoved"},
        {21, "%1 circle(s) of a negative radius, an error, left out"},
        {22, "%1 text(s) of more than 100,000 characters, cut there"},
        {26, "%1 element(s) with a clip path, drawn whole"},
        {27, "%1 element(s) with a mask, drawn unmasked"},
        {28, "%1 shape(s) filled with a pattern of shapes, left empty"},
        {29, "%1 line(s) or text(s) painted with a pattern, drawn in one colour"},
        {30, "%1 text(s) with letter spacing, drawn at the font's own spacing"},
        {31, "%1 text(s) written vertically, drawn across"}};
    // Compares the lengths only; the order has to be kept by hand.
    static_assert(std::size(kWays) == std::size_t(TSvgReadOtherwise::Count));
    return CountedNotice(counts.elements, kWays, 17,
                         "The drawing %1 was opened; the program reads some of its parts otherwise: %2.", fileName);
}

QString SvgApproximationText(const TSvgPenApproximations& approximations, const QString& fileName) {
    // In the order of TSvgPenApproximation. Counts of 2, 0, 1, 0, 0, 0 give "2 with square ends,
    // drawn flat, 1 with flat ends, drawn round" after the header.
    static const TCountedWay kWays[] = {{11, "%1 with square ends, drawn flat"},
                                        {12, "%1 with square ends, drawn round"},
                                        {13, "%1 with flat ends, drawn round"},
                                        {14, "%1 with bevelled corners, drawn mitred"},
                                        {15, "%1 with mitred or bevelled corners, drawn round"},
                                        {16, "%1 under a skew or a scale unequal across, drawn at one width"}};
    static_assert(std::size(kWays) == std::size_t(TSvgPenApproximation::Count));
    return CountedNotice(approximations.lines, kWays, 10,
                         "The drawing %1 was opened; the program draws some of its lines otherwise: %2.", fileName);
}
