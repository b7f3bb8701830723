// DXF import: a drawing written by ezdxf, opened with File > Open on the
// canvas chosen in the New Canvas dialog, comes in as the design's vector
// objects (each running along ezdxf's own outline, fitted to the canvas
// width) and shows on the canvas; saved with Save As as a vector file and
// opened again, the drawing comes back field for field.
#include "Harness.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/core/dxf/DxfDrawings.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecFixtures.h"

#include <QFile>
#include <QFileInfo>

#include <string>

namespace {

class DxfImport : public e2e::TProgramTest {};

TEST_F(DxfImport, ADrawingOpenedFromTheFileMenuBecomesTheDesignsObjectsAndSavesAsAVectorFile) {
    Start();
    ASSERT_TRUE(dxftest::WriteDrawings(Scratch("drawings")));
    const QString drawing = Scratch("drawings/entities.dxf");
    WithModals([this] { Menu({"File", "Open"}); },
               {[drawing](QWidget* dialog) { AnswerFileDialog(dialog, drawing); },
                [](QWidget* dialog) {
                    EXPECT_TRUE(dialog->windowTitle().startsWith("New Canvas")) << qPrintable(dialog->windowTitle());
                    KeyTo(dialog, Qt::Key_Return);
                }});
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && !ActiveDesign()->NVector->ObjectList.empty(); },
                          "the drawing's design"));
    TMainImageForm* design = ActiveDesign();
    const int width = design->Bitmap()->Width;
    ASSERT_GT(width, 0);
    EXPECT_EQ(design->Bitmap()->BitsPerPixel, 24);

    // The objects as ezdxf draws the entities, the drawing's width on the canvas width.
    QJsonObject expected = dxftest::Expected(Scratch("drawings/entities.json"));
    expected["canvas"] = width;
    const dxftest::TFit fit(expected);
    const QJsonArray wanted = expected["objects"].toArray();
    const TVecDataList& objects = design->NVector->ObjectList;
    ASSERT_EQ(objects.size(), std::size_t(wanted.size()));
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        const TVecData& o = *objects[std::size_t(i)];
        SCOPED_TRACE(i);
        EXPECT_TRUE(o.BelongsTo(design->WindowNumber));
        if (wanted[i].toObject()["type"] == "TEXT" || wanted[i].toObject()["type"] == "MTEXT") {
            EXPECT_EQ(o.Kind, 4);
            continue;
        }
        dxftest::ExpectAlong(o, dxftest::Mapped(fit, wanted[i].toObject()["points"].toArray()), 0.2 * fit.scale);
    }
    // The thick red line from (0, 0) to (100, 50) shows red halfway along.
    const tagDPOINT middle = fit.Map(50, 25);
    EXPECT_EQ(ShownColour(int(middle.x), int(middle.y)), 0xFF0000u);
    // The white canvas around it.
    const tagDPOINT empty = fit.Map(50, 35);
    EXPECT_EQ(ShownColour(int(empty.x), int(empty.y)), 0xFFFFFFu);

    const QString saved = Scratch("work/drawing.vst");
    SaveAs(saved);
    ASSERT_TRUE(QFileInfo::exists(saved));
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Bitmap()->Width, width);
    const TVecDataList& read = opened->NVector->ObjectList;
    ASSERT_EQ(read.size(), objects.size());
    // The vector file's objects float as one merge moved to the origin.
    const double dx = read[0]->Points[0].x - objects[0]->Points[0].x;
    const double dy = read[0]->Points[0].y - objects[0]->Points[0].y;
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        auto expect = std::make_unique<TVecData>(opened->WindowNumber);
        expect->Copy(*objects[i]);
        for (tagDPOINT& p : expect->Points) p = {p.x + dx, p.y + dy};
        const std::int32_t bx = std::int32_t(dx), by = std::int32_t(dy);
        expect->Bounds = {objects[i]->Bounds.left + bx, objects[i]->Bounds.top + by, objects[i]->Bounds.right + bx,
                          objects[i]->Bounds.bottom + by};
        expect->GroupNumber = read[i]->GroupNumber;
        vectest::ExpectSameStored(*read[i], *expect);
    }
}

// A drawing whose inserts stand for more entities than the reader takes is
// refused whole: the message says why, and no design window is left behind.
TEST_F(DxfImport, ARefusedDrawingSaysWhyAndOpensNothing) {
    Start();
    std::string text = "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n2\nB0\n0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n";
    for (int b = 1; b < 9; ++b) {
        text += "0\nBLOCK\n2\nB" + std::to_string(b) + "\n";
        for (int k = 0; k < 10; ++k) text += "0\nINSERT\n2\nB" + std::to_string(b - 1) + "\n";
        text += "0\nENDBLK\n";
    }
    text += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB8\n0\nENDSEC\n0\nEOF\n";
    const QString drawing = Scratch("bomb.dxf");
    {
        QFile f(drawing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.data(), qint64(text.size()));
    }
    const TMainImageForm* before = ActiveDesign();
    WithModals([this] { Menu({"File", "Open"}); },
               {[drawing](QWidget* dialog) { AnswerFileDialog(dialog, drawing); },
                [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); }});
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the refusal's message"));
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("bomb.dxf")));
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("too many entities")));
    EXPECT_EQ(ActiveDesign(), before);
}

} // namespace
