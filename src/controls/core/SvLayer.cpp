/*
 * Gives layers their temporary files and keeps each layer's small preview picture in step with its
 * image. A name made by MakeLayerTempName goes into a process-wide set, and the destructor
 * consults that set before it deletes anything. PaintLayerStretched redraws the preview whole or
 * in part, and a stamp of the last whole drawing lets it skip work when nothing changed.
 */
#include "controls/core/SvLayer.h"

#include "controls/core/TileCompositor.h"
#include "foundation/core/CallTrace.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/UserFolders.h"

#include <QRandomGenerator>
#include <QSet>

namespace {

// Names this process created for its layers: a layer deletes only these.
QSet<QString>& CreatedLayerFiles()
{
    static QSet<QString> names;
    return names;
}

} // namespace

QString MakeLayerTempName()
{
    LOG_SCOPE("");
    const QString folder = platform::ProcessTempDir();
    if (folder.isEmpty()) return {};
    // Every number taken leaves the loop after at most a few rounds; the
    // bound keeps a full folder from spinning.
    for (int attempt = 0; attempt < 4 * 32768; ++attempt) {
        const std::uint32_t n = QRandomGenerator::global()->bounded(32768u) & 0xFFFFF;
        const QString name = platform::JoinPath(folder, QString::asprintf("TSvL%05X.TMP", n));
        platform::TFile file;
        if (platform::CreateExclusiveFile(name, file)) {
            CreatedLayerFiles().insert(name);
            return name;
        }
    }
    return {};
}

TSvLayer::TSvLayer(bool hasMask) : TSvLayer(QString(), QString(), hasMask) {}

TSvLayer::TSvLayer(const QString& name, const QString& tempFileName, bool hasMask)
    : HasMask(hasMask),
      Name(name),
      TempFileName(tempFileName),
      Preview(std::make_unique<TSelvanBitmap>()),
      Image(std::make_unique<TUnionBitmap>())
{
    if (hasMask) LayerMask = std::make_unique<TUnionBitmap>();
}

TSvLayer::~TSvLayer()
{
    // Taking the name out of the set doubles as the ownership test: a TempFileName that came from
    // elsewhere is not in it, so that file stays on disk.
    if (!TempFileName.isEmpty() && CreatedLayerFiles().remove(TempFileName) && platform::FileExists(TempFileName))
        platform::DeleteFileAt(TempFileName);
}

void TSvLayer::PaintLayerStretched(const RGBQUAD* colors, bool rebuild, const TRect& rect)
{
    LOG_SCOPE("");
    if (!Image || !Image->IsCreated()) return;
    const bool indexed = Image->BitsPerPixel == 8;
    // Only four zeros mean the whole layer; a rectangle such as (5, 5, 5, 5) still takes the
    // partial path.
    bool whole = rect.left == 0 && rect.top == 0 && rect.right == 0 && rect.bottom == 0;
    if (!Preview->IsAllocated()) {
        if (!Preview->Create(kLayerPreviewSize, kLayerPreviewSize, indexed ? 8 : 24, indexed ? colors : nullptr))
            return;
        Preview->FillColor(Image->GetBackColor(), 0, 0, kLayerPreviewSize, kLayerPreviewSize);
        previewStamp_.Forget();
        // A new preview holds nothing but background, so even a partial request must draw all of
        // it.
        whole = true;
    } else if (indexed && colors) {
        // Colours are set before the stamp is tested, so a palette change reaches an 8-bit preview
        // even when its pixels are not redrawn.
        Preview->SetColors(0, 256, colors);
    }
    auto dc = Preview->CreateDC();
    if (!dc) return;
    dc->SetStretchBltMode(platform::COLORONCOLOR);
    if (whole) {
        const TComposeStep step{Image.get(), nullptr};
        const std::span<const TComposeStep> steps(&step, 1);
        const int level = TUnionBitmap::ChooseLevel(double(kLayerPreviewSize) / Image->Width,
                                                    double(kLayerPreviewSize) / Image->Height);
        if (previewStamp_.Holds(steps, level, kLayerPreviewSize, kLayerPreviewSize)) return;
        // Forgotten before drawing and remembered only when the compositor succeeds; after the
        // fallback stretch the next whole request draws again.
        previewStamp_.Forget();
        if (ComposeTilesScaled(Preview->View(), *Image, nullptr, 0, 0, Image->Width, Image->Height,
                               kLayerPreviewSize, kLayerPreviewSize))
            previewStamp_.Remember(steps, level, kLayerPreviewSize, kLayerPreviewSize);
        else
            Image->StretchBltToDC(dc.get(), 0, 0, kLayerPreviewSize, kLayerPreviewSize, 0, 0, Image->Width,
                                  Image->Height, platform::SRCCOPY);
        return;
    }
    // After a partial update the stamp no longer describes the preview, so the next whole request
    // must redraw.
    previewStamp_.Forget();
    if (Image->Width <= 0 || Image->Height <= 0) return;
    const std::int32_t x = MulDivTrunc(rect.left, kLayerPreviewSize, Image->Width);
    const std::int32_t y = MulDivTrunc(rect.top, kLayerPreviewSize, Image->Height);
    // Both edges are scaled and then subtracted. On a 2000 pixel wide image, 100 to 103 gives 25
    // and 25, a width of 0, which the stretch below raises to 1.
    const std::int32_t w = MulDivTrunc(rect.right, kLayerPreviewSize, Image->Width) - x;
    const std::int32_t h = MulDivTrunc(rect.bottom, kLayerPreviewSize, Image->Height) - y;
    Image->StretchBltToDC(dc.get(), x, y, std::max(1, w), std::max(1, h), rect.left, rect.top, rect.Width(),
                          rect.Height(), platform::SRCCOPY);
}

// SavedImage and SavedMask keep their tiles.
void TSvLayer::UnloadTiles()
{
    if (Image && Image->IsCreated()) Image->ReleaseTileCache();
    if (LayerMask && LayerMask->IsCreated()) LayerMask->ReleaseTileCache();
}
