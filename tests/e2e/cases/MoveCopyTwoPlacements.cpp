// Two placements of the move and copy tool in a row, on the walker's large
// full-colour design (600 x 520, its top layer current and clear but for two
// magenta blocks): the selection (472, 395)-(547, 456) catches the top rows
// of the larger block, so the piece lifted from the layer is painted only in
// a strip of it. A move takes the selection along, the whole piece where it
// now stands, and the next move clears that place and puts the piece down
// again; a copy leaves the selection where it was. The saved top layer and
// the selection are checked against the placements worked out here: the
// floating image hangs on the pointer by its centre.
#include "DesignExpect.h"

#include "walk/WalkDesignLayers.h"
#include "walk/WalkDesigns.h"

#include <QRegion>
#include <ostream>

namespace {

struct TTwoPlacements {
    const char* name;
    bool firstMoves, secondMoves;
    QPoint first, second;
};

void PrintTo(const TTwoPlacements& c, std::ostream* os) { *os << c.name; }

class MoveCopyTwoPlacements : public e2ecases::TDesignCase, public ::testing::WithParamInterface<TTwoPlacements> {};

// The top layer as rows of 0xRRGGBB, -1 where it is clear.
using TLayer = std::vector<std::vector<std::int64_t>>;

TLayer WrittenTopLayer() {
    const walk::TDesignShot design = walk::WalkDesignLayers(24, 2, walk::kLargeDesign);
    const walk::TLayerShot& top = design.layers.at(1);
    TLayer rows(std::size_t(top.image.height), std::vector<std::int64_t>(std::size_t(top.image.width)));
    for (int y = 0; y < top.image.height; ++y)
        for (int x = 0; x < top.image.width; ++x)
            rows[std::size_t(y)][std::size_t(x)] = top.mask->At(x, y) ? -1 : std::int64_t(top.image.At(x, y));
    return rows;
}

TEST_P(MoveCopyTwoPlacements, AMoveTakesTheWholePieceAlongAndACopyLeavesTheSelection) {
    const TTwoPlacements& c = GetParam();
    const QString path = Scratch("work/large.tfc");
    ASSERT_TRUE(walk::WriteWalkDesign(path, 24, 2, walk::kLargeDesign));
    Start({path});
    SelectRectangle(472, 395, 547, 456);
    Key(Qt::Key_M, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolMoveCopy));

    const QRect source(472, 395, 76, 62);
    TLayer want = WrittenTopLayer();
    const TLayer written = want;
    QRect selected = source;
    for (const auto& [moves, at] : {std::pair(c.firstMoves, c.first), std::pair(c.secondMoves, c.second)}) {
        Key(moves ? Qt::Key_F2 : Qt::Key_F1);
        Move(at.x() - 5, at.y() - 5);
        ClickAt(at.x(), at.y());
        const QPoint corner(at.x() - source.width() / 2, at.y() - source.height() / 2);
        // A move clears what it selects, then the piece's painted pixels go
        // down at the corner; the selection is the piece there.
        if (moves)
            for (int y = selected.top(); y <= selected.bottom(); ++y)
                for (int x = selected.left(); x <= selected.right(); ++x) want[std::size_t(y)][std::size_t(x)] = -1;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x)
                if (const std::int64_t p = written[std::size_t(source.top() + y)][std::size_t(source.left() + x)]; p >= 0)
                    want[std::size_t(corner.y() + y)][std::size_t(corner.x() + x)] = p;
        if (moves) selected = QRect(corner, source.size());
    }
    EXPECT_EQ(Palette().CurrentTool(), toolMoveCopy) << "the tool ended";
    const QRect shown = ActiveDesign()->SelectionRegion().boundingRect();
    EXPECT_TRUE(ActiveDesign()->SelectionRegion() == QRegion(selected))
        << "the selection is " << shown.width() << " x " << shown.height() << " at (" << shown.x() << ", " << shown.y()
        << "), not " << selected.width() << " x " << selected.height() << " at (" << selected.x() << ", "
        << selected.y() << ")";

    Key(Qt::Key_M, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("work/placed.tfc"));
    const TLayer saved = e2edesign::LayerRows(Scratch("work/placed.tfc"), 1);
    ASSERT_EQ(saved.size(), want.size()) << "the saved top layer";
    int wrong = 0;
    QPoint first;
    for (std::size_t y = 0; y < want.size(); ++y)
        for (std::size_t x = 0; x < want[y].size(); ++x)
            if (saved[y][x] != want[y][x] && wrong++ == 0) first = QPoint(int(x), int(y));
    EXPECT_EQ(wrong, 0) << "pixels of the top layer differ from the placements, first (" << first.x() << ", "
                        << first.y() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, MoveCopyTwoPlacements,
    ::testing::Values(TTwoPlacements{"MovedTwice", true, true, {220, 46}, {464, 258}},
                      TTwoPlacements{"MovedTwiceOverlapping", true, true, {220, 46}, {240, 60}},
                      TTwoPlacements{"MovedThenCopied", true, false, {220, 46}, {464, 258}},
                      TTwoPlacements{"CopiedTwice", false, false, {220, 46}, {464, 258}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
