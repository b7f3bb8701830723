/*
 * Converts pictures between the model's bitmaps and Qt images, and lets the picture elements draw,
 * load and save themselves. PictureImage copies a bitmap out row by row, DrawBitmap fits that copy
 * into a box, and the DrawValue methods call DrawBitmap with a box inset from the element's
 * rectangle. Signature strokes go the other way: NewPad makes the bitmap, then DrawStroke paints
 * straight into its rows. Each ReadFrom takes its fields in the order WriteTo puts them, so the
 * two must change together.
 */
#include "print/ordersheet/core/DocPictures.h"

#include "image/SelvanBitmap.h"
#include "platform/PixelTypes.h"
#include "print/ordersheet/core/DocStream.h"

#include <QPainter>
#include <cstring>

namespace ordersheet {

// An empty or unallocatable picture gives a null image, which DrawBitmap skips. Any depth other
// than 8 bits is copied as three bytes a pixel.
QImage PictureImage(const TSelvanBitmap& picture) {
    const std::int32_t w = picture.Handle.Width, h = picture.Handle.Height;
    if (w <= 0 || h <= 0)
        return {};
    const bool indexed = picture.Handle.BitsPerPixel == 8;
    QImage image(w, h, indexed ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (image.isNull())
        return {};
    if (indexed) {
        platform::RGBQUAD palette[256];
        // The cast is needed because GetColors is called here on a const picture; only the local
        // palette is meant to be filled.
        const_cast<TSelvanBitmap&>(picture).GetColors(0, 256, palette);
        QList<QRgb> table(256);
        for (int i = 0; i < 256; ++i)
            table[i] = qRgb(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
        image.setColorTable(table);
    }
    // Only the pixel bytes of a row are copied, since the two sides may pad rows differently: a
    // 24-bit row 10 pixels wide uses 30 bytes, while QImage pads it to 32. Asking for each row by
    // number also makes the copy independent of the order in which the bitmap stores them.
    const std::size_t used = std::size_t(w) * (indexed ? 1 : 3);
    for (std::int32_t y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), picture.PixelRow(y), used);
    return image;
}

std::unique_ptr<TSelvanBitmap> PictureFromImage(const QImage& source) {
    if (source.isNull())
        return nullptr;
    // An indexed image keeps its palette indices; every other format is converted to 24 bits
    // first, so the row copy below has just two layouts to handle.
    const bool indexed = source.format() == QImage::Format_Indexed8;
    const QImage image = indexed ? source : source.convertToFormat(QImage::Format_BGR888);
    platform::RGBQUAD palette[256];
    if (indexed)
        for (int i = 0; i < 256; ++i) {
            // An image may carry fewer than 256 colours. The remaining entries become black, so no
            // uninitialised entry reaches Create.
            const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
            palette[i].rgbRed = std::uint8_t(qRed(c));
            palette[i].rgbGreen = std::uint8_t(qGreen(c));
            palette[i].rgbBlue = std::uint8_t(qBlue(c));
        }
    auto picture = std::make_unique<TSelvanBitmap>();
    if (!picture->Create(image.width(), image.height(), indexed ? 8 : 24, indexed ? palette : nullptr))
        return nullptr;
    const std::size_t used = std::size_t(image.width()) * (indexed ? 1 : 3);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(picture->PixelRow(y), image.constScanLine(y), used);
    return picture;
}

void DrawBitmap(QPainter& dc, const TSelvanBitmap* picture, std::int32_t x, std::int32_t y, std::int32_t w,
                std::int32_t h) {
    if (!picture || w <= 0 || h <= 0)
        return;
    const QImage image = PictureImage(*picture);
    if (image.isNull())
        return;
    const std::int32_t bw = image.width(), bh = image.height();
    // The smaller ratio governs, so both sides fit and the proportions hold. A 400 x 200 picture
    // in a 100 x 100 box has ratios 0.25 and 0.5: it is drawn 100 x 50, and top moves down by 25.
    const double scale = std::min(double(w) / bw, double(h) / bh);
    if (scale < 1) {
        const std::int32_t sw = std::int32_t(bw * scale), sh = std::int32_t(bh * scale);
        const std::int32_t left = x + (sw < w ? std::int32_t((w - bw * scale) * 0.5) : 0);
        const std::int32_t top = y + (sh < h ? std::int32_t((h - bh * scale) * 0.5) : 0);
        dc.drawImage(QRect(left, top, sw, sh), image);
    } else {
        // At a scale of 1 or more the picture keeps its own size and is only centred: 100 x 100 in
        // a 300 x 200 box lands 100 to the right and 50 down.
        dc.drawImage(QPoint(x + (w - bw) / 2, y + (h - bh) / 2), image);
    }
}

} // namespace ordersheet

TSvDocImage::TSvDocImage(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& caption)
    : TSvDocText(parent, dkImage, rect, textAlign), Caption(caption) {}
TSvDocImage::~TSvDocImage() = default;

void TSvDocImage::DrawCaption(QPainter& dc, const TDocRect& r) const {
    PaintText(dc, DrawFont(), false, Caption, TextAlign, r);
    DrawBorder(dc, r);
}

void TSvDocImage::DrawForm(QPainter& dc) { DrawCaption(dc, GetDrawRect(nullptr)); }

// BeginDrawEdit fills r and decides whether the normal drawing follows; when it returns false
// nothing more is drawn here.
void TSvDocImage::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (!BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        return;
    DrawCaption(dc, r);
    PaintText(dc, DrawFont(), false, "Image", 4, r);
}

void TSvDocImage::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool, std::int32_t) {
    if (!Picture)
        return;
    // The caption takes one line of text off the top, and a margin of 3 is kept on every side.
    // With r 100 high and a line height of 12, the picture gets 82. A box that shrinks to zero or
    // less is refused by DrawBitmap.
    const std::int32_t c = Caption.isEmpty() ? 0 : TextHeight(DrawFont());
    const TDocRect r = GetDrawRect(&view);
    ordersheet::DrawBitmap(dc, Picture.get(), r.left + 3, r.top + c + 3, r.Width() - 6, r.Height() - c - 6);
}

// The && chain stops at the first failed read, so fields after it keep their earlier values and
// the caller must discard the element.
bool TSvDocImage::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    return TSvDocText::ReadFrom(in, version) && in.I32(StoredValue) && in.U8(TextAlign) &&
           ordersheet::ReadText(in, Caption) && ordersheet::ReadText(in, FileName) &&
           ordersheet::ReadBitmap(in, Picture);
}

bool TSvDocImage::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && out.I32(StoredValue) && out.U8(TextAlign) &&
           ordersheet::WriteText(out, Caption) && ordersheet::WriteText(out, FileName) &&
           ordersheet::WriteBitmap(out, Picture.get());
}

TSvDocSignature::TSvDocSignature(TSvDocObject* parent, TDocRect rect) : TSvDocElement(dkSignature, 0, rect, 0) {
    Parent = parent;
}
TSvDocSignature::~TSvDocSignature() = default;

std::int32_t TSvDocSignature::BorderInset() const {
    switch (BorderStyle) {
    case 1: return 2;
    case 2: return 5;
    case 3: return 4;
    default: return 0;
    }
}

namespace {
// What a border takes off each dimension of the pad. Insets 2, 5 and 4 give 3, 9 and 7, and no
// inset gives 0. NewPad and DrawValue both use it, so the pad and the box it is shown in agree in
// size.
std::int32_t PadShrink(std::int32_t inset) { return inset > 0 ? 2 * inset - 1 : 0; }
}

// An existing pad is reused and painted white again. A new one is stored only after Create
// succeeds, so a rectangle too small for its border, or a failed allocation, leaves Pad null.
bool TSvDocSignature::NewPad() {
    const std::int32_t d = PadShrink(BorderInset());
    const std::int32_t w = Rect.Width() - d, h = Rect.Height() - d;
    if (!Pad) {
        auto pad = std::make_unique<TSelvanBitmap>();
        if (w <= 0 || h <= 0 || !pad->Create(w, h, 24, nullptr))
            return false;
        Pad = std::move(pad);
    }
    Pad->FillColor(0xFFFFFF, 0, 0, w, h);
    return true;
}

bool TSvDocSignature::StrokeInside(QPoint from, QPoint to) const {
    const std::int32_t m = BorderInset();
    // The extra 1 makes right and bottom exclusive limits matching the pad's size. With Rect from
    // 0 to 100 and an inset of 2, the area runs from 2 up to but not including 99: 97 units, the
    // same as 100 - PadShrink(2).
    const TDocRect area = m > 0 ? TDocRect{Rect.left + m, Rect.top + m, Rect.right - m + 1, Rect.bottom - m + 1} : Rect;
    auto inside = [&area](QPoint p) {
        return area.left <= p.x() && p.x() < area.right && area.top <= p.y() && p.y() < area.bottom;
    };
    // Testing the two ends is enough: a straight line between two points of a rectangle stays
    // within it.
    return inside(from) && inside(to);
}

// Needs a pad from NewPad or from the file; without one the stroke is dropped. Only 24-bit pads
// are drawn on, because the rows are wrapped as three-byte pixels.
void TSvDocSignature::DrawStroke(QPoint from, QPoint to) {
    if (!Pad || !StrokeInside(from, to) || Pad->Handle.BitsPerPixel != 24)
        return;
    // The pad's rows wrapped in place: the stroke lands in the pad itself.
    QImage pad(Pad->PixelRow(0), Pad->Handle.Width, Pad->Handle.Height, Pad->GetBytesPerLine(),
               QImage::Format_BGR888);
    if (Pad->Handle.Height > 1 && Pad->PixelRow(1) < Pad->PixelRow(0))
        return;  // bottom-up rows cannot be wrapped this way
    QPainter dc(&pad);
    dc.setPen(QPen(Qt::black, 2));
    const QPoint origin(Rect.left, Rect.top);
    dc.drawLine(from - origin, to - origin);
}

void TSvDocSignature::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocSignature::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        DrawBorder(dc, r);
}

void TSvDocSignature::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool, std::int32_t) {
    if (!Pad)
        return;
    const std::int32_t m = BorderInset(), d = PadShrink(m);
    const TDocRect r = GetDrawRect(&view);
    ordersheet::DrawBitmap(dc, Pad.get(), r.left + m, r.top + m, r.Width() - d, r.Height() - d);
}

bool TSvDocSignature::ReadFrom(ordersheet::TDocReader& in, std::int32_t) { return ordersheet::ReadBitmap(in, Pad); }
bool TSvDocSignature::WriteTo(ordersheet::TDocWriter& out) const { return ordersheet::WriteBitmap(out, Pad.get()); }

TSvDocTextImage::TSvDocTextImage(TSvDocObject* parent, TDocRect rect) : TSvDocElement(dkTextImage, 0, rect, 0) {
    Parent = parent;
}
TSvDocTextImage::~TSvDocTextImage() = default;

void TSvDocTextImage::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocTextImage::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        DrawBorder(dc, r);
}

void TSvDocTextImage::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool, std::int32_t) {
    const TDocRect r = GetDrawRect(&view);
    ordersheet::DrawBitmap(dc, Picture.get(), r.left + 3, r.top + 3, r.Width() - 6, r.Height() - 6);
}

bool TSvDocTextImage::ReadFrom(ordersheet::TDocReader& in, std::int32_t) {
    return in.I32(StoredValue) && ordersheet::ReadBitmap(in, Picture);
}

bool TSvDocTextImage::WriteTo(ordersheet::TDocWriter& out) const {
    return out.I32(StoredValue) && ordersheet::WriteBitmap(out, Picture.get());
}

TSvDocSheafImage::TSvDocSheafImage(TSvDocObject* parent, TDocRect rect) : TSvDocText(parent, dkSheafImage, rect, 4) {
    TrackRect = Rect;
}
TSvDocSheafImage::~TSvDocSheafImage() = default;

// Unlike the other pictures, this one shows its selection and tracking here, because its DrawEdit
// is empty. While HitCode is set or the element is selected, the frame or handles replace the
// picture.
void TSvDocSheafImage::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool printing,
                                 bool selected, std::int32_t) {
    if (HitCode != 0)
        return DrawTrackFrame(dc, view.Unzoomed());
    const TDocRect r = GetDrawRect(&view);
    if (selected) {
        DrawTrackFrame(dc, view.Unzoomed());
        DrawSelection(dc, &TSvDocElement::DrawHandles, r);
        return;
    }
    ordersheet::DrawBitmap(dc, Picture.get(), r.left + 3, r.top + 3, r.Width() - 6, r.Height() - 6);
    // The outline is an aid on screen and is left off paper.
    if (!printing) {
        dc.save();
        dc.setPen(QPen(Qt::black, 1));
        dc.setBrush(Qt::NoBrush);
        dc.drawRect(ordersheet::InclusiveRect(r));
        dc.restore();
    }
}

bool TSvDocSheafImage::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    // Records up to version 4 have no text part and no file name, but hold one extra integer,
    // which must be read past to reach the bitmap. WriteTo produces only the later layout.
    if (version <= 4) {
        std::int32_t dropped = 0;
        return in.I32(StoredValue) && in.I32(dropped) && ordersheet::ReadBitmap(in, Picture);
    }
    return TSvDocText::ReadFrom(in, version) && in.I32(StoredValue) && ordersheet::ReadText(in, FileName) &&
           ordersheet::ReadBitmap(in, Picture);
}

bool TSvDocSheafImage::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && out.I32(StoredValue) && ordersheet::WriteText(out, FileName) &&
           ordersheet::WriteBitmap(out, Picture.get());
}
