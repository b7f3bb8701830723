#pragma once
// A labelled entry box: a caption part and a field part divided by one line,
// the field an element of its own that the input owns.
#include "print/ordersheet/core/DocText.h"

class TSvDocInput : public TSvDocText {
public:
    TSvDocInput(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, std::int32_t frameColor,
                std::uint8_t layout, const QByteArray& caption, std::int32_t captionSize, std::uint8_t captionMode);
    ~TSvDocInput() override;
    void DrawTrackFrame(QPainter& dc, const TDocViewStatus& view) override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    std::uint8_t HitTest(std::int32_t x, std::int32_t y) override;
    void Track(std::int32_t x, std::int32_t y) override;
    void BeginTrack(std::int32_t x, std::int32_t y) override;
    void EndTrack() override;

    void DeleteField() { Field.reset(); }
    void DrawLayout(QPainter& dc, const TDocRect& r) const;
    void DrawDividerHandles(QPainter& dc, const TDocRect& r) const;
    // The field's rectangle for the caption size, relative to the input.
    TDocRect FieldRect() const;
    QPoint DividerHandle(const TDocRect& r) const;
    TDocRect CaptionBox(const TDocRect& r) const;
    bool CaptionOverPicture() const;

    std::int32_t DividerTrack = 0;
    std::uint8_t Layout;
    std::int32_t FrameColor;
    std::uint8_t CaptionMode;
    QByteArray Caption;
    std::int32_t CaptionSize;
    std::unique_ptr<TSvDocElement> Field;
};
