// The motif library window's own buttons: "Get a motif" adds the active
// design's selection as the next motif, "New" empties the library after the
// question (Cancel keeps every motif).
#include "DesignExpect.h"

#include "tools/motif/MotiveLibForm.h"

#include <QDir>
#include <QListWidget>

namespace {

class MotifLibraryButtons : public e2ecases::TDesignCase {
protected:
    // Counts the motif files on disk, not the list's entries. MotiveLibForm is used unchecked, so
    // call this only once the library window exists.
    static int MotifFiles() {
        return int(QDir(MotiveLibForm->Library.MotifFolder).entryList({"motive*"}, QDir::Files).size());
    }
};

TEST_F(MotifLibraryButtons, GetAddsTheSelectionAndNewEmptiesTheLibrary) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    Menu({"View", "Motive1", "MotiveLoad"});
    ASSERT_TRUE(WaitUntil([] { return MotiveLibForm && MotiveLibForm->isVisible(); }, "the motif library window"));
    // The later counts are relative to this one, so motifs already in the library do no harm.
    const int before = MotifFiles();

    SelectRectangle(40, 40, 100, 90);
    ClickPalette("sbWindow");
    ClickChild(MotiveLibForm, "SpeedButton4");
    ASSERT_TRUE(WaitUntil([before] { return MotifFiles() == before + 1; }, "the selection kept as a motif"));
    // The selection is unchanged, so the same area must give a second file: duplicates are not
    // merged.
    ClickChild(MotiveLibForm, "SpeedButton4");
    ASSERT_TRUE(WaitUntil([before] { return MotifFiles() == before + 2; }, "a second motif"));
    EXPECT_EQ(MotiveLibForm->MotiveListView->count(), before + 2);
    Shot(MotiveLibForm, "motif-library-buttons");

    // Queued before the press, so the answer is ready when the question comes.
    Messages().answers.push_back(platform::mrCancel);
    ClickChild(MotiveLibForm, "SpeedButton3");
    // Without this, a press that did nothing would also pass the count below.
    ASSERT_FALSE(Messages().requests.empty()) << "a changed library asks before it goes";
    EXPECT_EQ(MotifFiles(), before + 2) << "Cancel keeps the motifs";

    Messages().answers.push_back(platform::mrOk);
    ClickChild(MotiveLibForm, "SpeedButton3");
    // Zero rather than the starting count: motifs from before the case go too.
    EXPECT_EQ(MotifFiles(), 0);
    EXPECT_EQ(MotiveLibForm->MotiveListView->count(), 0);
}

} // namespace
