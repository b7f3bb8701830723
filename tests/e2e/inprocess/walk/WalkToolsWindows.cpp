// The tools that work in windows of their own over the design: the image
// vectorizer, 3D mapping, styles, stripes, jacquard and the style combination.
#include "walk/WalkTools.h"

#include "foundation/core/ToolNumbers.h"
#include "style/StyleLibraryForm.h"

namespace walk {

namespace {

TWalkTool Tool(const char* name, int number, const char* button) {
    TWalkTool t;
    t.name = QLatin1String(name);
    t.number = number;
    t.button = QLatin1String(button);
    t.reach = TReach::Anywhere;
    return t;
}

// Drawn over the selection, or the whole layer drawn on without one.
TWalkTool OnLayer(TWalkTool t) {
    t.drawnLayerOnly = true;
    t.reach = TReach::Selection;
    return t;
}

} // namespace

void AddWindowTools(std::vector<TWalkTool>& tools) {
    {
        TWalkTool t = Tool("ImageVectorizer", toolVectorizer, "");
        t.menu = {"File", "Image Vectorizer"};
        // It traces the picture into vector objects: no pixel changes.
        t.reach = TReach::Nowhere;
        tools.push_back(t);
    }
    {
        TWalkTool t = Tool("Menu3D", tool3D, "sb3D");
        t.depths = {24};
        // Ctrl+Z takes back a step of the grid (its own undo); Ctrl+Y is the design's.
        t.ownUndo = true;
        // The mapped picture laid over the layer drawn on.
        t.drawnLayerOnly = true;
        tools.push_back(t);
    }
    // A style, a stripe, a jacquard or a combination of styles is drawn over
    // the whole of the layer drawn on (or the selection), as its nature is.
    // Their libraries hold the shipped starter set, so a walk places styles.
    {
        TWalkTool t = OnLayer(Tool("Style", toolStyle, "sbStyle"));
        t.withStyleStarter = true;
        t.cellTables = {QStringLiteral("StringGrid")};
        // A style is put down where it is clicked, as large as it is, and a
        // selection does not hold it in: its reach is the whole layer.
        t.reach = TReach::Anywhere;
        // A style is placed by a double click in the grid and a click on the
        // design: settings come more often, so walks reach it.
        t.settings = 6;
        // The bitmap styles put down share one step until Fix: a click on
        // one lifts it again within that step, the design back at its base
        // with the others drawn. Only while the window holds a style drawn
        // since its start or Fix, and only while that step is the latest:
        // the next style after Fix, or after another step came between (a
        // colour picked past the used ones), takes a step of its own, and
        // nothing else may change a pixel without one.
        t.editsLatestStep = TLatestStep::Pixels;
        t.runGoesOn = [](const QWidget* window) {
            const auto* style = qobject_cast<const TStyleForm*>(window);
            return style && !style->VectorStyles && style->HasDrawnStyles();
        };
        t.runBoundsEveryGesture = true;
        t.runInItsOwnStep = true;
        tools.push_back(t);
    }
    {
        // A stripe is chosen, inserted or deleted by a click on its row of the warp's or weft's grid.
        TWalkTool t = OnLayer(Tool("Stripe", toolStripe, "sbStripe"));
        t.cellTables = {QStringLiteral("rzgrdWarp"), QStringLiteral("rzgrdWeft")};
        tools.push_back(t);
    }
    {
        TWalkTool t = OnLayer(Tool("Jacquard", toolJacquard, "sbJacquard"));
        t.depths = {8};
        t.layers = 1;
        // Its texture table is a window of its own: a weave is handed over
        // by a double click on its cell of the table's grid.
        t.sideWindows = {QStringLiteral("TextureForm")};
        t.cellTables = {QStringLiteral("TextureGrid")};
        tools.push_back(t);
    }
    {
        TWalkTool t = OnLayer(Tool("StyleCombo", toolStyleCombo, "sbCombo"));
        t.withStyleStarter = true;
        // A combination is chosen by a click on its cell's picture.
        t.cellTables = {QStringLiteral("CellPicture*")};
        tools.push_back(t);
    }
}

} // namespace walk
