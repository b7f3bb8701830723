// A long image effect shows its progress in the status bar and offers
// Cancel: the rows are seen advancing to the total while it runs, a
// finished run clears the bar, and Cancel (its button or Esc) part-way
// leaves the design's pixels and its undo history as they were; other keys,
// clicks and the close box meanwhile do nothing. Opening a large bitmap or
// design shows its tiles as they are read.
#include "Harness.h"

#include "app/MainForm.h"
#include "foundation/StatusProgress.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/effects/core/ImageEffects.h"

#include <QImage>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

namespace {

class LongOperationProgress : public e2e::TProgramTest {
protected:
    TRgbPixels Pixels() {
        TUnionBitmap& bitmap = *ActiveDesign()->Bitmap();
        return ReadAreaPixels(bitmap, QRect(0, 0, bitmap.Width, bitmap.Height), nullptr);
    }
    QToolButton* CancelButton() { return StatusProgress->parentWidget()->findChild<QToolButton*>("StatusCancel"); }

    // Runs `action` with `onStep(position, total)` called at every step of the status progress.
    void Watching(const std::function<void()>& action, const std::function<void(double, double)>& onStep) {
        ASSERT_NE(StatusProgress, nullptr);
        const QMetaObject::Connection c = QObject::connect(
            StatusProgress, &TStatusProgress::Advanced, StatusProgress,
            [onStep](double position) { onStep(position, StatusProgress->Total()); }, Qt::DirectConnection);
        action();
        QObject::disconnect(c);
    }
    void ExpectBarCleared() {
        EXPECT_FALSE(StatusProgress->Running());
        EXPECT_EQ(StatusProgress->Position(), 0.0);
        QToolButton* cancel = CancelButton();
        EXPECT_TRUE(!cancel || !cancel->isVisible()) << "Cancel still shown";
    }
};

TEST_F(LongOperationProgress, EffectsShowTheirRowsAndCancelPutsTheDesignBack) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const TRgbPixels original = Pixels();
    ASSERT_EQ(original.height, 240);

    // Gray Scale answered OK: the dialog's result written a band at a time.
    std::vector<double> positions;
    double total = 0;
    bool cancelShown = false;
    Watching([this] { WithModal([this] { Menu({"Image", "GrayScaleItem"}); },
                                [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); }); },
             [&](double position, double runTotal) {
                 positions.push_back(position);
                 total = runTotal;
                 if (QToolButton* cancel = CancelButton()) cancelShown = cancelShown || cancel->isVisible();
             });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the grey design"));
    EXPECT_EQ(total, 240.0);
    ASSERT_GE(positions.size(), 2u);
    EXPECT_LT(positions.front(), 240.0);
    EXPECT_EQ(positions.back(), 240.0);
    EXPECT_TRUE(cancelShown);
    ExpectBarCleared();
    const TRgbPixels grey = Pixels();
    ASSERT_NE(grey.bgr, original.bgr);

    // Edge Enhance (no dialog): made, then written; Cancel part-way through
    // either, by the button or by Esc.
    struct Case {
        const char* how;
        double stopAfter;  // rows of the run done: 240 made, 480 made and written
        bool escape;
    };
    for (const Case c : {Case{"button while making", 100, false}, Case{"Esc while writing", 300, true}}) {
        SCOPED_TRACE(c.how);
        bool asked = false;
        double seenTotal = 0, stoppedAt = 0;
        Watching([this] { Menu({"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"}); },
                 [&](double position, double runTotal) {
                     seenTotal = runTotal;
                     if (asked || position < c.stopAfter) return;
                     asked = true;
                     stoppedAt = position;
                     if (c.escape) {
                         // Other keys do nothing meanwhile: this undo never comes.
                         Key(Qt::Key_Z, Qt::ControlModifier);
                         Key(Qt::Key_Escape);
                     } else {
                         // The main window's close box does nothing meanwhile.
                         EXPECT_FALSE(Form().close());
                         // As the window system gives the click: to the main window, which hands it on.
                         QWidget* top = CancelButton()->window();
                         const QPoint at = CancelButton()->mapTo(top, CancelButton()->rect().center());
                         QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
                     }
                 });
        EXPECT_TRUE(asked);
        EXPECT_EQ(seenTotal, 480.0);
        EXPECT_LT(stoppedAt, 480.0);
        ExpectBarCleared();
        EXPECT_TRUE(Pixels().bgr == grey.bgr) << "the cancelled effect left pixels changed";
        EXPECT_TRUE(Messages().requests.empty()) << "a cancel is no failure";
        EXPECT_TRUE(Form().isVisible());
    }

    // The history holds Gray Scale alone: undo gives the picture opened, redo the grey one.
    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Pixels().bgr == original.bgr; }, "the opened picture back by undo"));
    Key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return Pixels().bgr == grey.bgr; }, "the grey picture back by redo"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Pixels().bgr == original.bgr) << "a second undo found a step of the cancelled effect";
}

// A bitmap read tile by tile (tiles of 480: three across, three down) and a
// design file read block by block.
TEST_F(LongOperationProgress, OpeningALargePictureOrDesignShowsItsTilesAsTheyAreRead) {
    Start();
    QImage picture(1000, 1000, QImage::Format_RGB888);
    picture.fill(QColor(10, 200, 30));
    const QString bitmap = Scratch("tiles.bmp");
    ASSERT_TRUE(picture.save(bitmap));
    struct Case {
        QString path;
        int width;
        double total;  // 0: as many steps as the file's blocks
    };
    for (const Case& c : {Case{bitmap, 1000, 9.0}, Case{Design(e2edesign::TFixture::Large, "large.tfc"), 1400, 0.0}}) {
        SCOPED_TRACE(qPrintable(c.path));
        std::vector<double> positions;
        double total = 0;
        Watching([&] { WithModal([this] { Menu({"File", "Open"}); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, c.path); }); },
                 [&](double position, double runTotal) {
                     positions.push_back(position);
                     total = runTotal;
                 });
        ASSERT_TRUE(WaitUntil([&] { return MainImageForm && ActiveDesign()->Bitmap()->Width == c.width; }, "the file open"));
        if (c.total > 0) {
            EXPECT_EQ(total, c.total);
        }
        ASSERT_GE(positions.size(), 3u);
        EXPECT_LT(positions.front(), total);
        EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
        EXPECT_EQ(positions.back(), total);
        ExpectBarCleared();
        if (c.width == 1000) {
            EXPECT_EQ(DesignColour(700, 900), 0x0AC81Eu);
        }
    }
}

} // namespace
