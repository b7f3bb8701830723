// The text tool's window on a real design window: a Normal placement
// previews typed text in the open undo step, O.K keeps it as its own step
// and leaving the tool takes back only what was not kept; text typed first
// is written along a free line; a circle without radius is refused;
// Text.ini carries the settings and the font to the next start.
#include "tools/text/TextForm.h"

#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/window/DesignWindowFixture.h"
#include "platform/IniFile.h"
#include "tools/text/core/TextSettings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

struct TextFormTest : designwindowtest::TFixture<> {
    // Settings: pixels, 30 high, 2 apart, the shape and size type given.
    void Settings(int shape, int sizeType) {
        TTextSettings s;
        s.Unit = QStringLiteral("Dot");
        s.Size = 30;
        s.Interval = 2;
        s.Shape = shape;
        s.SizeType = sizeType;
        ASSERT_TRUE(s.Write(dir.file("Text.ini")));
    }
    static void Press(TTextForm& f, int x, int y) {
        TToolMouse m;
        m.x = x, m.y = y;
        f.MouseDown(m);
    }
    static void Type(TTextForm& f, const QString& text) {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(f.Edit, &press);
        }
    }
    // Pixels that differ from the background, and their box.
    static int Changed(TMainImageForm* w, QRect* box = nullptr) {
        const std::uint32_t ground = w->Bitmap()->GetPixel(0, 0);
        int n = 0;
        for (int y = 0; y < w->Bitmap()->Height; ++y)
            for (int x = 0; x < w->Bitmap()->Width; ++x)
                if (w->Bitmap()->GetPixel(x, y) != ground) {
                    ++n;
                    if (box)
                        *box |= QRect(x, y, 1, 1);
                }
        return n;
    }
};

TEST_F(TextFormTest, TypedTextPreviewsAtThePlacementAndOkKeepsIt) {
    for (const int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        Settings(tsStraight, stNormal);
        TMainImageForm* w = NewDesign(bits, 300, 120);
        ASSERT_TRUE(w);
        const int records = w->Undo->Count();
        TTextForm f;
        f.InitForm();
        EXPECT_EQ(f.FontPixels, 30);
        EXPECT_TRUE(f.Edit->isEnabled()) << "the box takes the text before a placement too";
        Press(f, 20, 80);
        Press(f, 200, 83);  // snapped to the row of the start
        EXPECT_TRUE(f.Placed);
        EXPECT_EQ(f.EndPoint, QPoint(200, 80));
        EXPECT_TRUE(f.Edit->isEnabled());
        Type(f, QStringLiteral("Hi"));
        QRect box;
        EXPECT_GT(Changed(w, &box), 30);
        EXPECT_GE(box.left(), 20);
        EXPECT_LE(box.bottom(), 79);  // upright on the baseline
        EXPECT_GE(box.top(), 80 - 30);
        // The cursor stands after the text, on the baseline.
        EXPECT_GT(f.Cursor.From.x(), box.right() - 2);
        EXPECT_GT(f.Cursor.From.y(), 79);
        EXPECT_LT(f.Cursor.To.y(), 80);
        // Backspace takes the i away again.
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Edit, &back);
        QRect shorter;
        Changed(w, &shorter);
        EXPECT_LT(shorter.right(), box.right());
        Type(f, QStringLiteral("i"));
        f.ButtonOK->click();
        EXPECT_FALSE(f.Placed);
        EXPECT_TRUE(f.Edit->text().isEmpty());
        // Leaving the tool takes back the empty step O.K opened, not the text.
        f.ExitForm();
        QRect kept;
        Changed(w, &kept);
        EXPECT_EQ(kept, box);
        EXPECT_EQ(w->Undo->Count(), records + 1);
        w->UndoBtnExec();
        EXPECT_EQ(Changed(w), 0) << "the kept text is one undo step";
        CloseWindows();
    }
}

TEST_F(TextFormTest, LeavingTheToolTakesBackTextNotKept) {
    Settings(tsOblique, stNormal);
    TMainImageForm* w = NewDesign(24, 200, 200);
    const int records = w->Undo->Count();
    TTextForm f;
    f.InitForm();
    Press(f, 20, 180);
    Press(f, 180, 20);
    Type(f, QStringLiteral("Wave"));
    EXPECT_GT(Changed(w), 30);
    f.ExitForm();
    EXPECT_EQ(Changed(w), 0);
    EXPECT_EQ(w->Undo->Count(), records);
}

TEST_F(TextFormTest, TextTypedFirstIsWrittenAlongTheFreeLine) {
    Settings(tsOblique, stFixSize);
    TMainImageForm* w = NewDesign(8, 300, 200);
    TTextForm f;
    f.InitForm();
    f.Edit->clear();
    Press(f, 10, 100);  // no text: refused with a message
    EXPECT_EQ(f.PlaceStep, 0);
    EXPECT_FALSE(f.LastMessage.isEmpty());
    f.Edit->setText(QStringLiteral("Line"));
    Press(f, 10, 100);
    Press(f, 250, 100);
    EXPECT_TRUE(f.Placed);
    EXPECT_EQ(f.GlyphList.size(), 4u);
    QRect box;
    EXPECT_GT(Changed(w, &box), 30);
    EXPECT_GE(box.left(), 10);
    EXPECT_LE(box.bottom(), 99);
    // A new placement takes the first text back before writing.
    Press(f, 10, 30);
    EXPECT_EQ(Changed(w), 0);
    Press(f, 250, 30);
    QRect again;
    Changed(w, &again);
    EXPECT_EQ(again.translated(0, 70), box);
    f.ExitForm();
}

TEST_F(TextFormTest, FreeSizeFitsTheTextToTheLine) {
    Settings(tsOblique, stFree);
    TMainImageForm* w = NewDesign(24, 400, 200);
    TTextForm f;
    f.InitForm();
    f.Edit->setText(QStringLiteral("MMMM"));
    Press(f, 20, 150);
    Press(f, 320, 150);
    QRect box;
    Changed(w, &box);
    EXPECT_NEAR(box.width(), 300, 30);
    EXPECT_GT(f.FontPixels, 50);
    EXPECT_DOUBLE_EQ(f.seHeight->value(), f.FontPixels) << "the fitted height shows in the size box";
    f.ExitForm();
}

TEST_F(TextFormTest, CircleCentreOnTheStartIsRefused) {
    Settings(tsCircle, stNormal);
    NewDesign(24, 200, 200);
    TTextForm f;
    f.InitForm();
    Press(f, 100, 100);
    Press(f, 100, 100);
    EXPECT_FALSE(f.Placed);
    EXPECT_EQ(f.PlaceStep, 1);
    EXPECT_FALSE(f.LastMessage.isEmpty());
    Press(f, 100, 150);
    EXPECT_TRUE(f.Placed);
    f.ExitForm();
}

TEST_F(TextFormTest, ShapeAndSizeTypeStayCompatibleAndSettingsAreKept) {
    Settings(tsStraight, stNormal);
    NewDesign(24, 100, 100);
    {
        TTextForm f;
        f.InitForm();
        f.ComboBoxShape->setCurrentIndex(tsTunnel);
        f.ComboBoxShapeCloseUp();
        EXPECT_EQ(f.Shape, tsStraight) << "the tunnel needs Fix Size or Free";
        EXPECT_EQ(f.ComboBoxShape->currentIndex(), tsStraight);
        f.rzcbSizeType->setCurrentIndex(stFree);
        f.rzcbSizeTypeCloseUp();
        f.ComboBoxShape->setCurrentIndex(tsTunnel);
        f.ComboBoxShapeCloseUp();
        EXPECT_EQ(f.Shape, tsTunnel);
        f.rzcbSizeType->setCurrentIndex(stNormal);
        f.rzcbSizeTypeCloseUp();
        EXPECT_EQ(f.SizeType, stFree);
        f.UnitLabelClick();  // Dot -> Inch at 100 dpi
        EXPECT_DOUBLE_EQ(f.seHeight->value(), 0.3);
        f.ExitForm();
    }
    const TTextSettings s = TTextSettings::Read(dir.file("Text.ini"));
    EXPECT_EQ(s.Shape, tsTunnel);
    EXPECT_EQ(s.SizeType, stFree);
    EXPECT_EQ(s.Unit, QStringLiteral("Inch"));
    EXPECT_DOUBLE_EQ(s.Size, 0.3);
    EXPECT_FALSE(s.FontName.isEmpty()) << "the font is written back";
    EXPECT_EQ(s.FontSize, 30);
}

TEST_F(TextFormTest, MaskAreaKeepsItsPixels) {
    Settings(tsStraight, stNormal);
    TMainImageForm* w = NewDesign(24, 200, 100);
    // The left half is masked: the text may only change the right half.
    auto mask = std::make_unique<TUnionBitmap>();
    ASSERT_TRUE(mask->Create(200, 100, 1, nullptr));
    mask->FillRect(0, 0, 0, 200, 100);
    mask->FillRect(1, 0, 0, 100, 100);
    w->iMainImage->SetMask(std::move(mask));
    w->SetMaskMode(true);
    TTextForm f;
    f.InitForm();
    Press(f, 40, 70);
    Press(f, 190, 70);
    Type(f, QStringLiteral("MMMMM"));
    QRect box;
    EXPECT_GT(Changed(w, &box), 30);
    EXPECT_GE(box.left(), 100);
    f.ButtonOK->click();
    f.ExitForm();
    QRect kept;
    Changed(w, &kept);
    EXPECT_EQ(kept, box);
}
