// The library window lists the .tlf items of its folder and hands a double-
// clicked bitmap item to the tool that installed a pick handler; a vector item
// only gets the window's message.
#include "files/LibraryForm.h"

#include "files/core/LibraryItemFixtures.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableWidget>
#include <QTreeView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TAnswers : public platform::TMessagePresenter {
public:
    int Present(const platform::TMessageRequest& request) override {
        texts.append(request.text);
        return platform::mrOk;
    }
    QStringList texts;
};

struct LibraryFormTest : ::testing::Test {
    void SetUp() override {
        LibraryDir = dir.path();
        for (int i = 0; i < 256; ++i) palette.SetNormal(i, std::uint8_t(i), 0, 0);
        image.Create(6, 4, 24, nullptr);
        tlf_fixture::TItem bitmap;
        bitmap.image = &image;
        bitmap.palette = &palette;
        ASSERT_TRUE(tlf_fixture::WriteItem(dir.filePath(QStringLiteral("a-motif.tlf")), bitmap));
        tlf_fixture::TItem vector;
        vector.kind = 2;
        ASSERT_TRUE(tlf_fixture::WriteItem(dir.filePath(QStringLiteral("b-shapes.TLF")), vector));
        QFile junk(dir.filePath(QStringLiteral("c-junk.tlf")));
        junk.open(QIODevice::WriteOnly);
        junk.write("\x03\0\0\0", 4);
    }
    void TearDown() override { LibraryDir.clear(); }
    void DoubleClick(TLibraryForm& form, int index) {
        const int columns = form.MotiveDrawGrid->columnCount();
        form.MotiveDrawGrid->setCurrentCell(index / columns, index % columns);
        form.MotiveDrawGridDblClick();
    }
    QTemporaryDir dir;
    TUnionBitmap image;
    TPalette palette;
};

TEST_F(LibraryFormTest, ThePickHandlerGetsBitmapItemsAndOnlyItsOwnerRemovesIt) {
    TAnswers answers;
    platform::TScopedPresenter scoped(&answers);
    TLibraryForm form(nullptr);
    ASSERT_EQ(LibraryForm, &form);
    // The junk file of kind 3 makes no entry; the upper-case extension counts.
    ASSERT_EQ(form.ItemList.size(), 2u);
    DoubleClick(form, 0);
    EXPECT_TRUE(form.PickedPath.isEmpty()) << "no handler: nothing is picked";

    int tool = 0;
    QStringList picked;
    form.SetPickHandler(&tool, [&](TLibraryForm* library) { picked.append(library->PickedPath); });
    DoubleClick(form, 0);
    DoubleClick(form, 1);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0], dir.filePath(QStringLiteral("a-motif.tlf")));
    EXPECT_EQ(answers.texts.size(), 1) << "the vector item's message";

    // The picked item reads whole; its tag picture is handed out as a copy.
    const auto item = form.LoadLibraryFile(picked[0]);
    ASSERT_TRUE(dynamic_cast<LibraryData::LibraryBitmapData*>(item.get()));
    const auto tag = form.GetItemBitmap(picked[0]);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->Width, 130);
    EXPECT_EQ(tag->BitsPerPixel, 24);
    EXPECT_FALSE(form.GetItemBitmap(dir.filePath(QStringLiteral("c-junk.tlf"))));

    int other = 0;
    form.ClearPickHandler(&other);
    DoubleClick(form, 0);
    EXPECT_EQ(picked.size(), 2) << "another window cannot take the handler away";
    form.ClearPickHandler(&tool);
    DoubleClick(form, 0);
    EXPECT_EQ(picked.size(), 2) << "its installer took it away";
}

// Waits (events running) until the condition holds; the folder tree fills in
// the background.
template <class TCondition>
bool Eventually(const TCondition& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

TEST_F(LibraryFormTest, TheTreeShowsTheLibraryFolderOnTopAndItsSubfoldersBelow) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    TLibraryForm form(nullptr);
    const QAbstractItemModel* folders = form.RzShellTree->model();
    // The tree fills in the background: its indexes are taken afresh each time.
    const auto top = [&] { return folders->index(0, 0, form.RzShellTree->rootIndex()); };
    // The library folder alone on top, none of its neighbours, and chosen.
    ASSERT_TRUE(Eventually([&] { return folders->rowCount(form.RzShellTree->rootIndex()) == 1; }));
    EXPECT_EQ(folders->data(top()).toString(), QFileInfo(dir.path()).fileName());
    EXPECT_EQ(form.RzShellTree->currentIndex(), top());
    EXPECT_EQ(form.ItemList.size(), 2u);

    ASSERT_TRUE(Eventually([&] { return folders->rowCount(top()) == 1; }));
    form.RzShellTree->setCurrentIndex(folders->index(0, 0, top()));
    EXPECT_EQ(form.CurrentFolder, dir.filePath(QStringLiteral("sub")));
    EXPECT_TRUE(form.ItemList.empty());
    // Back to the library folder itself: its items again.
    form.RzShellTree->setCurrentIndex(top());
    EXPECT_EQ(QDir(form.CurrentFolder), QDir(dir.path()));
    EXPECT_EQ(form.ItemList.size(), 2u);
}

TEST(LibraryGridShape, ColumnsFitTheWidthAndYieldOneToAScrollBar) {
    struct TCase {
        int count, width, height, columns, rows;
    };
    for (const TCase& c : {TCase{11, 370, 600, 3, 4}, TCase{11, 370, 590, 2, 6}, TCase{3, 50, 600, 1, 3},
                           TCase{0, 370, 600, 1, 0}, TCase{4, 500, 100, 4, 1}}) {
        const TGridShape shape = LibraryGridShape(c.count, c.width, c.height, 120, 150);
        EXPECT_EQ(shape.columns, c.columns) << c.count << " in " << c.width << " x " << c.height;
        EXPECT_EQ(shape.rows, c.rows) << c.count << " in " << c.width << " x " << c.height;
    }
}

} // namespace
