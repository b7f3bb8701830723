// SIGTERM while an effect of the Image menu writes the design: the effect
// stops, the design comes back as it was before it, and the program backs
// up the design as it was and ends. The end asked from outside stands while
// the effect's step is taken back: an undo that heeds Cancel would stop at
// once and leave the effect half done.
#include "Harness.h"
#include "ProgramEndRun.h"
#include "UndoPaceAtOnce.h"

#include "foundation/StatusProgress.h"
#include "image/FileKind.h"
#include "image/window/MainImageForm.h"

#include <QDir>
#include <csignal>
#include <vector>

namespace {

class EffectEndedFromOutside : public e2e::TProgramTest {
    // The take-back asks Cancel at once, as on a design whose take-back runs
    // past the half second.
    e2e::TUndoPaceAtOnce pace_;
};

TEST_F(EffectEndedFromOutside, TakesTheEffectBackAndBacksUpTheDesignAsItWas) {
    StartWith(e2edesign::TFixture::Large, "large.tfc");
    Drag(QPoint(40, 100), QPoint(280, 100), 8);
    ASSERT_TRUE(ActiveDesign() && ActiveDesign()->IsModified());
    // Rows across the whole height: the effect goes down the design band by band.
    const std::vector<QPoint> points = {{10, 10}, {700, 500}, {1390, 990}, {160, 100}};
    std::vector<std::uint32_t> before;
    for (const QPoint& p : points) before.push_back(DesignColour(p.x(), p.y()));
    // The signal comes once the effect writes the design, not while its
    // dialog makes the preview.
    bool armed = false, raised = false;
    const QMetaObject::Connection once = e2e::TerminateAtFirstProgress(raised, &armed);
    const bool ended = e2e::EventLoopEnds([&] {
        WithModal([this] { Menu({"Image", "GrayScaleItem"}); }, [&](QWidget* dialog) {
            armed = true;
            ClickChild(dialog, "rzbitbtnOK");
        });
    });
    QObject::disconnect(once);
    EXPECT_TRUE(ended) << "SIGTERM during the effect left the program running";
    ASSERT_TRUE(raised) << "the effect reported no progress";
    const QStringList kept = e2e::AutoSaveBackups(BackupFolder());
    ASSERT_EQ(kept.size(), 1) << qPrintable(kept.join(", "));
    const e2edesign::TDesignPixels design = ReadDesign(QDir(BackupFolder()).filePath(kept.front()));
    ASSERT_EQ(design.width, 1400);
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(design.Colour(points[i].x(), points[i].y()), before[i])
            << "the backup holds the stopped effect at (" << points[i].x() << ", " << points[i].y() << ")";
}

} // namespace
