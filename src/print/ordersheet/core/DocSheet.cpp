/*
 * Owns a sheet's elements and takes them through loading, editing, saving and printing. Loading
 * clears the sheet, reads the header, checks its geometry, then builds and checks the elements one
 * at a time; a successful load finally sets the serial counters from what was read. Printing has
 * two stages: RenderForm paints the fixed parts into FormBitmap once, and DrawPrintContent copies
 * that bitmap and draws the values over it. WriteContent and ReadContent mirror each other field
 * by field.
 */
#include "print/ordersheet/core/DocSheet.h"

#include "platform/AtomicSave.h"
#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocChart.h"
#include "print/ordersheet/core/DocCounters.h"
#include "print/ordersheet/core/DocInput.h"
#include "print/ordersheet/core/DocKinds.h"
#include "print/ordersheet/core/DocLimits.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocStream.h"
#include "print/ordersheet/core/DocValues.h"

#include <QFile>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ordersheet {
// These counters belong to the namespace, not to a sheet: clearing, destroying or loading any
// sheet changes them for all.
std::int32_t NumberCounter = 0;
std::int32_t FormulaCounter = 0;
std::int32_t ChartCounter = 0;

TTilePlan PlanTiles(std::int32_t width, std::int32_t height, std::int32_t pageWidth, std::int32_t pageHeight) {
    if (width <= 0 || height <= 0 || pageWidth <= 0 || pageHeight <= 0)
        return {};
    // Division rounded up, written so that no sum can overflow. With pages 500 wide, a width of
    // 1000 gives 999 / 500 + 1 = 2 and a width of 1001 gives 3.
    return {(width - 1) / pageWidth + 1, (height - 1) / pageHeight + 1};
}
} // namespace ordersheet

TSvDocSheet::TSvDocSheet() { Rect = {0, 0, 1216, 1728}; }
TSvDocSheet::~TSvDocSheet() { Clear(); }

void TSvDocSheet::Append(std::unique_ptr<TSvDocElement> element) { Elements.push_back(std::move(element)); }

// The sheet owns the new element; the returned pointer is valid until the element is removed or
// the sheet is cleared.
TSvDocArrow* TSvDocSheet::AddArrow(std::uint8_t style, std::uint8_t textAlign, TDocRect rect, QPoint a, QPoint b,
                                   QPoint c, const QByteArray& text, std::int32_t color) {
    auto arrow = std::make_unique<TSvDocArrow>(this, style, rect, a, b, c, textAlign, text, color);
    TSvDocArrow* made = arrow.get();
    Append(std::move(arrow));
    return made;
}

TSvDocElement* TSvDocSheet::AddSheafImage(TDocRect rect) {
    Append(std::make_unique<TSvDocSheafImage>(this, rect));
    return Elements.back().get();
}

TSvDocElement* TSvDocSheet::AddSheafLabel(std::uint8_t textAlign, const QByteArray& text, TDocRect rect) {
    Append(std::make_unique<TSvDocSheafLabel>(this, textAlign, rect, text));
    return Elements.back().get();
}

TSvDocElement* TSvDocSheet::AddSheafLine(std::uint8_t style, TDocRect rect, QPoint a, QPoint b, std::int32_t color) {
    Append(std::make_unique<TSvDocSheafLine>(this, style, rect, a, b, color));
    return Elements.back().get();
}

// Destroys the element, so the caller's pointer is dead afterwards. A pointer that is not in the
// sheet changes nothing.
void TSvDocSheet::RemoveElement(TSvDocElement* element) {
    std::erase_if(Elements, [element](const auto& e) { return e.get() == element; });
}

// Elements are destroyed from first to last. The title, resolution and rectangle stay as they are.
void TSvDocSheet::Clear() {
    while (!Elements.empty())
        Elements.erase(Elements.begin());
    ResetCounters();
}

// Among overlapping elements the one whose centre is nearest wins, so a small field inside a large
// box can be picked. At (20, 20), a box from 0 to 100 scores 1800 and a field from 10 to 30 scores
// 0. Squared distances suffice for comparing, and a tie keeps the earlier element.
TSvDocElement* TSvDocSheet::ElementAt(QPoint p) const {
    TSvDocElement* kept = nullptr;
    double best = 0;
    for (const auto& e : Elements) {
        if (!e->Contains(p))
            continue;
        const double cx = ordersheet::Middle(e->Rect.left, e->Rect.right), cy = ordersheet::Middle(e->Rect.top, e->Rect.bottom);
        const double distance = (p.x() - cx) * (p.x() - cx) + (p.y() - cy) * (p.y() - cy);
        if (!kept || distance < best) {
            kept = e.get();
            best = distance;
        }
    }
    return kept;
}

bool TSvDocSheet::WriteContent(ordersheet::TDocWriter& out) const {
    if (!ordersheet::WriteText(out, Title) || !out.I32(Resolution) || !out.I32(Rect.left) || !out.I32(Rect.top) ||
        !out.I32(Rect.right) || !out.I32(Rect.bottom) || !out.U8(Orientation) || !out.U8(SheetFlag) ||
        !out.I32(std::int32_t(Elements.size())) || !out.I32(ItemCount))
        return false;
    for (const auto& e : Elements) {
        if (!out.U8(std::uint8_t(e->Kind)) || !out.I32(e->Rect.left) || !out.I32(e->Rect.top) ||
            !out.I32(e->Rect.right) || !out.I32(e->Rect.bottom) || !out.U8(e->BorderStyle) ||
            (e->BorderStyle != 0 && !out.I32(e->BorderColor)) || !e->WriteTo(out))
            return false;
    }
    return true;
}

bool TSvDocSheet::ReadContent(ordersheet::TDocReader& in, std::int32_t version) {
    std::int32_t count = 0;
    if (!ordersheet::ReadText(in, Title) || !in.I32(Resolution) || !in.I32(Rect.left) || !in.I32(Rect.top) ||
        !in.I32(Rect.right) || !in.I32(Rect.bottom) || !in.U8(Orientation) || !in.U8(SheetFlag) || !in.I32(count))
        return false;
    if (version >= 5 && !in.I32(ItemCount))
        return false;
    if (!ordersheet::SheetWithinPaper(Resolution, Rect))
        return false;
    const TDocRect reach = ordersheet::ElementReach(Rect);
    // The count is checked against the bytes left before any element is made, and the product is
    // taken in 64 bits so that a huge count cannot wrap.
    if (count < 0 || std::int64_t(count) * kMinElementRecordBytes > in.Left())
        return false;
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t kind = 0, border = 0;
        TDocRect rect;
        std::int32_t borderColor = 0;
        if (!in.U8(kind) || !in.I32(rect.left) || !in.I32(rect.top) || !in.I32(rect.right) || !in.I32(rect.bottom) ||
            !in.U8(border) || (border != 0 && !in.I32(borderColor)))
            return false;
        auto element = ordersheet::MakeLoadElement(std::int8_t(kind), this, rect,
                                                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
        if (!element)
            return false;
        element->BorderStyle = border;
        if (border != 0)
            element->BorderColor = borderColor;
        // The geometry check must follow ReadFrom, because an element's points and inner elements
        // are known only then. A failure leaves the earlier elements in place for LoadFromBytes to
        // clear.
        if (!element->ReadFrom(in, version) || !ordersheet::ElementWithin(*element, reach))
            return false;
        Append(std::move(element));
    }
    return true;
}

QByteArray TSvDocSheet::FileBytes() const {
    ordersheet::TDocWriter out;
    if (!out.U32(kFileVersion) || !WriteContent(out))
        return {};
    return out.Data();
}

// Empty bytes mean that writing failed, so nothing is saved; a successful result holds at least
// the version number.
bool TSvDocSheet::SaveToFile(const QString& path) const {
    const QByteArray bytes = FileBytes();
    return !bytes.isEmpty() && platform::SaveBytesAtomically(path, bytes);
}

bool TSvDocSheet::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    ordersheet::TDocReader in(bytes);
    std::uint32_t version = 0;
    // The version is capped before the cast: 0xFFFFFFFF would otherwise become -1 and be read as
    // an old layout.
    if (!in.U32(version) || !ReadContent(in, std::int32_t(std::min<std::uint32_t>(version, INT32_MAX)))) {
        Clear();
        return false;
    }
    UpdateCounters();
    return true;
}

bool TSvDocSheet::LoadFromFile(const QString& path) {
    Clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSheetFileBytes)
        return false;
    const QByteArray bytes = file.readAll();
    // A short read is refused instead of being parsed as a truncated sheet.
    if (bytes.size() != file.size())
        return false;
    return LoadFromBytes(bytes);
}

void TSvDocSheet::ResetCounters() {
    ordersheet::NumberCounter = ordersheet::FormulaCounter = ordersheet::ChartCounter = 0;
}

// Takes the highest serial, not the number of elements: serials 1, 2 and 7 give 7. Fields inside
// inputs and cells inside charts count too, and an absent one is skipped.
void TSvDocSheet::UpdateCounters() const {
    std::int32_t numbers = 0, formulas = 0, charts = 0;
    auto count = [&](const TSvDocElement* e) {
        if (!e) return;
        if (e->Kind == dkNumber) numbers = std::max(numbers, static_cast<const TSvDocNumber*>(e)->Serial);
        if (e->Kind == dkFormula) formulas = std::max(formulas, static_cast<const TSvDocFormula*>(e)->Serial);
    };
    for (const auto& e : Elements) {
        count(e.get());
        if (e->Kind == dkInput)
            count(static_cast<const TSvDocInput*>(e.get())->Field.get());
        if (e->Kind == dkChart) {
            const auto* chart = static_cast<const TSvDocChart*>(e.get());
            charts = std::max(charts, chart->Serial);
            for (const auto& cell : chart->Cells)
                count(cell.get());
        }
    }
    ordersheet::NumberCounter = numbers;
    ordersheet::FormulaCounter = formulas;
    ordersheet::ChartCounter = charts;
}

// The old form is dropped first, so after a failure there is none and DrawPrintContent returns
// false. The bitmap spans from the origin to Rect.right and Rect.bottom; the default 1216 x 1728
// sheet needs about 6.3 million bytes.
bool TSvDocSheet::RenderForm() {
    FreeForm();
    if (Rect.right <= 0 || Rect.bottom <= 0 || std::int64_t(Rect.right) * Rect.bottom > ordersheet::kMaxFormBytes / 3)
        return false;
    QImage form(Rect.right, Rect.bottom, QImage::Format_RGB888);
    if (form.isNull())
        return false;
    form.fill(Qt::white);
    {
        // The inner block ends the painter before the image is moved into FormBitmap.
        QPainter dc(&form);
        for (const auto& e : Elements)
            e->DrawForm(dc);
    }
    FormBitmap = std::move(form);
    return true;
}

// Call RenderForm first. Values go over the form, with printing true and nothing selected, so
// on-screen aids such as the sheaf image's outline are omitted.
bool TSvDocSheet::DrawPrintContent(QPainter& dc, std::int32_t language) {
    if (FormBitmap.isNull())
        return false;
    dc.drawImage(QPoint(0, 0), FormBitmap);
    const TDocViewStatus view;
    for (const auto& e : Elements)
        e->DrawValue(*this, dc, view, true, false, language);
    return true;
}
