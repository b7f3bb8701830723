/*
 * Traces a copy of the design's layer on a worker thread and turns the result into vector objects
 * that belong to the design's window. Both runs take the same path: CopyLayer fills a raster, a
 * TTraceJob fills a local result list while WaitWithProgress polls on the calling thread, each
 * result becomes a path coloured through ValueToColor, and AddObjects hands the paths to the
 * engine and selects them. The list and the TTraceControl are shared by both threads, so the list
 * is read only after the wait has ended.
 */
#include "tools/vectorizer/VectorizerRun.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "image/window/ProgressForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/trace/LineTrace.h"
#include "vector/core/trace/SurfaceTrace.h"
#include "vector/core/trace/TraceJob.h"
#include "vector/core/trace/TracedObjects.h"

#include <chrono>

namespace {

// Waits for the job, showing its progress and passing Cancel on, when a
// progress dialog runs it; without one (a run made by a test) just waits.
void WaitWithProgress(const TTraceJob& job, TTraceControl& control, const QString& title) {
    TProgressForm* progress = ProgressForm();
    if (progress) progress->SetTitle(title);
    // Cancel is only a request: the loop goes on until the job itself reports done, so no caller
    // reads results that the worker may still be writing.
    while (!job.Done()) {
        if (progress) {
            progress->SetProgress(control.Fraction());
            if (progress->Cancelled) control.Cancel = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    if (progress) progress->SetProgress(control.Fraction());
}

} // namespace

TVectorizerRun::TVectorizerRun(TMainImageForm& window) : window_(window) {}

bool TVectorizerRun::CopyLayer(TTraceRaster& raster) const {
    TUnionBitmap* layer = window_.Bitmap();
    if (layer && CopyTraceRaster(*layer, raster)) return true;
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

void TVectorizerRun::AddObjects(std::vector<std::unique_ptr<TVecData>>& objects) {
    TVecDraw* engine = VecDrawEngine();
    if (engine) ObjectCount = std::int32_t(AddTracedObjects(*engine, objects));
    // The traced objects are the window's selection, ready to be moved or changed.
    TNVector* layer = engine ? engine->CurrentNVector() : nullptr;
    if (layer && ObjectCount > 0) {
        TVecDataList& list = layer->ObjectList;
        // The new objects are taken to be the last ObjectCount entries. With 10 entries of which 3
        // were added, first is 7: entries 7 to 9 become selected and this window's older ones
        // deselected, while other windows' objects keep their state.
        const std::size_t first = list.size() - std::size_t(ObjectCount);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && list[i]->BelongsTo(window_.WindowNumber)) list[i]->Selected = i >= first;
        layer->HasSelection = true;
    }
    TMainImageForm::RefreshImage();
}

void TVectorizerRun::MakeContour(int minSize) {
    LOG_SCOPE("");
    TTraceRaster raster;
    if (!CopyLayer(raster)) return;
    TSurfaceSettings settings;
    settings.MinSize = std::max(minSize, 1);
    if (HasBgColors) settings.Background = BgColors;
    TTraceControl control;
    std::vector<TTracedOutline> outlines;
    {
        // The lambda uses the locals by reference, so they are declared outside this block and
        // outlive the job.
        TTraceJob job([&] { outlines = TraceSurfaces(raster, settings, control); });
        WaitWithProgress(job, control, QStringLiteral("Vectorizing..."));
    }
    // What was traced before a Cancel stays.
    std::vector<std::unique_ptr<TVecData>> objects;
    for (const TTracedOutline& o : outlines)
        if (auto object = MakeTracedPath(o.Segments, ValueToColor(o.Value), window_.WindowNumber, true, true))
            objects.push_back(std::move(object));
    AddObjects(objects);
}

void TVectorizerRun::Thinning() {
    LOG_SCOPE("");
    TTraceRaster raster;
    if (!CopyLayer(raster)) return;
    // The corner search reads the grey of the design's colours.
    if (raster.BitsPerPixel == 8)
        for (int i = 0; i < 256; ++i) raster.Colours[std::size_t(i)] = ValueToColor(i);
    TTraceControl control;
    std::vector<TTracedLine> lines;
    {
        // The raster is moved into the trace and must not be read after this.
        TTraceJob job([&] { lines = TraceLines(std::move(raster), BackgroundValue, control); });
        WaitWithProgress(job, control, QStringLiteral("Vectorizing..."));
    }
    std::vector<std::unique_ptr<TVecData>> objects;
    for (const TTracedLine& l : lines)
        if (auto object = MakeTracedPath(l.Segments, ValueToColor(l.Value), window_.WindowNumber, false, l.Closed))
            objects.push_back(std::move(object));
    AddObjects(objects);
}

ImageVectorizer8::ImageVectorizer8(TMainImageForm& window) : TVectorizerRun(window) {
    if (window.Palette)
        for (int i = 0; i < 256; ++i) colours_[std::size_t(i)] = window.Palette->GetColor(i);
}

// The mask keeps the index inside the 256 entries: 0x105 reads entry 5.
platform::COLORREF ImageVectorizer8::ValueToColor(std::int32_t value) const {
    return colours_[std::size_t(value & 0xFF)];
}
