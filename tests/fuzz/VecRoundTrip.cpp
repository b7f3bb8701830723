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

// Each writer once more on what it read: the same bytes again, so nothing
// changed on the way through it (the first pass may settle what the reader
// of outside data let in).
template <class Through>
void ExpectSettled(const TVecDataList& objects, std::int32_t window, Through through) {
    TVecDataList once, twice, thrice;
    (void)through(objects, window, once);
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
                for (const auto& w : line->Items) d += QString::fromUtf16(w->Char, std::clamp(w->CharLength, 1, 2));
        d += u'\n';
    }
    return d;
}

// The refusals a document of the program's own may meet: its limits (a
// design may hold more than one SVG document takes) or nothing that draws.
bool RefusedForItsSize(TSvgRefusal r) {
    return r == TSvgRefusal::NothingToDraw || r == TSvgRefusal::TooManyPoints || r == TSvgRefusal::TooManyElements ||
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

void ExpectSvgSettled(TVecDataList& objects, std::int32_t window) {
    TVecDataList once, twice;
    if (!ThroughSvg(objects, window, once)) return;
    Check(ThroughSvg(once, window, twice), "the SVG import reads the second export");
    const QString first = Digest(once), second = Digest(twice);
    if (first != second) std::fprintf(stderr, "first:\n%s\nsecond:\n%s\n", qPrintable(first), qPrintable(second));
    Check(first == second, "the second SVG import reads what the first did");
}

} // namespace

void CheckVectorRoundTrip(TVecDataList& objects, std::int32_t window) {
    for (const auto& o : objects) o->WindowNumber = window;
    DrawVectorObjects(objects);
    ExpectSettled(objects, window, ThroughVectorBlock);
    ExpectSettled(objects, window, ThroughVectorFile);
    ExpectSettled(objects, window, ThroughClipboard);
    ExpectSvgSettled(objects, window);
}

} // namespace fuzzsupport
