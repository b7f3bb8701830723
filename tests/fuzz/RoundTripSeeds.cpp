// Seeds of the round-trip targets: each reader's own seeds, and objects with
// the values no writer can write as that reader's bytes (a character XML
// cannot carry, a dash and a turn that are no numbers, a font far beyond any
// canvas, a start type the program does not know).
#include "FuzzSeedWriting.h"

#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/objects/VecByteStream.h"
#include "vector/core/objects/VecObjects.h"
#include "vector/core/svg/SvgTextBaseline.h"

#include <QDir>
#include <cmath>

namespace seedwriting {

namespace {

TVecDataList HostileObjects() {
    const QString nul(QChar(u'\0'));
    TVecDataList objects;
    objects.push_back(vectest::PlainText(0, QStringLiteral("a") + nul + QStringLiteral("b")));
    objects.push_back(vectest::TextBox(0, QStringLiteral("c") + nul, QStringLiteral("d")));
    auto dashed = vectest::Path(0, 1, 0.0, 0.0);
    dashed->DashStyle = 5;
    dashed->UserDash[0] = -4.99e216;
    dashed->UserDash[1] = -4.99e216;
    objects.push_back(std::move(dashed));
    objects.push_back(vectest::TextBox(0, QStringLiteral("turn"), QString()));
    objects.back()->Angle = std::nan("");
    objects.push_back(vectest::PlainText(0, QStringLiteral("big")));
    objects.back()->Font.lfHeight = 83886056;
    auto arrow = vectest::Path(0, 1, 5.0, 5.0);
    arrow->ArrowType[0] = 7;
    objects.push_back(std::move(arrow));
    // White space SVG's texts draw as blanks: tabs, line breaks of every kind, a blank line.
    objects.push_back(vectest::PlainText(0, QStringLiteral("Warp\tWeft\r\nSelvedge\n  \n\rend")));
    objects.push_back(vectest::PlainText(0, QStringLiteral("   ")));
    // Characters every writer carries that QString may take for something
    // else: a zero-width no-break space (a byte-order mark to fromUtf16) alone
    // and among others, a non-character and a character beyond the first plane.
    objects.push_back(vectest::TextBox(0, QString(QChar(0xFEFF)), QStringLiteral("a\uFEFF\uFDD0b")));
    TWordData& pair = *objects.back()->Lines->LineList[1]->Items.back();
    pair.Char[0] = QChar::highSurrogate(0x1F9F5), pair.Char[1] = QChar::lowSurrogate(0x1F9F5), pair.CharLength = 2;
    for (const auto& o : objects) o->CalcBoundRect();
    return objects;
}

} // namespace

void RoundTripSeeds() {
    CopySeeds("vector_block", "round_trip_vector_block");
    CopySeeds("vector_file", "round_trip_vector_file");
    CopySeeds("vector_clipboard", "round_trip_vector_clipboard");
    CopySeeds("svg_import", "round_trip_svg");
    CopySeeds("svg_tinyxml", "round_trip_svg");
    TVecDataList hostile = HostileObjects();
    for (std::size_t i = 0; i < hostile.size(); ++i) {
        TVecByteSink sink;
        sink.I32(182);
        sink.I32(1);
        WriteVecRecord(sink, *hostile[i], {182, 0, false, 0, 0}, -1, true);
        const QString name = QStringLiteral("hostile-%1").arg(i);
        Seed("round_trip_vector_block", name, Written([&](platform::TFile& f) { sink.Flush(f); }));
        TVecDataList one;
        one.push_back(std::move(hostile[i]));
        Seed("round_trip_vector_clipboard", name, vecclip::Write(one, false));
    }
    Seed("dxf_file", QStringLiteral("escaped-nul"),
         "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n8\r\n0\r\n10\r\n1\r\n20\r\n1\r\n40\r\n5\r\n1\r\n"
         "a\\U+0000b\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    // Texts whose blanks and formatted words are their own: an indent, chunks
    // that meet at a blank, words right after a colour's number.
    Seed("dxf_file", QStringLiteral("blanks-and-number-codes"),
         "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n10\r\n1\r\n20\r\n1\r\n40\r\n5\r\n1\r\n   indent\r\n"
         "0\r\nMTEXT\r\n10\r\n1\r\n20\r\n9\r\n40\r\n2\r\n3\r\nLorem ipsum \r\n3\r\ndolor{\\C1sit amet}\r\n1\r\n"
         " {\\H2.5xconsetetur}\\Psadipscing\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    // A plain text of our own export whose lines hold tabs, blanks and every
    // kind of line break, which our reader takes back as they stand.
    Seed("round_trip_svg", QStringLiteral("own-text-lines"),
         QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + kSvgGeneratorComment +
             "4.0, SVG Export Plug-In . SVG Version: 1.2 Build 100 -->\n<svg width=\"84.6666mm\" height=\"63.4999mm\" "
             "viewBox=\"0 0 320 240\" version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"default\">\n"
             "<text x=\"20\" y=\"60\" dominant-baseline=\"alphabetic\" font-family=\"DejaVu Sans\" font-size=\"20\" "
             "fill=\"#000000\" xml:space=\"preserve\"><tspan x=\"20\">Warp&#9;Weft&#13;&#10;</tspan><tspan x=\"20\" "
             "dy=\"24\">&#32;&#32;&#10;</tspan><tspan x=\"20\" dy=\"24\">&#13;</tspan><tspan x=\"20\" dy=\"24\">end"
             "</tspan></text>\n</svg>");
    Seed("round_trip_svg", QStringLiteral("anchored-positioned-text"),
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><text x='100' y='40' font-size='20' "
         "text-anchor='middle'>centred <tspan fill='red'>run</tspan></text><text x='10 22 34' y='80'>a\xf0\x9f\x98\x80" "b"
         "</text></svg>");
    Seed("round_trip_svg", QStringLiteral("spaced-turned-text"),
         "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><g transform='rotate(12.5)'>"
         "<text x='10' y='40' font-size='20' xml:space='preserve'> two  spaces </text></g></svg>");
}

} // namespace seedwriting
