// The SVG readers: every element kind and presentation attribute by the
// coordinates and settings of the objects made, the path grammar, the root's
// size, the fall-back to the second reader, and hostile documents refused cheaply.
#include "vector/core/svg/SvgDocuments.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgPathData.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgTextBaseline.h"
#include "vector/core/geometry/TextLayout.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QtEndian>
#include <zlib.h>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QLocale>
#include <bit>
#include <optional>
#include <random>

namespace {

using Pts = std::vector<tagDPOINT>;

using svgtest::Doc;
using svgtest::Read;
using svgtest::TRead;

Pts Line(tagDPOINT a, tagDPOINT b) { return {a, a, b, b}; }

} // namespace

TEST(SvgImport, EveryElementKindGivesPathsAtItsCoordinates) {
    struct Case {
        const char* element;
        Pts points;
        bool closed;
    } cases[] = {
        {"<line x1=\"1\" y1=\"2\" x2=\"30\" y2=\"40\" stroke=\"#000\"/>", Line({1, 2}, {30, 40}), false},
        {"<polyline points=\"0,0 10,0 10,10\" stroke=\"#000\"/>",
         {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}}, false},
        {"<polygon points=\"0 0 10 0 10 10\"/>",
         {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 10}, {0, 0}, {0, 0}}, true},
        {"<rect x=\"5\" y=\"6\" width=\"10\" height=\"4\"/>",
         {{5, 6}, {5, 6}, {15, 6}, {15, 6}, {15, 6}, {15, 10}, {15, 10}, {15, 10}, {5, 10}, {5, 10}, {5, 10}, {5, 6}, {5, 6}},
         true},
        {"<g transform=\"translate(100 50) scale(2)\"><line x1=\"1\" y1=\"1\" x2=\"2\" y2=\"3\" stroke=\"red\"/></g>",
         Line({102, 52}, {104, 56}), false},
        {"<path d=\"M10 10 L20 10 L20 20 Z\"/>",
         {{10, 10}, {10, 10}, {20, 10}, {20, 10}, {20, 10}, {20, 20}, {20, 20}, {20, 20}, {10, 10}, {10, 10}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const TRead r = Read(Doc(c.element));
        ASSERT_EQ(r.result.Reader, 1) << r.result.Error.toStdString();
        ASSERT_EQ(r.objects.size(), 1u);
        const TVecData& o = *r.objects[0];
        EXPECT_EQ(o.Kind, 1);
        EXPECT_EQ(o.WindowNumber, 3);
        EXPECT_EQ(o.Points, c.points);
        EXPECT_EQ(o.Count, std::int32_t((c.points.size() - 1) / 3));
        EXPECT_EQ(o.Closed, c.closed);
        EXPECT_EQ(o.PointFlags.size(), std::size_t((o.Points.size() + 7) / 8));
    }
    // Circles and ellipses are four quarter curves through their extremes.
    const TRead r = Read(Doc("<circle cx=\"50\" cy=\"40\" r=\"10\"/><ellipse cx=\"0\" cy=\"0\" rx=\"20\" ry=\"5\"/>"));
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[0]->Count, 4);
    EXPECT_EQ(r.objects[0]->Points[3], tagDPOINT(50, 50));
    EXPECT_EQ(r.objects[0]->Points[9], tagDPOINT(50, 30));
    EXPECT_EQ(r.objects[0]->Bounds, (TVecRect{40, 30, 60, 50}));
    EXPECT_EQ(r.objects[1]->Points[6], tagDPOINT(-20, 0));
}

namespace {

// What the C locale makes of a whole number text, blanks around it allowed,
// group separators not, and no infinity or NaN: the reader the numbers were
// read with before, the reference of every form SVG allows.
std::optional<double> NumberByTheCLocale(const QString& text) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(QStringView(text).trimmed(), &ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Number texts of the SVG grammar: sign, digits, point, digits, exponent,
// each part there or not, the digits sometimes many.
QString GrammarNumber(std::mt19937& random) {
    const auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    const auto digits = [&](int most) {
        QString d;
        for (int i = pick(most + 1); i > 0; --i) d += QChar(u'0' + pick(10));
        return d;
    };
    QString t = QString(QStringLiteral(" +-").at(pick(3))).trimmed();
    t += digits(pick(8) == 0 ? 40 : 6);
    if (pick(2)) t += u'.' + digits(pick(8) == 0 ? 40 : 6);
    if (pick(3) == 0) t += QString(QStringLiteral("eE").at(pick(2))) + QString(QStringLiteral(" +-").at(pick(3))).trimmed() + digits(3);
    return t;
}

// Any short text of the characters numbers are made of, and a few others.
QString NoiseText(std::mt19937& random) {
    static const QString alphabet = QStringLiteral("0123456789..eE+-, infaxINF\u0661\u0135\u00A0");
    QString t;
    for (int i = int(random() % 9); i > 0; --i) t += alphabet.at(qsizetype(random() % std::uint32_t(alphabet.size())));
    return t;
}

} // namespace

// The numbers of a document, its path data among them, are the same doubles
// the C locale reads from every text: exponents, a leading point, a plus, no
// digits before the point, digits beyond what a double holds, numbers out
// of range either way, and texts that are no number.
TEST(SvgImport, NumbersReadAsTheCLocaleReadsThem) {
    const char* const edges[] = {"1e400", "-1e400", "1e-400", "1e-310", "4.9e-324", "2.4e-324", "2.5e-324",
                                 "0e999", "-0", "1.7976931348623157e308", "1.7976931348623159e308", "00012",
                                 "1.", ".5", "+.5e+2", "-.5E-2", "1e", "1e+", "inf", "nan", "+-1", "-+1", "++1",
                                 "1.e5", "0x10", "1,5", " 1 ", "2.2250738585072011e-308", "9007199254740993",
                                 "100000000000000000000000000000000000e-340", "", ".", "e5", "\u0661", "1\u0135"};
    std::mt19937 random(20290101);
    std::vector<QString> texts(std::begin(edges), std::end(edges));
    for (int i = 0; i < 100'000; ++i) texts.push_back(i % 2 ? GrammarNumber(random) : NoiseText(random));
    int numbers = 0;
    for (const QString& text : texts) {
        const std::optional<double> expected = NumberByTheCLocale(text), read = SvgNumber(text);
        ASSERT_EQ(read.has_value(), expected.has_value()) << text.toStdString();
        if (!expected) continue;
        ++numbers;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*expected)) << text.toStdString();
        // The same number as a path's first coordinate.
        TSubpathCollector sink;
        ASSERT_TRUE(ReadSvgPathData(QStringLiteral("M") + text.trimmed() + QStringLiteral(" 7L0 0"), sink))
            << text.toStdString();
        const std::vector<TSinkSubpath> path = sink.Take();
        ASSERT_EQ(path.size(), 1u) << text.toStdString();
        ASSERT_EQ(std::bit_cast<std::uint64_t>(path[0].Points[0].x), std::bit_cast<std::uint64_t>(*expected))
            << text.toStdString();
    }
    EXPECT_GT(numbers, 40'000);
}

TEST(SvgImport, PathDataFollowsTheWholeGrammar) {
    struct Case {
        const char* d;
        Pts points;
        bool complete;
    } cases[] = {
        {"M0,0 L10,10 20,0 30,10", {{0, 0}, {0, 0}, {10, 10}, {10, 10}, {10, 10}, {20, 0}, {20, 0}, {20, 0}, {30, 10}, {30, 10}}, true},
        {"m0,0 l10,10 10-10", {{0, 0}, {0, 0}, {10, 10}, {10, 10}, {10, 10}, {20, 0}, {20, 0}}, true},
        // Pairs after a relative move are relative lines.
        {"m5,5 10,0 0,10", {{5, 5}, {5, 5}, {15, 5}, {15, 5}, {15, 5}, {15, 15}, {15, 15}}, true},
        {"M0 0H10V10h-10", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {10, 10}, {0, 10}, {0, 10}}, true},
        {"M0,0 L10,0 C10,5 20,5 20,0", {{0, 0}, {0, 0}, {10, 0}, {10, 0}, {10, 5}, {20, 5}, {20, 0}}, true},
        {"M0,0 C0,10 10,10 10,0 S20,-10 20,0", {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {10, -10}, {20, -10}, {20, 0}}, true},
        {"M0,0 S10,10 20,0", {{0, 0}, {0, 0}, {10, 10}, {20, 0}}, true},
        {"M0,0 Q15,30 30,0", {{0, 0}, {10, 20}, {20, 20}, {30, 0}}, true},
        {"M1e1,.5-2.5E-1 1", {{10, 0.5}, {10, 0.5}, {-0.25, 1}, {-0.25, 1}}, true},
        {"M0,0 L10,0 X5", {{0, 0}, {0, 0}, {10, 0}, {10, 0}}, false},  // drawn up to the error
        {"M0,0 L10", {}, false},
        {"L10,10", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        TSubpathCollector sink;
        EXPECT_EQ(ReadSvgPathData(QString::fromLatin1(c.d), sink), c.complete);
        const std::vector<TSinkSubpath> got = sink.Take();
        if (c.points.empty()) {
            EXPECT_TRUE(got.empty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        ASSERT_EQ(got[0].Points.size(), c.points.size());
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            EXPECT_NEAR(got[0].Points[i].x, c.points[i].x, 1e-9) << i;
            EXPECT_NEAR(got[0].Points[i].y, c.points[i].y, 1e-9) << i;
        }
    }
    // A half circle of radius 10 from (0, 0) to (20, 0), clockwise on the
    // screen: it passes below through (10, 10) in two quarter curves.
    TSubpathCollector sink;
    ASSERT_TRUE(ReadSvgPathData(u"M0 0 A10 10 0 0 0 20 0", sink));
    const std::vector<TSinkSubpath> arc = sink.Take();
    ASSERT_EQ(arc.size(), 1u);
    ASSERT_EQ(arc[0].SegmentCount(), 2);
    EXPECT_NEAR(arc[0].Points[3].x, 10, 1e-9);
    EXPECT_NEAR(arc[0].Points[3].y, 10, 1e-9);
    EXPECT_NEAR(arc[0].Points[6].x, 20, 1e-9);
    // Flags written without separators.
    ASSERT_TRUE(ReadSvgPathData(u"M0 0a5 5 0 1120 0", sink));
    EXPECT_EQ(sink.Take().size(), 1u);
}

TEST(SvgImport, PresentationAttributesAndStyleOverrideTheDefaultsInSvgOrder) {
    struct Case {
        const char* attributes;
        bool fill;
        platform::COLORREF fillColour;
        double penWidth;
        platform::COLORREF penColour;
        int dash;
        bool round;
        bool winding;
    } cases[] = {
        {"", true, 0x000000, 0, 0, 0, false, true},  // SVG: filled black, no stroke
        {"stroke=\"#000000\" fill=\"none\"", false, 0xFFFFFF, 1, 0, 0, false, true},
        {"style=\"fill:#ff8000\"", true, 0x0080FF, 0, 0, 0, false, true},
        {"fill=\"#F00\"", true, 0x0000FF, 0, 0, 0, false, true},
        {"fill=\"rgb(0, 0, 255)\" fill-rule=\"evenodd\"", true, 0xFF0000, 0, 0, 0, false, false},
        {"fill=\"red\" style=\"fill: blue; stroke: #00FF00; stroke-width: 3\"", true, 0xFF0000, 3, 0x00FF00, 0, false, true},
        {"stroke=\"#000\" stroke-width=\"2\" stroke-linejoin=\"round\"", true, 0, 2, 0, 0, true, true},
        {"stroke=\"#000\" stroke-width=\"2\" stroke-dasharray=\"6,2\"", true, 0, 2, 0, 1, false, true},
        {"stroke=\"#000\" stroke-dasharray=\"1 1\"", true, 0, 1, 0, 2, false, true},
        {"stroke=\"#000\" stroke-dasharray=\"5,3,2\"", true, 0, 1, 0, 5, false, true},
        {"stroke=\"#000\" stroke-width=\"2mm\"", true, 0, 2 * 96 / 25.4, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        const TRead r = Read(Doc((QByteArray("<path d=\"M0 0 L10 0 L10 10\" ") + c.attributes + "/>").constData()));
        ASSERT_EQ(r.objects.size(), 1u) << r.result.Error.toStdString();
        const TVecData& o = *r.objects[0];
        EXPECT_EQ(o.Fill, c.fill);
        if (c.fill) {
            EXPECT_EQ(o.FillColor, c.fillColour);
        }
        EXPECT_DOUBLE_EQ(o.PenWidth, c.penWidth);
        EXPECT_EQ(o.PenColor, c.penColour);
        EXPECT_EQ(o.DashStyle, c.dash);
        EXPECT_EQ(o.Round, c.round);
        EXPECT_EQ(o.Winding, c.winding);
    }
    // Groups hand their paint down.
    const TRead r = Read(Doc("<g fill=\"none\" stroke=\"#0000ff\"><path d=\"M0 0 L1 1\" stroke-dasharray=\"1 2\"/></g>"));
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_FALSE(r.objects[0]->Fill);
    EXPECT_EQ(r.objects[0]->PenColor, 0xFF0000u);
    EXPECT_EQ(r.objects[0]->UserDash[0], 2);
}

// A size past the largest canvas is none the design can take: it is kept
// apart, for the notice that tells of it. So is a width and height given
// that make no size (a side left out without a viewBox, a length of no
// number, of an infinite one or in a unit the reader does not read): the
// design keeps its canvas, and the notice names them as written. Such a
// document opened on the window's canvas without a word.
TEST(SvgImport, TheRootGivesTheCanvasInPixels) {
    constexpr double kSide = svglimits::kMaxCanvasSide;
    struct Case {
        const char* root;
        double width, height;
        double ownWidth, ownHeight;  // a size past the largest canvas
        const char* unreadWidth = nullptr;  // a size given that makes none, as written
        const char* unreadHeight = nullptr;
    } cases[] = {
        {"width=\"640.7\" height=\"480.2\"", 640.7, 480.2, 0, 0},
        {"viewBox=\"0 0 640 480\"", 640, 480, 0, 0},
        {"viewBox=\"0, 0, 640, 480\"", 640, 480, 0, 0},
        {"width=\"210mm\" height=\"1in\"", 210 * 96 / 25.4, 96, 0, 0},
        // Relative to nothing: the window keeps its size.
        {"width=\"100%\" height=\"100%\"", 0, 0, 0, 0, "100%", "100%"},
        {"width=\"500\" height=\"0\"", 0, 0, 0, 0, "500", "0"},
        {"width=\"1e9\" height=\"0\"", 0, 0, 0, 0, "1e9", "0"},
        {"width=\"60mm\"", 0, 0, 0, 0, "60mm", ""},
        {"height=\" 40 \"", 0, 0, 0, 0, "", "40"},
        {"width=\"60mm\" viewBox=\"0 0 60 30\"", 60 * 96 / 25.4, 30 * 96 / 25.4, 0, 0},
        {"width=\"1e400\" height=\"50\"", 0, 0, 0, 0, "1e400", "50"},
        {"width=\"20em\" height=\"10em\"", 0, 0, 0, 0, "20em", "10em"},
        {"width=\"20em\" height=\"10em\" viewBox=\"0 0 64 48\"", 0, 0, 0, 0, "20em", "10em"},
        // A long one as far as a message shows it.
        {"width=\"1234567890123456789012345678901234567890123\"", 0, 0, 0, 0,
         "1234567890123456789012345678901234567890\u2026", ""},
        {"width=\"100000\" height=\"100000\"", kSide, kSide, 0, 0},
        {"width=\"1e9\" height=\"10\"", 0, 0, 1e9, 10},
        {"width=\"100000.6\" height=\"10\"", 0, 0, 100000.6, 10},
        {"viewBox=\"0 0 10 200000\"", 0, 0, 10, 200000},
        {"width=\"2700cm\" viewBox=\"0 0 2700 1\"", 0, 0, 2700 / 2.54 * 96, 1 / 2.54 * 96},
        {"", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root);
        const TRead r = Read(Doc("<path d=\"M0 0 L1 1\"/>", c.root));
        EXPECT_EQ(r.result.Reader, 1);
        EXPECT_NEAR(r.result.Width, c.width, 1e-9);
        EXPECT_NEAR(r.result.Height, c.height, 1e-9);
        EXPECT_NEAR(r.result.OwnWidth, c.ownWidth, 1e-6);
        EXPECT_NEAR(r.result.OwnHeight, c.ownHeight, 1e-6);
        ASSERT_EQ(r.result.UnreadSize.has_value(), c.unreadWidth != nullptr);
        if (c.unreadWidth) {
            EXPECT_EQ(*r.result.UnreadSize, std::pair(QString::fromUtf8(c.unreadWidth),
                                                      QString::fromUtf8(c.unreadHeight)));
            EXPECT_EQ(SvgUnreadSizeText(QStringLiteral("/d/a.svg"), *r.result.UnreadSize, 794, 1123),
                      QStringLiteral("The drawing /d/a.svg gives a size the program cannot read (width %1, height "
                                     "%2): it was opened on a canvas of 794 x 1123 dots.")
                          .arg(QString::fromUtf8(*c.unreadWidth ? c.unreadWidth : "none given"),
                               QString::fromUtf8(*c.unreadHeight ? c.unreadHeight : "none given")));
        }
        EXPECT_EQ(r.objects.size(), 1u);
    }
    // The viewBox maps onto the size: 100 user units on 200 pixels.
    const TRead scaled = Read(Doc("<path d=\"M10 10 L20 20\"/>", "width=\"200\" height=\"200\" viewBox=\"0 0 100 100\""));
    ASSERT_EQ(scaled.objects.size(), 1u);
    EXPECT_EQ(scaled.objects[0]->Points.back(), tagDPOINT(40, 40));
}

TEST(SvgImport, DefinitionsAreNotDrawnAndTextsBecomeTextObjects) {
    const TRead r = Read(Doc("<defs><rect width=\"5\" height=\"5\"/></defs>"
                             "<path d=\"M0 0 L1 1\"><title>a</title></path>"
                             "<text x=\"10\" y=\"20\" font-family=\"'DejaVu Sans', sans\" font-size=\"12\" fill=\"#00f\" "
                             "font-weight=\"bold\">Hello <tspan>there</tspan></text>"
                             "<image x=\"0\" y=\"0\" width=\"5\" height=\"5\"/>"));
    ASSERT_EQ(r.objects.size(), 2u);
    EXPECT_EQ(r.objects[0]->Kind, 1);
    const TVecData& t = *r.objects[1];
    EXPECT_EQ(t.Kind, 4);
    EXPECT_EQ(t.Text, QStringLiteral("Hello there"));
    EXPECT_EQ(t.Count, 11);
    EXPECT_EQ(t.Font.lfHeight, 12);
    EXPECT_EQ(t.Font.lfWeight, 700);
    EXPECT_EQ(QString::fromUtf16(t.Font.lfFaceName), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(t.PenColor, 0xFF0000u);
    // y is the baseline: the object's top lies the font's descent lower.
    EXPECT_EQ(std::pair(t.Bounds.left, t.Bounds.top), std::pair(10, 20 + SvgBaselineRise(t.Font)));

    // Our text group with a damaged payload is left out; the rest reads on.
    for (const char* payload : {"101|1|2|x|", "101|0|0|9|9|0|0|0|0|0|0|0|1|1|\n1|F|1|1|1|1|1|1|0|ab|5|", ""}) {
        const QByteArray body = QByteArray("<g kind=\"text\"><text><tspan length=\"1\">a</tspan></text><![CDATA[") +
                                payload + "]]></g><path d=\"M0 0 L1 1\"/>";
        const TRead damaged = Read(Doc(body.constData()));
        ASSERT_EQ(damaged.objects.size(), 1u) << payload;
        EXPECT_EQ(damaged.objects[0]->Kind, 1);
    }
}

// A plain text's y is its baseline, its object's top the font's descent
// (whole dots) lower in the text's own frame, turned and scaled with it;
// only in a document of our older export (its Generator comment, texts
// without the baseline mark) is y the top itself.
TEST(SvgImport, PlainTextsStandOnTheirBaselineUnlessOurOlderExportWroteTheirTop) {
    const QByteArray ours = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Generator: Drapesmith 4.0, SVG Export "
                            "Plug-In . SVG Version: 1.2 Build 100 -->\n";
    const QByteArray text = "<text x=\"40\" y=\"50\" font-family=\"DejaVu Sans\" font-size=\"20\">Tweed</text>";
    const QByteArray marked = "<text x=\"40\" y=\"50\" dominant-baseline=\"alphabetic\" font-family=\"DejaVu Sans\" "
                              "font-size=\"20\">Tweed</text>";
    const QByteArray turned = "<g transform=\"translate(40, 50)\"><g transform=\"rotate(-90)\"><text x=\"0\" y=\"0\" "
                              "font-family=\"DejaVu Sans\" font-size=\"20\">Tweed</text></g></g>";
    const QByteArray scaled = "<g transform=\"translate(40, 50) scale(2)\"><text x=\"0\" y=\"0\" "
                              "font-family=\"DejaVu Sans\" font-size=\"10\">Tweed</text></g>";
    // The descent of DejaVu Sans at 20 pixels: 0.236 of its size.
    constexpr int kRise = 5;
    const struct {
        const char* name;
        QByteArray document;
        TVecRect top;  // left, top; right and bottom unchecked
    } cases[] = {
        {"another program's", Doc(text), {40, 50 + kRise, 0, 0}},
        {"another program's, turned", Doc(turned), {40 + kRise, 50, 0, 0}},
        {"another program's, scaled", Doc(scaled), {40, 50 + kRise, 0, 0}},
        {"our older export's", ours + Doc(text).mid(Doc(text).indexOf("<svg")), {40, 50, 0, 0}},
        {"our older export's, turned", ours + Doc(turned).mid(Doc(turned).indexOf("<svg")), {40, 50, 0, 0}},
        {"our export's, marked", ours + Doc(marked).mid(Doc(marked).indexOf("<svg")), {40, 50 + kRise, 0, 0}},
        {"a Generator comment inside the drawing", Doc("<!-- Generator: Drapesmith 4.0 -->" + text),
         {40, 50 + kRise, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRead r = Read(c.document);
        ASSERT_EQ(r.objects.size(), 1u) << r.result.Error.toStdString();
        const TVecData& t = *r.objects[0];
        EXPECT_EQ(t.Font.lfHeight, 20);
        EXPECT_EQ(SvgBaselineRise(t.Font), kRise);
        EXPECT_EQ(std::pair(t.Bounds.left, t.Bounds.top), std::pair(c.top.left, c.top.top));
    }
}

// A text's runs each become a text at their place: lines written as
// positioned tspans, characters placed one by one or shifted, and runs of a
// paint or font of their own, which follow on where the run before them
// ends. Hidden runs take their room unseen; runs not displayed and titles
// take none.
TEST(SvgImport, TextRunsBecomeTextsAtTheirPlaces) {
    struct TRun {
        const char* text;
        double left;        // < 0: where the run before it ends, by its advance
        double baseline;
    };
    const char* font = " font-family=\"DejaVu Sans\" font-size=\"10\"";
    const struct {
        const char* name;
        QByteArray body;
        std::vector<TRun> runs;
    } cases[] = {
        {"three positioned lines",
         QByteArray("<text x=\"10\" y=\"20\"") + font + ">\n  <tspan x=\"10\" y=\"20\">Warp</tspan>\n  "
             "<tspan x=\"10\" y=\"35\">Weft</tspan>\n  <tspan x=\"12\" y=\"50\">Selvedge</tspan>\n</text>",
         {{"Warp", 10, 20}, {"Weft", 10, 35}, {"Selvedge", 12, 50}}},
        {"coloured and bold runs",
         QByteArray("<text x=\"10\" y=\"20\"") + font + ">Plain <tspan fill=\"#ff0000\">red</tspan> "
             "<tspan font-weight=\"bold\">bold</tspan></text>",
         {{"Plain", 10, 20}, {"red", -1, 20}, {"bold", -1, 20}}},
        {"a title and a run not displayed",
         QByteArray("<text x=\"10\" y=\"20\"") + font + "><title>tip</title>Shown<tspan display=\"none\">Gone</tspan> "
             "here</text>",
         {{"Shown here", 10, 20}}},
        {"a hidden run", QByteArray("<text x=\"10\" y=\"20\"") + font + ">A<tspan visibility=\"hidden\">BBB</tspan>C</text>",
         {{"A", 10, 20}, {"C", -1, 20}}},
        {"characters placed one by one", QByteArray("<text x=\"10 30,50\" y=\"20\"") + font + ">abc</text>",
         {{"a", 10, 20}, {"b", 30, 20}, {"c", 50, 20}}},
        {"a shifted run", QByteArray("<text x=\"10\" y=\"20\"") + font + ">a<tspan dy=\"10\" dx=\"5\">b</tspan>c</text>",
         {{"a", 10, 20}, {"bc", -1, 30}}},
        {"a hidden text's visible run",
         QByteArray("<text x=\"10\" y=\"20\" visibility=\"hidden\"") + font + ">no <tspan visibility=\"visible\">yes</tspan></text>",
         {{"yes", -1, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TRead r = Read(Doc(c.body));
        ASSERT_EQ(r.objects.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            SCOPED_TRACE(c.runs[i].text);
            const TVecData& t = *r.objects[i];
            EXPECT_EQ(t.Kind, 4);
            EXPECT_EQ(t.Text, QString::fromLatin1(c.runs[i].text));
            EXPECT_EQ(t.Font.lfHeight, 10);
            EXPECT_EQ(t.Bounds.top, std::lround(c.runs[i].baseline) + SvgBaselineRise(t.Font));
            if (c.runs[i].left >= 0) {
                EXPECT_EQ(t.Bounds.left, std::lround(c.runs[i].left));
            } else {
                // Beyond the start of the text by more than a character.
                EXPECT_GT(t.Bounds.left, 10 + 5);
            }
        }
    }
    // A run that follows on starts where the text before it ends, in that text's font.
    const TRead r = Read(Doc(QByteArray("<text x=\"10\" y=\"20\"") + font +
                             ">Plain <tspan fill=\"#ff0000\" font-size=\"20\">red</tspan><tspan font-weight=\"bold\">"
                             "bold</tspan></text>"));
    ASSERT_EQ(r.objects.size(), 3u);
    const TVecData &plain = *r.objects[0], &red = *r.objects[1], &bold = *r.objects[2];
    EXPECT_EQ(red.PenColor, 0x0000FFu);
    EXPECT_EQ(red.Font.lfHeight, 20);
    EXPECT_EQ(bold.Font.lfWeight, 700);
    EXPECT_EQ(plain.PenColor, 0u);
    EXPECT_NEAR(red.Bounds.left, 10 + TPlainTextAdvances().Of(plain.Font, QStringLiteral("Plain ")), 1);
    EXPECT_NEAR(bold.Bounds.left, red.Bounds.left + TPlainTextAdvances().Of(red.Font, QStringLiteral("red")), 1);
}

TEST(SvgImport, TheSecondReaderReadsWhatTheFirstRefusesWithoutDoubles) {
    // An svg nested in other XML: the first reader wants it as the document element.
    const QByteArray nested = "<?xml version=\"1.0\"?><doc><svg width=\"50\" height=\"40\"><path d=\"M0 0 L1 1\"/></svg></doc>";
    TRead r = Read(nested);
    EXPECT_EQ(r.result.Reader, 2);
    EXPECT_EQ(r.result.Width, 50);
    EXPECT_EQ(r.objects.size(), 1u);
    // An entity declared outside the document stops the first reader after
    // it made an object; the second makes every object once.
    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE svg SYSTEM \"x.dtd\"><svg width=\"5\" height=\"5\">"
                                "<path d=\"M0 0 L1 1\"/><text x=\"1\" y=\"1\">&ext;</text><path d=\"M2 2 L3 3\"/></svg>";
    r = Read(external);
    EXPECT_EQ(r.result.Reader, 2);
    EXPECT_EQ(r.objects.size(), 3u);
    // Neither reads what is no SVG; the list stays as it was.
    TVecDataList objects;
    objects.push_back(std::make_unique<TVecData>(1));
    for (const char* bad : {"", "<svg", "<html/>", "\xff\xfe<\0s\0v\0g\0"}) {
        const TSvgImport result = ImportSvgDocument(QByteArray(bad), {}, 1, objects);
        EXPECT_EQ(result.Reader, 0) << bad;
        EXPECT_EQ(objects.size(), 1u);
    }
}

TEST(SvgImport, HostileDocumentsAreRefusedCheaply) {
    QElapsedTimer clock;
    clock.start();
    // Billion laughs: ten levels of ten references.
    QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a0 \"xxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i)
        bomb += QByteArray("<!ENTITY a") + QByteArray::number(i) + " \"" +
                QByteArray("&a").append(QByteArray::number(i - 1)).append(';').repeated(10) + "\">";
    bomb += "]><svg><text x=\"0\" y=\"0\">&a9;</text></svg>";
    TRead r = Read(bomb);
    for (const auto& o : r.objects) EXPECT_LE(o->Text.size(), svglimits::kMaxTextChars);
    // A wide one: one large entity referred to a thousand times.
    QByteArray wide = "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY big \"" + QByteArray(500000, 'x') +
                      "\">]><svg><text x=\"0\" y=\"0\">" + QByteArray("&big;").repeated(1000) + "</text></svg>";
    TVecDataList objects;
    EXPECT_NE(ImportSvgDocument(wide, {}, 1, objects).Reader, 1);
    for (const auto& o : objects) EXPECT_LE(o->Text.size(), svglimits::kMaxTextChars);

    // Nesting far past the depth limit.
    QByteArray deep = "<svg>";
    for (int i = 0; i < 100000; ++i) deep += "<g>";
    r = Read(deep + "<path d=\"M0 0 L1 1\"/>" + QByteArray("</g>").repeated(100000) + "</svg>");
    EXPECT_EQ(r.result.Reader, 0);
    EXPECT_TRUE(r.objects.empty());

    // A picture whose header claims a giant size is not decoded.
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::red);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    const std::uint32_t huge = qToBigEndian<std::uint32_t>(100000);
    memcpy(png.data() + 16, &huge, 4);
    memcpy(png.data() + 20, &huge, 4);
    const std::uint32_t crc = qToBigEndian<std::uint32_t>(
        std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.constData() + 12), 17)));
    memcpy(png.data() + 29, &crc, 4);
    r = Read(Doc((QByteArray("<pattern id=\"p\"><image width=\"4\" height=\"4\" xlink:href=\"data:image/png;base64,") +
                  png.toBase64() + "\"/></pattern><path d=\"M0 0 L9 0 L9 9 Z\" fill=\"url(#p)\"/>")
                     .constData()));
    ASSERT_EQ(r.objects.size(), 1u);
    EXPECT_FALSE(r.objects[0]->PatternFill);
    // A bomb let through would take minutes; the bound leaves room for the
    // sanitizers and a loaded machine.
    EXPECT_LT(clock.elapsed(), 30000);
}

// Shapes and texts placed beyond the coordinate limit of every vector object
// are left out before their bounds become ints; the rest of the document reads.
TEST(SvgImport, ObjectsBeyondTheCoordinateLimitAreLeftOut) {
    struct TCase {
        const char* what;
        const char* element;
    } cases[] = {
        {"a text far along", "<text x=\"1e300\" y=\"5\">far</text>"},
        {"a text of a huge size", "<text x=\"5\" y=\"5\" font-size=\"1e30\">big</text>"},
        {"a path far outside", "<path d=\"M0 0 L1e12 0 L0 1e12 Z\"/>"},
        {"a rectangle scaled away", "<rect width=\"5\" height=\"5\" transform=\"scale(1e200)\"/>"},
    };
    for (const TCase& c : cases) {
        const QByteArray body = QByteArray(c.element) + "<path d=\"M1 1 L2 2\"/>";
        const TRead r = Read(Doc(body.constData()));
        ASSERT_EQ(r.objects.size(), 1u) << c.what;
        EXPECT_EQ(r.objects[0]->Points[0].x, 1.0) << c.what;
    }
}

TEST(SvgImport, PicturesNamedByFileStayInsideTheDocumentsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("svg/tiles")));
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.fill(Qt::blue);
    ASSERT_TRUE(tile.save(dir.filePath(QStringLiteral("svg/tiles/a.png"))));
    ASSERT_TRUE(tile.save(dir.filePath(QStringLiteral("outside.png"))));
    const QString folder = dir.filePath(QStringLiteral("svg"));
    const QString outside = dir.filePath(QStringLiteral("outside.png"));
    const std::pair<QString, bool> cases[] = {
        {QStringLiteral("tiles/a.png"), true},
        {QStringLiteral("../outside.png"), false},
        {outside, false},
        {QStringLiteral("file://") + outside, false},
        {QStringLiteral("tiles/../../outside.png"), false},
    };
    for (const auto& [href, loads] : cases) {
        SCOPED_TRACE(href.toStdString());
        const QByteArray body = "<pattern id=\"p\"><image width=\"2\" height=\"2\" xlink:href=\"" + href.toUtf8() +
                                "\"/></pattern><path d=\"M0 0 L9 0 L9 9 Z\" fill=\"url(#p)\"/>";
        const TRead r = Read(Doc(body.constData()), folder);
        ASSERT_EQ(r.objects.size(), 1u);
        EXPECT_EQ(r.objects[0]->PatternFill, loads);
    }
}
