// Text boxes through the one renderer: glyphs in each character's colour
// within the box, text on a path only where the path reaches, the edited
// selection white on black, and palette rows given indices only.
#include "vector/core/geometry/TextFixtures.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/render/VecRaster.h"
#include "vector/core/render/VecRender.h"
#include "support/BoundedRun.h"
#include "vector/core/svg/SvgImport.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

constexpr QRgb kPaper = 0xFFFFFFFF;

struct TInk {
    int count = 0;
    QRect extent;
};

// What differs from the paper, and where.
TInk InkOf(const QImage& image, QRgb colour = 0) {
    TInk ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            if (c == kPaper || (colour && c != (colour | 0xFF000000))) continue;
            ++ink.count;
            ink.extent |= QRect(x, y, 1, 1);
        }
    return ink;
}

QImage Drawn(TVecData& o, const TVecRenderSwitches& s = {}) {
    QImage image(200, 160, QImage::Format_RGB32);
    image.fill(kPaper);
    QPainter painter(&image);
    TVecRenderer(painter, {}, s).Draw(o);
    return image;
}

std::unique_ptr<TVecData> Lettered(const std::u16string& text, platform::COLORREF colour) {
    auto box = texttest::Box(text, 10, 60, 24, 14);
    for (const auto& line : box->Lines->LineList)
        for (const auto& w : line->Items) {
            w->Color = colour;
            w->Font.lfHeight = -24;
        }
    return box;
}

} // namespace

TEST(TextRendering, CharactersDrawInTheirColoursWithinTheirBox) {
    auto box = Lettered(u"HI\rHI", 0x0000FF);  // red
    box->Lines->GetWordAt(4)->Color = 0xFF0000;  // the last I blue
    TVecRenderSwitches plain;
    plain.smoothing = false;
    const QImage image = Drawn(*box, plain);
    const TInk red = InkOf(image, qRgb(255, 0, 0)), blue = InkOf(image, qRgb(0, 0, 255));
    EXPECT_GT(red.count, 50);
    EXPECT_GT(blue.count, 10);
    // Two lines of two letters: within the box, the blue I right of the start on line 1.
    const QRect inside(box->Bounds.left - 2, box->Bounds.top - 2, box->Bounds.right - box->Bounds.left + 4,
                       box->Bounds.bottom - box->Bounds.top + 4);
    EXPECT_TRUE(inside.contains(InkOf(image).extent)) << box->Bounds.bottom;
    EXPECT_GT(blue.extent.left(), 10 + 14 - 2);
    EXPECT_GT(blue.extent.top(), 60 - 5);
    // A mask draws every glyph black.
    TVecRenderSwitches mask;
    mask.mask = true;
    mask.smoothing = false;
    EXPECT_EQ(InkOf(Drawn(*box, mask), qRgb(0, 0, 0)).count, InkOf(Drawn(*box, mask)).count);
}

TEST(TextRendering, APathShowsOnlyTheCharactersThatGotAPlace) {
    auto path = texttest::Line(10, 100, 50, 100);  // 40 long: three of ten letters
    auto text = Lettered(u"HHHHHHHHHH", 0);
    text->Lines->Path = path.get();
    path->TextLink = text.get();
    const TInk ink = InkOf(Drawn(*text));
    EXPECT_GT(ink.count, 30);
    EXPECT_GE(ink.extent.left(), 10 - 1);
    EXPECT_LE(ink.extent.right(), 10 + 3 * 14 + 1);
    EXPECT_LE(ink.extent.bottom(), 101);  // standing on the path
    // The path itself is not drawn while it carries the text.
    EXPECT_EQ(InkOf(Drawn(*path)).count, 0);
    path->TextLink = nullptr;
}

TEST(TextRendering, TheEditedSelectionIsWhiteOnBlack) {
    auto box = Lettered(u"HH", 0x0000FF);
    box->Lines->GetWordAt(1)->Selected = true;
    EXPECT_EQ(InkOf(Drawn(*box), qRgb(0, 0, 0)).count, 0);  // not edited: no highlight
    TVecRenderSwitches edited;
    edited.editedText = box.get();
    const QImage image = Drawn(*box, edited);
    const TInk black = InkOf(image, qRgb(0, 0, 0));
    EXPECT_GT(black.count, 50);
    EXPECT_GE(black.extent.left(), 10 + 14 - 1);
}

TEST(TextRendering, PaletteRowsGetTheIndexOfTheTextColourOnly) {
    auto box = Lettered(u"HIH", 0x00FF00);
    const int w = 120, h = 80;
    const std::int64_t stride = 120;
    std::vector<std::uint8_t> rows(std::size_t(stride * h), 3);
    const auto draw = [&](QPainter& p) { TVecRenderer(p, {}, {}).Draw(*box); };
    ASSERT_TRUE(RasterizeIndexed(rows.data(), stride, w, h, draw,
                                 [](QRgb c) { return std::uint8_t((c & 0xFFFFFF) == 0x00FF00 ? 9 : 99); }));
    int covered = 0;
    for (std::uint8_t v : rows) {
        ASSERT_TRUE(v == 3 || v == 9) << int(v);
        covered += v == 9;
    }
    EXPECT_GT(covered, 60);
}

// Plain texts far taller than the view (a character no installed font has at
// 40,000 pixels, a letter at 20,000, and a text of an SVG document at 40,000)
// cost what the view shows of them: each used to be drawn through a glyph
// picture of its whole size, a gigabyte for the first.
TEST(TextRendering, TextsFarTallerThanTheViewCostWhatTheViewShows) {
    std::vector<std::unique_ptr<TVecData>> texts;
    const std::pair<QString, int> tall[] = {{QString(QChar(0x0908)), 40000}, {QStringLiteral("H"), 20000}};
    for (const auto& [text, height] : tall) {
        auto o = vectest::PlainText(0, text);
        o->Font.lfHeight = -height;
        o->Bounds = {-height / 8, 10000, height, 10000 + height};
        texts.push_back(std::move(o));
    }
    TVecDataList read;
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='160'>"
                           "<text x='-100' y='20000' font-size='40000'>\xE0\xA4\x88</text></svg>";
    ASSERT_EQ(ImportSvgDocument(svg, {}, 0, read).Refusal, TSvgRefusal::None);
    ASSERT_EQ(read.size(), 1u);
    ASSERT_EQ(read[0]->Kind, 4);
    texts.push_back(std::move(read[0]));
    for (const auto& o : texts) {
        SCOPED_TRACE(o->Text.toStdString() + " at " + std::to_string(o->Font.lfHeight));
        const testsupport::TBoundedResult run = testsupport::RunBounded(
            [&] { return InkOf(Drawn(*o)).count > 0 ? 0 : 1; }, testsupport::kHostileInputBytes,
            testsupport::kHostileInputSeconds);
        EXPECT_FALSE(run.timedOut);
        EXPECT_TRUE(run.exited) << "signal " << run.signal;
        EXPECT_EQ(run.exitCode, 0) << "the view shows a part of the glyph";
    }
}

// Heights past the largest font the font library makes (it gives a font of
// 65,536 pixels as a small box): such a text measures and draws as a text
// of a sixteenth of its height does at sixteen times the scale, through a
// glyph picture and as an outline, in a box and as a plain text.
TEST(TextRendering, TextsTallerThanAnyFontMeasureAndDrawAtTheirHeight) {
    constexpr int kTall = 65536, kShort = kTall / 16;
    auto tallRecord = texttest::Char(u'H');
    auto shortRecord = texttest::Char(u'H');
    tallRecord->Font.lfHeight = kTall;
    shortRecord->Font.lfHeight = kShort;
    MeasureRecord(*tallRecord);
    MeasureRecord(*shortRecord);
    EXPECT_NEAR(tallRecord->Width, 16 * shortRecord->Width, 16);
    EXPECT_NEAR(tallRecord->HeightPx, 16 * shortRecord->HeightPx, 16);
    EXPECT_NEAR(PlainTextDescent(tallRecord->Font), 16 * PlainTextDescent(shortRecord->Font), 1.0);
    EXPECT_NEAR(RecordLineHeight(tallRecord->Font), 16 * RecordLineHeight(shortRecord->Font), 1.0);

    const auto plain = [](int height) {
        auto o = vectest::PlainText(0, QStringLiteral("H"));
        o->Font = vectest::Font("DejaVu Sans", height);
        o->Bounds = {0, height, height, 2 * height};
        return o;
    };
    const auto boxed = [](int height) {
        auto o = texttest::Box(u"H", 0, height, height * 6 / 5, height);
        o->Lines->GetWordAt(0)->Font.lfHeight = height;
        return o;
    };
    // Views where the letter stands 128 pixels high (a glyph picture) and 320.
    for (const double scale : {1.0 / 512, 1.0 / 205}) {
        using TMake = std::unique_ptr<TVecData> (*)(int);
        for (const TMake make : {TMake(plain), TMake(boxed)}) {
            const auto draw = [](TVecData& o, double s) {
                QImage image(400, 400, QImage::Format_RGB32);
                image.fill(kPaper);
                QPainter painter(&image);
                TVecView view;
                view.scale = s;
                TVecRenderer(painter, view, {}).Draw(o);
                return InkOf(image);
            };
            auto tall = make(kTall), small = make(kShort);
            SCOPED_TRACE("kind " + std::to_string(tall->Kind) + " at 1/" + std::to_string(int(1 / scale)));
            const TInk seen = draw(*tall, scale), expected = draw(*small, scale * 16);
            ASSERT_GT(expected.count, 1000);
            EXPECT_NEAR(seen.count, expected.count, expected.count / 25);
            EXPECT_NEAR(seen.extent.left(), expected.extent.left(), 2);
            EXPECT_NEAR(seen.extent.right(), expected.extent.right(), 2);
            EXPECT_NEAR(seen.extent.top(), expected.extent.top(), 2);
            EXPECT_NEAR(seen.extent.bottom(), expected.extent.bottom(), 2);
        }
    }
}
