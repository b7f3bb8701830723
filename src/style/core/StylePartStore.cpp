/*
 * Collects copies of garment parts and makes one illustration document from them. StorePart fills
 * a slot and carries the part's classification into the shared header; CheckSides tells whether
 * the sides that have parts are complete, and MakeIllustration copies the complete ones into the
 * file's slot order. BottomUpRows turns both the picture and its thumbnail into the stored row
 * form.
 */
#include "style/core/StylePartStore.h"

#include "style/core/StyleGarments.h"

#include <QFileInfo>
#include <QDir>
#include <QPainter>

namespace stylestore {

using namespace stylegarments;

namespace {

// The slot of an editor part in the illustration file's order.
int FileSlot(int part) {
    // The file orders parts differently from the editor: the top whole is the editor's first part
    // but goes to slot 3. MakeIllustration passes the seven parts listed here, so -1 does not
    // reach its array index.
    switch (part) {
    case spTopSilhouette: return 0;
    case spTopSleeve: return 1;
    case spTopCollar: return 2;
    case spTopWhole: return 3;
    case spBottomSilhouette: return 4;
    case spBottomBelt: return 5;
    case spBottomWhole: return 6;
    default: return -1;
    }
}

// Appends deep copies under the given owner. After a failure `to` still holds the copies made so
// far, so callers pass a local part and discard it.
bool CopyList(const TVecDataList& from, std::int32_t owner, TVecDataList& to) {
    for (const auto& object : from) {
        auto copy = std::make_unique<TVecData>(owner);
        if (!copy->Copy(*object))
            return false;
        to.push_back(std::move(copy));
    }
    return true;
}

bool Has(const TStoredParts& s, int part) { return s.parts[std::size_t(part - 1)].has_value(); }

} // namespace

bool StorePart(TStoredParts& store, const stylefile::TStyleDataFileHeader& header, const TVecDataList& front,
               const TVecDataList& back) {
    const int part = header.PartKind;
    if (part < spTopWhole || part > spBottomBelt)
        return false;
    // The part is built in a local before it replaces the slot, so a failed copy leaves the store,
    // header included, as it was.
    stylefile::TIllustPart kept;
    stylefile::CopyStyleDataFileHeader(kept.header, header);
    kept.header.Year = header.Year;
    kept.header.Seasons = header.Seasons;
    if (!CopyList(front, 0, kept.front) || !CopyList(back, 1, kept.back))
        return false;
    // The counts come from the copied lists, not from the caller's header, so the kept header and
    // its objects agree.
    kept.header.FrontCount = std::int32_t(kept.front.size());
    kept.header.BackCount = std::int32_t(kept.back.size());
    store.parts[std::size_t(part - 1)] = std::move(kept);
    stylefile::TIllustFileHeader& h = store.header;
    // A whole part sets the classification of its side, a single part just its own fields, and the
    // last one stored wins: a sleeve stored after a top whole replaces Sleeve and leaves Collar
    // alone.
    switch (part) {
    case spTopWhole:
        h.Division = header.Division;
        h.TopGarmentKind = header.GarmentKind;
        h.TopType = header.TopType;
        h.Silhouette = header.Silhouette;
        h.Sleeve = header.Sleeve;
        h.Collar = header.Collar;
        break;
    case spTopSilhouette:
        h.TopType = header.TopType;
        h.Silhouette = header.Silhouette;
        break;
    case spTopSleeve: h.Sleeve = header.Sleeve; break;
    case spTopCollar: h.Collar = header.Collar; break;
    case spBottomWhole:
        h.Division = header.Division;
        h.BottomGarmentKind = header.GarmentKind;
        h.BottomSilhouette = header.BottomSilhouette;
        h.Belt = header.Belt;
        break;
    case spBottomSilhouette: h.BottomSilhouette = header.BottomSilhouette; break;
    case spBottomBelt: h.Belt = header.Belt; break;
    default: break;
    }
    return true;
}

bool TopComplete(const TStoredParts& s) { return Has(s, spTopWhole) && Has(s, spTopSilhouette); }
bool BottomComplete(const TStoredParts& s) { return Has(s, spBottomWhole) && Has(s, spBottomSilhouette); }

namespace {
bool AnyOfSide(const TStoredParts& s, bool top) {
    for (int part = spTopWhole; part <= spBottomBelt; ++part)
        if (IsTopPart(part) == top && Has(s, part))
            return true;
    return false;
}
} // namespace

TIllustSides CheckSides(const TStoredParts& s) {
    // A sleeve, collar or belt alone still counts as Nothing. Beside a complete top, a lone belt
    // gives Incomplete, while a bottom with no parts at all gives Complete.
    if (!Has(s, spTopWhole) && !Has(s, spTopSilhouette) && !Has(s, spBottomWhole) && !Has(s, spBottomSilhouette))
        return TIllustSides::Nothing;
    const bool topOk = TopComplete(s) || !AnyOfSide(s, true), bottomOk = BottomComplete(s) || !AnyOfSide(s, false);
    return topOk && bottomOk ? TIllustSides::Complete : TIllustSides::Incomplete;
}

void DropIncompleteSides(TStoredParts& s) {
    // MakeIllustration skips the same parts by the same test, so dropping them first does not
    // change which parts it writes.
    const bool top = TopComplete(s), bottom = BottomComplete(s);
    for (int part = spTopWhole; part <= spBottomBelt; ++part)
        if (IsTopPart(part) ? !top : !bottom)
            s.parts[std::size_t(part - 1)].reset();
}

std::vector<std::uint8_t> BottomUpRows(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    // Rounds a row up to a multiple of 4 bytes: 5 pixels take 15, and (15 + 3) & ~3 is 16. The
    // padding stays 0 from the vector's initialisation.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    std::vector<std::uint8_t> rows(std::size_t(stride) * std::size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const std::uint8_t* in = rgb.constScanLine(y);
        std::uint8_t* out = rows.data() + std::size_t(rgb.height() - 1 - y) * std::size_t(stride);
        for (int x = 0; x < rgb.width(); ++x) {
            out[3 * x] = in[3 * x + 2];
            out[3 * x + 1] = in[3 * x + 1];
            out[3 * x + 2] = in[3 * x];
        }
    }
    return rows;
}

std::uint32_t MakeIllustration(const TStoredParts& store, const QImage& picture, int year, int seasons,
                               stylefile::TIllustDocument& illustration) {
    // Filled apart and moved out at the end, so a failed copy leaves the caller's illustration
    // unchanged.
    stylefile::TIllustDocument doc;
    doc.header = store.header;
    doc.header.Version = stylefile::kStyleDataFileVersion;
    doc.header.Year = year;
    doc.header.Seasons = std::uint8_t(seasons & 0x0F);
    const bool top = TopComplete(store), bottom = BottomComplete(store);
    for (int part = spTopWhole; part <= spBottomBelt; ++part) {
        const auto& kept = store.parts[std::size_t(part - 1)];
        if (!kept || (IsTopPart(part) ? !top : !bottom))
            continue;
        stylefile::TIllustPart copy;
        copy.header = kept->header;
        if (!CopyList(kept->front, 0, copy.front) || !CopyList(kept->back, 1, copy.back))
            return 0x40000010;
        doc.parts[std::size_t(FileSlot(part))] = std::move(copy);
    }
    // The thumbnail: the picture from its top-left corner, scaled to fit, on white.
    QImage thumb(stylefile::kPreviewWidth, stylefile::kPreviewHeight, QImage::Format_RGB888);
    thumb.fill(Qt::white);
    if (!picture.isNull()) {
        // On the 200 x 250 thumbnail an 800 x 600 picture gets the scale 0.25 and covers 200 x
        // 150; the rows below stay white.
        const double s = picture.width() >= picture.height() ? double(stylefile::kPreviewWidth) / picture.width()
                                                             : double(stylefile::kPreviewHeight) / picture.height();
        QPainter painter(&thumb);
        painter.drawImage(QRect(0, 0, int(picture.width() * s + 0.5), int(picture.height() * s + 0.5)), picture);
    }
    doc.preview = BottomUpRows(thumb);
    doc.imageWidth = picture.width();
    doc.imageHeight = picture.height();
    doc.imageBits = 24;
    // A null picture gives size 0 and no image bytes, yet the thumbnail is still written, plain
    // white.
    doc.image = picture.isNull() ? std::vector<std::uint8_t>() : BottomUpRows(picture);
    illustration = std::move(doc);
    return 0;
}

QString IllustFileName(const QString& path, bool keepTyped) {
    if (keepTyped)
        return path;
    const QFileInfo info(path);
    // The prefix goes before the file name, not the path: "styles/rose.x" becomes
    // "styles/USER_Illustrose.x".
    return QDir(info.path()).filePath(QStringLiteral("USER_Illust") + info.fileName());
}

} // namespace stylestore
