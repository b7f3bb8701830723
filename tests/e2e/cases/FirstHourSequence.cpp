// Random sequences of gestures on the pattern, a fixed seed and a bounded
// length: a pen stroke, a fill click, a copy of a selected rectangle, each
// followed by Ctrl+Z and Ctrl+Y, now and then a save. After every step:
//  - undo then redo gives back exactly the picture the step made;
//  - the pen and the copy change no pixel outside their gesture's area;
//  - the saved file read back holds exactly the window's pixels.
#include "Harness.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QDir>
#include <QMenu>
#include <QRect>
#include <random>
#include <vector>

namespace {

using e2edesign::TFixture;

class FirstHourSequence : public e2e::TProgramTest {
protected:
    std::vector<std::uint32_t> Picture() {
        std::vector<std::uint32_t> all;
        TUnionBitmap* b = ActiveDesign()->Bitmap();
        for (int y = 0; y < b->Height; ++y)
            for (int x = 0; x < b->Width; ++x) all.push_back(DesignColour(x, y));
        return all;
    }
    // Pixels that differ outside `area`.
    static int ChangedOutside(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, QRect area) {
        int changed = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && !area.contains(int(i % 320), int(i / 320))) ++changed;
        return changed;
    }
    void EndTool(const char* button) {
        ClickPalette(button);
        ASSERT_TRUE(WaitForTool(toolNone));
    }
    QRect PenStroke(std::mt19937& random) {
        const int y = 20 + int(random() % 200), x0 = 20 + int(random() % 100), x1 = x0 + 40 + int(random() % 150);
        Drag({x0, y}, {x1, y}, 12);
        Move(5, 235);
        // The pen's reach: its size around the line.
        return QRect(QPoint(x0 - 12, y - 12), QPoint(x1 + 12, y + 12));
    }
    QRect Copy(std::mt19937& random) {
        const int x0 = 10 + int(random() % 120), y0 = 10 + int(random() % 100);
        const int w = 20 + int(random() % 40), h = 20 + int(random() % 30);
        ClickPalette("sbWindow");
        ClickAt(x0, y0);
        Move(x0 + w - 1, y0 + h - 1);
        ClickAt(x0 + w - 1, y0 + h - 1);
        ClickPalette("sbWindow");
        ClickPalette("sbMoveCopy");
        EXPECT_TRUE(WaitForTool(toolMoveCopy));
        Key(Qt::Key_F1);
        const int cx = 60 + int(random() % 200), cy = 50 + int(random() % 140);
        Move(cx, cy);
        ClickAt(cx, cy);
        Move(5, 235);
        return QRect(cx - w / 2 - 1, cy - h / 2 - 1, w + 2, h + 2);
    }
    void Fill(std::mt19937& random) {
        ClickPalette("sbFill");
        EXPECT_TRUE(WaitForTool(toolFill));
        const int x = int(random() % 320), y = int(random() % 240);
        Move(x, y);
        ClickAt(x, y);
        Move(5, 235);
    }
};

TEST_F(FirstHourSequence, RandomGesturesUndoRedoAndSavesKeepEveryPixel) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    std::mt19937 random(65);
    for (int step = 0; step < 16 && !HasFailure(); ++step) {
        const std::vector<std::uint32_t> before = Picture();
        const int gesture = int(random() % 3);
        QRect area(0, 0, 320, 240);
        const char* name = gesture == 0 ? "pen" : gesture == 1 ? "copy" : "fill";
        if (gesture == 0) area = PenStroke(random);
        else if (gesture == 1) area = Copy(random);
        else Fill(random);
        const std::vector<std::uint32_t> after = Picture();
        EXPECT_EQ(ChangedOutside(before, after, area), 0) << "step " << step << ", " << name << ": pixels outside its gesture changed";

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(ChangedOutside(before, Picture(), QRect()), 0) << "step " << step << ", " << name << ": undo is not exact";
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(ChangedOutside(after, Picture(), QRect()), 0) << "step " << step << ", " << name << ": redo is not exact";
        // Undo and redo kept the tool: it ends now, the copy's selection goes.
        if (gesture == 1) {
            EndTool("sbMoveCopy");
            Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        } else if (gesture == 2) {
            EndTool("sbFill");
        }

        if (random() % 3 == 0) {
            const QString path = Scratch(QStringLiteral("work/step%1.tfc").arg(step));
            SaveAs(path);
            const e2edesign::TDesignPixels saved = ReadDesign(path);
            ASSERT_EQ(saved.width, 320);
            int wrong = 0;
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x) wrong += saved.Colour(x, y) != after[std::size_t(y) * 320 + std::size_t(x)];
            EXPECT_EQ(wrong, 0) << "step " << step << ": the saved file differs from the window";
        }
    }
}

} // namespace
