#pragma once
// SVG documents of the cases opened as a user opens them, File > Open, and
// the design they make compared with what rsvg-convert draws of them.
#include "Harness.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "support/TestSupport.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/svg/SvgReference.h"

#include <QDir>
#include <QFileInfo>

namespace svgcase {

inline QByteArray Svg(const char* body, const char* root = "width=\"200\" height=\"150\"") {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ") +
           root + ">\n" + body + "\n</svg>\n";
}

class TSvgCase : public e2e::TProgramTest {
protected:
    // The document written into the scratch folder as `name` and opened
    // with File > Open; the new design, or null when none opened.
    TMainImageForm* Open(const QByteArray& svg, const QString& name) {
        const QString path = Scratch(QStringLiteral("drawings/") + name);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        EXPECT_TRUE(testsupport::WriteAll(path, svg));
        TMainImageForm* before = ActiveDesign();
        WithModal([this] { Menu({"File", "Open"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
        if (!WaitUntil([&] { return ActiveDesign() != before || !Messages().requests.empty(); }, "the drawing's design"))
            return nullptr;
        return ActiveDesign() != before ? ActiveDesign() : nullptr;
    }
    // The design as its canvas shows it, one pixel a design pixel.
    QImage Shown(const TMainImageForm& design) {
        const int w = design.Bitmap()->Width, h = design.Bitmap()->Height;
        const QPoint a = CanvasPoint(0, 0), b = CanvasPoint(w - 1, h - 1);
        EXPECT_EQ(b - a, QPoint(w - 1, h - 1)) << "the design is not shown at 1:1";
        return Canvas()->grab(QRect(a, QSize(w, h))).toImage().convertToFormat(QImage::Format_RGB32);
    }
    void ExpectShownAsRsvg(const QByteArray& svg, const TMainImageForm& design, const QString& name,
                           double share = 0.01, double dpi = 96) {
        const QImage ours = Shown(design);
        const QImage reference = svgtest::RsvgRender(svg, dpi);
        svgtest::ExpectLikeReference(ours, reference.copy(0, 0, ours.width(), ours.height()), name, share);
    }
    const TVecDataList& Objects(const TMainImageForm& design) const { return design.NVector->ObjectList; }
    // Two ink boxes whose corners lie within `dots` of each other.
    static void ExpectSameBox(const QRect& ours, const QRect& theirs, int dots) {
        SCOPED_TRACE(testing::Message() << "ours " << ours.x() << "," << ours.y() << " " << ours.width() << "x"
                                        << ours.height() << ", rsvg-convert's " << theirs.x() << "," << theirs.y()
                                        << " " << theirs.width() << "x" << theirs.height());
        ASSERT_FALSE(theirs.isEmpty());
        EXPECT_LE((ours.topLeft() - theirs.topLeft()).manhattanLength(), dots);
        EXPECT_LE((ours.bottomRight() - theirs.bottomRight()).manhattanLength(), dots);
    }
};

} // namespace svgcase
