#include "vector/core/dxf/DxfDrawing.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/RefusalText.h"
#include "platform/TextCodec.h"
#include "vector/core/dxf/DxfBinary.h"
#include "vector/core/dxf/DxfLimits.h"
#include "vector/core/dxf/DxfUnits.h"
#include "vector/core/objects/ValueLimits.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <new>

namespace dxf {

namespace {

// The pen style of a line type by its number of dash items (two items are
// style 3 and three items style 2).
std::int32_t PenOfDashItems(std::int32_t items) {
    switch (items) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    default: return 0;
    }
}

} // namespace

TDxfReader::TDxfReader(const TDxfGroups& groups, const TDxfReading& how) : groups_(groups), how_(how) {}

bool TDxfReader::Fail(TDxfRefusal why) {
    if (!failed_) failure_ = why;
    failed_ = true;
    return false;
}

bool TDxfReader::HasRoomFor(std::int64_t objects, std::int64_t characters) {
    if (std::int64_t(objects_.size()) + objects > kMaxObjects) return Fail(TDxfRefusal::TooManyObjects);
    if (textCharacters_ + characters > kMaxTextCharacters) return Fail(TDxfRefusal::TooManyCharacters);
    return true;
}

void TDxfReader::Admit(std::unique_ptr<TVecData> o) {
    textCharacters_ += o->Text.size();
    objects_.push_back(std::move(o));
}

double TDxfReader::Real(const TDxfGroup& group) {
    if (const std::optional<double> v = RealOf(group.value)) return *v;
    Fail(TDxfRefusal::NotANumber);
    return 0.0;
}

std::int32_t TDxfReader::Integer(const TDxfGroup& group) {
    if (const std::optional<std::int32_t> v = IntegerOf(group.value)) return *v;
    Fail(TDxfRefusal::NotANumber);
    return 0;
}

bool TDxfReader::NameFits(std::string_view name) {
    if (name.size() <= std::size_t(kMaxNameUnits) ||
        QString::fromUtf8(name.data(), qsizetype(name.size())).size() <= kMaxNameUnits)
        return true;
    return Fail(TDxfRefusal::NameTooLong);
}

bool TDxfReader::StartsSection(std::size_t i) const {
    return i + 1 < groups_.Size() && groups_[i].code == 0 && groups_[i].value == "SECTION" && groups_[i + 1].code == 2;
}

// Sections lie at the top level as 0 SECTION, 2 <name> ... 0 ENDSEC; the
// first of each name counts, in whatever order they come, but every
// ENTITIES section holds entities of the drawing. Sections do not nest: one
// whose ENDSEC is missing ends where the next begins, which is read as
// itself, and the drawing's notice tells of it.
void TDxfReader::FindSections() {
    const std::size_t n = groups_.Size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!StartsSection(i)) continue;
        const std::string_view name = groups_[i + 1].value;
        std::size_t end = i + 2;
        while (end < n && !(groups_[end].code == 0 && (groups_[end].value == "ENDSEC" || groups_[end].value == "EOF")) &&
               !StartsSection(end))
            ++end;
        TSection* section = name == "HEADER"   ? &header_
                            : name == "TABLES" ? &tables_
                            : name == "BLOCKS" ? &blocks_
                                               : nullptr;
        // A section the file ends in, without its ENDSEC or the EOF, was cut off.
        if (end >= n) Fail(TDxfRefusal::CutOff);
        if (section && !section->found) *section = {i + 2, end, true};
        if (name == "ENTITIES") entities_.push_back({i + 2, end, true});
        const bool unended = end < n && StartsSection(end);
        if (unended) ++sectionsWithoutEnd_;
        // The next section is read from its own start.
        i = unended ? end - 1 : end;
    }
}

void TDxfReader::ReadHeader() {
    if (!header_.found) return;
    for (std::size_t i = header_.first; i < header_.end; ++i) {
        if (groups_[i].code == 9 && groups_[i].value == "$INSUNITS" && i + 1 < header_.end && groups_[i + 1].code == 70)
            millimetresPerUnit_ = MillimetresOfUnit(IntegerOf(groups_[i + 1].value).value_or(0));
        if (groups_[i].code != 9 || (groups_[i].value != "$EXTMIN" && groups_[i].value != "$EXTMAX")) continue;
        std::optional<tagDPOINT>& corner = groups_[i].value == "$EXTMIN" ? extMin_ : extMax_;
        std::optional<double> x, y;
        std::size_t j = i + 1;
        for (; j < header_.end && groups_[j].code != 9; ++j) {
            if (groups_[j].code == 10) x = RealOf(groups_[j].value);
            if (groups_[j].code == 20) y = RealOf(groups_[j].value);
        }
        corner.reset();
        if (x && y) corner = tagDPOINT{*x, *y};
        i = j - 1;
    }
}

bool TDxfReader::ReadTables() {
    if (!tables_.found) return true;
    std::string_view kind;
    for (std::size_t i = tables_.first; i < tables_.end;) {
        const TDxfGroup& g = groups_[i];
        if (g.code != 0) {
            ++i;
            continue;
        }
        const std::size_t end = std::min(groups_.NextEntity(i + 1), tables_.end);
        if (g.value == "TABLE") {
            kind = {};
            for (std::size_t j = i + 1; j < end; ++j)
                if (groups_[j].code == 2) kind = groups_[j].value;
        } else if (g.value == "ENDTAB") {
            kind = {};
        } else if (g.value == kind && !ReadTableEntry(kind, i + 1, end)) {
            return false;
        }
        i = end;
    }
    return true;
}

// One entry of the line-type, layer or text-style table; entries that lack
// what they need are not counted.
bool TDxfReader::ReadTableEntry(std::string_view kind, std::size_t first, std::size_t end) {
    std::optional<std::string_view> name, lineType;
    std::optional<std::int32_t> items, colour, flags, lineWeight;
    std::optional<double> height, width, oblique;
    for (std::size_t j = first; j < end; ++j) {
        const TDxfGroup& g = groups_[j];
        switch (g.code) {
        case 2: name = g.value; break;
        case 73: if (kind == "LTYPE") items = Integer(g); break;
        case 62: colour = Integer(g); break;
        case 6: lineType = g.value; break;
        case 40: height = Real(g); break;
        case 41: width = Real(g); break;
        case 50: oblique = Real(g); break;
        case 71: flags = Integer(g); break;
        case 370: lineWeight = Integer(g); break;
        default: break;
        }
    }
    if (failed_) return false;
    if (!name || name->empty()) return true;
    if (!NameFits(*name)) return false;
    if (kind == "LTYPE") {
        if (!items) return true;
        if (lineTypes_.size() >= std::size_t(kMaxLineTypes)) return Fail(TDxfRefusal::TooManyLineTypes);
        lineTypeIndex_.try_emplace(*name, lineTypes_.size());
        lineTypes_.push_back({std::string(*name), PenOfDashItems(*items)});
    } else if (kind == "LAYER") {
        // A layer needs a colour and a line type the table knows.
        const auto type = lineType ? lineTypeIndex_.find(*lineType) : lineTypeIndex_.end();
        if (!colour || *colour == 0 || type == lineTypeIndex_.end()) return true;
        if (layers_.size() >= std::size_t(kMaxLayers)) return Fail(TDxfRefusal::TooManyLayers);
        layerIndex_.try_emplace(*name, layers_.size());
        // A negative colour marks a layer that is switched off.
        const std::int32_t number = *colour == INT32_MIN ? INT32_MAX : std::abs(*colour);
        // A layer's lineweight is its own or the default.
        const std::int32_t weight = lineWeight && IsOwnLineWeight(*lineWeight) ? *lineWeight : kLineWeightDefault;
        layers_.push_back({std::string(*name), number, lineTypes_[type->second].pen, *colour < 0, weight});
    } else {
        const auto read = [](const std::optional<double>& v) { return v && *v != -1.0; };
        if (!read(height) || !read(width) || !read(oblique) || !flags || *flags == -1) return true;
        if (textStyles_.size() >= std::size_t(kMaxTextStyles)) return Fail(TDxfRefusal::TooManyTextStyles);
        styleIndex_.try_emplace(*name, textStyles_.size());
        textStyles_.push_back({std::string(*name), *height, *width, *oblique, *flags});
    }
    return true;
}

// Each block: its header (0 BLOCK up to the next code 0) names it, gives
// its layer and base point; its entities run to 0 ENDBLK.
bool TDxfReader::ReadBlocks() {
    if (!blocks_.found) return true;
    for (std::size_t i = blocks_.first; i < blocks_.end; ++i) {
        if (groups_[i].code != 0 || groups_[i].value != "BLOCK") continue;
        const std::size_t headerEnd = std::min(groups_.NextEntity(i + 1), blocks_.end);
        std::size_t end = headerEnd;
        while (end < blocks_.end && !(groups_[end].code == 0 && groups_[end].value == "ENDBLK")) ++end;
        TDxfBlock block;
        std::optional<std::string_view> name, secondName;
        for (std::size_t j = i + 1; j < headerEnd; ++j) {
            const TDxfGroup& g = groups_[j];
            if (g.code == 2) name = g.value;
            else if (g.code == 3) secondName = Trimmed(g.value);  // a name, though its code is a text's
            else if (g.code == 8) block.colour = LayerOf(g.value, nullptr) ? LayerOf(g.value, nullptr)->colour : -1;
            else if (g.code == 10) block.base.x = Real(g);
            else if (g.code == 20) block.base.y = Real(g);
        }
        if (failed_) return false;
        if (!name) name = secondName;
        i = end;
        if (!name || name->empty()) continue;
        if (!NameFits(*name)) return false;
        if (blockTable_.size() >= std::size_t(kMaxBlocks)) return Fail(TDxfRefusal::TooManyBlocks);
        block.name = std::string(*name);
        block.first = headerEnd;
        block.end = end;
        blockIndex_.try_emplace(*name, blockTable_.size());
        blockTable_.push_back(std::move(block));
    }
    return true;
}

// The extents of the coordinates of the ENTITIES sections, a first guess
// for drawings whose header gives none (or the empty ones a writer leaves
// before it measures).
bool TDxfReader::ExtentsFromEntities(double& minX, double& minY, double& maxX, double& maxY) const {
    bool any = false;
    std::optional<double> x[9];
    minX = minY = HUGE_VAL;
    maxX = maxY = -HUGE_VAL;
    for (const TSection& section : entities_) {
        for (std::size_t i = section.first; i < section.end; ++i) {
            const TDxfGroup& g = groups_[i];
            if (g.code >= 10 && g.code <= 18) {
                x[g.code - 10] = RealOf(g.value);
            } else if (g.code >= 20 && g.code <= 28 && x[g.code - 20]) {
                const std::optional<double> y = RealOf(g.value);
                if (!y) continue;
                const double px = *x[g.code - 20];
                minX = std::min(minX, px);
                maxX = std::max(maxX, px);
                minY = std::min(minY, *y);
                maxY = std::max(maxY, *y);
                x[g.code - 20].reset();
                any = true;
            }
        }
    }
    return any;
}

bool TDxfReader::HeaderExtentsHold() const {
    return extMin_ && extMax_ && extMax_->x >= extMin_->x && extMax_->y >= extMin_->y &&
           (extMax_->x > extMin_->x || extMax_->y > extMin_->y);
}

// The larger extent spans the canvas width.
void TDxfReader::FitToCanvas() {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    const bool header = HeaderExtentsHold();
    if (header) {
        minX = extMin_->x;
        minY = extMin_->y;
        maxX = extMax_->x;
        maxY = extMax_->y;
    } else if (!ExtentsFromEntities(minX, minY, maxX, maxY)) {
        minX = minY = maxX = maxY = 0;
    }
    const double larger = std::max(maxX - minX, maxY - minY);
    scale_ = larger > 0 && how_.canvasWidth > 0 && std::isfinite(larger) ? how_.canvasWidth / larger : 1.0;
    if (!std::isfinite(scale_) || scale_ <= 0) scale_ = 1.0;
    minX_ = minX;
    maxY_ = maxY;
    canvas_ = DrawingToCanvas(minX_, maxY_, scale_);
}

void TDxfReader::TReachBox::Add(tagDPOINT p) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
}

QRectF TDxfReader::TReachBox::Rect() const {
    if (!(left <= right && top <= bottom)) return {};
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

void TDxfReader::Reach(tagDPOINT p) { reach_.Add(p); }

// A figure's curves reach less far than their handles: its exact box.
void TDxfReader::ReachFigure(const std::vector<tagDPOINT>& points) {
    if (points.empty()) return;
    QPainterPath path(points.front().ToPointF());
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        path.cubicTo(points[i].ToPointF(), points[i + 1].ToPointF(), points[i + 2].ToPointF());
    const QRectF box = path.boundingRect();
    for (const tagDPOINT corner : {tagDPOINT(box.topLeft()), tagDPOINT(box.bottomRight())}) {
        Reach(corner);
        figureReach_.Add(corner);
    }
}

QRectF TDxfReader::DrawnReach() const { return reach_.Rect(); }

void TDxfReader::ReadAllEntities() {
    TDxfContext top;
    top.place = canvas_;
    for (const TSection& section : entities_) ReadEntities(section.first, section.end, top);
}

// Without extents in the header the first guess is the coordinates the
// entities give, which leave out how far arcs, bulges, texts and the
// contents of turned or scaled inserts reach. When the figures reach past
// the guess, the drawing is fitted again to what they draw and read again;
// true when it was. Texts count only in a drawing of texts alone: a text's
// reach follows the font's widths, not the drawing, and a long line of a
// note would shrink the whole drawing to hold it.
bool TDxfReader::RefitToReach() {
    const QRectF reach = figureReach_.Rect().isNull() ? reach_.Rect() : figureReach_.Rect();
    if (failed_ || HeaderExtentsHold() || reach.isNull()) return false;
    const double minX = minX_ + reach.left() / scale_, maxX = minX_ + reach.right() / scale_;
    const double maxY = maxY_ - reach.top() / scale_, minY = maxY_ - reach.bottom() / scale_;
    const double larger = std::max(maxX - minX, maxY - minY);
    const double scale = larger > 0 && how_.canvasWidth > 0 ? how_.canvasWidth / larger : 0.0;
    if (!(scale > 0) || !std::isfinite(scale)) return false;
    // Within a hundredth of a dot the drawing lies where it is.
    constexpr double kSameDots = 0.01;
    const bool same = std::abs(minX - minX_) * scale_ <= kSameDots && std::abs(maxY - maxY_) * scale_ <= kSameDots &&
                      std::abs(scale / scale_ - 1) * how_.canvasWidth <= kSameDots;
    if (same) return false;
    minX_ = minX;
    maxY_ = maxY;
    scale_ = scale;
    canvas_ = DrawingToCanvas(minX_, maxY_, scale_);
    StartReading();
    return true;
}

// A drawing has its own size in the units its header names; one without
// them has them taken as millimetres, as the question of a drawing larger
// than the page takes them. One the fit made larger than its own size is
// told by how much (a smaller one is asked about by the window).
void TDxfReader::TellEnlargement() {
    constexpr double kMmPerInch = 25.4;
    if (failed_ || objects_.empty() || !(how_.dpi > 0)) return;
    const double percent = scale_ / (how_.dpi / kMmPerInch * MillimetresPerUnit()) * 100;
    if (percent >= 100.5)
        leftOut_[millimetresPerUnit_ ? kEnlargedFromItsUnits : kEnlargedWithoutUnits] =
            std::int64_t(std::min(percent, 1e15) + 0.5);
}

// Nothing read yet: no objects, nothing left out but the sections without
// their end, no reach, the whole budget of inserts.
void TDxfReader::StartReading() {
    objects_.clear();
    leftOut_.clear();
    if (sectionsWithoutEnd_ > 0) leftOut_[kSectionsWithoutEnd] = sectionsWithoutEnd_;
    reach_ = figureReach_ = TReachBox{};
    textCharacters_ = 0;
    insertBudget_ = std::max<std::int64_t>(kMinInsertBudget, kInsertExpansion * std::int64_t(groups_.Size()));
}

bool TDxfReader::Read(TDxfRefusal* why) {
    LOG_SCOPE("");
    FindSections();
    if (entities_.empty()) Fail(TDxfRefusal::NoEntities);
    StartReading();
    if (!failed_) ReadHeader();
    if (!failed_ && ReadTables() && ReadBlocks()) {
        FitToCanvas();
        ReadAllEntities();
        if (RefitToReach()) ReadAllEntities();
        TellEnlargement();
    }
    if (failed_) {
        if (why) *why = failure_;
        objects_.clear();
        return false;
    }
    return true;
}

} // namespace dxf

namespace {

bool ReadDxfGroups(const QByteArray& bytes, const TDxfReading& how, TVecDataList& objects, TDxfRefusal* why,
                   TDxfLeftOut* leftOut, TDxfFit* fit) {
    dxf::TDxfGroups groups;
    if (dxf::IsBinaryDxf(bytes)) {
        QByteArray text;
        if (!dxf::BinaryDxfAsText(bytes, text, why) || !groups.Parse(std::move(text), why)) return false;
    } else if (!groups.Parse(bytes, why)) {
        return false;
    }
    dxf::TDxfReader reader(groups, how);
    if (!reader.Read(why)) return false;
    TVecDataList& read = reader.Objects();
    objects.reserve(objects.size() + read.size());
    // What the drawing holds beyond the values the program draws and writes is left out.
    for (auto& o : read)
        if (o && HoldObjectToValueLimits(*o)) objects.push_back(std::move(o));
    if (leftOut) *leftOut = reader.LeftOut();
    if (fit) *fit = {reader.DrawnReach(), reader.DotsPerUnit(), reader.MillimetresPerUnit()};
    return true;
}

} // namespace

// A drawing whose reading runs out of memory is refused as any other:
// the list is as it was, and nothing of it ends the program.
bool ReadDxf(const QByteArray& bytes, const TDxfReading& how, TVecDataList& objects, TDxfRefusal* why,
             TDxfLeftOut* leftOut, TDxfFit* fit) {
    LOG_SCOPE("");
    const std::size_t before = objects.size();
    try {
        return ReadDxfGroups(bytes, how, objects, why, leftOut, fit);
    } catch (const std::bad_alloc&) {
        objects.resize(before);
        if (why) *why = TDxfRefusal::OutOfMemory;
        return false;
    }
}

QString DxfLargerThanThePageText(const QString& fileName, double widthMm, double heightMm) {
    return LanguageText(QStringLiteral("DxfFile"), 18,
                        "The drawing %1 is larger than the page: %2 x %3 mm. Enlarge the canvas to the drawing "
                        "at its own size? No fits the drawing to the page.")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(widthMm, 0, 'f', 1)
        .arg(heightMm, 0, 'f', 1);
}

QString DxfBeyondTheLargestCanvasText(const QString& fileName, double widthMm, double heightMm, double percent) {
    return LanguageText(QStringLiteral("DxfFile"), 25,
                        "The drawing %1 is %2 x %3 mm at its own size, larger than the largest canvas: it was "
                        "drawn at %4% of that size to fit the page.")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(widthMm, 0, 'f', 1)
        .arg(heightMm, 0, 'f', 1)
        .arg(percent, 0, 'g', 2);
}

QString DxfPastThePageText(const QString& fileName) {
    return LanguageText(QStringLiteral("DxfFile"), 14,
                        "The drawing %1 reaches past the page. Enlarge the canvas to hold all of it?")
        .arg(QDir::toNativeSeparators(fileName));
}

QString DxfLeftOutText(const TDxfLeftOut& leftOut, const QString& fileName) {
    static const struct {
        const char* name;
        int index;
        const char* fallback;
    } kOwnTexts[] = {{kPaperSpace, 13, "%1 in paper space"},
                     {kMTextUnwrapped, 15, "%1 MTEXT wrapped at a width or in columns, drawn unwrapped"},
                     {kMTextUnformatted, 23, "%1 MTEXT with colour, height or font codes, drawn without them"},
                     {kTextUnfitted, 16, "%1 TEXT fitted between two points, drawn at its own width"},
                     {kTextUnmirrored, 17, "%1 mirrored TEXT, drawn unmirrored"},
                     {kEnlargedWithoutUnits, 24,
                      "its units, which it does not name, taken as millimetres, drawn at %1% of that size to "
                      "fit the page"},
                     {kEnlargedFromItsUnits, 28, "drawn at %1% of its own size to fit the page"},
                     {kSectionsWithoutEnd, 27, "%1 section(s) without their ENDSEC, read up to the next section"}};
    // Texts read in the program's own code page, counted under a prefix and the header's page.
    // Texts read in the program's own code page name it; those marked do not.
    static const struct {
        std::string_view prefix;
        int index;
        const char* fallback;
        bool readInOwn;
    } kCodePageTexts[] = {
        {kTextsInUnreadCodePage, 22, "%1 TEXT and MTEXT in the code page %2, which the program cannot read, read in %3",
         true},
        {kTextsNotInTheirCodePage, 26, "%1 TEXT and MTEXT not in the code page %2 that their drawing names, read in %3",
         true},
        {kTextsMarkedInTheirCodePage, 29,
         "%1 TEXT and MTEXT holding characters the code page %2 of their drawing lacks, each shown as \xEF\xBF\xBD",
         false},
        {kTextsNotInUtf8OfTheirRelease, 30,
         "%1 TEXT and MTEXT not in UTF-8, which drawings of their release %2 hold texts in, read in %3", true}};
    const auto codePageText = [](const std::string& name) {
        const auto* t = std::find_if(std::begin(kCodePageTexts), std::end(kCodePageTexts),
                                     [&](const auto& c) { return name.starts_with(c.prefix); });
        return t == std::end(kCodePageTexts) ? nullptr : t;
    };
    const auto own = [&](const std::string& name) {
        return codePageText(name) ||
               std::any_of(std::begin(kOwnTexts), std::end(kOwnTexts), [&](const auto& t) { return name == t.name; });
    };
    QStringList parts;
    for (const auto& [name, count] : leftOut)
        if (!own(name)) parts << QStringLiteral("%1 %2").arg(count).arg(QString::fromStdString(name));
    for (const auto& t : kOwnTexts)
        if (const auto found = leftOut.find(t.name); found != leftOut.end())
            parts << LanguageText(QStringLiteral("DxfFile"), t.index, t.fallback).arg(found->second);
    for (const auto& [name, count] : leftOut)
        if (const auto* t = codePageText(name)) {
            const QString text = LanguageText(QStringLiteral("DxfFile"), t->index, t->fallback)
                                     .arg(count)
                                     .arg(QString::fromLatin1(name.substr(t->prefix.size())));
            parts << (t->readInOwn ? text.arg(platform::LegacyCodePage()) : text);
        }
    if (parts.isEmpty()) return {};
    return LanguageText(QStringLiteral("DxfFile"), 12,
                        "The drawing %1 was opened without what the program does not draw of it, or with it "
                        "drawn otherwise: %2.")
        .arg(QDir::toNativeSeparators(fileName), parts.join(QStringLiteral(", ")));
}

QString DxfRefusalText(TDxfRefusal refusal, const QString& fileName) {
    static const char* const kFallbacks[] = {"",
                                             "it cannot be read",
                                             "it is larger than the program reads",
                                             "it holds a value that should be a number and is none",
                                             "it ends in the middle",
                                             "it holds no drawing (no ENTITIES section)",
                                             "it holds a name of more than 255 characters",
                                             "it holds more than 10,000 line types",
                                             "it holds more than 20,000 layers",
                                             "it holds more than 10,000 text styles",
                                             "it holds more than 10,000 blocks",
                                             "its inserted blocks hold too many entities",
                                             "it makes more than 250,000 objects",
                                             "its texts hold more than 4,000,000 characters",
                                             "reading it needs more memory than there is"};
    static_assert(std::size(kFallbacks) == std::size_t(TDxfRefusal::OutOfMemory) + 1);
    const int index = int(refusal);
    return RefusalText(QStringLiteral("DxfFile"), fileName, "The drawing %1 cannot be opened: %2.",
                       RefusalEntry(index, int(TDxfRefusal::TooManyObjects), 19), kFallbacks[index]);
}

bool ReadDxfFile(const QString& path, const TDxfReading& how, TVecDataList& objects, TDxfRefusal* why,
                 TDxfLeftOut* leftOut, TDxfFit* fit) {
    LOG_SCOPE("");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = TDxfRefusal::Unreadable;
        return false;
    }
    if (file.size() > dxf::kMaxFileBytes) {
        if (why) *why = TDxfRefusal::TooLarge;
        return false;
    }
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        if (why) *why = TDxfRefusal::OutOfMemory;
        return false;
    }
    return ReadDxf(bytes, how, objects, why, leftOut, fit);
}
