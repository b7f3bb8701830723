// The print preview: from the order-sheet editor's Preview button the sheet's
// pages, drawn by the same page drawing a print uses into pictures, are shown
// on their sheet with its margins; what the view shows in the printed area is
// the composer's page.
#include "Harness.h"
#include "PreviewExpect.h"

#include "print/PrintPreviewForm.h"
#include "print/core/ImagePageTarget.h"
#include "print/ordersheet/TexWork.h"
#include "print/ordersheet/TexWorkPrintForm.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocWords.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// A sheet wider than a page: two pages across, a label on each.
QString WriteWideTemplate(const QString& path) {
    TSvDocSheet sheet;
    sheet.Title = "Wide order";
    sheet.Rect = TDocRect{0, 0, 2000, 1200};
    sheet.Append(std::make_unique<TSvDocLabel>(&sheet, 3, TDocRect{40, 40, 600, 200}, "Article"));
    sheet.Append(std::make_unique<TSvDocLabel>(&sheet, 3, TDocRect{1400, 40, 1960, 200}, "Colourway"));
    EXPECT_TRUE(sheet.SaveToFile(path));
    return path;
}

class PrintPreview : public e2e::TProgramTest {};

TEST_F(PrintPreview, TheOrderSheetEditorShowsTheSheetsPagesOnTheirPaper) {
    WriteRegistry("Directory", "TexWorkStart", WriteWideTemplate(Scratch("wide.fst")));
    Start();
    Menu({"View", "TexWork"});
    WaitForWindow("TexWork");
    ASSERT_TRUE(TexWork && TexWork->Sheet());
    bool shown = false;
    WithModal([] { Click(TexWork->findChild<QToolButton*>(QStringLiteral("rbPreview"))); },
              [&](QWidget* dialog) {
                  auto* window = qobject_cast<TPrintPreviewForm*>(dialog);
                  ASSERT_NE(window, nullptr);
                  TPrintPreviewPane* form = window->Pane;
                  ASSERT_TRUE(form->Sheets().valid);
                  const TPreviewPages& pages = form->Pages();
                  ASSERT_FALSE(pages.pages.empty());
                  ASSERT_EQ(int(pages.pages.size()), form->PageCount());
                  // The composer's pages, drawn again on their own.
                  const bool made = TexWork->Sheet()->FormBitmap.isNull();
                  ASSERT_TRUE(!made || TexWork->Sheet()->RenderForm());
                  TImagePageTarget again(pages.layout, pages.resolution);
                  QSize grid;
                  TTexWorkPrintForm options(nullptr);
                  ASSERT_TRUE(DrawSheetPages(*TexWork->Sheet(), again, 1, options.Centred(), options.Language(), &grid));
                  if (made) TexWork->Sheet()->FreeForm();
                  ASSERT_EQ(again.Pages().size(), pages.pages.size());
                  EXPECT_EQ(again.Pages()[0], pages.pages[0]);
                  // The sheet: white margins around the printed area, the page in it.
                  const TSheetPlace& sheet = form->Sheets().sheets[0];
                  EXPECT_TRUE(sheet.sheet.contains(sheet.printed));
                  EXPECT_LT(e2epreview::ShownDifference(*form, pages.pages[0], 0), 2.0);
                  EXPECT_EQ(e2epreview::Shown(*form).pixel(sheet.sheet.left() + 1, sheet.sheet.center().y()),
                            qRgb(255, 255, 255));
                  EXPECT_EQ(form->RPageNUM->text(), QStringLiteral("1/%1").arg(form->PageCount()));
                  // Page Up goes to the next page, Page Down back; the counter follows.
                  ASSERT_EQ(form->PageCount(), 2);
                  KeyTo(window, Qt::Key_PageUp);
                  EXPECT_EQ(form->PageNumber(), 2);
                  EXPECT_EQ(form->RPageNUM->text(), QStringLiteral("2/2"));
                  EXPECT_LT(e2epreview::ShownDifference(*form, pages.pages[1], 0), 2.0);
                  KeyTo(window, Qt::Key_PageUp);
                  EXPECT_EQ(form->PageNumber(), 2) << "the last page stays";
                  KeyTo(window, Qt::Key_PageDown);
                  EXPECT_EQ(form->PageNumber(), 1);
                  // ALL / PART: both sheets side by side, each with its page.
                  Click(form->Allparts);
                  ASSERT_EQ(form->Sheets().sheets.size(), 2u);
                  EXPECT_EQ(form->RPageNUM->text(), QStringLiteral("All"));
                  EXPECT_FALSE(form->UpDown1->isEnabled());
                  EXPECT_LT(form->Sheets().sheets[0].sheet.right(), form->Sheets().sheets[1].sheet.left());
                  EXPECT_LT(e2epreview::ShownDifference(*form, pages.pages[1], 1), 2.0);
                  Shot(window, "order-sheet-preview");
                  shown = true;
                  window->accept();
              });
    EXPECT_TRUE(shown);
}

} // namespace
