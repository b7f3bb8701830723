#pragma once
// The DXF drawings of the cases opened as a user opens them: File > Open on
// a canvas of 50 dpi. The drawings are written as groups, code and value in
// turn; the usual one runs from (0, 0) to (100, 50), its width on the canvas
// width W, so a point (x, y) lands at (x s, (50 - y) s) with s = W / 100.
#include "Harness.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "support/TestSupport.h"
#include "vector/core/objects/NVector.h"

#include <QDir>
#include <QFileInfo>
#include <QSpinBox>

#include <string>
#include <vector>

namespace dxfcase {

using TGroups = std::vector<std::string>;

// The lines of a file of these groups.
inline QByteArray FileOf(const TGroups& groups) {
    std::string text;
    for (const std::string& line : groups) text += line + "\n";
    return QByteArray::fromStdString(text);
}

// A header section of these extents.
inline TGroups Header(const char* minX, const char* minY, const char* maxX, const char* maxY) {
    return {"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", minX, "20", minY, "9", "$EXTMAX", "10", maxX,
            "20", maxY, "0", "ENDSEC"};
}

// The tables of the layers "0" (colour 7) and "RED" (1) and any more.
inline TGroups Tables(const TGroups& layers = {}) {
    TGroups g = {"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LTYPE", "0", "LTYPE",
                 "2", "CONTINUOUS", "73", "0", "0", "ENDTAB", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "0", "62",
                 "7", "6", "CONTINUOUS", "0", "LAYER", "2", "RED", "62", "1", "6", "CONTINUOUS"};
    g.insert(g.end(), layers.begin(), layers.end());
    g.insert(g.end(), {"0", "ENDTAB", "0", "ENDSEC"});
    return g;
}

// A section of these groups.
inline TGroups Section(const char* name, const TGroups& groups) {
    TGroups g = {"0", "SECTION", "2", name};
    g.insert(g.end(), groups.begin(), groups.end());
    g.insert(g.end(), {"0", "ENDSEC"});
    return g;
}

// A drawing from (0, 0) to (100, 50) with the layers of Tables(), its
// blocks and entities as groups, code and value in turn.
inline QByteArray Drawing(const TGroups& entities, const TGroups& blocks = {}, bool whole = true,
                          const TGroups& layers = {}) {
    TGroups g = Header("0", "0", "100", "50");
    const TGroups tables = Tables(layers);
    g.insert(g.end(), tables.begin(), tables.end());
    if (!blocks.empty()) {
        const TGroups section = Section("BLOCKS", blocks);
        g.insert(g.end(), section.begin(), section.end());
    }
    g.insert(g.end(), {"0", "SECTION", "2", "ENTITIES"});
    g.insert(g.end(), entities.begin(), entities.end());
    if (whole) g.insert(g.end(), {"0", "ENDSEC", "0", "EOF"});
    return FileOf(g);
}

class TDxfCase : public e2e::TProgramTest {
protected:
    // Opens the file with File > Open on a canvas of 50 dpi; the new design,
    // or null when none opened.
    TMainImageForm* Open(const QString& path) {
        TMainImageForm* before = ActiveDesign();
        WithModals([this] { Menu({"File", "Open"}); },
                   {[path](QWidget* dialog) { AnswerFileDialog(dialog, path); },
                    [](QWidget* dialog) {
                        auto* dpi = dialog->findChild<QSpinBox*>(QStringLiteral("seDPI"));
                        ASSERT_TRUE(dpi);
                        dpi->setValue(50);
                        KeyTo(dialog, Qt::Key_Return);
                    }});
        WaitUntil([&] { return ActiveDesign() != before || !Messages().requests.empty(); }, "the drawing's design");
        return ActiveDesign() != before ? ActiveDesign() : nullptr;
    }
    TMainImageForm* Open(const QByteArray& dxf, const QString& name) {
        const QString path = Scratch(QStringLiteral("drawings/") + name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(testsupport::WriteAll(path, dxf));
        return Open(path);
    }
    // Drawing units to the design's pixels.
    static tagDPOINT Map(const TMainImageForm& design, double x, double y) {
        const double s = design.Bitmap()->Width / 100.0;
        return {x * s, (50 - y) * s};
    }
    static double Scale(const TMainImageForm& design) { return design.Bitmap()->Width / 100.0; }
    // Design pixels of the rectangle that the canvas shows in a colour other than white.
    int InkIn(QRectF r) {
        const QImage shown = Canvas()->grab().toImage();
        int ink = 0;
        for (int y = int(r.top()); y <= int(r.bottom()); ++y)
            for (int x = int(r.left()); x <= int(r.right()); ++x)
                if ((shown.pixel(CanvasPoint(x, y)) & 0xFFFFFF) != 0xFFFFFF) ++ink;
        return ink;
    }
    const TVecDataList& Objects(const TMainImageForm& design) const { return design.NVector->ObjectList; }
    // Whether the canvas shows, at the design pixel or one beside it, the
    // colour `rgb` (0xRRGGBB of full channels) as a thin line's edges leave it.
    bool ShowsNear(int x, int y, std::uint32_t rgb) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const std::uint32_t c = ShownColour(x + dx, y + dy);
                bool near = true;
                for (int shift : {0, 8, 16})
                    near = near && std::abs(int((c >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) < 0x50;
                if (near) return true;
            }
        return false;
    }
};

} // namespace dxfcase
