// Ctrl+S with a work-area rectangle standing asks before it writes the part
// alone over the design's own file. Enter (the question's default) and Esc
// keep the file whole, its size in dots and its vector text; only an explicit
// OK writes the part, and the file as it was then waits in the Backup folder,
// which the question names with the rest the file would lose.
#include "Harness.h"
#include "VectorDesign.h"

#include "foundation/core/ToolNumbers.h"
#include "image/FileKind.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/VecObjects.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct TAnswer {
    const char* what;
    std::vector<int> answers;  // none queued: the question's default, as Enter gives it
    bool partWritten;
};
void PrintTo(const TAnswer& a, std::ostream* os) { *os << a.what; }

class SavePartOverOwnFile : public e2e::TProgramTest, public ::testing::WithParamInterface<TAnswer> {};

TEST_P(SavePartOverOwnFile, OnlyAnExplicitOkWritesThePartOverTheFile) {
    const TAnswer& c = GetParam();
    QDir().mkpath(Scratch("work"));
    const QString path = Scratch("work/design.tfc");
    TVecDataList objects;
    objects.push_back(vectest::PlainText(1, QStringLiteral("Tulip")));
    ASSERT_TRUE(WriteDesignWithObjects(path, objects));
    Start({path});
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->FileName == "design.tfc"; },
                          "the design open"));

    // The work area: Ctrl+W, two corners, Esc; the rectangle stays.
    Key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(WaitForTool(toolWorkArea));
    ClickAt(40, 30);
    Move(120, 90);
    ClickAt(199, 149);
    Key(Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "the rectangle standing"));

    Messages().requests.clear();
    Messages().answers = c.answers;
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Messages().requests.size(), 1u) << "Ctrl+S with a rectangle did not ask once";
    const platform::TMessageRequest& asked = Messages().requests.front();
    EXPECT_EQ(platform::DefaultAnswer(asked), platform::mrCancel) << "Enter would write the part over the file";
    for (const QString& named : {QStringLiteral("design.tfc"), QStringLiteral("vector objects"),
                                 QDir::toNativeSeparators(BackupFolder())})
        EXPECT_TRUE(asked.text.contains(named)) << "the question does not name " << qPrintable(named) << ": "
                                                << qPrintable(asked.text);

    const e2edesign::TDesignPixels saved = ReadDesign(path);
    const QString backup = BackupFolder() + QStringLiteral("/design.tfc.bak");
    if (c.partWritten) {
        EXPECT_EQ(saved.width, 160);
        EXPECT_EQ(saved.height, 120);
        const e2edesign::TDesignPixels kept = ReadDesign(backup);
        EXPECT_EQ(kept.width, 320) << "the Backup folder does not hold the whole design";
        EXPECT_EQ(ReadSavedObjects(backup).size(), 1u) << "the backup lost the vector text";
        EXPECT_TRUE(ActiveDesign()->IsModified()) << "a design saved in part counts as saved";
    } else {
        EXPECT_EQ(saved.width, 320) << "the design's file holds only the part";
        EXPECT_EQ(saved.height, 240);
        EXPECT_EQ(ReadSavedObjects(path).size(), 1u) << "the design's file lost its vector text";
        EXPECT_FALSE(QFileInfo::exists(backup)) << "nothing was saved, yet a backup was made";
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SavePartOverOwnFile,
                         ::testing::Values(TAnswer{"Enter", {}, false}, TAnswer{"Esc", {platform::mrCancel}, false},
                                           TAnswer{"Ok", {platform::mrOk}, true}),
                         [](const ::testing::TestParamInfo<TAnswer>& info) { return std::string(info.param.what); });

} // namespace
