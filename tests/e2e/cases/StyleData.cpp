// The style data editor as a designer works it: a rectangle drawn with the
// vector tool and selected, the editor opened from the palette's "Style
// Data" button, a sleeve chosen for the top whole part, the rectangle
// brought into the front view, the "Upper Left" trait tied to one of its
// handles, comment, year, season and a size typed, and the part saved as a
// style data file through the save dialog. The file read back holds every
// field; loading it into a fresh editor brings the choices back.
#include "StyleDataCase.h"

#include <QApplication>
#include <functional>

namespace {

using e2estyle::StyleData;
using e2estyle::WorkQuestionAsked;

TEST_F(StyleData, APartBuiltFromVectorObjectsIsSavedAndLoadedBack) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    DrawSelectedRectangle();
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Choose(editor->ComboTopWholeSleeve, 2);  // "Raglan"
    ASSERT_EQ(editor->ComboTopWholeSleeve->currentText(), "Raglan");
    Click(editor->spdbtnBringToFrontObjects);
    ASSERT_EQ(editor->frontObjects.size(), 1u);

    // Arm the trait, then press on the rectangle's fourth handle in the view.
    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    // A corner ties its anchor (point 6), not the control point lying on it.
    const auto& points = editor->frontObjects[0]->Points;
    ASSERT_GE(points.size(), 7u);
    const int first = 6;
    const tagDPOINT handle = points[std::size_t(first)];
    ASSERT_EQ(vectest::At(points[5]), vectest::At(handle)) << "no control point on the corner";
    const QPointF at = editor->frontMapping.ToView(QPointF(handle.x, handle.y));
    // The first press selects the rectangle, the second ties the trait.
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    ASSERT_TRUE(editor->frontObjects[0]->Selected);
    ASSERT_FALSE(editor->TraitAssigned(false, 2));
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    ASSERT_EQ(editor->frontTraitHandles[2], first);
    ASSERT_TRUE(editor->TraitAssigned(false, 2));
    EXPECT_FALSE(editor->sbSave->isEnabled()) << "a part saves only with every trait placed";
    // The front's other traits on the same handle, one press each; the back's on another handle.
    for (int trait = 3; trait <= 7; ++trait)
        QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_TRUE(editor->TraitAssigned(false, 7));
    EXPECT_FALSE(editor->sbSave->isEnabled()) << "the back is not done";
    const std::size_t backPoint = 3, backFirst = backPoint;
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, true, backPoint));
    EXPECT_TRUE(editor->sbSave->isEnabled());
    ClickChild(editor, "sbTopWholeFrontStyle");
    // Ctrl and the left button pan the view; the offsets stay 0 or more.
    const int x0 = editor->frontMapping.offsetX, y0 = editor->frontMapping.offsetY;
    QTest::mousePress(editor->PaintBox1, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 150));
    MouseOn(editor->PaintBox1, QEvent::MouseMove, QPoint(140, 145), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(editor->PaintBox1, Qt::LeftButton, Qt::ControlModifier, QPoint(140, 145));
    EXPECT_EQ(editor->frontMapping.offsetX, std::max(0, x0 + 10));
    EXPECT_EQ(editor->frontMapping.offsetY, std::max(0, y0 + 5));
    // A and S zoom the view that holds the focus in steps of 0.2, within 0.2 and 2.0.
    for (int i = 0; i < 6; ++i)
        KeyTo(editor->PaintBox1, Qt::Key_A);
    EXPECT_NEAR(editor->FrontZoom, 2.0, 1e-9);
    KeyTo(editor->PaintBox1, Qt::Key_S);
    EXPECT_NEAR(editor->FrontZoom, 1.8, 1e-9);
    for (int i = 0; i < 12; ++i)
        KeyTo(editor->PaintBox1, Qt::Key_S);
    EXPECT_NEAR(editor->FrontZoom, 0.2, 1e-9);
    for (int i = 0; i < 4; ++i)
        KeyTo(editor->PaintBox1, Qt::Key_A);
    EXPECT_NEAR(editor->FrontZoom, 1.0, 1e-9);
    EXPECT_NEAR(editor->BackZoom, 1.0, 1e-9);

    Type(editor->EditComment, "Linen coat");
    editor->ComboYear->lineEdit()->clear();
    Type(editor->ComboYear->lineEdit(), "2024");
    editor->clbSSFW->setFocus();
    editor->clbSSFW->setCurrentRow(1);
    KeyTo(editor->clbSSFW, Qt::Key_Space);  // Summer
    TypeCell(editor->rzstrgrdUpperSizeInformation, 0, "55.5");
    TypeCell(editor->rzstrgrdLowerSizeInformation, 8, "n/a");

    WithModal([&] { Click(editor->sbSave); },
              [&](QWidget* dialog) {
                  // The dialog starts in the part's category folder of the "Style" source.
                  auto* files = qobject_cast<QFileDialog*>(dialog);
                  ASSERT_NE(files, nullptr);
                  EXPECT_TRUE(files->directory().path().endsWith("/Style/Man/Coat")) << files->directory().path().toStdString();
                  AnswerFileDialog(dialog, Scratch("coat.sty"));
              });
    const QString saved = Scratch("USER_coat.sty");  // a bare name is saved with the user prefix
    ASSERT_TRUE(WaitForFile(saved));

    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(saved, style), 0u);
    const stylefile::TStyleDataFileHeader& h = style.header;
    EXPECT_EQ(h.Version, 209);
    EXPECT_EQ(h.Division, 1);
    EXPECT_EQ(h.GarmentKind, 1);  // the first garment of men's top clothes: Coat
    EXPECT_EQ(h.PartKind, 1);
    EXPECT_EQ(h.TopType, 1);
    EXPECT_EQ(h.Sleeve, 3);
    EXPECT_EQ(h.Collar, 1);
    EXPECT_EQ(h.FrontCount, 1);
    EXPECT_EQ(h.BackCount, 1);
    EXPECT_EQ(h.FrontAnchors[2], first);
    EXPECT_EQ(h.BackAnchors[2], int(backFirst)) << "the back traits are the back view's";
    EXPECT_EQ(h.BackAnchors[7], int(backFirst));
    EXPECT_EQ(h.Year, 2024);
    EXPECT_EQ(h.Seasons, 2);
    EXPECT_STREQ(h.Comment.data(), "Linen coat");
    ASSERT_EQ(style.front.size(), 1u);
    EXPECT_TRUE(style.front[0]->StyleParts.Contains(2));
    EXPECT_EQ(style.front[0]->Points.size(), ActiveDesign()->NVector->ObjectList[0]->Points.size());
    ASSERT_TRUE(style.hasSizes);
    EXPECT_DOUBLE_EQ(style.sizes[0], 55.5);
    EXPECT_DOUBLE_EQ(style.sizes[17], 0.0);  // not a number

    // A right press on the trait's button returns it to not assigned.
    QWidget* trait = Find(editor, "sbTopWholeFrontUpperLeft");
    ASSERT_NE(trait, nullptr);
    ContextClick(trait, QPoint(4, 4));
    EXPECT_FALSE(editor->TraitAssigned(false, 2));

    // New clothes empty the editor once the user agrees; loading the file brings the part back.
    AnswerNext({platform::mrNo});
    Click(editor->spdbtnNewClothes);
    ASSERT_EQ(editor->frontObjects.size(), 1u) << "No keeps everything";
    AnswerNext({platform::mrYes});
    Click(editor->spdbtnNewClothes);
    ASSERT_TRUE(editor->frontObjects.empty());
    EXPECT_TRUE(editor->rzstrgrdUpperSizeInformation->item(0, 1)->text().isEmpty());
    EXPECT_NE(editor->ComboYear->currentText(), "2024");
    EXPECT_FALSE(editor->TraitAssigned(true, 2));
    Choose(editor->ComboTopWholeSleeve, 0);
    WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_TRUE(WaitUntil([&] { return editor->frontObjects.size() == 1; }, "the style loaded"));
    EXPECT_EQ(editor->ComboTopWholeSleeve->currentText(), "Raglan");
    EXPECT_EQ(editor->EditComment->text(), "Linen coat");
    EXPECT_EQ(editor->ComboYear->currentText(), "2024");
    EXPECT_EQ(editor->clbSSFW->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(editor->frontTraitHandles[2], first);
    EXPECT_EQ(editor->backTraitHandles[2], int(backFirst));
    EXPECT_EQ(editor->backObjects.size(), 1u);
    EXPECT_EQ(editor->rzstrgrdUpperSizeInformation->item(0, 1)->text(), QLocale().toString(55.5));
    // A loaded part is complete: every trait of its guides placed, and it may be saved again.
    EXPECT_TRUE(editor->TraitAssigned(false, 7));
    EXPECT_TRUE(editor->TraitAssigned(true, 7));
    EXPECT_TRUE(editor->sbSave->isEnabled());
}

// A complete top (its whole and its silhouette part, each saved as style
// data) and a picture of the design make a style illustration file.
TEST_F(StyleData, ATopSavedInTwoPartsMakesAnIllustration) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    DrawSelectedRectangle();
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("whole.sty")); });
    ASSERT_TRUE(WaitForFile(Scratch("USER_whole.sty")));
    // On its round mark, where a user clicks a radio button.
    QWidget* silhouette = Find(editor, "rbTopSilhouette");
    ASSERT_NE(silhouette, nullptr);
    QTest::mouseClick(silhouette, Qt::LeftButton, Qt::NoModifier, QPoint(8, silhouette->height() / 2));
    ASSERT_TRUE(editor->partButtons[1]->isChecked());
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("body.sty")); });
    ASSERT_TRUE(WaitForFile(Scratch("USER_body.sty")));
    stylefile::TStyleDocument body;
    ASSERT_EQ(stylefile::ReadStyleFile(Scratch("USER_body.sty"), body), 0u);
    EXPECT_EQ(body.header.PartKind, 2);

    Click(editor->BitBtnPattern);
    ASSERT_TRUE(editor->PatternPanel->isVisible());
    // The information panel tells what the two parts hold.
    const auto information = [&](const char* name) {
        auto* label = editor->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(none)");
    };
    EXPECT_EQ(information("LabelIllustDivision"), " : Man");
    EXPECT_EQ(information("LabelIllustUpType"), " : Coat");
    EXPECT_EQ(information("LabelIllustUpSilType"), " : Normal");
    EXPECT_EQ(information("LabelIllustUpSil"), " : Single Button");
    EXPECT_EQ(information("LabelIllustDnType"), "");
    // The picture: a work area of the design.
    ASSERT_NO_FATAL_FAILURE(SelectWorkArea());
    const QRect area = ActiveDesign()->SelectionRegion().boundingRect();
    Click(editor->sbChangeImageFromCanvas);
    ASSERT_EQ(editor->illustrationImage.size(), area.size());
    ASSERT_TRUE(editor->sbPatSave->isEnabled()) << editor->lbIllustParts->text().toStdString();
    Type(editor->ComboIllustYear->lineEdit(), "2023");
    WithModal([&] { Click(editor->sbPatSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("look.sti")); });
    const QString saved = Scratch("USER_Illustlook.sti");
    ASSERT_TRUE(WaitForFile(saved));

    stylefile::TIllustDocument illustration;
    ASSERT_EQ(stylefile::ReadIllustFile(saved, illustration), 0u);
    EXPECT_TRUE(stylefile::IsListedIllustration(illustration.header));
    EXPECT_EQ(illustration.header.PartMask, 1 | 8);  // top silhouette and top whole
    EXPECT_EQ(illustration.header.Division, 1);
    EXPECT_EQ(illustration.header.TopGarmentKind, 1);
    EXPECT_EQ(illustration.header.Year, 2023);
    ASSERT_TRUE(illustration.parts[0] && illustration.parts[3]);
    EXPECT_EQ(illustration.parts[0]->header.PartKind, 2);
    EXPECT_EQ(illustration.parts[3]->header.PartKind, 1);
    EXPECT_EQ(illustration.parts[3]->front.size(), 1u);
    EXPECT_EQ(illustration.imageWidth, area.width());
    EXPECT_EQ(illustration.imageHeight, area.height());
    // The picture's rows as the container keeps them: bottom row first, blue, green, red.
    const int stride = (area.width() * 3 + 3) & ~3;
    const std::uint8_t* pixel = illustration.image.data() + std::size_t(area.height() - 1 - 10) * stride + 3 * 30;
    const std::uint32_t want = e2edesign::PatternColour(area.left() + 30, area.top() + 10);
    EXPECT_EQ(std::uint32_t(pixel[2]) << 16 | std::uint32_t(pixel[1]) << 8 | pixel[0], want);
    EXPECT_EQ(illustration.preview.size(), std::size_t(stylefile::kPreviewBytes));
    // Saved again over the file: the question keeps it at its default, No.
    ASSERT_TRUE(testsupport::WriteAll(saved, "kept"));
    const std::size_t asked = Messages().requests.size();
    WithModal([&] { Click(editor->sbPatSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("look.sti")); });
    EXPECT_EQ(Messages().requests.size(), asked + 1) << "nothing asked before the file was replaced";
    EXPECT_EQ(testsupport::ReadAll(saved), QByteArray("kept")) << "the question's default replaced the file";

    // A picture from a file replaces it once the user keeps it.
    QImage file(40, 30, QImage::Format_RGB32);
    file.fill(QColor(1, 2, 3));
    ASSERT_TRUE(file.save(Scratch("picture.png")));
    AnswerNext({platform::mrNo});
    WithModal([&] { Click(editor->sbChangeImage); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("picture.png")); });
    EXPECT_EQ(editor->illustrationImage.size(), area.size()) << "not kept";
    AnswerNext({platform::mrYes});
    WithModal([&] { Click(editor->sbChangeImage); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("picture.png")); });
    EXPECT_EQ(editor->illustrationImage.size(), QSize(40, 30));
    EXPECT_EQ(editor->illustrationImage.pixelColor(5, 5), QColor(1, 2, 3));
}

// The size values saved as a size information file and opened again.
TEST_F(StyleData, SizeInformationIsSavedAndOpenedAgain) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    TypeCell(editor->rzstrgrdUpperSizeInformation, 2, "81.5");
    TypeCell(editor->rzstrgrdLowerSizeInformation, 0, "x");
    WithModal([&] { Click(editor->spdbtnSizeInformationSave); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("base.sif")); });
    ASSERT_TRUE(WaitForFile(Scratch("base.sif")));
    TypeCell(editor->rzstrgrdUpperSizeInformation, 2, "1");
    AnswerNext({platform::mrNo});  // the size typed since goes
    WithModal([&] { Click(editor->spdbtnSizeInformationLoad); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("base.sif")); });
    EXPECT_EQ(editor->rzstrgrdUpperSizeInformation->item(2, 1)->text(), QLocale().toString(81.5));
    EXPECT_EQ(editor->rzstrgrdLowerSizeInformation->item(0, 1)->text(), "");
}

// Under a comma locale sizes are typed with either separator; the size
// information file and the style data file keep them whole ('.' in the
// text file, whatever the locale), they open again shown with the comma,
// and size files written before, on a point or a comma machine, open whole.
TEST_F(StyleData, SizesTypedUnderACommaLocaleAreSavedAndOpenedWhole) {
    const testsupport::TScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    QTableWidget* upper = editor->rzstrgrdUpperSizeInformation;
    QTableWidget* lower = editor->rzstrgrdLowerSizeInformation;
    TypeCell(upper, 0, "55.5");
    TypeCell(upper, 1, "81,25");
    TypeCell(lower, 2, "40");
    ASSERT_EQ(upper->item(1, 1)->text(), "81,25") << "the comma was typed";

    WithModal([&] { Click(editor->spdbtnSizeInformationSave); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("base.sif")); });
    ASSERT_TRUE(WaitForFile(Scratch("base.sif")));
    const QByteArray sif = testsupport::ReadAll(Scratch("base.sif"));
    EXPECT_TRUE(sif.contains("0=55.5") && sif.contains("1=81.25") && sif.contains("2=40")) << sif.constData();

    WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("coat.sty")); });
    const QString saved = Scratch("USER_coat.sty");
    ASSERT_TRUE(WaitForFile(saved));
    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(saved, style), 0u);
    ASSERT_TRUE(style.hasSizes);
    EXPECT_DOUBLE_EQ(style.sizes[0], 55.5);
    EXPECT_DOUBLE_EQ(style.sizes[1], 81.25);
    EXPECT_DOUBLE_EQ(style.sizes[9 + 2], 40.0);

    AnswerNext({platform::mrYes});
    Click(editor->spdbtnNewClothes);
    ASSERT_TRUE(upper->item(0, 1)->text().isEmpty());
    WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_TRUE(WaitUntil([&] { return editor->frontObjects.size() == 1; }, "the style loaded"));
    EXPECT_EQ(upper->item(0, 1)->text(), "55,5");
    EXPECT_EQ(upper->item(1, 1)->text(), "81,25");
    EXPECT_EQ(lower->item(2, 1)->text(), "40");

    // Written before: with '.' on a point machine, with ',' on a comma one.
    ASSERT_TRUE(testsupport::WriteAll(Scratch("before.sif"), "[UpperSize]\n0=62.5\n1=70,5\n[LowerSize]\n0=x\n"));
    WithModal([&] { Click(editor->spdbtnSizeInformationLoad); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("before.sif")); });
    EXPECT_EQ(upper->item(0, 1)->text(), "62,5");
    EXPECT_EQ(upper->item(1, 1)->text(), "70,5");
    EXPECT_EQ(lower->item(0, 1)->text(), "");
}

// A negative year is refused with its message and nothing is written.
TEST_F(StyleData, ANegativeYearStopsTheSave) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    editor->ComboYear->lineEdit()->clear();
    Type(editor->ComboYear->lineEdit(), "-5");
    Click(editor->sbSave);
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_TRUE(Messages().requests.back().text.contains("negative"));
    EXPECT_TRUE(QDir(Scratch("")).entryList({"*.sty"}).isEmpty());
}

TEST_F(StyleData, APlacedTraitArmsTheNextAndTheLastOneTellsTheUser) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    const tagDPOINT corner = editor->frontObjects[0]->Points[0];
    auto placeOnCorner = [&] {
        QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier,
                          ViewPixel(editor->frontMapping, QPointF(corner.x, corner.y)));
    };
    // The whole top's front guide holds the traits 2 to 7; 2 is skipped.
    ClickChild(editor, "sbTopWholeFrontLowerLeft");
    placeOnCorner();  // selects the rectangle
    ASSERT_TRUE(editor->frontObjects[0]->Selected);
    const std::size_t before = Messages().requests.size();
    for (const int trait : {3, 4, 5, 6, 7}) {
        ASSERT_EQ(editor->currentTraitNumber, trait);
        placeOnCorner();
        EXPECT_TRUE(editor->TraitAssigned(false, trait)) << trait;
    }
    // Past the last trait nothing is armed, and with 2 open nobody is told.
    EXPECT_FALSE(editor->TraitArmed());
    EXPECT_EQ(Messages().requests.size(), before);
    placeOnCorner();
    EXPECT_FALSE(editor->TraitAssigned(false, 2));

    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    placeOnCorner();
    EXPECT_TRUE(editor->TraitAssigned(false, 2));
    ASSERT_EQ(Messages().requests.size(), before + 1);
    EXPECT_TRUE(Messages().requests.back().text.contains("Every trait"));
    // The trait after 2 is armed again, as after any placed one.
    EXPECT_EQ(editor->currentTraitNumber, 3);
}

// A complete top and a bottom begun with its whole part alone: the
// illustration save asks before it leaves the bottom out.
TEST_F(StyleData, AnIncompleteSideIsLeftOutOnlyAfterTheUserAgrees) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    DrawSelectedRectangle();
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Click(editor->spdbtnBringToFrontObjects);
    const auto savePart = [&](int part, const char* name) {
        QWidget* button = editor->partButtons[std::size_t(part)];
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
        ASSERT_TRUE(editor->partButtons[std::size_t(part)]->isChecked()) << name;
        ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
        WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch(name)); });
        ASSERT_TRUE(WaitForFile(Scratch(QStringLiteral("USER_") + QLatin1String(name))));
    };
    savePart(0, "whole.sty");
    savePart(1, "body.sty");
    Choose(editor->combobxUpperLower, 1);  // bottom clothes
    savePart(4, "skirt.sty");
    ASSERT_TRUE(editor->lbIllustParts->text().contains("Bottom")) << editor->lbIllustParts->text().toStdString();

    Click(editor->BitBtnPattern);
    ASSERT_NO_FATAL_FAILURE(SelectWorkArea());
    Click(editor->sbChangeImageFromCanvas);
    ASSERT_FALSE(editor->illustrationImage.isNull());

    // No: nothing is written and the bottom stays stored.
    AnswerNext({platform::mrNo});
    const std::size_t before = Messages().requests.size();
    Click(editor->sbPatSave);
    ASSERT_EQ(Messages().requests.size(), before + 1);
    EXPECT_EQ(Messages().requests.back().type, platform::mtConfirmation);
    EXPECT_TRUE(QDir(Scratch("")).entryList({"*.sti"}).isEmpty());
    EXPECT_TRUE(editor->lbIllustParts->text().contains("Bottom"));

    // Yes, then the file dialog cancelled: nothing is written and nothing
    // is forgotten before a file is.
    AnswerNext({platform::mrYes});
    WithModal([&] { Click(editor->sbPatSave); }, [](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        ASSERT_NE(files, nullptr);
        files->reject();
    });
    EXPECT_TRUE(QDir(Scratch("")).entryList({"*.sti"}).isEmpty());
    EXPECT_TRUE(editor->lbIllustParts->text().contains("Bottom")) << "the stored bottom was dropped before a file was written";

    // Yes: the top is written alone and the bottom is forgotten.
    AnswerNext({platform::mrYes});
    WithModal([&] { Click(editor->sbPatSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("top.sti")); });
    const QString saved = Scratch("USER_Illusttop.sti");
    ASSERT_TRUE(WaitForFile(saved));
    stylefile::TIllustDocument illustration;
    ASSERT_EQ(stylefile::ReadIllustFile(saved, illustration), 0u);
    EXPECT_EQ(illustration.header.PartMask, 1 | 8);
    EXPECT_FALSE(illustration.parts[4]);
    EXPECT_FALSE(editor->lbIllustParts->text().contains("Bottom"));
}

// A press in a view selects the object whose outline is under it only while
// a trait waits for its point; a press beside every object, or inside the
// rectangle away from its outline, selects nothing. Over an anchor of the
// selected object the view shows the drag cursor.
TEST_F(StyleData, APressInAViewSelectsTheObjectUnderItWhileATraitWaits) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    const QRectF box = DrawnBox(editor->frontObjects);
    const QPoint inside = editor->frontMapping.ToView(box.center()).toPoint();
    const QPoint beside = editor->frontMapping.ToView(box.topLeft() - QPointF(8, 8)).toPoint();
    const QPoint onEdge = ViewPixel(editor->frontMapping, QPointF(box.center().x(), box.top()));
    const tagDPOINT anchor = editor->frontObjects[0]->Points[0];
    const QPoint onAnchor = editor->frontMapping.ToView(QPointF(anchor.x, anchor.y)).toPoint();
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, onEdge);
    EXPECT_FALSE(editor->frontObjects[0]->Selected) << "no trait is armed";

    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_FALSE(editor->frontObjects[0]->Selected);
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_FALSE(editor->frontObjects[0]->Selected) << "the middle is far from the outline";
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, onEdge);
    EXPECT_TRUE(editor->frontObjects[0]->Selected);
    EXPECT_FALSE(editor->TraitAssigned(false, 2)) << "a press off the anchors ties nothing";

    const auto cursorAt = [&](QPoint at) {
        MouseOn(editor->PaintBox1, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        return editor->PaintBox1->testAttribute(Qt::WA_SetCursor) ? editor->PaintBox1->cursor().shape()
                                                                   : Qt::ArrowCursor;
    };
    EXPECT_EQ(cursorAt(onAnchor), Qt::DragMoveCursor);
    EXPECT_EQ(cursorAt(inside), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(onAnchor), Qt::DragMoveCursor);
    QTest::mouseRelease(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, onAnchor);
    EXPECT_FALSE(editor->PaintBox1->testAttribute(Qt::WA_SetCursor)) << "a release puts the cursor back";

    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, beside);
    EXPECT_FALSE(editor->frontObjects[0]->Selected);
}

// The object selected in a view shows round marks on its nodes and its
// centre in the mark colour, over its drawing; once deselected the view
// shows no mark.
TEST_F(StyleData, TheObjectSelectedInAViewShowsItsMarks) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    const TVecData& rectangle = *editor->frontObjects[0];
    ASSERT_EQ(rectangle.Kind, 1) << "the rectangle tool draws a closed path";
    const QRectF box = DrawnBox(editor->frontObjects);
    const QPoint beside = editor->frontMapping.ToView(box.topLeft() - QPointF(8, 8)).toPoint();
    const QColor mark(0, 255, 255);  // the engine's mark colour
    // The mark-coloured pixels of the view within `reach` of a point.
    const auto marked = [&](QPoint at, int reach) {
        const QImage view = editor->PaintBox1->grab().toImage();
        int n = 0;
        for (int y = at.y() - reach; y <= at.y() + reach; ++y)
            for (int x = at.x() - reach; x <= at.x() + reach; ++x)
                n += view.valid(x, y) && view.pixelColor(x, y) == mark;
        return n;
    };
    // Where a node lands, in whole view pixels as the marks are drawn.
    const auto node = [&](std::size_t j) {
        const QPointF p = editor->frontMapping.ToView(rectangle.Points[j].ToPointF());
        return QPoint(int(p.x()), int(p.y()));
    };
    const int points = int(rectangle.PathPointsHeld());
    ASSERT_GE(points, 7);

    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    // A press selects by the outline: the middle of the first side.
    const QPointF side = (rectangle.Points[0].ToPointF() + rectangle.Points[3].ToPointF()) / 2;
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, ViewPixel(editor->frontMapping, side));
    ASSERT_TRUE(rectangle.Selected);
    for (int j = 0; j + 1 < points; j += 3) {
        const QPoint at = node(std::size_t(j));
        // A 7-pixel circle: its four extremes, 3 pixels out.
        for (const QPoint& rim : {at + QPoint(-3, 0), at + QPoint(3, 0), at + QPoint(0, -3), at + QPoint(0, 3)})
            EXPECT_EQ(marked(rim, 0), 1) << "node " << j << " at " << rim.x() << "," << rim.y();
    }
    EXPECT_GE(marked(editor->frontMapping.ToView(box.center()).toPoint(), 4), 12) << "the centre's mark";

    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier, beside);
    ASSERT_FALSE(rectangle.Selected);
    EXPECT_EQ(marked(QPoint(editor->PaintBox1->width() / 2, editor->PaintBox1->height() / 2),
                     std::max(editor->PaintBox1->width(), editor->PaintBox1->height())),
              0);
}

// Of two overlapping rectangles whose outlines both pass under the press,
// the one whose box has the nearer centre is selected, whatever their order.
TEST_F(StyleData, APressOnTwoOutlinesSelectsTheObjectWithTheNearerCentre) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    DrawSelectedRectangle();
    QWidget* vector = WaitForShown("VectorForm");
    ASSERT_NE(vector, nullptr);
    ClickChild(vector, "sbRect");
    ClickAt(140, 130);
    ClickAt(180, 170);
    ClickChild(vector, "sbObjectEdit");
    ClickAt(100, 125);
    ClickAt(180, 150, Qt::LeftButton, Qt::ShiftModifier);
    const TVecDataList& drawn = ActiveDesign()->NVector->ObjectList;
    ASSERT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(drawn[0]->Selected && drawn[1]->Selected);
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const QPoint origin = ListOrigin(Objects(drawn));
    Click(editor->spdbtnBringToFrontObjects);
    ASSERT_EQ(editor->frontObjects.size(), 2u);
    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    // At a point of the design, where the view shows it.
    const auto press = [&](QPointF drawing) {
        QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier,
                          ViewPixel(editor->frontMapping, drawing - QPointF(origin)));
        return std::make_pair(bool(editor->frontObjects[0]->Selected), bool(editor->frontObjects[1]->Selected));
    };
    // (160, 130): the first's right edge meets the second's top edge; the
    // second's centre (160, 150) is nearer than the first's (130, 125).
    EXPECT_EQ(press({160, 130}), std::make_pair(false, true));
    EXPECT_EQ(press({100, 125}), std::make_pair(true, false)) << "the first's left edge";
    EXPECT_EQ(press({150, 140}), std::make_pair(false, false)) << "inside both, off both outlines";
}

// The buttons under the views move the shown side's drawing by 50 scaled
// pixels, within 0 and the view's width times the scale; O puts it back.
TEST_F(StyleData, TheViewButtonsMoveTheShownSide) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    DrawSelectedRectangle();
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Click(editor->spdbtnBringToFrontObjects);
    // Brought in, the drawing starts at the view's corner.
    const styleviews::TViewMapping fitted = editor->frontMapping;
    ASSERT_EQ(fitted.offsetX, 0);
    ASSERT_EQ(fitted.offsetY, 0);
    const int far = int(editor->PaintBox1->width() * fitted.scale);
    ClickChild(editor, "spdbtnRight");
    EXPECT_EQ(editor->frontMapping.offsetX, std::min(int(fitted.offsetX + 50 * fitted.scale), far));
    const int moved = editor->frontMapping.offsetX;
    ClickChild(editor, "spdbtnLeft");
    EXPECT_EQ(editor->frontMapping.offsetX, std::max(0, int(moved - 50 * fitted.scale)));
    for (int i = 0; i < 40; ++i)
        ClickChild(editor, "spdbtnLeft");
    EXPECT_EQ(editor->frontMapping.offsetX, 0);
    for (int i = 0; i < 400; ++i)
        ClickChild(editor, "spdbtnRight");
    EXPECT_EQ(editor->frontMapping.offsetX, far);
    EXPECT_EQ(editor->frontMapping.offsetY, fitted.offsetY);
    // The back side is shown: the buttons leave the front alone.
    editor->PageFront->setCurrentIndex(1);
    ClickChild(editor, "spdbtnPositionReset");
    EXPECT_EQ(editor->frontMapping.offsetX, far);
    EXPECT_EQ(editor->backMapping.offsetX, 0);
    editor->PageFront->setCurrentIndex(0);
    ClickChild(editor, "spdbtnPositionReset");
    EXPECT_EQ(editor->frontMapping.offsetX, 0);
    EXPECT_EQ(editor->frontMapping.offsetY, 0);
}

// The size grids keep what is typed to numbers: digits and either decimal separator.
TEST_F(StyleData, TheSizeGridsTakeNumbersOnly) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    for (QTableWidget* grid : {editor->rzstrgrdUpperSizeInformation, editor->rzstrgrdLowerSizeInformation}) {
        TypeCell(grid, 2, "5x5-.2 cm");
        ASSERT_TRUE(WaitUntil([&] { return grid->item(2, 1)->text() == "55.2"; }, "the typed number"))
            << grid->item(2, 1)->text().toStdString();
        TypeCell(grid, 3, "7,5 in");
        ASSERT_TRUE(WaitUntil([&] { return grid->item(3, 1)->text() == "7,5"; }, "the typed comma"))
            << grid->item(3, 1)->text().toStdString();
    }
    // Enter, in a cell's editor or on the grid, moves the cell cursor one row
    // down, never past the last row.
    QTableWidget* grid = editor->rzstrgrdUpperSizeInformation;
    for (const std::pair<int, int>& step : {std::pair{2, 3}, std::pair{7, 8}, std::pair{8, 8}}) {
        const int row = step.first, next = step.second;
        TypeCell(grid, row, "1");
        ASSERT_TRUE(WaitUntil([&] { return grid->currentRow() == next; }, "the next row")) << row;
        EXPECT_EQ(grid->currentColumn(), 1);
    }
    grid->setCurrentCell(4, 1);
    KeyTo(grid, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return grid->currentRow() == 5; }, "the next row from the grid")) << grid->currentRow();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(grid->currentRow(), 5) << "one row a key";
}

// "Size Information" and "Image Save" show their panels in one place: each
// button is down while its panel shows, and showing one hides the other.
TEST_F(StyleData, TheSizeAndIllustrationPanelsTakeTurns) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    struct TState {
        bool sizes, illustration;
    };
    const auto state = [&] {
        EXPECT_EQ(editor->spdbtnSizeInformation->isChecked(), editor->pnSizeInformation->isVisible());
        EXPECT_EQ(editor->BitBtnPattern->isChecked(), editor->PatternPanel->isVisible());
        return TState{editor->pnSizeInformation->isVisible(), editor->PatternPanel->isVisible()};
    };
    const TState start = state();
    EXPECT_FALSE(start.sizes);
    EXPECT_FALSE(start.illustration);
    const std::vector<std::tuple<QToolButton*, bool, bool>> steps = {
        {editor->spdbtnSizeInformation, true, false}, {editor->BitBtnPattern, false, true},
        {editor->spdbtnSizeInformation, true, false}, {editor->spdbtnSizeInformation, false, false},
        {editor->BitBtnPattern, false, true},         {editor->BitBtnPattern, false, false}};
    for (const auto& [button, sizes, illustration] : steps) {
        Click(button);
        const TState now = state();
        EXPECT_EQ(now.sizes, sizes) << button->objectName().toStdString();
        EXPECT_EQ(now.illustration, illustration) << button->objectName().toStdString();
    }
}

// A part button released brings back the style file last loaded for that
// part, when it lies in the folder of the current choices.
TEST_F(StyleData, APartButtonBringsBackItsLastLoadedStyle) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    const QString folder = editor->GetCategoryDirectory(true);
    WithModal([&] { Click(editor->sbSave); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, folder + "/coat.sty"); });
    const QString saved = folder + "/USER_coat.sty";
    ASSERT_TRUE(WaitForFile(saved));
    WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_EQ(editor->partFileNames[0], saved);

    const auto release = [&](int part, Qt::MouseButton button) {
        QWidget* radio = editor->partButtons[std::size_t(part)];
        QTest::mouseClick(radio, button, Qt::NoModifier, QPoint(8, radio->height() / 2));
        QCoreApplication::processEvents();
    };
    // Another part: its button has no file; the views are emptied meanwhile,
    // which the user lets go when the file comes back over them.
    release(1, Qt::LeftButton);
    ASSERT_TRUE(editor->partButtons[1]->isChecked());
    editor->frontObjects.clear();
    // Back to the whole top, with the right button too: the file comes back.
    const std::size_t asked = Messages().requests.size();
    AnswerNext({platform::mrNo});
    release(0, Qt::LeftButton);
    EXPECT_EQ(editor->frontObjects.size(), 1u);
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "the file came back over the emptied view without a question";
    const QString question = Messages().requests.back().text;
    EXPECT_TRUE(question.contains("USER_coat.sty")) << qPrintable(question);
    editor->frontObjects.clear();
    AnswerNext({platform::mrNo});
    release(0, Qt::RightButton);
    EXPECT_EQ(editor->frontObjects.size(), 1u);
    // Under another division the folder differs: nothing is loaded.
    Choose(editor->combobxDivision, 1);
    ASSERT_NE(editor->GetCategoryDirectory(false), folder);
    editor->frontObjects.clear();
    release(0, Qt::LeftButton);
    EXPECT_TRUE(editor->frontObjects.empty());
}

// The guide follows the part's type and the garment kind, never a list of
// its own: "Raglan" as the whole top's type shows the raglan guides (and
// makes the single silhouette a raglan one), a skirt shows the skirt guides
// and the skirt silhouettes of the bottom parts; each part keeps the side it shows.
TEST_F(StyleData, TheGuideFollowsTheTypeTheGarmentKindAndThePartsSide) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const auto shown = [&](int part, int guide) {
        QWidget* panel = editor->GuidePanel(part, guide);
        return panel && panel->isVisible();
    };
    using namespace stylegarments;
    EXPECT_TRUE(shown(spTopWhole, 0));
    Shot(editor, QStringLiteral("style-data"));
    Click(editor->spdbtnSizeInformation);
    Shot(editor, QStringLiteral("style-data-sizes"));
    Click(editor->BitBtnPattern);
    Shot(editor, QStringLiteral("style-data-illustration"));
    Click(editor->BitBtnPattern);
    auto* type = qobject_cast<QComboBox*>(Find(editor, "ComboTopWholeType"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->currentText(), "Normal") << "whole words in the list";
    EXPECT_EQ(type->itemData(0, Qt::ToolTipRole).toString(), "DH_NORMAL") << "the system's word as the hint";
    Choose(type, 1);
    EXPECT_TRUE(shown(spTopWhole, 2)) << "the raglan front";
    EXPECT_EQ(qobject_cast<QComboBox*>(Find(editor, "ComboTopSilhouetteType"))->currentIndex(), 2);
    ClickChild(editor, "sbTopWholeBackStyle");
    EXPECT_TRUE(shown(spTopWhole, 3));
    EXPECT_EQ(editor->PageFront->currentIndex(), 1) << "the views follow the side";
    // The sleeve keeps its own side (its front) and follows the whole top's type too.
    QWidget* sleeve = editor->partButtons[2];
    QTest::mouseClick(sleeve, Qt::LeftButton, Qt::NoModifier, QPoint(8, sleeve->height() / 2));
    EXPECT_TRUE(shown(spTopSleeve, 2));
    EXPECT_EQ(editor->PageFront->currentIndex(), 0);
    // The Back page of the views turns the shown part to its back.
    QTabBar* pages = editor->PageFront->tabBar();
    QTest::mouseClick(pages, Qt::LeftButton, Qt::NoModifier, pages->tabRect(1).center());
    EXPECT_TRUE(shown(spTopSleeve, 3));
    QWidget* whole = editor->partButtons[0];
    QTest::mouseClick(whole, Qt::LeftButton, Qt::NoModifier, QPoint(8, whole->height() / 2));
    Choose(type, 0);
    EXPECT_TRUE(shown(spTopWhole, 1)) << "normal again, still on its back";

    // Bottom clothes of a woman: pants, then a skirt.
    Choose(editor->combobxDivision, 1);
    Choose(editor->combobxUpperLower, 1);
    EXPECT_TRUE(shown(spBottomWhole, 0));
    auto* pants = Find(editor, "ComboBottomWholePantsSilhouette");
    auto* skirt = Find(editor, "ComboBottomWholeSkirtSilhouette");
    EXPECT_TRUE(pants->isVisible());
    EXPECT_FALSE(skirt->isVisible());
    auto* items = qobject_cast<QComboBox*>(Find(editor, "combobxItems"));
    const int skirtItem = items->findData(kSkirt);
    ASSERT_GE(skirtItem, 0);
    Choose(items, skirtItem);
    EXPECT_TRUE(shown(spBottomWhole, 2)) << "the skirt front";
    EXPECT_FALSE(pants->isVisible());
    EXPECT_TRUE(skirt->isVisible());
}

// Traits as the user places and forgets them: an assigned trait is not armed
// again by its button, "Initialization" forgets the shown side's traits once
// the user agrees, a pan stops at the view's size times its scale, a
// bring-in forgets the style file loaded before, and Esc closes the editor.
TEST_F(StyleData, AssignedTraitsStayUntilInitializationAndTheViewsStopWhereTheyShould) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, false));
    const auto handles = editor->frontTraitHandles;
    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    EXPECT_FALSE(editor->TraitArmed()) << "an assigned trait's button does not arm it again";
    EXPECT_TRUE(editor->TraitAssigned(false, 2));
    const tagDPOINT other = editor->frontObjects[0]->Points[6];
    QTest::mouseClick(editor->PaintBox1, Qt::LeftButton, Qt::NoModifier,
                      ViewPixel(editor->frontMapping, QPointF(other.x, other.y)));
    EXPECT_EQ(editor->frontTraitHandles, handles) << "a press placed an assigned trait again";

    // The part lies in no file: the question offers no save until the back is complete.
    AnswerNext({platform::mrCancel});
    ClickChild(editor, "sbButtonInitialize");
    EXPECT_TRUE(editor->TraitAssigned(false, 7));
    AnswerNext({platform::mrOk});
    ClickChild(editor, "sbButtonInitialize");
    for (int trait = 2; trait <= 7; ++trait) EXPECT_FALSE(editor->TraitAssigned(false, trait)) << trait;
    for (std::int32_t h : editor->frontTraitHandles) EXPECT_EQ(h, 0);
    EXPECT_FALSE(editor->frontObjects[0]->StyleParts.Contains(2)) << "the object forgets the trait too";

    // Ctrl and the left button dragged far: the offsets stop at the view's size times the scale.
    const styleviews::TViewMapping fitted = editor->frontMapping;
    QTest::mousePress(editor->PaintBox1, Qt::LeftButton, Qt::ControlModifier, QPoint(290, 290));
    MouseOn(editor->PaintBox1, QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    MouseOn(editor->PaintBox1, QEvent::MouseMove, QPoint(-3000, -3000), Qt::NoButton, Qt::LeftButton,
            Qt::ControlModifier);
    QTest::mouseRelease(editor->PaintBox1, Qt::LeftButton, Qt::ControlModifier, QPoint(0, 0));
    EXPECT_EQ(editor->frontMapping.offsetX, int(editor->PaintBox1->width() * fitted.scale));
    EXPECT_EQ(editor->frontMapping.offsetY, int(editor->PaintBox1->height() * fitted.scale));

    editor->loadedStyleFile = Scratch("was-loaded.sty");
    // OK to letting the view's unsaved objects and traits go.
    AnswerNext({platform::mrOk});
    Click(editor->spdbtnBringToFrontObjects);
    EXPECT_TRUE(editor->loadedStyleFile.isEmpty()) << "a bring-in forgets the file loaded before";

    ASSERT_TRUE(editor->isVisible());
    KeyTo(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
}

// The sizes of both grids as their cells show them, upper then lower, between bars.
std::string SizeCells(const TDataTransForm* editor) {
    QStringList cells;
    for (const QTableWidget* grid : {editor->rzstrgrdUpperSizeInformation, editor->rzstrgrdLowerSizeInformation})
        for (int r = 0; r < grid->rowCount(); ++r)
            cells << grid->item(r, 1)->text();
    return cells.join(QLatin1Char('|')).toStdString();
}

// Under a comma locale, sizes typed with either separator are kept in a
// size information file, then one is changed: loading the shipped style
// over them asks first, and Cancel, the default, keeps every size. Let go,
// the style takes its sizes: it holds none, so every cell is empty, not 0.
// Loaded as it stands, the style loads again without a question; the size
// file opened over a size typed since asks too, and then brings the kept
// sizes back.
TEST_F(StyleData, ALoadOverChangedSizesAsksFirstAndAStyleWithoutSizesLeavesTheCellsEmpty) {
    const testsupport::TScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    withStyleStarter = true;
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    QTableWidget* upper = editor->rzstrgrdUpperSizeInformation;
    QTableWidget* lower = editor->rzstrgrdLowerSizeInformation;
    TypeCell(upper, 0, "96,5");   // Bust
    TypeCell(upper, 1, "81.25");  // Waist
    TypeCell(lower, 0, "70,8");   // the lower Waist
    WithModal([&] { Click(editor->spdbtnSizeInformationSave); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("base.sif")); });
    ASSERT_TRUE(WaitForFile(Scratch("base.sif")));
    const auto open = [&] {
        WithModal([&] { Click(editor->spdbtnSizeInformationLoad); },
                  [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("base.sif")); });
    };
    std::size_t asked = Messages().requests.size();
    open();
    EXPECT_EQ(Messages().requests.size(), asked) << "the sizes just saved asked before they opened again";
    TypeCell(upper, 0, "88,5");
    const std::string typed = SizeCells(editor);

    const QString shipped = QDir(editor->styleFolder).filePath(QStringLiteral("Man/Coat/Silhouette/single-button.sty"));
    ASSERT_TRUE(QFileInfo::exists(shipped)) << qPrintable(shipped);
    const auto load = [&] {
        WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, shipped); });
    };
    asked = Messages().requests.size();
    load();
    EXPECT_TRUE(WorkQuestionAsked(Messages(), asked, "single-button.sty", platform::mbOKCancel));
    EXPECT_EQ(SizeCells(editor), typed) << "Cancel let the load replace the sizes";
    EXPECT_TRUE(editor->frontObjects.empty()) << "Cancel let the load replace the objects";

    AnswerNext({platform::mrOk});
    load();
    ASSERT_TRUE(WaitUntil([&] { return editor->frontObjects.size() == 8; }, "the shipped style loaded"));
    EXPECT_EQ(SizeCells(editor), std::string(17, '|')) << "a style without sizes leaves values in the cells";
    asked = Messages().requests.size();
    load();
    EXPECT_EQ(Messages().requests.size(), asked) << "the style loaded as it stands asked before it loaded again";

    // A size file opened over a size typed since asks the same, for the sizes.
    TypeCell(upper, 2, "99");
    asked = Messages().requests.size();
    open();
    EXPECT_TRUE(WorkQuestionAsked(Messages(), asked, "base.sif", platform::mbYesNoCancel));
    EXPECT_EQ(upper->item(2, 1)->text().toStdString(), "99") << "Cancel let the size file replace the sizes";
    AnswerNext({platform::mrNo});
    open();
    EXPECT_EQ(upper->item(0, 1)->text(), "96,5");
    EXPECT_EQ(upper->item(1, 1)->text(), "81,25");
    EXPECT_EQ(upper->item(2, 1)->text(), "");
    EXPECT_EQ(lower->item(0, 1)->text(), "70,8");
    // Those sizes lie in their file: the style loads over them without a question.
    asked = Messages().requests.size();
    load();
    EXPECT_EQ(Messages().requests.size(), asked) << "sizes opened from their file asked before the load";
}

// A complete part changed since it was saved: a load over it asks whether
// to save the changes first, Yes, No and Cancel. Cancel, the default, keeps
// it; Yes saves it through the save dialog and then loads; No loads over
// it. A part saved or loaded as it stands loads again without a question.
TEST_F(StyleData, ALoadOverAChangedPartOffersToSaveItFirst) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteTheShownPart(editor));
    const QString folder = editor->GetCategoryDirectory(true);
    WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, folder + "/coat.sty"); });
    const QString coat = folder + "/USER_coat.sty";
    ASSERT_TRUE(WaitForFile(coat));
    QTableWidget* upper = editor->rzstrgrdUpperSizeInformation;
    const auto load = [&](const std::vector<std::function<void(QWidget*)>>& more = {}) {
        std::vector<std::function<void(QWidget*)>> dialogs = {[&](QWidget* d) { AnswerFileDialog(d, coat); }};
        dialogs.insert(dialogs.end(), more.begin(), more.end());
        WithModals([&] { Click(editor->sbStyLoad); }, dialogs);
    };
    const auto questionAsked = [&](std::size_t before) {
        return WorkQuestionAsked(Messages(), before, "USER_coat.sty", platform::mbYesNoCancel);
    };

    std::size_t asked = Messages().requests.size();
    load();
    EXPECT_EQ(Messages().requests.size(), asked) << "the part as saved asked before the load";
    ASSERT_EQ(editor->loadedStyleFile, coat);

    TypeCell(upper, 2, "81.5");
    asked = Messages().requests.size();
    load();
    EXPECT_TRUE(questionAsked(asked));
    EXPECT_EQ(upper->item(2, 1)->text().toStdString(), "81.5") << "Cancel let the load replace the sizes";

    // Yes: saved first, not over the file that was loaded, then loaded.
    asked = Messages().requests.size();
    AnswerNext({platform::mrYes, platform::mrNo});
    load({[&](QWidget* d) { AnswerFileDialog(d, folder + "/sized.sty"); }});
    EXPECT_TRUE(questionAsked(asked));
    const QString sized = folder + "/USER_sized.sty";
    ASSERT_TRUE(WaitForFile(sized)) << "Yes did not save the changes";
    stylefile::TStyleDocument saved;
    ASSERT_EQ(stylefile::ReadStyleFile(sized, saved), 0u);
    EXPECT_DOUBLE_EQ(saved.sizes[2], 81.5);
    EXPECT_TRUE(upper->item(2, 1)->text().isEmpty()) << "the file saved first was not loaded over after";

    // No: loaded over a changed size, nothing saved.
    TypeCell(upper, 3, "40");
    const QStringList files = QDir(folder).entryList(QDir::Files);
    asked = Messages().requests.size();
    AnswerNext({platform::mrNo});
    load();
    EXPECT_TRUE(questionAsked(asked));
    EXPECT_TRUE(upper->item(3, 1)->text().isEmpty()) << "No kept the changed size";
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << "No saved something";
}

// Esc where the keyboard sends it closes the editor: from its views too,
// which keep only their zoom letters, and from a size cell being typed in
// once the cell's own Esc has dropped the typing. The work stays for the
// next showing, as closing only hides the editor.
TEST_F(StyleData, EscClosesTheEditorFromItsViewsAndItsWorkStays) {
    TDataTransForm* editor = EditorWithTheRectangleInFront();
    ASSERT_NE(editor, nullptr);
    Click(editor->PaintBox1);
    ASSERT_EQ(QApplication::focusWidget(), editor->PaintBox1);
    KeyTo(QApplication::focusWidget(), Qt::Key_A);
    EXPECT_DOUBLE_EQ(editor->FrontZoom, 1.2) << "A no longer zooms the view in";
    KeyTo(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible()) << "Esc in the view left the editor open";

    ASSERT_EQ(OpenEditor(), editor);
    EXPECT_EQ(editor->frontObjects.size(), 1u) << "closed, the editor lost its objects";
    EXPECT_DOUBLE_EQ(editor->FrontZoom, 1.2);
    QTableWidget* upper = editor->rzstrgrdUpperSizeInformation;
    ShowSizePanel(upper);
    Click(upper->viewport());
    upper->setCurrentCell(0, 1);
    KeyTo(upper, Qt::Key_F2);
    QWidget* typing = QApplication::focusWidget();
    ASSERT_TRUE(typing && qobject_cast<QLineEdit*>(typing)) << "no cell editor open";
    Type(typing, "55");
    KeyTo(typing, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == upper; }, "the cell's typing dropped"));
    EXPECT_TRUE(editor->isVisible()) << "the Esc that drops a cell's typing closed the editor";
    EXPECT_TRUE(upper->item(0, 1)->text().isEmpty());
    KeyTo(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible()) << "Esc in the size grid left the editor open";
}

} // namespace
