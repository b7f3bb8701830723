// The order sheet editor from View > TexWork: a template from the settings
// opens, fields are filled by typing, a design picture goes into the image
// field, the sheet is saved and opened again with the same content, and the
// printout (a PDF through the program's printer dialog) shows the typed text.
#include "Harness.h"

#include "app/MainForm.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "print/ordersheet/SvDocument.h"
#include "print/ordersheet/TexWork.h"
#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocValues.h"
#include "print/ordersheet/core/DocWords.h"

#include <QButtonGroup>
#include <algorithm>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// A form of four fields: an article edit (tab order 0) with an English text,
// a quantity with two decimals (1), a memo (2) and an image field.
QString WriteTemplate(const QString& path) {
    TSvDocSheet sheet;
    sheet.Title = "Order";
    sheet.ItemCount = 3;
    auto label = std::make_unique<TSvDocLabel>(&sheet, 3, TDocRect{16, 16, 200, 40}, "Article");
    sheet.Append(std::move(label));
    auto edit = std::make_unique<TSvDocEdit>(&sheet, 3, TDocRect{200, 16, 500, 48}, "article");
    edit->SetTexts({"", "Cotton", "", "", ""});
    edit->EntryIndex = 0;
    edit->BorderStyle = 1;
    sheet.Append(std::move(edit));
    auto number = std::make_unique<TSvDocNumber>(&sheet, 3, TDocRect{200, 64, 400, 96}, 2, false, "quantity");
    number->EntryIndex = 1;
    sheet.Append(std::move(number));
    auto memo = std::make_unique<TSvDocMemo>(&sheet, 0, TDocRect{16, 112, 500, 200}, "");
    memo->EntryIndex = 2;
    sheet.Append(std::move(memo));
    sheet.Append(std::make_unique<TSvDocImage>(&sheet, 1, TDocRect{520, 16, 840, 256}, "Design"));
    EXPECT_TRUE(sheet.SaveToFile(path));
    return path;
}

class OrderSheet : public e2e::TProgramTest {
protected:
    TTexWork* OpenEditor() {
        Menu({"View", "TexWork"});
        WaitForWindow("TexWork");
        if (!TexWork || !TexWork->Sheet())
            ADD_FAILURE() << "the editor shows no sheet";
        return TexWork;
    }
    // A press at a sheet point, through the control's own view mapping.
    void PressOnSheet(TTexWork* editor, QPoint at) {
        const QPoint shown = editor->Report->ChangePoint(at);
        MouseOn(editor->Report, QEvent::MouseButtonPress, shown, Qt::LeftButton, Qt::LeftButton);
        MouseOn(editor->Report, QEvent::MouseButtonRelease, shown, Qt::LeftButton, Qt::NoButton);
    }
    static QByteArray PdfText(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished(60000);
        return text.readAllStandardOutput();
    }
};

TEST_F(OrderSheet, FilledByTypingSavedReopenedAndPrinted) {
    WriteRegistry("Directory", "TexWorkStart", WriteTemplate(Scratch("template.fst")));
    const QString design = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->Sheet());

    // The article: a press opens it for typing in the memo; Enter ends it.
    PressOnSheet(editor, {300, 30});
    ASSERT_TRUE(editor->Memo->isVisible());
    Type(editor->Memo, "Navy twill");
    KeyTo(editor->Memo, Qt::Key_Return);
    EXPECT_FALSE(editor->Memo->isVisible());
    // The quantity: F1 from the article would go there too; typed and rounded to two places.
    PressOnSheet(editor, {300, 30});
    KeyTo(editor->Memo, Qt::Key_F1);
    ASSERT_TRUE(editor->Memo->isVisible());
    Type(editor->Memo, "12.345");
    KeyTo(editor->Memo, Qt::Key_Return);
    // The memo takes several lines; OK ends it.
    PressOnSheet(editor, {100, 150});
    Type(editor->Memo, "Wash cold");
    KeyTo(editor->Memo, Qt::Key_Return);
    Type(editor->Memo, "No bleach");
    Click(editor->sbOK);
    EXPECT_TRUE(editor->Modified);

    // A design picture: a double click on the image field, the design chosen.
    const QPoint image = editor->Report->ChangePoint({680, 136});
    WithModal([&] { DoubleClick(editor->Report, image); }, [&](QWidget* d) { AnswerFileDialog(d, design); });

    const QString saved = Scratch("filled.fst");
    WithModal([&] { Click(editor->tbSave); }, [&](QWidget* d) { AnswerFileDialog(d, saved); });
    ASSERT_TRUE(WaitForFile(saved));
    EXPECT_FALSE(editor->Modified);

    // Opened again into the editor, and read from the file as another program would.
    WithModal([&] { Click(editor->tbOpen); }, [&](QWidget* d) { AnswerFileDialog(d, saved); });
    ASSERT_TRUE(WaitUntil([&] { return editor->OpenFileName() == saved; }, "the saved sheet opened"));
    TSvDocSheet* shown = editor->Sheet();
    ASSERT_EQ(shown->Elements.size(), 5u);
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromFile(saved));
    EXPECT_EQ(read.FileBytes(), shown->FileBytes());
    const auto& edit = static_cast<const TSvDocEdit&>(*shown->Elements[1]);
    EXPECT_EQ(edit.Texts[0], "Navy twill");
    EXPECT_EQ(edit.Texts[1], "Cotton");
    EXPECT_EQ(static_cast<const TSvDocNumber&>(*shown->Elements[2]).ValueText, "12.35");
    EXPECT_EQ(static_cast<const TSvDocMemo&>(*shown->Elements[3]).ValueText, "Wash cold\r\nNo bleach");
    const auto& picture = static_cast<const TSvDocImage&>(*shown->Elements[4]);
    ASSERT_TRUE(picture.Picture);
    EXPECT_EQ(picture.Picture->Handle.Width, 320);
    EXPECT_EQ(picture.Picture->Handle.Height, 240);
    EXPECT_EQ(picture.FileName, design.toLocal8Bit());

    // Printed in the screen's language to a PDF chosen in the printer set-up.
    const QString pdf = Scratch("sheet.pdf");
    WithModal([&] { Click(editor->rbPrint); },
              [&](QWidget* options) {
                  WithModal([&] { ClickChild(options, "btSetup"); },
                            [&](QWidget* d) { AnswerPrintDialog(d, pdf, 1); });
                  ClickChild(options, "btOk");
              });
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_EQ(PdfPages(pdf), 1);
    const QByteArray text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Navy twill")) << text.constData();
    // Printed as a person reads it: the locale's decimal separator.
    EXPECT_TRUE(text.contains(QString("12.35").replace('.', QLocale().decimalPoint()).toUtf8())) << text.constData();
    EXPECT_TRUE(text.contains("No bleach")) << text.constData();
    EXPECT_FALSE(text.contains("Cotton")) << "the English text printed in the screen's language";
    // The design picture on the page: its blue of 160 fills the image field's part.
    const QString png = Scratch("sheet");
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "40", "-png", "-singlefile", pdf, png}), 0);
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    int designPixels = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            designPixels += std::abs(c.blue() - 160) <= 6 && c.red() != c.blue();
        }
    EXPECT_GT(designPixels, 200) << "no design picture on the printed page";
}

bool AskedFor(const platform::TRecordingPresenter& messages, const QString& text) {
    for (const auto& request : messages.requests)
        if (request.text == text)
            return true;
    return false;
}

int BlackPixels(const TSelvanBitmap& pad) {
    int count = 0;
    for (int y = 0; y < pad.Handle.Height; ++y)
        for (int x = 0; x < pad.Handle.Width * 3; ++x)
            count += pad.PixelRow(y)[x] == 0;
    return count;
}

// Arrows from the arrow menu, a signature written with the mouse, "Data
// Clear" from the page's pop-up; a file or picture that cannot be read
// leaves the sheet and the picture on screen as they were.
TEST_F(OrderSheet, ArrowsSignatureAndFilesThatFail) {
    {
        TSvDocSheet form;
        form.Append(std::make_unique<TSvDocSignature>(&form, TDocRect{96, 296, 304, 400}));
        form.Append(std::make_unique<TSvDocImage>(&form, 0, TDocRect{520, 16, 840, 256}, ""));
        ASSERT_TRUE(form.SaveToFile(Scratch("form.fst")));
    }
    WriteRegistry("Directory", "TexWorkStart", Scratch("form.fst"));
    const QString design = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    TSvDocSheet* sheet = editor->Sheet();
    ASSERT_TRUE(sheet);

    // "Single" from the arrow menu, its label typed, then its two points.
    WithPopup([&] { editor->tbArrow->showMenu(); }, {"Single"});
    EXPECT_EQ(editor->EditMode, 2);
    Type(editor->Memo, "Hem 2cm");
    PressOnSheet(editor, {600, 400});
    PressOnSheet(editor, {704, 496});
    ASSERT_EQ(sheet->Elements.size(), 3u);
    ASSERT_EQ(sheet->Elements[2]->Kind, dkArrow);
    const auto& arrow = static_cast<const TSvDocArrow&>(*sheet->Elements[2]);
    EXPECT_EQ(arrow.GetText(), "Hem 2cm");
    EXPECT_EQ(arrow.PointA, QPoint(600, 400));
    EXPECT_EQ(arrow.PointB, QPoint(704, 496));
    EXPECT_EQ(arrow.Rect, (TDocRect{595, 395, 709, 501}));
    Click(editor->tbArrow);  // leaves arrow mode
    EXPECT_EQ(editor->EditMode, 0);

    // A stroke on the signature with the left button held.
    PressOnSheet(editor, {120, 320});
    QPoint from = editor->Report->ChangePoint({120, 320});
    MouseOn(editor->Report, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(editor->EditMode, 1);
    for (int x = 140; x <= 260; x += 20)
        MouseOn(editor->Report, QEvent::MouseMove, editor->Report->ChangePoint({x, 350}), Qt::NoButton, Qt::LeftButton);
    MouseOn(editor->Report, QEvent::MouseButtonRelease, editor->Report->ChangePoint({260, 350}), Qt::LeftButton,
            Qt::NoButton);
    // Moving on with the button up ends the writing.
    MouseOn(editor->Report, QEvent::MouseMove, editor->Report->ChangePoint({400, 200}), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(editor->EditMode, 0);
    const auto& signature = static_cast<const TSvDocSignature&>(*sheet->Elements[0]);
    ASSERT_TRUE(signature.Pad);
    EXPECT_GT(BlackPixels(*signature.Pad), 100);

    // A design picture, then a file that is no design: the first picture stays.
    const QPoint image = editor->Report->ChangePoint({680, 136});
    WithModal([&] { DoubleClick(editor->Report, image); }, [&](QWidget* d) { AnswerFileDialog(d, design); });
    const auto& field = static_cast<const TSvDocImage&>(*sheet->Elements[1]);
    ASSERT_TRUE(field.Picture);
    const TSelvanBitmap* first = field.Picture.get();
    const QString broken = Scratch("broken.tfc");
    QFile bad(broken);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(300, 'x'));
    bad.close();
    WithModal([&] { DoubleClick(editor->Report, image); }, [&](QWidget* d) { AnswerFileDialog(d, broken); });
    EXPECT_TRUE(AskedFor(Messages(), "Cannot make a image"));
    EXPECT_EQ(field.Picture.get(), first);
    EXPECT_EQ(field.FileName, design.toLocal8Bit());

    // "Data Clear" on the arrow removes it.
    const QPoint onArrow = editor->Report->ChangePoint({600, 400});
    WithPopup([&] {
        MouseOn(editor->Report, QEvent::MouseButtonPress, onArrow, Qt::RightButton, Qt::RightButton);
        MouseOn(editor->Report, QEvent::MouseButtonRelease, onArrow, Qt::RightButton, Qt::NoButton);
    }, {"Data Clear"});
    ASSERT_TRUE(WaitUntil([&] { return sheet->Elements.size() == 2; }, "the arrow cleared"));

    // An order sheet that cannot be read: the message, and the sheet on screen stays.
    TSvDocSheet hostile;
    QByteArray bytes = hostile.FileBytes();
    bytes[30] = 1;  // one element, whose record is missing
    const QString refused = Scratch("refused.fst");
    QFile out(refused);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    // The changed sheet is not saved first (answers go by the number of the question).
    Messages().answers.resize(Messages().requests.size(), platform::mrOk);
    Messages().answers.push_back(platform::mrNo);
    WithModal([&] { Click(editor->tbOpen); }, [&](QWidget* d) { AnswerFileDialog(d, refused); });
    EXPECT_TRUE(AskedFor(Messages(), "Failed to open files"));
    EXPECT_TRUE(editor->Modified);
    EXPECT_EQ(editor->Sheet(), sheet);
    EXPECT_EQ(sheet->Elements.size(), 2u);
    EXPECT_TRUE(static_cast<const TSvDocImage&>(*sheet->Elements[1]).Picture);
}

// A sheet holds three arrows at most: with three drawn, the press that
// would begin a fourth leaves arrow mode, and the presses after it draw
// nothing.
TEST_F(OrderSheet, AFourthArrowIsRefused) {
    {
        TSvDocSheet form;
        form.Append(std::make_unique<TSvDocImage>(&form, 0, TDocRect{520, 16, 840, 256}, ""));
        ASSERT_TRUE(form.SaveToFile(Scratch("form.fst")));
    }
    WriteRegistry("Directory", "TexWorkStart", Scratch("form.fst"));
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    TSvDocSheet* sheet = editor->Sheet();
    ASSERT_TRUE(sheet);
    const auto arrows = [&] {
        return std::count_if(sheet->Elements.begin(), sheet->Elements.end(),
                             [](const auto& e) { return e->Kind == dkArrow; });
    };
    constexpr int kLimit = 3;
    for (int i = 0; i <= kLimit; ++i) {
        WithPopup([&] { editor->tbArrow->showMenu(); }, {"Single"});
        ASSERT_EQ(editor->EditMode, 2) << "arrow " << i + 1;
        Type(editor->Memo, QStringLiteral("Arrow %1").arg(i + 1));
        PressOnSheet(editor, {100 + 60 * i, 300});
        PressOnSheet(editor, {140 + 60 * i, 380});
        EXPECT_EQ(arrows(), std::min(i + 1, kLimit)) << "after the presses of arrow " << i + 1;
    }
    EXPECT_EQ(editor->EditMode, 0) << "the refused arrow left the editor in arrow mode";
    EXPECT_FALSE(editor->tbArrow->isChecked());
}

// Closing the program with a changed order sheet asks once whether to save
// it; Yes saves it through the save dialog.
TEST_F(OrderSheet, ShutDownOffersToSaveTheChangedSheet) {
    WriteRegistry("Directory", "TexWorkStart", WriteTemplate(Scratch("template.fst")));
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    PressOnSheet(editor, {300, 30});
    Type(editor->Memo, "Poplin");
    KeyTo(editor->Memo, Qt::Key_Return);
    ASSERT_TRUE(editor->Modified);
    const QString saved = Scratch("at-exit.fst");
    Messages().answers.assign(Messages().requests.size(), platform::mrNone);
    Messages().answers.push_back(platform::mrYes);
    WithModal([&] { Form().close(); }, [&](QWidget* d) { AnswerFileDialog(d, saved); });
    ASSERT_TRUE(WaitForFile(saved));
    int questions = 0;
    for (const auto& request : Messages().requests)
        questions += request.text.startsWith(MessageTable().GetString(11));
    EXPECT_EQ(questions, 1);
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromFile(saved));
    EXPECT_EQ(static_cast<const TSvDocEdit&>(*read.Elements.at(1)).Texts[0], "Poplin");
}

// A changed sheet closed with No is not asked about again when the program
// closes; a sheet still changed at the close is asked about with Cancel
// among the answers, and Cancel keeps the program and the sheet as they were.
TEST_F(OrderSheet, ASheetClosedWithNoIsNotAskedAgainAndTheCloseQuestionHasCancel) {
    WriteRegistry("Directory", "TexWorkStart", WriteTemplate(Scratch("template.fst")));
    Start();
    const auto change = [&](TTexWork* editor, const char* text) {
        PressOnSheet(editor, {300, 30});
        Type(editor->Memo, text);
        KeyTo(editor->Memo, Qt::Key_Return);
        ASSERT_TRUE(editor->Modified);
    };
    const auto sheetQuestions = [&] {
        std::vector<platform::TMessageRequest> asked;
        for (const auto& request : Messages().requests)
            if (request.text.startsWith(MessageTable().GetString(11))) asked.push_back(request);
        return asked;
    };
    // Still changed at the close: asked with Cancel; Cancel keeps everything.
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    change(editor, "Poplin");
    Messages().answers.resize(Messages().requests.size(), platform::mrOk);
    Messages().answers.push_back(platform::mrCancel);
    Form().close();
    ASSERT_EQ(sheetQuestions().size(), 1u);
    EXPECT_TRUE(sheetQuestions().back().buttons & platform::Btn(platform::mbCancel)) << "the close question has no Cancel";
    EXPECT_TRUE(Form().isVisible()) << "Cancel did not keep the program running";
    EXPECT_TRUE(editor->Modified) << "Cancel gave up the sheet's changes";
    // The editor closed with No: the program's close asks nothing more about it.
    Messages().answers.resize(Messages().requests.size(), platform::mrOk);
    Messages().answers.push_back(platform::mrNo);
    editor->close();
    ASSERT_EQ(sheetQuestions().size(), 2u) << "closing the editor did not ask";
    Form().close();
    EXPECT_EQ(sheetQuestions().size(), 2u) << "the sheet closed with No was asked about again";
}

} // namespace
