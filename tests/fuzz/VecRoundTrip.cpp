#include "VecRoundTrip.h"

#include "FuzzSupport.h"
#include "VecDrawFuzz.h"
#include "colour/core/Palette.h"
#include "platform/File.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecClipBlock.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/files/VecRecordFormat.h"
#include "vector/core/svg/SvgImport.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <cstdio>

namespace fuzzsupport {

namespace {

constexpr qsizetype kMostDocumentBytesReadBack = 4 << 20;

// A finding names the check that failed, so its replay says where.
void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "round trip: %s\n", what);
    __builtin_trap();
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the objects as a design's vector block and reads them back whole.
QByteArray ThroughVectorBlock(const TVecDataList& objects, std::int32_t window, TVecDataList& read) {
    const QString path = ScratchDir() + QStringLiteral("/round-trip.bin");
    {
        platform::TFile out(path, platform::TFileMode::CreateAlways);
        TVecBlockWriting write;
        write.flags = vecfile::kEveryWindow;
        write.containerVersion = 303;
        write.windowNumber = window;
        Check(WriteVecBlock(out, objects, write), "the vector block is written");
    }
    const QByteArray bytes = FileBytes(path);
    platform::TFile in(path, platform::TFileMode::Read);
    std::uint8_t flag = 0;
    Check(in.ReadU8(flag), "the block has its flag");
    TVecBlockReading how;
    how.windowNumber = window;
    Check(flag != 1 || ReadVecBlock(in, read, how), "the vector block reads again");
    return bytes;
}

QByteArray ThroughVectorFile(const TVecDataList& objects, std::int32_t window, TVecDataList& read) {
    const QString path = ScratchDir() + QStringLiteral("/round-trip.vst");
    TPalette palette;
    TVecFileSaving save;
    save.header.Number = 303;
    save.header.Width = 256;
    save.header.Height = 256;
    save.palette = &palette;
    save.objects = &objects;
    save.windowNumber = window;
    save.flags = vecfile::kEveryWindow;
    Check(WriteVecFile(path, save) == 0, "the .vst file is written");
    platform::TFile in(path, platform::TFileMode::Read);
    TPalette reread;
    SelvanFileHeader header;
    TVecBlockReading how;
    how.windowNumber = window;
    Check(ReadVecFileHead(in, reread, header) == 0 && ReadVecFileBlock(in, read, how), "the .vst file reads again");
    return FileBytes(path);
}

QByteArray ThroughClipboard(const TVecDataList& objects, std::int32_t window, TVecDataList& read) {
    const QByteArray block = vecclip::Write(objects, false);
    Check(vecclip::Read(block, window, false, read) == vecclip::TReadResult::Ok, "the clipboard block reads again");
    return block;
}

QString Number(double v) { return QString::number(v, 'g', 17); }

// A text's characters, a text box's with the colour of each and a "/" at each line's end.
QString CharactersOf(const TVecData& o) {
    QString t = o.Text;
    if (o.Lines)
        for (const auto& line : o.Lines->LineList) {
            for (const auto& w : line->Items)
                t += CharacterText(*w) + u'#' +
                     QString::number(w->Color, 16);
            t += u'/';
        }
    return t;
}

QString LayoutOf(const TGradientLayout& l) {
    QString d;
    for (const double v : l.Offsets) d += Number(v) + u' ';
    for (const double v : l.Matrix) d += Number(v) + u' ';
    return d + Number(l.FocusX) + u' ' + Number(l.FocusY) + u' ' + QString::number(l.Spread);
}

QString ColoursOf(const std::vector<platform::COLORREF>& colours) {
    QString d;
    for (const platform::COLORREF c : colours) d += QString::number(c, 16) + u' ';
    return d;
}

// What each binary writer keeps of an object, one line: its kind, points,
// characters, colours and gradients, then its children's lines down to
// `childDepth` levels (the clipboard block holds a motif's own children only).
void AddKept(QString& d, const TVecData& o, int depth, int childDepth) {
    d += QString(depth, u' ') + QString::number(o.Kind);
    // A stored rectangle or ellipse is its box, its pen and its fill: the
    // clipboard keeps no parts of one.
    const bool shape = o.Kind == 2 || o.Kind == 3;
    if (shape) {
        d += QStringLiteral(" box %1 %2 %3 %4").arg(o.Bounds.left).arg(o.Bounds.top).arg(o.Bounds.right).arg(o.Bounds.bottom);
        d += QStringLiteral(" width ") + Number(o.PenWidth) + QStringLiteral(" dash ") + QString::number(o.DashStyle);
    } else {
        d += (o.IsMotive ? QStringLiteral(" motif") : QString()) + QStringLiteral(" points");
        for (std::size_t i = 0; i < o.PathPointsHeld(); ++i)
            d += u' ' + Number(o.Points[i].x) + u',' + Number(o.Points[i].y);
        // A text box draws each character in its own colour, not the pen's.
        d += QStringLiteral(" text ") + CharactersOf(o);
    }
    if (o.Kind != 5) d += QStringLiteral(" pen ") + QString::number(o.PenColor, 16);
    d += QStringLiteral(" fill ") + QString::number(o.Fill) + u' ' + QString::number(o.FillColor, 16);
    if (o.Gradient)
        d += QStringLiteral(" gradient ") + QString::number(o.GradientKind) + u' ' + ColoursOf(o.GradientColors);
    if (o.GradientLayout) d += QStringLiteral(" laid ") + LayoutOf(*o.GradientLayout);
    if (o.PenGradient)
        d += QStringLiteral(" pen gradient ") + QString::number(o.PenGradient->Kind) + u' ' +
             ColoursOf(o.PenGradient->Colors) + LayoutOf(o.PenGradient->Layout);
    d += u'\n';
    // Only a motif draws (and keeps) children.
    if (!shape && o.IsMotive && o.Children && depth < childDepth)
        for (const auto& child : *o.Children) AddKept(d, *child, depth + 1, childDepth);
}

// Objects that draw nothing (no segment, no character) are left out by every writer.
QString Kept(const TVecDataList& objects, int childDepth) {
    QString d;
    for (const auto& o : objects)
        if (o->DrawsSomething()) AddKept(d, *o, 0, childDepth);
    return d;
}

// A finding that two digests differ shows both.
void CheckSame(const QString& before, const QString& after, const char* what) {
    if (before != after)
        std::fprintf(stderr, "before:\n%s\nafter:\n%s\n", qPrintable(before), qPrintable(after));
    Check(before == after, what);
}

// Each writer's first pass keeps what the reader of outside data let in; once
// more on what it read, it writes the same bytes again, so nothing changed
// on the way through it.
template <class Through>
void ExpectSettled(const TVecDataList& objects, std::int32_t window, Through through, const char* keeps,
                   int childDepth = INT_MAX) {
    TVecDataList once, twice, thrice;
    (void)through(objects, window, once);
    CheckSame(Kept(objects, childDepth), Kept(once, childDepth), keeps);
    const QByteArray second = through(once, window, twice);
    const QByteArray third = through(twice, window, thrice);
    Check(second == third, "a writer writes again what it wrote");
}

// What an SVG import makes: kinds and texts, in order.
QString Digest(const TVecDataList& objects) {
    QString d;
    for (const auto& o : objects) {
        d += QString::number(o->Kind) + u':' + o->Text;
        if (o->Lines)
            for (const auto& line : o->Lines->LineList)
                for (const auto& w : line->Items) d += CharacterText(*w);
        d += u'\n';
    }
    return d;
}

// The refusals a document of the program's own may meet: its limits (a
// design may hold more than one SVG document takes) or nothing that draws.
bool RefusedForItsSize(TSvgRefusal r) {
    return r == TSvgRefusal::NothingToDraw || r == TSvgRefusal::TooManyPoints || r == TSvgRefusal::TooManyElements ||
           r == TSvgRefusal::TooManyObjects || r == TSvgRefusal::TooManyCharacters ||
           r == TSvgRefusal::TooLarge || r == TSvgRefusal::TooDeep;
}

bool ThroughSvg(TVecDataList& objects, std::int32_t window, TVecDataList& read) {
    TVecDraw engine;
    QByteArray document;
    Check(engine.Files.SaveVectorToSVGFile(document, objects, window, std::nullopt, {256, 256}, 2) ||
              document.isEmpty(),
          "the SVG export writes a document or none");
    // A motif placed many times writes a large document from a small input:
    // read back only up to a size the replay's time allows.
    if (document.isEmpty() || document.size() > kMostDocumentBytesReadBack) return false;
    const TSvgImport import = ImportSvgDocument(document, ScratchDir(), window, read);
    if (import.Reader == 0) Check(RefusedForItsSize(import.Refusal), "the SVG import reads the export");
    return import.Reader != 0;
}

// What the SVG export and import keep of the objects: each text's and text
// box's characters, in order, with the colours they are drawn in (shapes
// come back as the paths that draw them alike, and a motif's copies for
// viewers as shapes of their own). A plain text whose box was never worked
// out has no place to be written at.
QString SvgKept(const TVecDataList& objects) {
    QString d;
    for (const auto& o : objects) {
        if (o->Count <= 0 || (o->Kind != 4 && o->Kind != 5)) continue;
        if (o->Kind == 4 && o->Bounds.left == INT_MAX) continue;
        d += QString::number(o->Kind) + u' ' + CharactersOf(*o);
        if (o->Kind == 4) d += QStringLiteral(" pen ") + QString::number(o->PenColor, 16);
        d += u'\n';
    }
    return d;
}

void ExpectSvgSettled(TVecDataList& objects, std::int32_t window) {
    TVecDataList once, twice;
    if (!ThroughSvg(objects, window, once)) return;
    CheckSame(SvgKept(objects), SvgKept(once), "the SVG export and import keep what was read");
    Check(ThroughSvg(once, window, twice), "the SVG import reads the second export");
    const QString first = Digest(once), second = Digest(twice);
    if (first != second) std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", qPrintable(first), qPrintable(second));
    Check(first == second, "the second SVG import reads what the first did");
}

} // namespace

void CheckVectorRoundTrip(TVecDataList& objects, std::int32_t window) {
    for (const auto& o : objects) o->WindowNumber = window;
    DrawVectorObjects(objects);
    ExpectSettled(objects, window, ThroughVectorBlock, "the vector block's first pass keeps what was read");
    ExpectSettled(objects, window, ThroughVectorFile, "the .vst file's first pass keeps what was read");
    ExpectSettled(objects, window, ThroughClipboard, "the clipboard block's first pass keeps what was read", 1);
    ExpectSvgSettled(objects, window);
}

} // namespace fuzzsupport
