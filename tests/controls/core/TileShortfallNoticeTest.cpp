// The words for tiles that could not be had: a picture short of them is told
// once, after its paint, until one is drawn whole; a gesture refused for the
// same shortfalls a paint during it told already says nothing more.
#include "controls/core/TileShortfallNotice.h"

#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

class ShortfallNotice : public ::testing::Test {
protected:
    // Words of their own for each shortfall, so that one told for another shows.
    void SetUp() override {
        ASSERT_TRUE(testsupport::WriteAll(scratch.file("English.tdw"),
                                          "[Message]\nLength=115\n21=memory\n113=disk\n114=file size limit\n"));
        ASSERT_TRUE(MessageTable().LoadSection(scratch.path(), "English", "Message"));
    }
    void TearDown() override { MessageTable().LoadSection(scratch.file("none"), "English", "Message"); }
    QStringList Told() {
        QCoreApplication::processEvents();  // the paint's word comes after the paint
        QStringList texts;
        for (const platform::TMessageRequest& r : presenter.requests) texts << r.text;
        return texts;
    }
    testsupport::TScratchDir scratch;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped{&presenter};
};

TEST_F(ShortfallNotice, APictureShortOfTilesIsToldOnceUntilOneIsDrawnWhole) {
    NoteShortfallsAfterPaint();  // what came before the case
    presenter.requests.clear();
    tilecache::NoteShortfall(tilecache::TShortOf::Disk);
    NoteShortfallsAfterPaint();
    tilecache::NoteShortfall(tilecache::TShortOf::Disk);
    NoteShortfallsAfterPaint();
    EXPECT_EQ(Told(), QStringList{GetErrorMessage(ERR_DISK_FULL)});
    NoteShortfallsAfterPaint();  // drawn whole
    tilecache::NoteShortfall(tilecache::TShortOf::Memory);
    NoteShortfallsAfterPaint();
    EXPECT_EQ(Told(), (QStringList{GetErrorMessage(ERR_DISK_FULL), GetErrorMessage(ERR_MEMORY)}));
    // A write past the file size limit is told as that, whatever else ran short.
    NoteShortfallsAfterPaint();
    tilecache::NoteShortfall(tilecache::TShortOf::Memory);
    tilecache::NoteWriteShortfall(ENOSPC);
    tilecache::NoteWriteShortfall(EFBIG);
    NoteShortfallsAfterPaint();
    EXPECT_EQ(Told().back(), GetErrorMessage(ERR_SWAP_TOO_LARGE));
}

TEST_F(ShortfallNotice, AGestureRefusedForWhatAPaintToldSaysNothingMore) {
    NoteShortfallsAfterPaint();
    NoteShortfallsAfterPaint();  // drawn whole: nothing being told
    presenter.requests.clear();
    const tilecache::TShortfalls pressed = tilecache::ShortfallsNow();
    tilecache::NoteShortfall(tilecache::TShortOf::Memory);
    NoteShortfallsAfterPaint();  // a paint during the gesture
    TellShortfall(ERR_MEMORY, pressed);
    EXPECT_EQ(Told(), QStringList{GetErrorMessage(ERR_MEMORY)});
    // A later gesture short of tiles no paint told of is told.
    const tilecache::TShortfalls later = tilecache::ShortfallsNow();
    tilecache::NoteShortfall(tilecache::TShortOf::Memory);
    TellShortfall(ERR_MEMORY, later);
    EXPECT_EQ(Told().size(), 2);
}

} // namespace
