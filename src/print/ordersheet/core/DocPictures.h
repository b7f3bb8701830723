/*
 * Declares the picture elements and the helpers that move pixels between them and Qt. Each element
 * owns its bitmap through a unique_ptr, and a null pointer simply means there is nothing to show
 * yet. The form, edit and value drawing are separate overrides, so the fixed frame can be drawn
 * without the picture. ReadFrom and WriteTo carry the bitmap and its fields to and from the
 * sheet's file.
 */
#pragma once
// The element kinds that show a picture: captioned image fields, signature
// pads, text images and the sheaf images placed on a filled-in sheet.
#include "print/ordersheet/core/DocText.h"

#include <QImage>
#include <memory>

// Only declared here, so the destructors of the classes below are defined in the .cpp, where the
// type is complete; unique_ptr cannot delete an incomplete type.
class TSelvanBitmap;

namespace ordersheet {
// The result is a separate copy: later changes to the picture do not show in it.
QImage PictureImage(const TSelvanBitmap& picture);
// A copy of a picture in the model's form (8 bits with its palette, else 24 bits).
std::unique_ptr<TSelvanBitmap> PictureFromImage(const QImage& image);
// Fitted into the box (x, y, w, h): shrunk to fit and centred, never enlarged.
void DrawBitmap(QPainter& dc, const TSelvanBitmap* picture, std::int32_t x, std::int32_t y, std::int32_t w,
                std::int32_t h);
}

class TSvDocImage : public TSvDocText {
public:
    TSvDocImage(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& caption);
    ~TSvDocImage() override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    // Shared by the form and edit drawing: the caption first, then the border over it.
    void DrawCaption(QPainter& dc, const TDocRect& r) const;

    // Carried through the file; the drawing methods of this class do not use it.
    std::int32_t StoredValue = 0;
    std::unique_ptr<TSelvanBitmap> Picture;
    QByteArray Caption;
    QByteArray FileName;
};

class TSvDocSignature : public TSvDocElement {
public:
    TSvDocSignature(TSvDocObject* parent, TDocRect rect);
    ~TSvDocSignature() override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    // Distance from the element's edge to the pad, chosen by BorderStyle; unknown styles give 0.
    std::int32_t BorderInset() const;
    // Gives a blank pad, wiping any strokes already there. Call it before DrawStroke on a new
    // signature.
    bool NewPad();
    // Both points are in the same coordinates as Rect, not relative to the pad.
    bool StrokeInside(QPoint from, QPoint to) const;
    void DrawStroke(QPoint from, QPoint to);

    std::unique_ptr<TSelvanBitmap> Pad;
};

class TSvDocTextImage : public TSvDocElement {
public:
    TSvDocTextImage(TSvDocObject* parent, TDocRect rect);
    ~TSvDocTextImage() override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;

    std::int32_t StoredValue = 0;
    std::unique_ptr<TSelvanBitmap> Picture;
};

class TSvDocSheafImage : public TSvDocText {
public:
    TSvDocSheafImage(TSvDocObject* parent, TDocRect rect);
    ~TSvDocSheafImage() override;
    // Deliberately empty: DrawValue draws this element's frame and handles itself.
    void DrawEdit(QPainter&, const TDocViewStatus&, bool) override {}
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;

    std::int32_t StoredValue = 0;
    std::unique_ptr<TSelvanBitmap> Picture;
    QByteArray FileName;
};
