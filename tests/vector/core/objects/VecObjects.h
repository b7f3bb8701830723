#pragma once
// Objects of every kind with every stored field set: for the tests and the
// fuzz seeds.
#include "image/SelvanBitmap.h"
#include "vector/core/objects/VecData.h"

#include <QString>
#include <memory>
#include <utility>
#include <array>
#include <vector>

namespace vectest {

inline TLogFontW Font(const char* face, int height) {
    TLogFontW f{};
    f.lfHeight = height;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfCharSet = 129;
    f.lfPitchAndFamily = 34;
    for (int i = 0; face[i] && i < 31; ++i) f.lfFaceName[i] = char16_t(face[i]);
    return f;
}

// A path of `segments` segments across 1,900 by 633 dots whose numbers take
// all their digits, as a traced or fitted outline's do.
inline std::unique_ptr<TVecData> RandomPath(int window, std::int64_t segments) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = std::int32_t(segments);
    o->Points.reserve(std::size_t(3 * segments + 1));
    std::uint32_t seed = 1;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return 100 + 1800.0 * (seed >> 8) / double(1 << 24) + 1.0 / 3;
    };
    for (std::int64_t i = 0; i < 3 * segments + 1; ++i) o->Points.push_back({next(), next() / 3});
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(3 * segments + 1)), 0);
    o->PenWidth = 2;
    o->CalcBoundRect();
    return o;
}

inline std::unique_ptr<TVecData> Path(int window, int segments, double x0, double y0) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = segments;
    for (int i = 0; i < 3 * segments + 1; ++i) o->Points.push_back({x0 + 1.25 * i, y0 + 0.5 * i});
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(3 * segments + 1)), 0);
    o->CalcBoundRect();
    return o;
}

// The point of the cubic Bezier segment a, b, c, d at `t`, by its formula.
inline tagDPOINT BezierAt(tagDPOINT a, tagDPOINT b, tagDPOINT c, tagDPOINT d, double t) {
    const double u = 1 - t, wa = u * u * u, wb = 3 * u * u * t, wc = 3 * u * t * t, wd = t * t * t;
    return {wa * a.x + wb * b.x + wc * c.x + wd * d.x, wa * a.y + wb * b.y + wc * c.y + wd * d.y};
}

// What a list keeps of its objects, one line each, a motif's parts below
// it: kind, count, box and the characters of a text.
inline QString KindsCountsAndBoxes(const TVecDataList& objects, int depth = 0) {
    QString d;
    for (const auto& o : objects) {
        d += QString(depth, u' ') + QStringLiteral("%1 count %2 box %3 %4 %5 %6 text '%7'\n")
                                       .arg(o->Kind)
                                       .arg(o->Count)
                                       .arg(o->Bounds.left)
                                       .arg(o->Bounds.top)
                                       .arg(o->Bounds.right)
                                       .arg(o->Bounds.bottom)
                                       .arg(o->Text);
        if (o->Children) d += KindsCountsAndBoxes(*o->Children, depth + 1);
    }
    return d;
}

// The texts of the list, a motif's parts too, whose count is not their length.
inline int TextsCountingWhatTheyLack(const TVecDataList& objects) {
    int texts = 0;
    for (const auto& o : objects) {
        if (o->Kind == 4 && o->Count != o->Text.size()) ++texts;
        if (o->Children) texts += TextsCountingWhatTheyLack(*o->Children);
    }
    return texts;
}

// A box and a point as the tests compare them, so that a failure shows their values.
inline std::array<std::int32_t, 4> Box(const TVecRect& r) { return {r.left, r.top, r.right, r.bottom}; }
inline std::pair<double, double> At(const tagDPOINT& p) { return {p.x, p.y}; }

// A straight path through `anchors` (handles on their anchors), line width 1.
inline std::unique_ptr<TVecData> StraightPath(int window, const std::vector<tagDPOINT>& anchors) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = std::int32_t(anchors.size()) - 1;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        if (i > 0) {
            o->Points.push_back(anchors[i - 1]);
            o->Points.push_back(anchors[i]);
        }
        o->Points.push_back(anchors[i]);
    }
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->PenWidth = 1.0;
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
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 15; ++x) o->PatternImage->Handle.Row(y)[x] = std::uint8_t(17 * y + x);
    o->Gradient = true;
    o->GradientKind = 3;
    o->GradientAngle = 45;
    o->GradientCount = 3;
    o->GradientColors = {0x0000FF, 0x00FF00, 0xFF0000};
    return o;
}

// A path whose fill and line are laid-out gradients of three and two colours.
inline std::unique_ptr<TVecData> LaidGradientPath(int window) {
    auto o = Path(window, 2, 40.0, 30.0);
    o->PenWidth = 3.5;
    o->Gradient = true;
    o->GradientKind = 3;
    o->GradientCount = 3;
    o->GradientColors = {0x0000FF, 0xFFFFFF, 0x00A000};
    o->GradientLayout = TGradientLayout{{0.0, 0.25, 1.0}, {0.5, 0.125, -0.25, 0.75, 0.5, 0.25}, 0.3, -0.2,
                                        TGradientLayout::kReflect};
    o->PenGradient = TPenGradient{0, {0x102030, 0xA0B0C0}, {{0.0, 1.0}, {2, 0, 0, 2, -0.5, 0}, 0, 0, TGradientLayout::kRepeat}};
    return o;
}

inline std::unique_ptr<TVecData> Motive(int window) {
    auto o = Path(window, 2, 100.0, 50.0);
    o->IsMotive = true;
    o->MotiveMode = 2;
    o->MotiveGap = 3.5;
    o->MotiveCount = 2;  // what the canvas lays along this path at this gap: drawing stores it
    o->MotiveProportion = 0.75;
    o->MotiveWidth = 12.0;
    o->MotiveHeight = 8.0;
    o->MotiveCentreX = 106.0;
    o->MotiveCentreY = 54.0;
    o->Children = std::make_unique<TVecDataList>();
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
    int count = 0;
    for (const QString& text : {first, second}) {
        auto line = std::make_unique<TLineTextBox>();
        line->Height = 20 + count;
        for (const QChar c : text) {
            auto w = std::make_unique<TWordData>();
            w->Selected = count == 1;
            w->Width = 10 + count;
            w->HeightPx = 18;
            w->Font = Font("Sans", 12 + count);
            w->Char[0] = c.unicode();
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
    // Typed in the text's own colour, which its record keeps in the characters.
    if (count > 0) o->PenColor = 0x010203u;
    for (int i = 0; i < 5; ++i) o->Points.push_back({40.0 + 10 * (i % 2), 41.0 + 5 * (i / 2)});
    o->PointFlags.assign(1, 0);
    o->Bounds = {40, 41, 80, 70};
    return o;
}

} // namespace vectest
