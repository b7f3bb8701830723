// The fill reports its rows in the status bar's progress: a square of the
// squares design filled from the palette's pop-up runs the progress over the
// filled area's height, one step a row, to its end.
#include "CanvasCase.h"

#include "foundation/StatusProgress.h"

#include <QObject>
#include <algorithm>
#include <vector>

namespace {

using e2edesign::TFixture;

class FillProgress : public e2e::TCanvasCase {};

TEST_F(FillProgress, AFillStepsThroughTheRowsOfItsArea) {
    StartWith(TFixture::Squares, "squares.tex");
    PalettePopup({"Fill1", "Single to Single"}, QPoint(150, 150));
    ASSERT_NE(WaitForShown("FillForm"), nullptr);
    ASSERT_NE(StatusProgress, nullptr);
    struct TStep {
        double total, position;
    };
    std::vector<TStep> steps;
    const QMetaObject::Connection watch = QObject::connect(StatusProgress, &TStatusProgress::Advanced,
                                                           [&steps](double position) {
                                                               steps.push_back({StatusProgress->Total(), position});
                                                           });
    ClickAt(112, 16, Qt::LeftButton, Qt::ShiftModifier);
    steps.clear();
    ClickAt(48, 48);  // square (1, 1): rows 32 to 63
    QObject::disconnect(watch);
    EXPECT_EQ(DesignColour(48, 48), e2edesign::SquaresColour(5)) << "the square was not filled";
    std::vector<double> rows;
    for (const TStep& s : steps)
        if (s.total == 32) rows.push_back(s.position);
    ASSERT_FALSE(rows.empty()) << "no progress over the area's 32 rows (" << steps.size() << " steps of other totals)";
    EXPECT_GE(rows.size(), 32u) << "fewer steps than rows";
    EXPECT_EQ(rows.back(), 32) << "the progress did not reach its end";
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end()));
    EXPECT_FALSE(StatusProgress->Running()) << "the progress was left running";
}

} // namespace
