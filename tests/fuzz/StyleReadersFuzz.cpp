// Style files and style illustrations from outside as the style windows list
// them: the first byte chooses the reader (the combination window's style
// thumbnail, the illustration browser's entry, or a combination's part list),
// the rest is the file. A thumbnail or tag keeps its size; the parts read
// hold together and are drawn as the combination draws them.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"

#include "style/core/CombiDrawing.h"
#include "style/core/CombiResultParts.h"
#include "style/core/CombiStyleFiles.h"
#include "style/core/IllustListing.h"

#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckThumbnail(const QString& path) {
    QImage thumbnail;
    std::int32_t version = 0;
    if (combi::ReadStyleThumbnail(path, thumbnail, version) != combi::TStyleRead::Drawn) return;
    // The thumbnail's size is the window's, never one from the file.
    TVecDataList none;
    const QImage blank = combi::StyleThumbnail(none);
    Check(thumbnail.size() == blank.size());
}

void CheckIllustEntry(const QString& path) {
    const std::optional<illustlist::TIllustEntry> entry = illustlist::ReadIllustEntry(path, 3);
    if (!entry) return;
    Check(entry->index == 3 && (entry->tag.isNull() || entry->tag.size() == QSize(200, 250)));
}

void CheckPartList(const QString& path) {
    combicompose::TCombiPartList list;
    combiparts::TGatherNotes notes;
    int asked = 0;
    const auto admit = [&](const stylefile::TStyleDataFileHeader&) { return ++asked % 2 == 1; };
    combiparts::ReadPartFiles({path, path}, admit, list, notes);
    Check(list.Count() <= 2 && list.names.size() == list.Count());
    fuzzsupport::DrawVectorObjects(list.fronts);
    fuzzsupport::DrawVectorObjects(list.backs);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    fuzzsupport::TInput input(data, size);
    const int reader = input.Byte() % 3;
    const QString name = reader == 1 ? QStringLiteral("style.sti") : QStringLiteral("style.sty");
    const QString path = fuzzsupport::InputFile(input.Data(), input.Size(), name);
    switch (reader) {
    case 0: CheckThumbnail(path); break;
    case 1: CheckIllustEntry(path); break;
    default: CheckPartList(path); break;
    }
    return 0;
}
