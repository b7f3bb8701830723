/*
 * Compares two vector objects field by field, so that a test of stored records can see which field
 * was lost. ExpectSameStored walks the object, its children and its text lines, and hands the
 * pictures to ExpectSameBitmap. State outside this comparison, such as the window number, the
 * object's own selection and the text links, may differ without a failure. Numbers are compared
 * exactly, with no tolerance.
 */
#pragma once
// A field-by-field comparison of what a record keeps, and the objects of
// every kind it is tried on.
#include "vector/core/objects/VecObjects.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace vectest {

// Two missing bitmaps count as equal. A failed ASSERT leaves this function but not its caller, so
// the remaining fields of the object are still compared.
inline void ExpectSameBitmap(const TSelvanBitmap* a, const TSelvanBitmap* b) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    ASSERT_EQ(a->Handle.Width, b->Handle.Width);
    ASSERT_EQ(a->Handle.Height, b->Handle.Height);
    // Equal byte counts are required before memcmp, which reads that many bytes from both buffers
    // and would run past the end of a smaller one.
    ASSERT_EQ(a->Handle.ImageBytes(), b->Handle.ImageBytes());
    EXPECT_EQ(std::memcmp(a->Handle.Bits.get(), b->Handle.Bits.get(), std::size_t(a->Handle.ImageBytes())), 0);
}

// Every field a record stores, children and text lines included.
inline void ExpectSameStored(const TVecData& a, const TVecData& b) {
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.Bounds, b.Bounds);
    EXPECT_EQ(a.Antialias, b.Antialias);
    EXPECT_EQ(a.DashStyle, b.DashStyle);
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
    // Both caps must be there or both missing before either is read; the ASSERT returns here
    // otherwise, so the block below can dereference both.
    ASSERT_EQ(a.StartCap == nullptr, b.StartCap == nullptr);
    if (a.StartCap) {
        EXPECT_EQ(*a.StartCap, *b.StartCap);
    }
    EXPECT_EQ(a.Gradient, b.Gradient);
    EXPECT_EQ(a.GradientKind, b.GradientKind);
    EXPECT_EQ(a.GradientAngle, b.GradientAngle);
    EXPECT_EQ(a.GradientCount, b.GradientCount);
    EXPECT_EQ(a.GradientColors, b.GradientColors);
    EXPECT_EQ(a.GradientLayout, b.GradientLayout);
    EXPECT_EQ(a.PenGradient, b.PenGradient);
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
        // The sizes must match before the loop, which indexes both lists by the length of the
        // first.
        ASSERT_EQ(a.Children->size(), b.Children->size());
        // The recursion covers motifs inside motifs. An ASSERT that fails in one child ends that
        // child's comparison alone, and its siblings are still checked.
        for (std::size_t i = 0; i < a.Children->size(); ++i) ExpectSameStored(*(*a.Children)[i], *(*b.Children)[i]);
    }
    EXPECT_EQ(a.Text, b.Text);
    // This compares the raw bytes, including what follows the end of the face name. Fonts must
    // therefore start zeroed, or two fonts with equal names could differ in leftover bytes.
    EXPECT_EQ(std::memcmp(&a.Font, &b.Font, sizeof a.Font), 0);
    EXPECT_EQ(a.CaretIndex, b.CaretIndex);
    EXPECT_EQ(a.TextIndex2, b.TextIndex2);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.BoxLeft, b.BoxLeft);
    EXPECT_EQ(a.BoxTop, b.BoxTop);
    EXPECT_EQ(a.CentreX, b.CentreX);
    EXPECT_EQ(a.CentreY, b.CentreY);
    ASSERT_EQ(a.Lines == nullptr, b.Lines == nullptr);
    // Objects without lines are finished here. A check for a new field belongs above this point,
    // or it would be skipped for them.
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
            // The trace names the line and character in a failure message and is dropped at the
            // end of each pass.
            SCOPED_TRACE(testing::Message() << "line " << i << " character " << k);
            EXPECT_EQ(std::memcmp(&wa.Font, &wb.Font, sizeof wa.Font), 0);
            EXPECT_EQ(wa.Selected, wb.Selected);
            EXPECT_EQ(wa.Width, wb.Width);
            EXPECT_EQ(wa.HeightPx, wb.HeightPx);
            EXPECT_EQ(wa.Char[0], wb.Char[0]);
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
