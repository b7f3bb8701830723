// The saved mark as the walker holds it: a design that reads as saved (no
// star after its name, closing it asks nothing) is the one last saved or
// opened, whatever the gestures, undos and redos since. A change that joins
// a step already open counts as much as one that opens a step, and no undo
// or redo may clear the mark while a change made since the save stands.
#include "walk/WalkRunner.h"

#include "image/window/MainImageForm.h"

namespace walk {

namespace {

// What the design's file keeps and a change of it marks. The layer drawn on
// is kept too, but choosing another is no change of the design.
constexpr unsigned kMarkedParts = kPixels | kLayerList | kPalette | kObjects;

// The design as it shows: on a 256-colour design each pixel the colour of
// its entry, the palette's order gone. A palette ordered anew that shows
// the same design (as the jacquard's start leaves it) is no change to mark.
TDesignShot AsShown(const TDesignShot& shot) {
    TDesignShot shown = shot;
    const auto colour = [&shot](std::uint32_t index) {
        const std::size_t i = index & 0xFF;
        return int(i) <= shot.usedColours ? shot.palette[i] : shot.prepared[i];
    };
    for (TLayerShot& layer : shown.layers)
        if (layer.image.bits == 8)
            for (std::uint32_t& pixel : layer.image.pixels.Edit()) pixel = colour(pixel);
    shown.palette = {};
    shown.prepared = {};
    shown.usedColours = 0;
    return shown;
}

} // namespace

QString TWalker::SavedMarkWrong(const TGesture& g) const {
    TMainImageForm* w = MainImageForm;
    if (!w || !saved_ || w->IsModified() || Differences(*saved_, shot_, kMarkedParts).isEmpty()) return {};
    const QString d = Differences(AsShown(*saved_), AsShown(shot_), kMarkedParts);
    if (d.isEmpty()) return {};
    return QStringLiteral("after \"%1\" the design reads as saved (no star, closing would not ask), but it is not "
                          "the design last saved:\n%2")
        .arg(ToLine(g), d);
}

} // namespace walk
