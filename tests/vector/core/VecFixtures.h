/*
 * Builds vector objects with known values and checks two of them for equality through gtest
 * expectations. Path supplies the geometry that RichPath and Motive extend, while PlainText and
 * TextBox fill in the text kinds directly. Each builder hands a new object to its caller, with the
 * window number passed to the constructor. ExpectSameStored goes through an object field by field
 * and calls itself for children, so a field added to the stored record needs a value in a builder
 * and a line there.
 */
#pragma once
// Objects of every kind with every stored field set, and a field-by-field
// comparison of what a record keeps.
#include "image/SelvanBitmap.h"
#include "vector/core/VecData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vectest {

inline TLogFontW Font(const char* face, int height) {
    // The zeroed structure matters: names are cut at 31 characters, which leaves a terminator, and
    // fonts are later compared byte by byte, unused tail of the name included.
    TLogFontW f{};
    f.lfHeight = height;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfCharSet = 129;
    f.lfPitchAndFamily = 34;
    // Widens one byte at a time, so the face name has to be plain ASCII.
    for (int i = 0; face[i] && i < 31; ++i) f.lfFaceName[i] = char16_t(face[i]);
    return f;
}

inline std::unique_ptr<TVecData> Path(int window, int segments, double x0, double y0) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = segments;
    // Cubic segments share their end points, so n segments need 3n + 1 points: 3 segments give 10.
    // The points lie on one straight line.
    for (int i = 0; i < 3 * segments + 1; ++i) o->Points.push_back({x0 + 1.25 * i, y0 + 0.5 * i});
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(3 * segments + 1)), 0);
    // Has to follow the points, from which the bounds are worked out; ExpectSameStored compares
    // them too.
    o->CalcBoundRect();
    return o;
}

// A path with pen, dash, arrow cap, group, pattern picture and gradient.
inline std::unique_ptr<TVecData> RichPath(int window) {
    auto o = Path(window, 3, 10.5, 20.25);
    o->DashStyle = 5;
    o->PenWidth = 2.75;
    o->Antialias = false;
    o->Round = true;
    o->Fill = true;
    o->Winding = true;
    o->Closed = true;
    o->GroupNumber = 30005;
    o->PenColor = 0x123456;
    o->FillColor = 0x00FF80;
    o->UserDash[0] = 4;
    o->UserDash[1] = 3.5;
    o->UserDash[4] = 1.25;
    // The lines below write through StartCap without a null check, so the arrow type of end 0 is
    // set first.
    o->SetArrowType(0, 1);
    o->SetArrowType(1, 2);
    o->StartCap->Filled = false;
    o->StartCap->Both = true;
    o->StartCap->WidthScale = 1.5;
    o->StartCap->Width = 6.0;
    o->StartCap->Height = 7.0;
    o->StartCap->Inset = 0.5;
    o->PatternFill = true;
    o->PatternAngle = 30;
    o->PatternX = -4;
    o->PatternY = 9;
    o->PatternScaleX = 150;
    o->PatternScaleY = 75;
    o->PatternImage = std::make_unique<TSelvanBitmap>();
    o->PatternImage->Create(5, 3, 24, nullptr);
    // Each row has 5 x 3 = 15 colour bytes. Rows start 17 apart, giving 0 to 14, 17 to 31 and 34
    // to 48, so no value occurs twice and a swapped row or column shows.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 15; ++x) o->PatternImage->Handle.Row(y)[x] = std::uint8_t(17 * y + x);
    o->Gradient = true;
    o->GradientKind = 3;
    o->GradientAngle = 45;
    // Must agree with the number of colours in the list below.
    o->GradientCount = 3;
    o->GradientColors = {0x0000FF, 0x00FF00, 0xFF0000};
    return o;
}

inline std::unique_ptr<TVecData> Motive(int window) {
    auto o = Path(window, 2, 100.0, 50.0);
    o->IsMotive = true;
    o->MotiveMode = 2;
    o->MotiveGap = 3.5;
    o->MotiveCount = 4;
    o->MotiveProportion = 0.75;
    o->MotiveWidth = 12.0;
    o->MotiveHeight = 8.0;
    o->MotiveCentreX = 106.0;
    o->MotiveCentreY = 54.0;
    o->Children = std::make_unique<TVecDataList>();
    // A motive inside the motive, with a path of its own, takes the comparison two levels down;
    // the plain path added after it checks that reading goes on correctly past a nested list.
    auto inner = Path(window, 1, 1.0, 2.0);
    inner->IsMotive = true;
    inner->MotiveWidth = 2.0;
    inner->Children = std::make_unique<TVecDataList>();
    inner->Children->push_back(Path(window, 1, 3.0, 4.0));
    o->Children->push_back(std::move(inner));
    o->Children->push_back(Path(window, 2, 5.0, 6.0));
    return o;
}

inline std::unique_ptr<TVecData> PlainText(int window, const QString& text) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 4;
    o->Text = text;
    // Counts UTF-16 units, as QString does, so a character outside the basic plane counts as two.
    o->Count = std::int32_t(text.size());
    o->Font = Font("Serif", -24);
    o->PenColor = 0x0000C0;
    o->Bounds = {5, 6, 70, 30};
    return o;
}

inline std::unique_ptr<TVecData> TextBox(int window, const QString& first, const QString& second) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 5;
    o->CaretIndex = 2;
    o->TextIndex2 = 1;
    o->Angle = 12.5;
    o->BoxLeft = 40;
    o->BoxTop = 41;
    o->CentreX = 60;
    o->CentreY = 61;
    o->Lines = std::make_unique<TWordList>();
    // Runs on across both lines, so each character gets its own width, font height and colour.
    // With "ab" and "c" the widths are 10, 11 and 12, and the line heights 20 and 22.
    int count = 0;
    for (const QString& text : {first, second}) {
        auto line = std::make_unique<TLineTextBox>();
        line->Height = 20 + count;
        for (const QChar c : text) {
            auto w = std::make_unique<TWordData>();
            // Only the second character is selected and only the third has its font missing, so
            // the two texts need at least three characters together for both flags to occur.
            w->Selected = count == 1;
            w->Width = 10 + count;
            w->HeightPx = 18;
            w->Font = Font("Sans", 12 + count);
            w->Char[0] = c.unicode();
            // Multiplies each colour byte by the character's number: the second gets 0x020406. Up
            // to 85 characters no byte carries into the next.
            w->Color = 0x010203u * std::uint32_t(count + 1);
            w->Advance = 8;
            w->CharGap = 0.25f;
            w->LineGap = 0.5f;
            w->FontMissing = count == 2;
            line->Items.push_back(std::move(w));
            ++count;
        }
        o->Lines->AddLine(std::move(line));
    }
    o->Count = count;
    // Two columns 10 apart and rows 5 apart: (40, 41), (50, 41), (40, 46), (50, 46) and (40, 51).
    for (int i = 0; i < 5; ++i) o->Points.push_back({40.0 + 10 * (i % 2), 41.0 + 5 * (i / 2)});
    o->PointFlags.assign(1, 0);
    o->Bounds = {40, 41, 80, 70};
    return o;
}

inline void ExpectSameBitmap(const TSelvanBitmap* a, const TSelvanBitmap* b) {
    // Two null pictures count as equal. The size checks are fatal because the byte comparison
    // reads the same length from both; a failure leaves only this function, and the caller goes on
    // with its other fields.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    ASSERT_EQ(a->Handle.Width, b->Handle.Width);
    ASSERT_EQ(a->Handle.Height, b->Handle.Height);
    ASSERT_EQ(a->Handle.ImageBytes(), b->Handle.ImageBytes());
    EXPECT_EQ(std::memcmp(a->Handle.Bits.get(), b->Handle.Bits.get(), std::size_t(a->Handle.ImageBytes())), 0);
}

// Every field a record stores, children and text lines included.
inline void ExpectSameStored(const TVecData& a, const TVecData& b) {
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Bounds, b.Bounds);
    EXPECT_EQ(a.Antialias, b.Antialias);
    EXPECT_EQ(a.DashStyle, b.DashStyle);
    // Floating-point fields are compared exactly. The fractions used in the builders, such as
    // 2.75, have exact binary forms and survive a trip through a narrower float.
    EXPECT_EQ(a.PenWidth, b.PenWidth);
    EXPECT_EQ(a.Count, b.Count);
    EXPECT_EQ(a.Round, b.Round);
    EXPECT_EQ(a.Fill, b.Fill);
    EXPECT_EQ(a.Winding, b.Winding);
    EXPECT_EQ(a.PenColor, b.PenColor);
    EXPECT_EQ(a.FillColor, b.FillColor);
    EXPECT_EQ(a.Closed, b.Closed);
    EXPECT_EQ(a.GroupNumber, b.GroupNumber);
    EXPECT_EQ(a.Points, b.Points);
    EXPECT_EQ(a.PointFlags, b.PointFlags);
    EXPECT_EQ(a.PatternFill, b.PatternFill);
    EXPECT_EQ(a.PatternAngle, b.PatternAngle);
    EXPECT_EQ(a.PatternX, b.PatternX);
    EXPECT_EQ(a.PatternY, b.PatternY);
    EXPECT_EQ(a.PatternScaleX, b.PatternScaleX);
    EXPECT_EQ(a.PatternScaleY, b.PatternScaleY);
    ExpectSameBitmap(a.PatternImage.get(), b.PatternImage.get());
    ExpectSameBitmap(a.ObjectBitmap.get(), b.ObjectBitmap.get());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(a.UserDash[i], b.UserDash[i]) << i;
    EXPECT_EQ(a.ArrowType[0], b.ArrowType[0]);
    EXPECT_EQ(a.ArrowType[1], b.ArrowType[1]);
    // Fatal, since the block below follows both pointers after testing only the first.
    ASSERT_EQ(a.StartCap == nullptr, b.StartCap == nullptr);
    if (a.StartCap) {
        EXPECT_EQ(*a.StartCap, *b.StartCap);
    }
    EXPECT_EQ(a.Gradient, b.Gradient);
    EXPECT_EQ(a.GradientKind, b.GradientKind);
    EXPECT_EQ(a.GradientAngle, b.GradientAngle);
    EXPECT_EQ(a.GradientCount, b.GradientCount);
    EXPECT_EQ(a.GradientColors, b.GradientColors);
    EXPECT_EQ(a.IsMotive, b.IsMotive);
    EXPECT_EQ(a.MotiveMode, b.MotiveMode);
    EXPECT_EQ(a.MotiveGap, b.MotiveGap);
    EXPECT_EQ(a.MotiveCount, b.MotiveCount);
    EXPECT_EQ(a.MotiveProportion, b.MotiveProportion);
    EXPECT_EQ(a.MotiveWidth, b.MotiveWidth);
    EXPECT_EQ(a.MotiveHeight, b.MotiveHeight);
    EXPECT_EQ(a.MotiveCentreX, b.MotiveCentreX);
    EXPECT_EQ(a.MotiveCentreY, b.MotiveCentreY);
    ASSERT_EQ(a.Children == nullptr, b.Children == nullptr);
    if (a.Children) {
        // The sizes must match before the loop indexes both lists by the same number.
        ASSERT_EQ(a.Children->size(), b.Children->size());
        for (std::size_t i = 0; i < a.Children->size(); ++i) ExpectSameStored(*(*a.Children)[i], *(*b.Children)[i]);
    }
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(std::memcmp(&a.Font, &b.Font, sizeof a.Font), 0);
    EXPECT_EQ(a.CaretIndex, b.CaretIndex);
    EXPECT_EQ(a.TextIndex2, b.TextIndex2);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.BoxLeft, b.BoxLeft);
    EXPECT_EQ(a.BoxTop, b.BoxTop);
    EXPECT_EQ(a.CentreX, b.CentreX);
    EXPECT_EQ(a.CentreY, b.CentreY);
    ASSERT_EQ(a.Lines == nullptr, b.Lines == nullptr);
    // Objects without text lines end here, so a check for any other field belongs above this
    // point.
    if (!a.Lines) return;
    ASSERT_EQ(a.Lines->GetLineCount(), b.Lines->GetLineCount());
    for (int i = 0; i < a.Lines->GetLineCount(); ++i) {
        const TLineTextBox& la = *a.Lines->LineList[std::size_t(i)];
        const TLineTextBox& lb = *b.Lines->LineList[std::size_t(i)];
        EXPECT_EQ(la.Height, lb.Height);
        ASSERT_EQ(la.Items.size(), lb.Items.size());
        for (std::size_t k = 0; k < la.Items.size(); ++k) {
            const TWordData& wa = *la.Items[k];
            const TWordData& wb = *lb.Items[k];
            // Adds the line and character to each failure message inside this loop, as the
            // expectations alone would not tell which one differs.
            SCOPED_TRACE(testing::Message() << "line " << i << " character " << k);
            EXPECT_EQ(std::memcmp(&wa.Font, &wb.Font, sizeof wa.Font), 0);
            EXPECT_EQ(wa.Selected, wb.Selected);
            EXPECT_EQ(wa.Width, wb.Width);
            EXPECT_EQ(wa.HeightPx, wb.HeightPx);
            EXPECT_EQ(wa.Char[0], wb.Char[0]);
            // TextBox leaves this and CharLength as the constructor made them, so the defaults
            // have to come back as well.
            EXPECT_EQ(wa.Char[1], wb.Char[1]);
            EXPECT_EQ(wa.CharLength, wb.CharLength);
            EXPECT_EQ(wa.Color, wb.Color);
            EXPECT_EQ(wa.Advance, wb.Advance);
            EXPECT_EQ(wa.CharGap, wb.CharGap);
            EXPECT_EQ(wa.LineGap, wb.LineGap);
            EXPECT_EQ(wa.FontMissing, wb.FontMissing);
        }
    }
}

} // namespace vectest
