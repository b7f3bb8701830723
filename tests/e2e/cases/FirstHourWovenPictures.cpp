// Every small picture of a woven design shows its check, as the navigator
// does: a 256-colour weave of one-pixel threads (red where x + y is odd, blue
// elsewhere) in the file manager's large icons, in the 3D tool's fabric
// dialog (the folder's picture and the chosen fabric's) and in the colourway
// tool's pages and small pictures of its colourways, never bars of one thread's colour.
#include "ColourwaySession.h"
#include "FileManagerCase.h"
#include "Grid3DCase.h"

#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"
#include "tools/colourchange/ComboForms.h"
#include "tools/colourchange/NewColorWayForm.h"

#include <QDir>
#include <QIcon>
#include <QListWidget>

namespace {

using e2edesign::TFixture;

// A thread's colour as a picture shows it: 1 red, 2 blue, 0 anything else (paper, frame).
int Thread(QRgb c) {
    if (qRed(c) > qBlue(c) + 60 && qRed(c) > qGreen(c) + 60) return 1;
    if (qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60) return 2;
    return 0;
}

// Of the neighbours (right, then below) where both show a thread, the share
// that show the other thread: a check has both near 1, bars one near 0.
::testing::AssertionResult ShowsTheCheck(const QImage& picture) {
    int across = 0, acrossOther = 0, down = 0, downOther = 0;
    for (int y = 0; y + 1 < picture.height(); ++y)
        for (int x = 0; x + 1 < picture.width(); ++x) {
            const int c = Thread(picture.pixel(x, y)), right = Thread(picture.pixel(x + 1, y)),
                      below = Thread(picture.pixel(x, y + 1));
            if (!c) continue;
            if (right) ++across, acrossOther += right != c;
            if (below) ++down, downOther += below != c;
        }
    if (std::min(across, down) < 500)
        return ::testing::AssertionFailure() << "the picture shows too little of the weave (" << across << " pairs)";
    const double a = double(acrossOther) / across, d = double(downOther) / down;
    if (a > 0.9 && d > 0.9) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "bars, not the check: " << a << " of the neighbours across and " << d
                                         << " of those below show the other thread";
}

QImage Shown(const QIcon& icon, QSize size) { return icon.pixmap(size).toImage().convertToFormat(QImage::Format_RGB32); }

class FirstHourWovenFiles : public e2e::TFileManagerCase {};

TEST_F(FirstHourWovenFiles, TheFileManagersPictureOfAWovenDesignShowsItsCheck) {
    Start();
    const QString folder = Scratch("weaves");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Weave8, folder + "/weave.tex"));
    InFolder(folder, "*.tex", [&](TFileManagerForm* window) {
        const auto icon = [&] {
            const QList<QStandardItem*> found = window->Items->findItems("weave.tex");
            return found.isEmpty() ? QImage() : Shown(found.first()->icon(), QSize(80, 100));
        };
        ASSERT_TRUE(WaitUntil([&] { return !icon().isNull() && Thread(icon().pixel(40, 30)) != 0; }, "the weave's picture"));
        EXPECT_TRUE(ShowsTheCheck(icon()));
        KeyTo(window, Qt::Key_Escape);
    });
}

class FirstHourWovenFabric : public e2e::TGrid3DCase {};

TEST_F(FirstHourWovenFabric, TheFabricDialogsPicturesOfAWovenDesignShowItsCheck) {
    const QString folder = Scratch("fabrics");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(e2edesign::WriteFixture(TFixture::Weave8, folder + "/weave.tex"));
    TFabric3DForm* dialog = FabricDialogOn(folder, 0);  // 256-colour designs
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->lvView->count(), 1);
    EXPECT_TRUE(ShowsTheCheck(Shown(dialog->lvView->item(0)->icon(), QSize(80, 100)))) << "the folder's picture";
    TData3D& data = *ActiveDesign()->Data3D;
    DoubleClickItem(dialog->lvView, 0);
    ASSERT_TRUE(WaitUntil([&] { return data.FabricList.size() == 1u && dialog->lvSelect->count() == 1; }, "the fabric chosen"));
    EXPECT_TRUE(ShowsTheCheck(Shown(dialog->lvSelect->item(0)->icon(), QSize(80, 100)))) << "the chosen fabric's picture";
}

class FirstHourWovenColourway : public colourway::TColourwayTest {};

TEST_F(FirstHourWovenColourway, TheColourwayPagesOfAWovenDesignShowItsCheck) {
    StartTool(TFixture::Weave8);
    int shown = 0;
    for (TComboPageImage* page : combo->findChildren<TComboPageImage*>()) {
        if (!page->isVisible()) continue;
        ++shown;
        const QRect target = page->Target();
        ASSERT_LT(target.width(), 800) << "the page is not shrunk";
        const QImage picture = page->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(target);
        EXPECT_TRUE(ShowsTheCheck(picture)) << "page " << shown << " at " << target.width() << " x " << target.height();
    }
    EXPECT_GT(shown, 0) << "no page shown";
}

// Two colourways kept in the Multi Color Way view by double clicks on its
// large image: the column's small pictures of them show the check.
TEST_F(FirstHourWovenColourway, TheColourwaysSmallPicturesOfAWovenDesignShowItsCheck) {
    StartTool(TFixture::Weave8);
    ClickChild(tool, "rzbitbtnNew");
    view = WaitForWindow("Multi Color Way");
    ASSERT_NE(view, nullptr);
    image = Find(view, "SvLayerImage");
    ASSERT_NE(image, nullptr);
    DoubleClick(image, {100, 100});
    DoubleClick(image, {100, 100});
    QList<TColourwayThumb*> thumbs;
    ASSERT_TRUE(WaitUntil([&] { return (thumbs = view->findChildren<TColourwayThumb*>()).size() == 2; }, "two colourways kept"));
    for (TColourwayThumb* thumb : thumbs) {
        const QImage picture =
            thumb->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(4, 4, thumb->width() - 8, 112);
        EXPECT_TRUE(ShowsTheCheck(picture)) << "colourway " << thumb->Number;
    }
}

} // namespace
