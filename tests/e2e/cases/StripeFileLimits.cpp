// Stripe files the designer cannot hold: a list longer than its 150 rows is
// refused with a message naming the file, and lists whose repeat is larger
// than the design make no pattern at all; Run then says the repeat does not
// fit and the design stays as it was.
#include "CanvasCase.h"

#include "colour/core/Palette.h"
#include "image/window/MainImageForm.h"
#include "textile/StripeForm.h"
#include "textile/core/StripeFile.h"

#include <QTableWidget>

namespace {

class StripeFileLimits : public e2e::TCanvasCase {
protected:
    // The few-colour squares with the stripe window open: the window, or null.
    TStripeForm* OpenDesigner() {
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
        ClickPalette("sbStripe");
        return qobject_cast<TStripeForm*>(WaitForShown("StripeForm"));
    }
    // A stripe file of the given lists in the design's colours.
    QString Written(TStripeLists lists, const char* name) {
        TStripeFileSaving how;
        how.Canvas.Resolution = 300;
        how.Palette = ActiveDesign()->Palette.get();
        how.BitsPerPixel = 8;
        how.Dpi = ActiveDesign()->CanvasInfor.DPI;
        const QString path = Scratch(name);
        EXPECT_EQ(WriteStripeFile(path, lists, how), 0u);
        return path;
    }
    static TStripeItem Stripe(std::uint8_t index, int length) {
        TStripeItem s;
        s.ColorIndex = index;
        s.Length = std::int16_t(length);
        s.Repetition = 1;
        return s;
    }
    void Open(TStripeForm* tool, const QString& path) {
        WithModal([&] { ClickChild(tool, "spbtnFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, path, false); });
    }
    void ExpectDesignUntouched() {
        SaveAs(Scratch("after.tex"));
        EXPECT_TRUE(ReadDesign(Scratch("after.tex"), true)
                        .SameImage(ReadDesign(Design(e2edesign::TFixture::SquaresFew, "original.tex"), true)));
    }
};

TEST_F(StripeFileLimits, AListLongerThanTheDesignersRowsIsRefusedByName) {
    TStripeForm* tool = OpenDesigner();
    ASSERT_NE(tool, nullptr);
    TStripeLists lists;
    lists.List[0].assign(kStripeGridRows + 1, Stripe(20, 2));
    const QString path = Written(lists, "long.stp");
    Open(tool, path);
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the refusal"));
    const QString text = Messages().requests.back().text;
    EXPECT_TRUE(text.contains(QStringLiteral("long.stp")) && text.contains(QStringLiteral("more than 150 stripes"))) << qPrintable(text);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    EXPECT_TRUE(warp->item(0, 1) == nullptr || warp->item(0, 1)->text().isEmpty()) << "no stripe of the file was taken";
    EXPECT_TRUE(tool->Pattern().Empty());

    // The same stripes, 150 of them, read as any file.
    lists.List[0].resize(kStripeGridRows);
    Open(tool, Written(lists, "full.stp"));
    EXPECT_TRUE(WaitUntil([&] { return warp->item(kStripeGridRows - 1, 1) && !warp->item(kStripeGridRows - 1, 1)->text().isEmpty(); },
                          "150 stripes listed"));
}

TEST_F(StripeFileLimits, ARepeatLargerThanTheDesignMakesNoPatternAndRunSaysItDoesNotFit) {
    TStripeForm* tool = OpenDesigner();
    ASSERT_NE(tool, nullptr);
    TStripeLists lists;
    lists.List[0] = {Stripe(20, 20000)};
    lists.List[1] = {Stripe(30, 10000)};
    Open(tool, Written(lists, "wide.stp"));
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    ASSERT_TRUE(WaitUntil([&] { return warp->item(0, 1) && !warp->item(0, 1)->text().isEmpty(); }, "the file read"));
    EXPECT_TRUE(tool->Pattern().Empty()) << "a repeat of 200 million pixels on a smaller design is never made";
    const std::size_t asked = Messages().requests.size();
    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitUntil([&] { return Messages().requests.size() > asked; }, "the run refused"));
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("does not fit"))) << qPrintable(Messages().requests.back().text);
    ExpectDesignUntouched();
}

} // namespace
