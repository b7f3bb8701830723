// The SVG export: number and colour texts, the markup of each object kind,
// which objects go into the document, and the document checked by outside
// tools: xmllint reads it as XML and rsvg-convert draws it as our renderer does.
#include "vector/core/svg/SvgRootSize.h"
#include "support/BoundedRun.h"
#include "image/SelvanBitmap.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgTextBaseline.h"
#include "vector/core/svg/SvgPixelDifference.h"
#include "vector/core/svg/SvgReference.h"
#include "vector/core/svg/SvgWriter.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/geometry/TextFixtures.h"
#include "vector/core/render/VecRender.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cmath>
#include <ctime>
#include <functional>
#include <limits>

namespace {

std::unique_ptr<TVecData> PathObject(std::int32_t window, std::vector<tagDPOINT> points, bool closed) {
    auto o = std::make_unique<TVecData>(window);
    o->Kind = 1;
    o->Count = std::int32_t((points.size() - 1) / 3);
    o->Points = std::move(points);
    o->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(o->Points.size()))), 0);
    o->Closed = closed;
    o->PenWidth = 2;
    o->CalcBoundRect();
    return o;
}

QString Export(TVecDataList& objects, std::int32_t window, std::optional<TVecRect> rect = {}, QSize size = {200, 120}) {
    TVecDraw engine;
    QByteArray bytes;
    EXPECT_TRUE(engine.Files.SaveVectorToSVGFile(bytes, objects, window, rect, size, 2));
    return QString::fromUtf8(bytes);
}

int RunTool(const QString& tool, const QStringList& arguments, QByteArray* output = nullptr);

// xmllint reads the document as well-formed XML, fetching nothing.
void ExpectWellFormed(const QString& document) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("document.svg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.toUtf8());
    file.close();
    EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), path}), 0);
}

// What a document holds after a motif's stored children: the copy and its uses.
QString AfterTheStoredChildren(const QString& document) {
    return document.mid(document.indexOf(QStringLiteral("</warpin_pattern>")));
}

// The transforms of the uses of element `id`, in document order.
std::vector<QTransform> UsesOf(const QString& document, const QString& id) {
    std::vector<QTransform> uses;
    const QRegularExpression use(QStringLiteral("<use xlink:href=\"#") + QRegularExpression::escape(id) +
                                 QStringLiteral("\" transform=\"matrix\\(([^)]*)\\)\"/>"));
    for (auto it = use.globalMatch(document); it.hasNext();) {
        const QStringList n = it.next().captured(1).split(u' ');
        if (n.size() != 6) return {};
        uses.emplace_back(n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(), n[4].toDouble(),
                          n[5].toDouble());
    }
    return uses;
}

} // namespace

TEST(SvgText, NumbersAndColoursReadTheSameInEveryLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German));
    const std::pair<double, const char*> reals[] = {
        {12, "12"}, {12.5, "12.5"}, {1.0 / 3, "0.3333333333333333"}, {1e15, "1E15"}, {123456.789, "123456.789"}, {-0.25, "-0.25"}, {1e-6, "1E-6"},
        {1.5e20, "1.5E20"}, {0.8f, "0.800000011920929"}, {-2.5e-7, "-2.5E-7"}, {0, "0"}, {std::numeric_limits<double>::infinity(), "0"}};
    for (const auto& [v, text] : reals) EXPECT_EQ(SvgReal(v), QString::fromLatin1(text)) << v;
    EXPECT_EQ(SvgColour(255), QStringLiteral("FF0000"));
    EXPECT_EQ(SvgColour(0xFF0000), QStringLiteral("0000FF"));
    EXPECT_EQ(SvgColour(0x0080FF), QStringLiteral("FF8000"));
    EXPECT_EQ(SvgEscape(u"a&b<c>'\""), QStringLiteral("a&amp;b&lt;c&gt;&apos;&quot;"));
    EXPECT_EQ(SvgNumber(u"2.5"), 2.5);
    EXPECT_FALSE(SvgNumber(u"2,5"));
    EXPECT_FALSE(SvgNumber(u"1,000"));
    QLocale::setDefault(saved);
}

TEST(SvgWriter, PathsAndPolygonsCarryTheirFillStrokeAndDashes) {
    TVector2SVG writer(false, {});
    auto path = PathObject(1, {{0, 0}, {1, 2}, {3, 4}, {0, 0}}, true);
    path->Fill = true;
    path->FillColor = 255;
    path->Winding = false;
    path->Round = true;
    QString out;
    int counter = 0;
    writer.WritePath(out, SvgExportPoints(*path, false, {}), *path, 0, counter);
    EXPECT_EQ(out, QStringLiteral("\t<path d=\"M0 0 C 1 2 3 4 0 0Z\" fill=\"#FF0000\" fill-rule=\"evenodd\" "
                                  "stroke=\"#000000\" stroke-width=\"2\" stroke-linecap=\"round\" "
                                  "stroke-linejoin=\"round\"/>\n"));
    EXPECT_EQ(counter, 0);

    // Dash styles in multiples of the pen width; a user dash by its own count.
    const std::pair<int, const char*> dashes[] = {{1, "6, 2"}, {2, "2, 2"}, {3, "6, 2, 2, 2"}, {4, "6, 2, 2, 2, 2, 2"}};
    for (const auto& [style, values] : dashes) {
        path->DashStyle = std::int8_t(style);
        out.clear();
        writer.WritePath(out, SvgExportPoints(*path, false, {}), *path, 0, counter);
        EXPECT_TRUE(out.contains(QStringLiteral("stroke-dasharray=\"") + QLatin1String(values) + u'"')) << style;
    }
    path->DashStyle = 5;
    path->UserDash[0] = 2, path->UserDash[1] = 4, path->UserDash[2] = 1;
    out.clear();
    writer.WritePath(out, SvgExportPoints(*path, false, {}), *path, 0, counter);
    EXPECT_TRUE(out.contains(QStringLiteral("stroke-dasharray=\"8, 2\"")));

    out.clear();
    writer.WritePolygon(out, {{1, 2}, {3, 4}, {5, 6}}, 3, false, 0, 0xFF0000, 1.5);
    EXPECT_EQ(out, QStringLiteral("\t<path d=\"M1 2 3 4 5 6\" fill=\"none\" stroke=\"#0000FF\" stroke-width=\"1.5\" />\n"));
}

TEST(SvgWriter, PlainTextsKeepTheirFaceSizeStyleAndTurn) {
    TVector2SVG writer(false, {});
    TLogFontW font{};
    font.lfHeight = 24;
    font.lfWeight = 700;
    font.lfItalic = 1;
    const QString face = QStringLiteral("Noto Sans|Odd");
    for (qsizetype i = 0; i < face.size(); ++i) font.lfFaceName[i] = face[i].unicode();
    QString out;
    // The top left is (10, 20); SVG's y is the baseline, the font's descent
    // (a fifth of its size or so) higher, in the text's own turned frame.
    const int rise = SvgBaselineRise(font);
    EXPECT_GE(rise, 24 / 8);
    EXPECT_LE(rise, 24 / 3);
    writer.WriteText(out, 10, 20, 255, font, QStringLiteral("a<b"));
    EXPECT_EQ(out, QStringLiteral("\t<text x=\"10\" y=\"%1\" dominant-baseline=\"alphabetic\" font-family=\"Noto Sans|Odd\" "
                                  "font-size=\"24\" fill=\"#FF0000\" font-style=\"italic\" font-weight=\"bold\" "
                                  "xml:space=\"preserve\">a&lt;b</text>\n")
                       .arg(20 - rise));
    font.lfEscapement = 450;
    out.clear();
    writer.WriteText(out, 10, 20, 0, font, QStringLiteral("x"));
    EXPECT_TRUE(out.startsWith(QStringLiteral("\t<g transform=\"translate(10, 20)\">\n\t\t<g transform=\"rotate(-45)\">\n"
                                              "\t\t\t<text x=\"0\" y=\"%1\" dominant-baseline=\"alphabetic\"")
                                   .arg(-rise)))
        << out.toStdString();
    EXPECT_EQ(TVector2SVG::FontFamily(QString::fromUtf16(u"돋움")), QStringLiteral("Dotum"));
    EXPECT_EQ(TVector2SVG::FontFamily(QStringLiteral("Liberation Serif")), QStringLiteral("Liberation Serif"));
}

TEST(SvgExport, WritesTheWindowsFiniteObjectsInsideTheWorkArea) {
    TVecDataList objects;
    objects.push_back(PathObject(1, {{130, 70}, {140, 70}, {150, 80}, {160, 90}}, false));
    objects.push_back(PathObject(2, {{10, 10}, {20, 10}, {20, 20}, {30, 30}}, false));  // another window
    objects.push_back(PathObject(1, {{0, 0}, {std::numeric_limits<double>::infinity(), 0}, {1, 1}, {2, 2}}, false));
    objects.push_back(PathObject(1, {{10, 10}, {20, 10}, {20, 20}, {30, 30}}, false));  // outside the work area

    const QString whole = Export(objects, 1);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n")));
    const svgtest::TRootSize size = svgtest::RootSizeOf(whole.toUtf8());
    EXPECT_TRUE(size.inMillimetres) << whole.left(400).toStdString();
    EXPECT_NEAR(size.widthMm, 200 * 25.4 / 96, 1e-3);
    EXPECT_NEAR(size.heightMm, 120 * 25.4 / 96, 1e-3);
    EXPECT_EQ(size.box, QSizeF(200, 120));
    EXPECT_TRUE(whole.endsWith(QStringLiteral("</path>")) || whole.endsWith(QStringLiteral("</svg>")));
    EXPECT_EQ(whole.count(QStringLiteral("<path ")), 2);  // neither the other window's nor the infinite one
    EXPECT_EQ(objects.size(), 4u);                          // the infinite object stays in the design

    const QString area = Export(objects, 1, TVecRect{100, 50, 300, 250});
    EXPECT_EQ(svgtest::RootSizeOf(area.toUtf8()).box, QSizeF(200, 200));
    EXPECT_EQ(area.count(QStringLiteral("<path ")), 1);
    EXPECT_TRUE(area.contains(QStringLiteral("d=\"M30 20 C 40 20")));

    TVecDataList none;
    EXPECT_TRUE(Export(none, 1).endsWith(QStringLiteral("xml:space=\"default\">\n</svg>")));
}

// A document the import would refuse for its size is not written: neither
// one of too many characters nor one whose characters beyond ASCII make it too
// many bytes; one just inside the size is written and read again.
// The document states the design's physical size, in millimetres at the
// design's resolution, with a viewBox of its dots: rsvg-convert draws it at
// that resolution as many pixels as the design has dots, our import takes
// back the same dots, resolution and points. The document type names the
// standard's public identifier.
TEST(SvgExport, TheDocumentStatesItsPhysicalSizeAndReadsBackAtItsDots) {
    const struct {
        QSize dots;
        double dpi;
    } cases[] = {{{1259, 944}, 160}, {{200, 120}, 96}, {{2362, 1772}, 300}, {{1, 30000}, 72}, {{851, 567}, 254}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dots.width() << " x " << c.dots.height() << " at " << c.dpi);
        TVecDataList objects;
        objects.push_back(PathObject(1, {{0.25, 0.5}, {10, 0}, {20, 10.125}, {30.5, 30}}, false));
        TVecDraw engine;
        QByteArray bytes;
        ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(bytes, objects, 1, std::nullopt, c.dots, 2, c.dpi));
        EXPECT_TRUE(bytes.contains("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"")) << bytes.left(300).toStdString();
        const svgtest::TRootSize size = svgtest::RootSizeOf(bytes);
        ASSERT_TRUE(size.inMillimetres) << bytes.left(400).toStdString();
        // Not a hair more than the size, in single precision too, as close as a thousandth of a dot.
        for (const auto& [mm, dots] : {std::pair(size.widthMm, c.dots.width()), std::pair(size.heightMm, c.dots.height())})
            for (const double v : {mm, double(float(mm))}) {
                EXPECT_LE(v * c.dpi / 25.4, dots);
                EXPECT_GE(v * c.dpi / 25.4, dots - 1e-3);
            }
        EXPECT_EQ(size.box, QSizeF(c.dots));
        // Read at another resolution than the design's, it comes back all the same.
        TVecDataList back;
        const TSvgImport read = ImportSvgDocument(bytes, {}, 1, back, 96);
        ASSERT_EQ(read.Reader, 1);
        EXPECT_EQ(read.Width, c.dots.width());
        EXPECT_EQ(read.Height, c.dots.height());
        EXPECT_EQ(std::lround(read.Resolution), std::lround(c.dpi));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->Points, objects[0]->Points);
    }
    // rsvg-convert at the design's resolution draws a picture of its dots.
    TVecDataList objects;
    objects.push_back(PathObject(1, {{0, 0}, {10, 0}, {20, 10}, {30, 30}}, false));
    QTemporaryDir dir;
    for (const auto& c : {cases[0], cases[2]}) {
        TVecDraw engine;
        QByteArray bytes;
        ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(bytes, objects, 1, std::nullopt, c.dots, 2, c.dpi));
        const QString svg = dir.filePath(QStringLiteral("sized.svg")), png = dir.filePath(QStringLiteral("sized.png"));
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QString dpi = QString::number(c.dpi);
        ASSERT_EQ(RunTool(QStringLiteral("rsvg-convert"),
                          {QStringLiteral("-d"), dpi, QStringLiteral("-p"), dpi, QStringLiteral("-o"), png, svg}),
                  0);
        EXPECT_EQ(QImage(png).size(), c.dots);
    }
}

// Texts whose document would be larger than the import reads weigh more
// than the import reads again quickly (16 characters of a plain text as much
// as a path's segment) and are refused before they are written. Each holds
// no more characters than the import reads of one text, which is all the
// export writes of one.
TEST(SvgExport, NoDocumentIsWrittenThatTheImportRefusesForItsSize) {
    const struct {
        const char* what;
        QChar character;
        qsizetype count;
        TSvgExportRefusal why;
    } cases[] = {
        {"escaped characters beyond the size", u'<', 17'000'000, TSvgExportRefusal::TooManyParts},
        {"three-byte characters beyond the size in bytes", QChar(0x4E2D), 23'000'000, TSvgExportRefusal::TooManyParts},
        {"plain characters within the size", u'a', 60'000, TSvgExportRefusal::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVecDataList objects;
        for (qsizetype left = c.count; left > 0; left -= svglimits::kMaxTextChars) {
            objects.push_back(std::make_unique<TVecData>(1));
            TVecData& text = *objects.back();
            text.Kind = 4;
            text.Text = QString(std::min<qsizetype>(left, svglimits::kMaxTextChars), c.character);
            text.Count = std::int32_t(text.Text.size());
            text.Font.lfHeight = -16;
            text.Bounds = {10, 10, 200, 40};
        }
        TVecDraw engine;
        QByteArray bytes;
        TSvgExportRefusal why = TSvgExportRefusal::Failed;
        const bool written = c.why == TSvgExportRefusal::None;
        ASSERT_EQ(engine.Files.SaveVectorToSVGFile(bytes, objects, 1, std::nullopt, {400, 300}, 2, 96, &why), written);
        EXPECT_EQ(why, c.why);
        if (!written) continue;
        TVecDataList back;
        EXPECT_EQ(ImportSvgDocument(bytes, {}, 1, back).Refusal, TSvgRefusal::None);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0]->Text.size(), c.count);
    }
}

TEST(SvgExport, OurOwnDocumentReadsBackObjectForObject) {
    TVecDataList objects;
    auto a = PathObject(1, {{10, 10}, {40, 0}, {60, 30}, {90, 20}, {95, 50}, {60, 80}, {10, 10}}, true);
    a->Fill = true, a->FillColor = 0x336699, a->PenColor = 0x0000FF, a->Round = true, a->Winding = true;
    auto b = PathObject(1, {{5, 100}, {30, 90}, {60, 110}, {90, 100}}, false);
    b->DashStyle = 3, b->PenWidth = 1.5;
    auto c = PathObject(1, {{100, 10}, {100, 10}, {150, 60}, {150, 60}}, false);
    c->DashStyle = 5, c->UserDash[0] = 4, c->UserDash[1] = 5, c->UserDash[2] = 1, c->UserDash[3] = 2, c->UserDash[4] = 1;
    auto text = std::make_unique<TVecData>(1);
    text->Kind = 4, text->Text = QStringLiteral("Warp & weft"), text->Count = 11, text->PenColor = 0x00AA00;
    text->Font.lfHeight = 18, text->Font.lfWeight = 700, text->Font.lfEscapement = 300, text->Bounds = {120, 90, 0, 0};
    auto patterned = PathObject(1, {{20, 20}, {60, 20}, {60, 60}, {20, 20}}, true);
    patterned->PatternFill = true, patterned->PatternAngle = 15, patterned->PatternX = 3, patterned->PatternScaleY = 50;
    patterned->PatternImage = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(patterned->PatternImage->Create(4, 3, 24, nullptr));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) patterned->PatternImage->SetPixel(x, y, platform::COLORREF(x * 60 + y * 0x3000));
    for (auto* o : {&a, &b, &c, &text, &patterned}) objects.push_back(std::move(*o));

    const QByteArray bytes = Export(objects, 1).toUtf8();
    TVecDataList back;
    const TSvgImport read = ImportSvgDocument(bytes, {}, 7, back);
    ASSERT_EQ(read.Reader, 1) << read.Error.toStdString();
    EXPECT_EQ(read.Width, 200);
    EXPECT_EQ(read.Height, 120);
    ASSERT_EQ(back.size(), objects.size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        const TVecData& o = *objects[i];
        const TVecData& r = *back[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.WindowNumber, 7);
        EXPECT_EQ(r.Kind, o.Kind);
        EXPECT_EQ(r.Count, o.Count);
        EXPECT_EQ(r.Points, o.Points);
        EXPECT_EQ(r.Closed, o.Closed);
        EXPECT_EQ(r.Fill, o.Fill);
        EXPECT_EQ(r.FillColor, o.Fill ? o.FillColor : r.FillColor);
        EXPECT_EQ(r.Winding, o.Fill ? o.Winding : r.Winding);
        EXPECT_EQ(r.PenColor, o.PenColor);
        EXPECT_EQ(r.PenWidth, o.Kind == 4 ? r.PenWidth : o.PenWidth);
        EXPECT_EQ(r.Round, o.Round);
        EXPECT_EQ(r.DashStyle, o.DashStyle);
        for (int k = 0; k < 7; ++k) EXPECT_EQ(r.UserDash[k], o.UserDash[k]);
        EXPECT_EQ(r.Text, o.Text);
        EXPECT_EQ(r.Font.lfHeight, o.Font.lfHeight);
        EXPECT_EQ(r.Font.lfWeight, o.Kind == 4 ? o.Font.lfWeight : r.Font.lfWeight);
        EXPECT_EQ(r.Font.lfEscapement, o.Font.lfEscapement);
        EXPECT_EQ(r.PatternFill, o.PatternFill);
        EXPECT_EQ(r.PatternAngle, o.PatternAngle);
        EXPECT_EQ(r.PatternX, o.PatternX);
        EXPECT_EQ(r.PatternScaleY, o.PatternScaleY);
        if (o.Kind != 4) EXPECT_EQ(r.Bounds, o.Bounds);
        else EXPECT_EQ(std::pair(r.Bounds.left, r.Bounds.top), std::pair(o.Bounds.left, o.Bounds.top));
    }
    ASSERT_TRUE(back[4]->PatternImage);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(back[4]->PatternImage->GetPixel(x, y), objects[4]->PatternImage->GetPixel(x, y)) << x << "," << y;
}

// A pattern path whose pen and fill colours agree comes in with its
// pattern's mean colour as fill, as the design's vector block reads every
// such record: what the import makes, the design keeps through a save.
TEST(SvgExport, APatternPathWhosePenAndFillAgreeComesInWithItsPatternsMeanColour) {
    TVecDataList objects;
    auto patterned = PathObject(1, {{20, 20}, {60, 20}, {60, 60}, {20, 20}}, true);
    patterned->PatternFill = true;
    patterned->PenColor = patterned->FillColor = 0;
    patterned->PatternImage = std::make_unique<TSelvanBitmap>();
    ASSERT_TRUE(patterned->PatternImage->Create(4, 3, 24, nullptr));
    std::uint64_t sum = 0;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const auto c = platform::COLORREF(x * 60 + y * 0x3000);
            patterned->PatternImage->SetPixel(x, y, c);
            sum += c;
        }
    objects.push_back(std::move(patterned));
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(Export(objects, 1).toUtf8(), {}, 1, back).Reader, 1);
    ASSERT_EQ(back.size(), 1u);
    ASSERT_TRUE(back[0]->PatternFill);
    EXPECT_EQ(back[0]->FillColor, platform::COLORREF(sum / 12));
}

namespace {

int RunTool(const QString& tool, const QStringList& arguments, QByteArray* output) {
    const QString path = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(path.isEmpty()) << tool.toStdString() << " missing: scripts/setup.sh installs it";
    if (path.isEmpty()) return -1;
    QProcess process;
    process.start(path, arguments);
    process.waitForFinished(60000);
    if (output) *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace

// Another renderer draws our export as our own canvas draws the objects:
// the fills and strokes of paths, the dash of a line, the closing of outlines.
// The objects as our canvas draws them on a white 200 x 120 picture.
QImage CanvasPicture(TVecDataList& objects) {
    QImage picture(200, 120, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        TVecRenderer(painter, {}, {}).DrawList(objects);
    }
    return picture;
}

TEST(SvgExport, OutsideToolsReadTheDocumentAndDrawItLikeOurCanvas) {
    TVecDataList objects;
    auto a = PathObject(1, {{20, 20}, {60, 5}, {120, 40}, {150, 20}, {170, 60}, {120, 100}, {20, 20}}, true);
    a->Fill = true, a->FillColor = 0x2060C0, a->PenColor = 0x202020, a->PenWidth = 4, a->Round = true;
    auto b = PathObject(1, {{10, 110}, {60, 80}, {120, 115}, {190, 90}}, false);
    b->PenColor = 0x00A000, b->PenWidth = 3, b->DashStyle = 1;
    auto c = PathObject(1, {{150, 70}, {150, 70}, {190, 70}, {190, 70}, {190, 70}, {190, 110}, {190, 110}, {190, 110},
                            {150, 70}, {150, 70}},
                        true);
    c->Fill = true, c->FillColor = 0x0000FF, c->PenWidth = 0, c->Winding = true;
    for (auto* o : {&a, &b, &c}) objects.push_back(std::move(*o));

    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("export.svg")), png = dir.filePath(QStringLiteral("export.png"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Export(objects, 1).toUtf8());
    file.close();

    EXPECT_EQ(RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), svg}), 0);
    ASSERT_EQ(RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, svg}), 0);
    QImage theirs(png);
    ASSERT_EQ(theirs.size(), QSize(200, 120));
    theirs = theirs.convertToFormat(QImage::Format_RGB32);

    const QImage ours = CanvasPicture(objects);
    // Antialiased edges differ a little between the two renderers; the
    // shapes themselves must coincide.
    const int differing = svgtest::DifferingPixels(ours, theirs);
    EXPECT_LT(differing, 200 * 120 / 100) << "pixels differing: " << differing;
    EXPECT_EQ(ours.pixelColor(175, 100), theirs.pixelColor(175, 100));  // inside the red triangle
}

// Rectangles and ellipses kept by their boxes: a viewer draws the document
// as our canvas draws them (a round pen's corners rounded, a dashed line, a
// fill without a line).
TEST(SvgExport, StoredShapesAreDrawnByViewersAsOurCanvasDrawsThem) {
    const auto shape = [](std::int8_t kind, TVecRect box, double width, platform::COLORREF pen) {
        auto o = std::make_unique<TVecData>(1);
        o->Kind = kind;
        o->Bounds = box;
        o->PenWidth = width;
        o->PenColor = pen;
        return o;
    };
    TVecDataList objects;
    objects.push_back(shape(2, {20, 15, 90, 70}, 8, 0x202020));
    objects.back()->Round = true, objects.back()->Fill = true, objects.back()->FillColor = 0x2060C0;
    objects.push_back(shape(3, {100, 20, 190, 100}, 3, 0x00A000));
    objects.back()->DashStyle = 1;
    objects.push_back(shape(2, {40, 80, 80, 110}, 0, 0x000000));
    objects.back()->Fill = true, objects.back()->FillColor = 0x0000FF;
    const QString document = Export(objects, 1);
    ExpectWellFormed(document);
    EXPECT_EQ(document.count(QStringLiteral("<rect ")), 2);
    EXPECT_EQ(document.count(QStringLiteral("<ellipse ")), 1);

    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("shapes.svg")), png = dir.filePath(QStringLiteral("shapes.png"));
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document.toUtf8());
    file.close();
    ASSERT_EQ(RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, svg}), 0);
    const QImage theirs = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(theirs.size(), QSize(200, 120));
    const QImage ours = CanvasPicture(objects);
    const int differing = svgtest::DifferingPixels(ours, theirs);
    EXPECT_LT(differing, 200 * 120 / 100) << "pixels differing: " << differing;
    for (const QPoint at : {QPoint(55, 40), QPoint(21, 16), QPoint(60, 95), QPoint(145, 60)})
        EXPECT_EQ(ours.pixelColor(at), theirs.pixelColor(at)) << at.x() << ", " << at.y();
}

// What the canvas draws of a shape or a path, a viewer draws of the
// document: a stored rectangle or ellipse of no width or no height is a
// line on the canvas, and a user dash whose dashes have no length is a
// solid line under flat ends (dots under round ones). The first were left
// out of the document (a rect of no width draws nothing), the second
// written as dashes of no length, which draw nothing.
TEST(SvgExport, ShapesOfNoWidthAndDashesOfNoLengthAreDrawnByViewersAsOurCanvasDrawsThem) {
    struct TCase {
        const char* name;
        std::int8_t kind;  // 1 a path from the box's top left to its bottom right, 2 a rectangle, 3 an ellipse
        TVecRect box;
        double width;
        bool round;
        std::vector<double> dash;  // a user dash: its count, then its lengths in pen widths; empty for solid
        QPoint inked;              // a pixel the canvas draws
    };
    const TCase cases[] = {
        {"a rectangle of no width", 2, {100, 20, 100, 100}, 4, false, {}, {100, 60}},
        {"a rectangle of no height", 2, {20, 60, 180, 60}, 6, false, {}, {100, 60}},
        {"a round rectangle of no height", 2, {20, 60, 180, 60}, 6, true, {}, {100, 60}},
        {"an ellipse of no width", 3, {100, 10, 100, 110}, 4, false, {}, {100, 80}},
        {"an ellipse of no height, dashed", 3, {20, 60, 180, 60}, 4, false, {2, 3, 1}, {22, 60}},
        {"a path dashed without dash lengths", 1, {20, 60, 180, 60}, 4, false, {2, 0, 3}, {100, 60}},
        {"a path of two dashes without length", 1, {20, 60, 180, 60}, 4, false, {4, 0, 2, 0, 3}, {100, 60}},
        {"a rectangle dashed without dash lengths", 2, {30, 30, 170, 90}, 4, false, {2, 0, 3}, {100, 30}},
        {"an ellipse dashed without dash lengths", 3, {30, 30, 170, 90}, 4, false, {2, 0, 3}, {30, 60}},
        {"round dots of a dash without length", 1, {20, 60, 180, 60}, 6, true, {2, 0, 3}, {20, 60}},
        {"a dash whose second pair is empty", 1, {20, 60, 180, 60}, 4, false, {4, 2, 1, 0, 0}, {20, 60}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TVecDataList objects;
        auto o = c.kind == 1 ? PathObject(1, {{double(c.box.left), double(c.box.top)}, {double(c.box.left), double(c.box.top)},
                                             {double(c.box.right), double(c.box.bottom)},
                                             {double(c.box.right), double(c.box.bottom)}},
                                         false)
                             : std::make_unique<TVecData>(1);
        if (c.kind != 1) o->Kind = c.kind, o->Bounds = c.box;
        o->PenWidth = c.width;
        o->PenColor = 0x202020;
        o->Round = c.round;
        if (!c.dash.empty()) {
            o->DashStyle = 5;
            for (std::size_t i = 0; i < c.dash.size(); ++i) o->UserDash[i] = c.dash[i];
        }
        objects.push_back(std::move(o));
        const QString document = Export(objects, 1);
        ExpectWellFormed(document);
        const QImage ours = CanvasPicture(objects), theirs = svgtest::RsvgRender(document.toUtf8());
        ASSERT_EQ(theirs.size(), ours.size());
        EXPECT_LT(qGray(ours.pixel(c.inked)), 100) << "the canvas draws no line there";
        EXPECT_LT(qGray(theirs.pixel(c.inked)), 100) << "the viewer draws no line where the canvas does";
        svgtest::ExpectLikeReference(ours, theirs, QString::fromLatin1(c.name));
    }
}

namespace {

void ExpectSameLines(const TVecData& r, const TVecData& o) {
    EXPECT_EQ(r.Kind, 5);
    EXPECT_EQ(r.Count, o.Count);
    EXPECT_EQ(r.Bounds, o.Bounds);
    EXPECT_EQ(r.Angle, o.Angle);
    EXPECT_EQ(std::tuple(r.BoxLeft, r.BoxTop, r.CentreX, r.CentreY, r.CaretIndex, r.TextIndex2),
              std::tuple(o.BoxLeft, o.BoxTop, o.CentreX, o.CentreY, o.CaretIndex, o.TextIndex2));
    ASSERT_TRUE(r.Lines);
    ASSERT_EQ(r.Lines->GetLineCount(), o.Lines->GetLineCount());
    for (int l = 0; l < o.Lines->GetLineCount(); ++l) {
        const TLineTextBox& a = *r.Lines->LineList[std::size_t(l)];
        const TLineTextBox& b = *o.Lines->LineList[std::size_t(l)];
        EXPECT_EQ(a.Height, b.Height);
        ASSERT_EQ(a.Items.size(), b.Items.size());
        for (std::size_t j = 0; j < a.Items.size(); ++j) {
            const TWordData& x = *a.Items[j];
            const TWordData& y = *b.Items[j];
            SCOPED_TRACE(testing::Message() << "line " << l << " character " << j);
            EXPECT_EQ(CharacterText(x), CharacterText(y));
            EXPECT_EQ(std::u16string(x.Font.lfFaceName), std::u16string(y.Font.lfFaceName));
            EXPECT_EQ(x.Font.lfHeight, y.Font.lfHeight);
            EXPECT_EQ(x.Font.lfWeight == 700, y.Font.lfWeight == 700);
            EXPECT_EQ(x.Font.lfItalic, y.Font.lfItalic);
            EXPECT_EQ(x.Color, y.Color);
            EXPECT_EQ(std::tuple(x.Width, x.HeightPx, x.Advance, x.CharGap, x.LineGap),
                      std::tuple(y.Width, y.HeightPx, y.Advance, y.CharGap, y.LineGap));
        }
    }
}

} // namespace

// A text box keeps every character with its own face, size, style, colour and
// gaps, "|", "<" and blanks included; a text along a path comes back tied to it.
TEST(SvgExport, TextBoxesAndTextsOnAPathReadBackWithEveryCharacter) {
    TVecDataList objects;
    auto box = vectest::TextBox(1, QStringLiteral("a|b <c>"), QString());
    box->Lines->LineList[0]->Items[1]->Font.lfItalic = 1;
    box->Lines->LineList[0]->Items[2]->Font.lfWeight = 700;
    box->Lines->AddLine(std::make_unique<TLineTextBox>());  // an empty line is kept
    objects.push_back(std::move(box));

    auto path = PathObject(1, {{10, 100}, {60, 60}, {120, 140}, {180, 100}}, false);
    auto along = vectest::TextBox(1, QStringLiteral("On"), QStringLiteral("it"));
    along->Lines->Path = path.get();
    path->TextLink = along.get();
    objects.push_back(std::move(path));
    objects.push_back(std::move(along));

    const QString document = Export(objects, 1);
    EXPECT_TRUE(document.contains(QStringLiteral("<textPath xlink:href=\"#myPath2\">")));
    EXPECT_TRUE(document.contains(QStringLiteral("<path id=\"myPath2\"")));
    EXPECT_EQ(document.count(QStringLiteral("<g kind=\"text\">")), 2);
    ExpectWellFormed(document);
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(document.toUtf8(), {}, 1, back).Reader, 1);
    ASSERT_EQ(back.size(), 3u);
    ExpectSameLines(*back[0], *objects[0]);
    EXPECT_EQ(back[1]->Points, objects[1]->Points);
    ExpectSameLines(*back[2], *objects[2]);
    EXPECT_EQ(back[2]->Lines->Path, back[1].get());
    EXPECT_EQ(back[1]->TextLink, back[2].get());
}

namespace {

// The heights of a text as the document holds it: each run's, or the plain text's.
std::vector<std::int32_t> HeightsOf(const TVecData& o) {
    if (o.Kind == 4) return {o.Font.lfHeight};
    std::vector<std::int32_t> heights;
    for (const auto& line : o.Lines->LineList)
        for (const auto& w : line->Items) heights.push_back(w->Font.lfHeight);
    return heights;
}

} // namespace

// Texts of any height the program reads back are written, at its magnitude
// (the size the canvas draws a height below zero at), at the top, in a
// motif and along a path; one beyond (either sign) is left out, the rest of
// the document written, and counted for the save to tell. A path whose
// text is left out is written on its own.
TEST(SvgExport, TextsOfEveryHeightTheProgramReadsBackAreWrittenAtTheirSize) {
    enum class TWhere { Top, Motif, Path };
    const struct {
        const char* name;
        int kind;
        std::int32_t height;
        TWhere where;
    } cases[] = {
        {"the editor's default, below zero", 5, -24, TWhere::Top},   {"taller than 1000", 5, 1001, TWhere::Top},
        {"1500 below zero", 5, -1500, TWhere::Top},                  {"the most the program reads", 5, kMaxFontHeight, TWhere::Top},
        {"the most below zero", 5, -kMaxFontHeight, TWhere::Top},    {"beyond what the program reads", 5, kMaxFontHeight + 1, TWhere::Top},
        {"a plain text beyond, below zero", 4, -kMaxFontHeight - 1, TWhere::Top}, {"a plain text below zero", 4, -1500, TWhere::Top},
        {"in a motif, below zero", 5, -24, TWhere::Motif},            {"in a motif, beyond", 5, 70000, TWhere::Motif},
        {"a plain text in a motif, beyond", 4, 70000, TWhere::Motif}, {"along a path, 1500", 5, 1500, TWhere::Path},
        {"along a path, beyond", 5, -70000, TWhere::Path},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto text = c.kind == 4 ? vectest::PlainText(1, QStringLiteral("Hem")) : vectest::TextBox(1, QStringLiteral("Ik"), QStringLiteral("at"));
        if (c.kind == 4) text->Font.lfHeight = c.height;
        else
            for (const auto& line : text->Lines->LineList)
                for (const auto& w : line->Items) w->Font.lfHeight = c.height;
        const bool kept = std::abs(std::int64_t(c.height)) <= kMaxFontHeight;
        const std::int32_t size = std::int32_t(std::abs(std::int64_t(c.height)));
        TVecDataList objects;
        objects.push_back(PathObject(1, {{10, 100}, {60, 60}, {120, 140}, {180, 100}}, false));
        TVecData& path = *objects[0];
        if (c.where == TWhere::Path) {
            text->Lines->Path = &path;
            path.TextLink = text.get();
        }
        if (c.where == TWhere::Motif) {
            path.IsMotive = true;
            path.MotiveMode = 1;
            path.MotiveCount = 1;
            path.MotiveProportion = 1;
            path.Children = std::make_unique<TVecDataList>();
            path.Children->push_back(std::move(text));
        } else
            objects.push_back(std::move(text));
        TVecDraw engine;
        EXPECT_EQ(engine.Files.TextsLostToSvg(objects, 1, std::nullopt, 2).leftOut, kept ? 0 : 1);
        const QString document = Export(objects, 1);
        ASSERT_FALSE(document.isEmpty());
        ExpectWellFormed(document);
        EXPECT_EQ(document.contains(QStringLiteral("font-size=\"%1\"").arg(size)), kept);
        EXPECT_FALSE(document.contains(QStringLiteral("font-size=\"-")));
        EXPECT_EQ(document.contains(QStringLiteral("<path")), true) << "the path is left out with its text";
        TVecDataList back;
        ASSERT_EQ(ImportSvgDocument(document.toUtf8(), {}, 1, back).Reader, 1);
        const TVecDataList& read = c.where == TWhere::Motif ? *back.at(0)->Children : back;
        const auto found = std::find_if(read.begin(), read.end(), [&](const auto& o) { return o->Kind == c.kind; });
        ASSERT_EQ(found != read.end(), kept);
        if (!kept) continue;
        for (const std::int32_t h : HeightsOf(**found)) EXPECT_EQ(h, size);
    }
}


// Line breaks, tabs and line feeds among the characters, face names holding
// the payload's separator or the CDATA's end, and the lowest int32 for a line
// height: each text box comes back whole, along a path as well.
TEST(SvgExport, TextPayloadsCarryBreaksTabsSeparatorsAndTheLowestInt32) {
    const struct {
        const char* what;
        QString first, second;
        const char* face;
        std::int32_t lineHeight;
        bool onPath;
    } cases[] = {
        {"a line break", QStringLiteral("Z\rX"), QString(), "Sans", 20, false},
        {"a tab and a line feed", QStringLiteral("a\tb"), QStringLiteral("\n\\c"), "Sans", 20, false},
        {"a tab along a path", QStringLiteral("O\tn"), QStringLiteral("it"), "Sans", 20, true},
        {"the separator and the CDATA's end in a face", QStringLiteral("ab"), QString(), "Odd|Face]]>", 20, false},
        {"blanks and a backslash in a face", QStringLiteral("ab"), QString(), " A\\B\tC ", 20, false},
        {"the lowest line height", QStringLiteral("ab"), QStringLiteral("c"), "Sans", INT32_MIN, false},
        {"the lowest line height along a path", QStringLiteral("ab"), QString(), "Sans", INT32_MIN, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TVecDataList objects;
        auto box = vectest::TextBox(1, c.first, c.second);
        for (auto& line : box->Lines->LineList) {
            line->Height = c.lineHeight;
            for (auto& w : line->Items) w->Font = vectest::Font(c.face, 12);
        }
        std::unique_ptr<TVecData> path;
        if (c.onPath) {
            path = PathObject(1, {{10, 100}, {60, 60}, {120, 140}, {180, 100}}, false);
            box->Lines->Path = path.get();
            path->TextLink = box.get();
            objects.push_back(std::move(path));
        }
        objects.push_back(std::move(box));
        const QString document = Export(objects, 1);
        ExpectWellFormed(document);
        TVecDataList back;
        const TSvgImport read = ImportSvgDocument(document.toUtf8(), {}, 1, back);
        EXPECT_EQ(read.BeyondLimits, 0);
        ASSERT_EQ(back.size(), objects.size());
        ExpectSameLines(*back.back(), *objects.back());
        if (c.onPath) {
            EXPECT_EQ(back.back()->Lines->Path, back.front().get());
        }
    }
}

namespace {

std::unique_ptr<TVecData> DownThePageMotif();

// A text box of one line whose records hold `characters`, a code point each
// (a character beyond the first plane as its surrogate pair), in `face`.
std::unique_ptr<TVecData> BoxOf(const std::u32string& characters, const std::u16string& face) {
    auto box = vectest::TextBox(1, QString(), QString());
    auto& items = box->Lines->LineList[0]->Items;
    for (const char32_t c : characters) {
        auto w = std::make_unique<TWordData>();
        std::copy(face.begin(), face.end(), w->Font.lfFaceName);
        w->Font.lfHeight = 12;
        w->Width = 10, w->HeightPx = 18, w->Advance = 8;
        w->CharGap = 0.25f, w->LineGap = 0.5f;
        if (QChar::requiresSurrogates(c)) {
            w->Char[0] = QChar::highSurrogate(c), w->Char[1] = QChar::lowSurrogate(c), w->CharLength = 2;
        } else
            w->Char[0] = char16_t(c);
        items.push_back(std::move(w));
    }
    box->Count = std::int32_t(items.size());
    return box;
}

// Code points as a failure shows them: U+FEFF U+0057...
std::string CodePoints(const std::u32string& text) {
    std::string s;
    for (const char32_t c : text) s += "U+" + QString::number(c, 16).toUpper().rightJustified(4, u'0').toStdString() + ' ';
    return s;
}
std::string CodePoints(const std::u16string& text) {
    const QList<uint> ucs = QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size())).toUcs4();
    return CodePoints(std::u32string(ucs.begin(), ucs.end()));
}

// The payloads of a document as one XML front end reads them.
QStringList Payloads(const QByteArray& document, TSvgParse (*parse)(const QByteArray&)) {
    QStringList payloads;
    const std::function<void(const TSvgNode&)> walk = [&](const TSvgNode& n) {
        if (n.type == TSvgNode::Type::CData) payloads << n.text;
        for (const auto& child : n.children) walk(*child);
    };
    const TSvgParse parsed = parse(document);
    if (parsed.document) walk(*parsed.document);
    return payloads;
}

} // namespace

// Every character a text box holds comes back from its SVG document, in a
// box of its own, turned, along a path and in a motif: a zero-width no-break
// space (U+FEFF, which QString takes for a byte-order mark) alone, first or
// among others, in a face name too, other non-characters, characters beyond
// the first plane, the controls XML carries and the payload's separators.
// Both XML front ends read the payloads alike.
TEST(SvgExport, EveryCharacterATextBoxHoldsComesBack) {
    const std::u32string texts[] = {U"\uFEFF",          U"\uFEFFWeft",      U"Wa\uFEFFrp\uFEFF",
                                    U"\uFDD0\uFDEF\uFFFD", U"\U0001FFFE\U0010FFFF\U0001F9F5", U"\t\u0085\u007F\u009F",
                                    U"\u2028\u2029\u00A0 \u200B", U"|]]>\\\\"};
    const std::u16string faces[] = {u"Sans", u"\uFEFFSans"};
    enum class Where { Alone, Turned, AlongAPath, InAMotif };
    const char* const kWhere[] = {"alone", "turned", "along a path", "in a motif"};
    for (const Where where : {Where::Alone, Where::Turned, Where::AlongAPath, Where::InAMotif})
        for (const std::u16string& face : faces)
            for (const std::u32string& text : texts) {
                SCOPED_TRACE(testing::Message() << kWhere[int(where)] << ", face " << CodePoints(face) << ", text "
                                                << CodePoints(text));
                TVecDataList objects;
                auto box = BoxOf(text, face);
                box->Angle = where == Where::Turned ? 30 : 0;
                if (where == Where::AlongAPath) {
                    auto path = PathObject(1, {{10, 100}, {60, 60}, {120, 140}, {180, 100}}, false);
                    box->Lines->Path = path.get();
                    path->TextLink = box.get();
                    objects.push_back(std::move(path));
                }
                const TVecData& written = *box;
                if (where == Where::InAMotif) {
                    objects.push_back(DownThePageMotif());
                    objects.back()->Children->push_back(std::move(box));
                } else
                    objects.push_back(std::move(box));
                const QByteArray document = Export(objects, 1).toUtf8();
                EXPECT_EQ(Payloads(document, ParseSvgXmlStream), Payloads(document, ParseSvgTinyXml));
                TVecDataList back;
                const TSvgImport read = ImportSvgDocument(document, {}, 1, back);
                ASSERT_EQ(read.Reader, 1);
                EXPECT_EQ(read.BeyondLimits, 0);
                ASSERT_EQ(back.size(), objects.size());
                const TVecData& r = where == Where::InAMotif ? *back[0]->Children->at(0) : *back.back();
                ExpectSameLines(r, written);
            }
}

// A payload written before the escapes, with a tab and a line feed (the line
// break as XML reads it) for characters, still reads; one that cannot be read
// is left out and counted among what the user is told was left out.
TEST(SvgExport, EarlierTextPayloadsReadAndDamagedOnesAreCounted) {
    const auto document = [](const QString& payload) {
        return (QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L5 5\" stroke=\"#000000\"/>"
                               "<g kind=\"text\"><text><tspan x=\"1\" y=\"2\"><tspan length=\"3\">a</tspan>"
                               "</tspan></text><![CDATA[") +
                payload + QStringLiteral("]]></g></svg>"))
            .toUtf8();
    };
    const QString head = QStringLiteral("101|10|20|60|40|0|0|0|10|20|30|30|3|1|\n3|");
    const QString character = QStringLiteral("Sans|10|18|1|8|0.5|0.25|0|");
    TVecDataList back;
    const QString tabAndLineFeed = head + character + QStringLiteral("\t|") + character + QStringLiteral("a|") +
                                   character + QStringLiteral("\n|20|\n");
    const TSvgImport earlier = ImportSvgDocument(document(tabAndLineFeed), {}, 1, back);
    EXPECT_EQ(earlier.BeyondLimits, 0);
    ASSERT_EQ(back.size(), 2u);
    ASSERT_EQ(back[1]->Kind, 5);
    ASSERT_EQ(back[1]->Lines->LineList[0]->Items.size(), 3u);
    EXPECT_EQ(back[1]->Lines->LineList[0]->Items[0]->Char[0], u'\t');
    EXPECT_EQ(back[1]->Lines->LineList[0]->Items[2]->Char[0], u'\n');

    const QString cutShort = head + character + QStringLiteral("a|");
    const QString badEscape = QStringLiteral("102|10|20|60|40|0|0|0|10|20|30|30|1|1|\n1|") + character +
                              QStringLiteral("\\00g|20|\n");
    for (const QString& damaged : {cutShort, badEscape}) {
        TVecDataList rest;
        const TSvgImport read = ImportSvgDocument(document(damaged), {}, 1, rest);
        EXPECT_EQ(read.Refusal, TSvgRefusal::None);
        EXPECT_EQ(rest.size(), 1u) << "the path reads on";
        EXPECT_EQ(read.BeyondLimits, 1) << damaged.toStdString();
    }
}

// A motif is written with its children as stored and one copy of them at each
// station for viewers; our reader rebuilds the motif from the stored children
// and its payload and passes the copies over.
TEST(SvgExport, MotifsCarryTheirChildrenAndShowTheirCopies) {
    TVecDataList objects;
    auto motif = PathObject(1, {{0, 50}, {30, 50}, {70, 50}, {100, 50}}, false);
    motif->IsMotive = true;
    motif->MotiveMode = 0;
    motif->MotiveProportion = 1.0;
    motif->MotiveWidth = 30;
    motif->MotiveHeight = 10;
    motif->MotiveCentreX = 5, motif->MotiveCentreY = 5;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(PathObject(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false));
    motif->Children->push_back(PathObject(1, {{2, 2}, {4, 2}, {6, 2}, {8, 2}}, false));
    objects.push_back(std::move(motif));
    objects.push_back(PathObject(1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, false));

    const QString document = Export(objects, 1);
    EXPECT_TRUE(document.contains(QStringLiteral("\t<g kind = \"motive\" id = \"0\">\n")));
    ExpectWellFormed(document);
    EXPECT_TRUE(document.contains(QStringLiteral("<![CDATA[170|0|33.333333333333336|3|1|30|10|5|5|2|]]>")));
    // The copy of the two children is written once, as scaled (at 1.0, as
    // stored), and placed at each of the three stations, 0, 33.3 and 66.7
    // along y = 50, its centre (5, 5) on the station.
    const QString placed = AfterTheStoredChildren(document);
    EXPECT_EQ(placed.count(QStringLiteral("<path ")), 2 + 1);  // the copy's two children, then the plain path
    EXPECT_TRUE(placed.contains(QStringLiteral("d=\"M0 0 C 10 0 10 10 0 10\"")));
    const std::vector<QTransform> uses = UsesOf(placed, QStringLiteral("motive0_copy"));
    ASSERT_EQ(uses.size(), 3u);
    for (std::size_t i = 0; i < uses.size(); ++i) {
        const QPointF corner = uses[i].map(QPointF(0, 0));
        // The stations divide the flattened path.
        EXPECT_NEAR(corner.x(), 100.0 * double(i) / 3 - 5, 1e-3) << i;
        EXPECT_NEAR(corner.y(), 45, 1e-3) << i;
    }

    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(document.toUtf8(), {}, 1, back).Reader, 1);
    ASSERT_EQ(back.size(), 2u);
    const TVecData& m = *back[0];
    EXPECT_TRUE(m.IsMotive);
    ASSERT_TRUE(m.Children);
    ASSERT_EQ(m.Children->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ((*m.Children)[i]->Points, (*objects[0]->Children)[i]->Points);
    EXPECT_EQ(m.Points, objects[0]->Points);
    EXPECT_EQ(std::tuple(m.MotiveMode, m.MotiveCount, m.MotiveGap, m.MotiveWidth, m.MotiveCentreX),
              std::tuple(objects[0]->MotiveMode, objects[0]->MotiveCount, objects[0]->MotiveGap, objects[0]->MotiveWidth,
                         objects[0]->MotiveCentreX));
    EXPECT_EQ(back[1]->Points, objects[1]->Points);
}

namespace {

// A motif laying `copies` copies of a small path along a zigzag of 40
// strokes across a design 2,000 by 700: every copy lies on the design.
std::unique_ptr<TVecData> ZigzagMotif(int m, int copies) {
    std::vector<tagDPOINT> points;
    for (int i = 0; i < 40; ++i) {
        const tagDPOINT a{50.0 + m + (i % 2) * 1900, 20.0 + i * 15}, b{50.0 + m + ((i + 1) % 2) * 1900, 35.0 + i * 15};
        if (i == 0) points.push_back(a);
        points.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
        points.push_back({a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3});
        points.push_back(b);
    }
    auto motif = PathObject(1, std::move(points), false);
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = copies;
    motif->MotiveProportion = 1.0;
    motif->MotiveCentreX = 5, motif->MotiveCentreY = 5;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(PathObject(1, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false));
    return motif;
}

// Motifs laying `copies` in all, as many as each motif may.
TVecDataList ZigzagMotifs(std::int64_t copies) {
    TVecDataList objects;
    for (int m = 0; copies > 0; ++m) {
        const int n = int(std::min<std::int64_t>(copies, kMaxMotifPlacements));
        objects.push_back(ZigzagMotif(m, n));
        copies -= n;
    }
    return objects;
}

} // namespace

// The copies a design's motifs place for viewers are counted before
// anything is written: as many as a document holds are written, a use
// each; one more and the design is refused at once (a use a copy took
// seconds to pass the document's limit before its refusal).
TEST(SvgExport, MotifsPlacingMoreCopiesThanADocumentHoldsAreRefusedBeforeAnythingIsWritten) {
    TVecDraw engine;
    QElapsedTimer clock;
    TVecDataList most = ZigzagMotifs(svglimits::kMaxMotifUses);
    QByteArray document;
    TSvgExportRefusal why = TSvgExportRefusal::Failed;
    clock.start();
    ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(document, most, 1, std::nullopt, {2000, 700}, 2, 96, &why));
    const qint64 written = clock.elapsed();
    EXPECT_EQ(why, TSvgExportRefusal::None);
    EXPECT_EQ(document.count("<use "), svglimits::kMaxMotifUses);
    EXPECT_LT(document.size(), svglimits::kMaxDocumentBytes);

    TVecDataList tooMany = ZigzagMotifs(svglimits::kMaxMotifUses + 1);
    QByteArray refused;
    clock.restart();
    EXPECT_FALSE(engine.Files.SaveVectorToSVGFile(refused, tooMany, 1, std::nullopt, {2000, 700}, 2, 96, &why));
    const qint64 atOnce = clock.elapsed();
    EXPECT_EQ(why, TSvgExportRefusal::TooManyMotifCopies);
    EXPECT_TRUE(refused.isEmpty());
    EXPECT_LT(atOnce * 2, written) << "refused in " << atOnce << " ms, written in " << written << " ms";
    EXPECT_TRUE(SvgExportRefusalText(why, QStringLiteral("/a/b.svg")).contains(QStringLiteral("100,000 copies")));
}

namespace {

// A design of what `make` gives, saved as our export writes it and opened
// again, each by a process of its own (so that what the writing took is no
// room the reading finds in the other): the open within a second of
// processor time and 256 MB more memory, the file's reading included, as a
// hostile file must be read. Its exit code: 0 when `readBack` finds what was
// written, 2 unreadable, 3 refused (out of memory past 256 MB), 4 otherwise.
struct TReopened {
    bool written = false;
    double writeSeconds = 0;
    testsupport::TBoundedResult open;
};
TReopened SavedAndOpenedAgain(const std::function<TVecDataList()>& make, QSize size,
                              const std::function<bool(const TVecDataList&)>& readBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("design.svg"));
    const auto write = [&] {
        TVecDraw engine;
        TVecDataList objects = make();
        QByteArray document;
        QFile file(path);
        return engine.Files.SaveVectorToSVGFile(document, objects, 1, std::nullopt, size, 2, 96) &&
                       file.open(QIODevice::WriteOnly) && file.write(document) == document.size()
                   ? 0
                   : 1;
    };
    // A child has only the thread that forked it: the pool's threads, which
    // Qt's picture conversions hand work to, are ended first, or the child
    // would wait for ever for a thread it does not have.
    QThreadPool::globalInstance()->waitForDone();
    TReopened r;
    const testsupport::TBoundedResult written = testsupport::RunBounded(write, 4 * testsupport::kHostileInputBytes, 60);
    r.written = written.exited && written.exitCode == 0;
    r.writeSeconds = written.seconds;
    if (!r.written) return r;
    const auto open = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return 2;
        TVecDataList objects;
        if (ImportSvgDocument(file.readAll(), {}, 1, objects).Reader == 0) return 3;
        return readBack(objects) ? 0 : 4;
    };
    r.open = testsupport::RunBounded(open, testsupport::kHostileInputBytes, testsupport::kHostileInputSeconds);
    return r;
}

void ExpectOpenedWithinBounds(const TReopened& r, const char* what) {
    ASSERT_TRUE(r.written) << "the document was not written";
    std::printf("%s: opened in %.3f s of processor time, %.1f MB more memory\n", what, r.open.seconds,
                double(r.open.peakExtraBytes) / (1 << 20));
    EXPECT_TRUE(r.open.exited) << (r.open.timedOut ? "over a second" : "ended by a signal ") << r.open.signal;
    EXPECT_EQ(r.open.exitCode, 0) << "2 unreadable, 3 refused (out of memory past 256 MB), 4 not what was written";
}

} // namespace

// A document of the most copies the export writes opens again with every
// copy its motifs lay.
TEST(SvgExport, TheMostCopiesADocumentHoldsOpenAgainWithinASecondAnd256MB) {
    const TReopened r = SavedAndOpenedAgain([] { return ZigzagMotifs(svglimits::kMaxMotifUses); }, {2000, 700},
                                            [](const TVecDataList& objects) {
                                                std::int64_t copies = 0;
                                                for (const auto& o : objects) copies += o->IsMotive ? o->MotiveCount : 0;
                                                return copies == svglimits::kMaxMotifUses;
                                            });
    ExpectOpenedWithinBounds(r, "the most copies");
}

namespace {

using svglimits::kBoxCharacterWeight;
using svglimits::kElementWeight;
using svglimits::kMaxDocumentWeight;
using svglimits::kSegmentWeight;

TVecDataList Times(std::int64_t n, const std::function<std::unique_ptr<TVecData>()>& make) {
    TVecDataList objects;
    for (std::int64_t i = 0; i < n; ++i) objects.push_back(make());
    return objects;
}

// A plain text of 99,984 characters, a line break every 1,000 (within what
// the import reads of one text).
QString LongPlainText() {
    QString text(99'984, u'a');
    for (qsizetype i = 999; i < text.size(); i += 1000) text[i] = u'\n';
    return text;
}

// Designs of one kind of part each, as many of it as the weight of a
// document lets through, worked out from the weights: make(0) at the most,
// make(1) one more, which weighs too much.
struct TWeighedDesign {
    const char* what;
    std::function<TVecDataList(std::int64_t more)> make;
    std::function<bool(const TVecDataList&)> readBack;
};

std::vector<TWeighedDesign> WeighedDesigns() {
    const std::int64_t segments = kMaxDocumentWeight - kElementWeight;
    const std::int64_t paths = kMaxDocumentWeight / (kElementWeight + kSegmentWeight);
    // A box of 100 characters each of its own colour, and an empty second line.
    const std::int64_t box = 3 * kElementWeight + 100 * (kBoxCharacterWeight + kElementWeight);
    const std::int64_t boxes = kMaxDocumentWeight / box;
    const std::int64_t plain = kElementWeight + 99'984 / svglimits::kPlainCharactersPerWeight + 99 * kElementWeight;
    const std::int64_t texts = kMaxDocumentWeight / plain;
    // Fill and line gradients of three and two colours on a path of two segments.
    const std::int64_t graded = 5 * kElementWeight + 2 * kSegmentWeight + 5 * svglimits::kColourWeight;
    const std::int64_t gradients = kMaxDocumentWeight / graded;
    // The most copies, on two zigzags of 40 segments with a child of one,
    // stored and defined, and a path of what weight is left.
    const std::int64_t zigzag = kElementWeight + 40 * kSegmentWeight + 2 * (kElementWeight + kSegmentWeight);
    const std::int64_t rest =
        kMaxDocumentWeight - 2 * zigzag - svglimits::kMaxMotifUses * svglimits::kUseWeight - kElementWeight;
    const auto counted = [](std::int64_t n, int kind) {
        return [n, kind](const TVecDataList& o) {
            return std::int64_t(o.size()) == n && std::all_of(o.begin(), o.end(), [&](const auto& x) { return x->Kind == kind; });
        };
    };
    return {
        {"a path of the most segments", [=](std::int64_t more) { return Times(1, [&] { return vectest::RandomPath(1, segments + more); }); },
         [=](const TVecDataList& o) { return o.size() == 1 && o[0]->Count == segments; }},
        // A vertex weighs as a segment: each is a line of three points as it is read.
        {"a polygon of the most vertices",
         [=](std::int64_t more) {
             return Times(1, [&] {
                 auto polygon = vectest::RandomPath(1, segments + more - 1);
                 polygon->Kind = 0;
                 return polygon;
             });
         },
         // Read as a path of a line from each vertex to the next.
         [=](const TVecDataList& o) { return o.size() == 1 && o[0]->Count == segments - 1; }},
        {"paths of a segment", [=](std::int64_t more) { return Times(paths + more, [] { return vectest::RandomPath(1, 1); }); },
         counted(paths, 1)},
        {"text boxes of a style to a character",
         [=](std::int64_t more) {
             return Times(boxes + more, [] { return vectest::TextBox(1, QString(100, u'x'), QString()); });
         },
         counted(boxes, 5)},
        {"plain texts of lines",
         [=](std::int64_t more) { return Times(texts + more, [] { return vectest::PlainText(1, LongPlainText()); }); },
         [=](const TVecDataList& o) { return counted(texts, 4)(o) && o[0]->Text == LongPlainText(); }},
        {"paths of gradients", [=](std::int64_t more) { return Times(gradients + more, [] { return vectest::LaidGradientPath(1); }); },
         counted(gradients, 1)},
        {"the most motif copies beside a path",
         [=](std::int64_t more) {
             TVecDataList o = ZigzagMotifs(svglimits::kMaxMotifUses);
             o.push_back(vectest::RandomPath(1, rest + more));
             return o;
         },
         [=](const TVecDataList& o) {
             return o.size() == 3 && o[0]->MotiveCount + o[1]->MotiveCount == svglimits::kMaxMotifUses &&
                    o[2]->Count == rest;
         }},
    };
}

} // namespace

// What Save As .svg writes at the most our open reads again within a second
// and 256 MB with every part; one part more is refused before anything is
// written, saying why.
TEST(SvgExport, TheHeaviestDocumentsOpenWithinASecondAnd256MBAndHeavierAreRefusedAtOnce) {
    for (const TWeighedDesign& design : WeighedDesigns()) {
        SCOPED_TRACE(design.what);
        const TReopened r = SavedAndOpenedAgain([&] { return design.make(0); }, {2000, 700}, design.readBack);
        ExpectOpenedWithinBounds(r, design.what);
        // Made and refused by a process of its own too, which leaves this
        // one's memory as it was for the next open.
        const auto refuse = [&] {
            TVecDataList heavier = design.make(1);
            TVecDraw engine;
            QByteArray refused;
            TSvgExportRefusal why = TSvgExportRefusal::None;
            // Processor time, as the writing's is counted, whatever the machine's load.
            const std::clock_t start = std::clock();
            const bool saved = engine.Files.SaveVectorToSVGFile(refused, heavier, 1, std::nullopt, {2000, 700}, 2, 96, &why);
            const double atOnce = double(std::clock() - start) / CLOCKS_PER_SEC;
            std::printf("%s and one more: refused in %.3f s, the most written in %.3f s\n", design.what, atOnce,
                        r.writeSeconds);
            if (saved || !refused.isEmpty() || why != TSvgExportRefusal::TooManyParts) return 1;
            return atOnce * 4 < r.writeSeconds ? 0 : 2;
        };
        const testsupport::TBoundedResult refusal = testsupport::RunBounded(refuse, 4 * testsupport::kHostileInputBytes, 60);
        EXPECT_TRUE(refusal.exited && refusal.exitCode == 0)
            << "exit " << refusal.exitCode << ": 1 not refused for its weight, 2 not at once";
    }
    const QString told = SvgExportRefusalText(TSvgExportRefusal::TooManyParts, QStringLiteral("/a/b.svg"));
    EXPECT_TRUE(told.contains(QStringLiteral("b.svg")) && told.contains(QStringLiteral("250,000 path segments")))
        << told.toStdString();
}

namespace {

// A path filled with a pattern of noise `side` dots square: at 560 its
// pictures take nearly all the room a picture has in a document.
std::unique_ptr<TVecData> NoisePatternPath(int side) {
    auto path = PathObject(1, {{20, 20}, {60, 20}, {60, 60}, {20, 20}}, true);
    path->PatternFill = true;
    path->PatternImage = std::make_unique<TSelvanBitmap>();
    if (!path->PatternImage->Create(side, side, 24, nullptr)) return path;
    std::uint32_t seed = 7;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < 3 * side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            path->PatternImage->Handle.Row(y)[x] = std::uint8_t(seed >> 24);
        }
    return path;
}

// The bytes of the base64 texts of a document's pictures.
std::int64_t PictureTextBytes(const QByteArray& document) {
    std::int64_t bytes = 0;
    for (qsizetype at = document.indexOf("base64,"); at >= 0; at = document.indexOf("base64,", at)) {
        at += 7;
        bytes += document.indexOf('"', at) - at;
    }
    return bytes;
}

} // namespace

// A pattern weighs its group and its pictures what their text takes, one
// for every 64 bytes: as many pattern paths as that lets through, of large
// pictures or small, open again within a second and 256 MB, and one more is
// refused.
TEST(SvgExport, PatternsWeighTheirGroupAndWhatTheirPicturesTake) {
    for (const int side : {560, 4}) {
        SCOPED_TRACE(side);
        TVecDataList one;
        one.push_back(NoisePatternPath(side));
        TVecDraw engine;
        QByteArray document;
        ASSERT_TRUE(engine.Files.SaveVectorToSVGFile(document, one, 1, std::nullopt, {200, 200}, 2));
        const std::int64_t pictures = PictureTextBytes(document);
        ASSERT_GT(pictures, side * side) << "the pictures were not written";
        // The path's element, its segment and its pattern group, then its pictures.
        const auto weight = [&](std::int64_t paths) {
            const std::int64_t per = svglimits::kPictureBytesPerWeight;
            return paths * (6 * kElementWeight + kSegmentWeight) + (paths * pictures + per - 1) / per;
        };
        std::int64_t most = 0;
        while (weight(most + 1) <= kMaxDocumentWeight) ++most;
        ASSERT_GT(most, 1);
        const auto paths = [side](std::int64_t n) { return Times(n, [side] { return NoisePatternPath(side); }); };
        const TReopened r = SavedAndOpenedAgain([&] { return paths(most); }, {200, 200}, [&](const TVecDataList& o) {
            return std::int64_t(o.size()) == most && o.back()->PatternFill && o.back()->PatternImage;
        });
        ExpectOpenedWithinBounds(r, side > 4 ? "the most large pattern pictures" : "the most small patterns");
        TVecDataList heavier = paths(most + 1);
        QByteArray refused;
        TSvgExportRefusal why = TSvgExportRefusal::None;
        EXPECT_FALSE(engine.Files.SaveVectorToSVGFile(refused, heavier, 1, std::nullopt, {200, 200}, 2, 96, &why));
        EXPECT_EQ(why, TSvgExportRefusal::TooManyParts);
        EXPECT_TRUE(refused.isEmpty());
    }
}

namespace {

// The objects drawn by our renderer and their document by rsvg-convert,
// each on white; a null picture of rsvg-convert's when it fails.
std::pair<QImage, QImage> DrawnByUsAndRsvg(const QString& document, TVecDataList& objects, QSize size) {
    QImage ours(size, QImage::Format_RGB32);
    ours.fill(Qt::white);
    {
        QPainter painter(&ours);
        TVecRenderer(painter, {}, {}).DrawList(objects);
    }
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("drawing.svg")), png = dir.filePath(QStringLiteral("drawing.png"));
    QFile file(svg);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.toUtf8()) < 0) return {ours, {}};
    file.close();
    const QStringList arguments = {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), png, svg};
    EXPECT_EQ(RunTool(QStringLiteral("rsvg-convert"), arguments), 0);
    return {ours, QImage(png).convertToFormat(QImage::Format_RGB32)};
}

// A motif down the page at 0.75, without children yet: two stations,
// (120, 40) and (120, 115), where the copies turn a quarter to the right.
std::unique_ptr<TVecData> DownThePageMotif() {
    auto motif = PathObject(1, {{120, 40}, {120, 90}, {120, 140}, {120, 190}}, false);
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = 2;
    motif->MotiveProportion = 0.75;
    motif->Children = std::make_unique<TVecDataList>();
    return motif;
}

} // namespace

// The texts of a motif are stored with it and read back as they were, and
// each copy at a station is laid, turned and scaled as our canvas draws it.
TEST(SvgExport, MotifTextsAreStoredWithItAndPlacedAtEachStation) {
    const std::pair<const char*, std::function<std::unique_ptr<TVecData>()>> kinds[] = {
        {"plain text", [] {
             auto text = vectest::PlainText(1, QStringLiteral("HIH"));
             text->Font.lfHeight = 24;
             return text;
         }},
        {"text box", [] {
             auto box = vectest::TextBox(1, QStringLiteral("HH"), QStringLiteral("II"));
             box->Angle = 0;
             for (auto& line : box->Lines->LineList)
                 for (auto& w : line->Items) w->Font.lfHeight = 24, w->Font.lfWeight = 700;
             return box;
         }},
    };
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        TVecDataList objects;
        auto motif = DownThePageMotif();
        motif->Children->push_back(make());
        const TVecData& text = *motif->Children->front();
        motif->MotiveCentreX = (text.Bounds.left + text.Bounds.right) / 2.0;
        motif->MotiveCentreY = (text.Bounds.top + text.Bounds.bottom) / 2.0;
        objects.push_back(std::move(motif));

        const QString document = Export(objects, 1, std::nullopt, {240, 200});
        ExpectWellFormed(document);
        // The text is written once, scaled about the motif's centre, and placed at each station.
        const QString placed = AfterTheStoredChildren(document);
        EXPECT_EQ(placed.count(QStringLiteral("<text")), 1);
        EXPECT_EQ(UsesOf(placed, QStringLiteral("motive0_copy")).size(), 2u);

        TVecDataList back;
        ASSERT_EQ(ImportSvgDocument(document.toUtf8(), {}, 1, back).Reader, 1);
        ASSERT_EQ(back.size(), 1u);
        ASSERT_TRUE(back[0]->Children);
        ASSERT_EQ(back[0]->Children->size(), 1u);
        const TVecData& r = *back[0]->Children->front();
        EXPECT_EQ(r.Kind, text.Kind);
        if (text.Kind == 5) ExpectSameLines(r, text);
        else EXPECT_EQ(std::tuple(r.Text, r.Bounds.left, r.Bounds.top), std::tuple(text.Text, text.Bounds.left, text.Bounds.top));

        // The made-up character fields of the box fixture are laid one way
        // by our canvas and another by a viewer; the plain text shows where
        // both put a placed copy.
        if (text.Kind == 5) continue;
        const auto [ours, theirs] = DrawnByUsAndRsvg(document, objects, {240, 200});
        ASSERT_EQ(theirs.size(), QSize(240, 200));
        // One copy about each station, (120, 40) and (120, 115); the two
        // renderers' glyphs differ a little, their places must not.
        for (const QRect area : {QRect(60, 0, 120, 78), QRect(60, 78, 120, 122)}) {
            const QRect a = svgtest::InkBox(ours, area), b = svgtest::InkBox(theirs, area);
            SCOPED_TRACE(testing::Message() << "ours " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                            << ", theirs " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height());
            ASSERT_FALSE(a.isEmpty());
            ASSERT_FALSE(b.isEmpty());
            EXPECT_GT(a.height(), a.width()) << "the copy is not turned down the path";
            EXPECT_LE(std::abs(a.center().x() - b.center().x()), 4);
            EXPECT_LE(std::abs(a.center().y() - b.center().y()), 4);
            EXPECT_LE(std::abs(a.height() - b.height()), 6);
            EXPECT_LE(std::abs(a.width() - b.width()), 6);
        }
    }
}

// A motif's path copies are defined once and placed by uses, turned to the
// path and at their stored line width: a viewer draws each where our canvas
// does. An export of a rectangle places only the parts of a copy inside it.
TEST(SvgExport, MotifPathCopiesAreDefinedOnceAndPlacedWhereOurCanvasDrawsThem) {
    TVecDataList objects;
    auto motif = DownThePageMotif();
    motif->MotiveCentreX = 20, motif->MotiveCentreY = 10;
    // A bar 40 wide and 20 high about the centre, drawn 30 by 15, and its line 6 wide.
    auto bar = PathObject(1, {{0, 0}, {40, 0}, {40, 0}, {40, 0}, {40, 20}, {40, 20}, {40, 20}, {0, 20}, {0, 20},
                              {0, 20}, {0, 0}, {0, 0}, {0, 0}},
                          true);
    bar->Fill = true;
    bar->FillColor = 0xFF0000;
    bar->PenWidth = 6;
    motif->Children->push_back(std::move(bar));
    objects.push_back(std::move(motif));

    const QString document = Export(objects, 1, std::nullopt, {240, 200});
    ExpectWellFormed(document);
    const QString placed = AfterTheStoredChildren(document);
    EXPECT_EQ(placed.count(QStringLiteral("<path ")), 1);
    EXPECT_EQ(UsesOf(placed, QStringLiteral("motive0_copy")).size(), 2u);
    const auto [ours, theirs] = DrawnByUsAndRsvg(document, objects, {240, 200});
    ASSERT_EQ(theirs.size(), QSize(240, 200));
    for (const QRect area : {QRect(60, 0, 120, 78), QRect(60, 78, 120, 122)}) {
        const QRect a = svgtest::InkBox(ours, area), b = svgtest::InkBox(theirs, area);
        SCOPED_TRACE(testing::Message() << "ours " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                        << ", theirs " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height());
        ASSERT_FALSE(a.isEmpty());
        // Turned a quarter: 15 + 6 across, 30 + 6 down.
        EXPECT_NEAR(a.width(), 21, 2);
        EXPECT_NEAR(a.height(), 36, 2);
        EXPECT_LE(std::abs(a.left() - b.left()), 1);
        EXPECT_LE(std::abs(a.top() - b.top()), 1);
        EXPECT_LE(std::abs(a.width() - b.width()), 1);
        EXPECT_LE(std::abs(a.height() - b.height()), 1);
    }

    // Two more parts far above and below the bar (the motif's centre stays
    // where it was): the turned copies put them left and right of the
    // rectangle, so each use places the bar alone.
    objects[0]->Children->push_back(PathObject(1, {{0, -600}, {10, -600}, {20, -600}, {40, -600}}, false));
    objects[0]->Children->push_back(PathObject(1, {{0, 620}, {10, 620}, {20, 620}, {40, 620}}, false));
    const QString part = Export(objects, 1, TVecRect{0, 0, 240, 200}, {240, 200});
    EXPECT_TRUE(UsesOf(part, QStringLiteral("motive0_copy")).empty());
    EXPECT_EQ(UsesOf(part, QStringLiteral("motive0_copy_0")).size(), 2u);
    EXPECT_TRUE(UsesOf(part, QStringLiteral("motive0_copy_1")).empty());
    EXPECT_TRUE(UsesOf(part, QStringLiteral("motive0_copy_2")).empty());
    TVecDataList back;
    ASSERT_EQ(ImportSvgDocument(part.toUtf8(), {}, 1, back).Reader, 1);
    ASSERT_EQ(back.size(), 1u) << "the copies came in as objects of their own";
    ASSERT_TRUE(back[0]->Children);
    EXPECT_EQ(back[0]->Children->size(), 3u);
}

// A copy of a motif's paths that lies wholly outside the document is not
// placed: a viewer would show none of it, as our canvas draws none. Of a
// hundred stations ten apart along y = 50, a document 200 wide shows the
// copies up to x = 200 (each reaches 8 beyond its station: half the bar, 2,
// and its line's margin, 6).
TEST(SvgExport, MotifCopiesOutsideTheDocumentAreNotPlaced) {
    TVecDataList objects;
    // An anchor at x = 500, inside the rectangle exported below.
    auto motif = PathObject(1, {{0, 50}, {150, 50}, {350, 50}, {500, 50}, {650, 50}, {850, 50}, {1000, 50}}, false);
    motif->IsMotive = true;
    motif->MotiveMode = 1;
    motif->MotiveCount = 100;
    motif->MotiveProportion = 1;
    motif->MotiveCentreX = 2, motif->MotiveCentreY = 2;
    motif->Children = std::make_unique<TVecDataList>();
    motif->Children->push_back(PathObject(1, {{0, 0}, {4, 0}, {4, 4}, {4, 4}}, false));
    objects.push_back(std::move(motif));
    int shown = 0;
    for (int i = 0; i < 100; ++i) shown += 10 * i - 8 < 200 ? 1 : 0;
    const QString document = Export(objects, 1, std::nullopt, {200, 120});
    EXPECT_EQ(int(UsesOf(document, QStringLiteral("motive0_copy")).size()), shown);
    // An export of a rectangle shows its own part of the design.
    const QString part = Export(objects, 1, TVecRect{400, 0, 600, 120}, {200, 120});
    const std::vector<QTransform> uses = UsesOf(part, QStringLiteral("motive0_copy"));
    ASSERT_EQ(uses.size(), 21u);  // x = 400 to 600
    // The copy's centre, (2, 2) in the design, is defined at (-398, 2) in the
    // document and placed on the rectangle's left edge.
    EXPECT_NEAR(uses.front().map(QPointF(2 - 400, 2)).x(), 0, 1e-3);
}

// A plain text goes out standing on its baseline at the size our canvas
// draws it: a viewer draws it where our canvas does, level or turned, and
// our reader puts it back where it was.
TEST(SvgExport, PlainTextsStandWhereViewersDrawThem) {
    const struct {
        const char* name;
        std::int32_t escapement, height;
    } cases[] = {{"level", 0, 40},
                 {"turned a quarter", 900, 40},
                 {"turned 30 degrees", 300, 40},
                 {"a height below zero, as older records hold it", 0, -40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TVecDataList objects;
        auto text = vectest::PlainText(1, QStringLiteral("Hjgy"));
        text->Font = vectest::Font("DejaVu Sans", c.height);
        text->Font.lfEscapement = c.escapement;
        text->PenColor = 0;
        text->Bounds = {60, 130, 160, 170};
        objects.push_back(std::move(text));
        const QString document = Export(objects, 1, std::nullopt, {240, 200});

        TVecDataList back;
        ASSERT_EQ(ImportSvgDocument(document.toUtf8(), {}, 1, back).Reader, 1);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(std::pair(back[0]->Bounds.left, back[0]->Bounds.top), std::pair(60, 130));
        EXPECT_EQ(back[0]->Font.lfEscapement, c.escapement);
        EXPECT_EQ(back[0]->Font.lfHeight, 40);

        const auto [ours, theirs] = DrawnByUsAndRsvg(document, objects, {240, 200});
        ASSERT_EQ(theirs.size(), QSize(240, 200));
        const QRect a = svgtest::InkBox(ours, ours.rect()), b = svgtest::InkBox(theirs, theirs.rect());
        SCOPED_TRACE(testing::Message() << "ours " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                        << ", theirs " << b.x() << "," << b.y() << " " << b.width() << "x" << b.height());
        ASSERT_FALSE(a.isEmpty());
        // The descent is 9 dots at this size; the glyphs of the two renderers differ by a dot or two.
        EXPECT_LE((a.topLeft() - b.topLeft()).manhattanLength(), 3);
        EXPECT_LE((a.bottomRight() - b.bottomRight()).manhattanLength(), 3);
    }
}

// A turned text box is written at its origin turned about its centre
// (counterclockwise on the screen for a positive angle), its lines from there.
TEST(SvgExport, TurnedTextBoxesStartAtTheirTurnedOrigin) {
    const std::tuple<double, const char*, const char*> cases[] = {
        {90, "translate(60, 51)", "rotate(-90)"},
        {-30, "translate(", "rotate(30)"},
        {360, nullptr, nullptr},
    };
    for (const auto& [angle, translate, rotate] : cases) {
        SCOPED_TRACE(angle);
        TVecDataList objects;
        objects.push_back(vectest::TextBox(1, QStringLiteral("ab"), QString()));
        objects[0]->Angle = angle;
        objects[0]->BoxLeft = 70, objects[0]->BoxTop = 61;  // 10 to the right of the centre (60, 61)
        const QString document = Export(objects, 1);
        if (translate) {
            EXPECT_TRUE(document.contains(QLatin1String(translate)));
            EXPECT_TRUE(document.contains(QStringLiteral("<g transform=\"") + QLatin1String(rotate)));
        } else {
            EXPECT_FALSE(document.contains(QStringLiteral("transform=")));
            EXPECT_TRUE(document.contains(QStringLiteral("<tspan x=\"70 ")));
        }
    }
}

// A text box of a height below zero draws in a viewer (rsvg-convert) at the
// size the canvas draws it: its characters as tall (where the two place
// them along the line is another matter).
TEST(SvgExport, ATextBoxOfAHeightBelowZeroDrawsAtTheCanvasSize) {
    for (const std::int32_t height : {-40, 40}) {
        SCOPED_TRACE(height);
        TVecDataList objects;
        objects.push_back(texttest::Box(u"HIH", 30, 120, 48, 28));
        for (const auto& w : objects[0]->Lines->LineList[0]->Items) w->Font.lfHeight = height;
        const auto [ours, theirs] = DrawnByUsAndRsvg(Export(objects, 1, std::nullopt, {240, 200}), objects, {240, 200});
        ASSERT_EQ(theirs.size(), QSize(240, 200));
        const QRect a = svgtest::InkBox(ours, ours.rect()), b = svgtest::InkBox(theirs, theirs.rect());
        SCOPED_TRACE(testing::Message() << "ours " << a.x() << "," << a.y() << " " << a.width() << "x" << a.height()
                                        << ", rsvg-convert's " << b.x() << "," << b.y() << " " << b.width() << "x"
                                        << b.height());
        ASSERT_FALSE(a.isEmpty());
        ASSERT_FALSE(b.isEmpty());
        EXPECT_LE(std::abs(a.height() - b.height()), 1);
    }
}

