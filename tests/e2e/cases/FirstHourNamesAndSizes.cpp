// Small things a new user reads: Enlarge Canvas and Resize Canvas show the
// design's size alike; no two buttons of the tool palette share a name; the
// New Canvas a drawing opens on says why it comes.
#include "DesignExpect.h"

#include "app/MainMenuForm.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <map>

namespace {

class FirstHourNamesAndSizes : public e2ecases::TDesignCase {};

// A length in centimetres as the canvas dialogs write it: three decimals.
QString Centimetres(int dots, int dpi) { return QString::number(dots * 2.54 / dpi, 'f', 3); }

// The A4 page of the start (160 dpi): both dialogs show its width and height
// in centimetres to the same three decimals (20.987 wide, not 20.99 in one of them).
TEST_F(FirstHourNamesAndSizes, EnlargeAndResizeCanvasShowTheSizeAlike) {
    Start();
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const int dpi = design->CanvasInfor.DPI;
    const QString width = Centimetres(design->Bitmap()->Width, dpi), height = Centimetres(design->Bitmap()->Height, dpi);
    for (const char* command : {"FEnlargeCanvasItem", "FResizeCanvasItem"}) {
        SCOPED_TRACE(command);
        WithModal([&] { Menu({"Edit", command}); },
                  [&](QWidget* dialog) {
                      auto* w = dialog->findChild<QLineEdit*>(QStringLiteral("edNSWidth"));
                      auto* h = dialog->findChild<QLineEdit*>(QStringLiteral("edNSHeight"));
                      ASSERT_TRUE(w && h);
                      EXPECT_EQ(w->text().toStdString(), width.toStdString());
                      EXPECT_EQ(h->text().toStdString(), height.toStdString());
                      KeyTo(dialog, Qt::Key_Escape);
                  });
    }
}

// Every button of the tool palette says a name of its own: two buttons
// called the same leave the user to guess which tool each starts. On a
// 256-colour design, where the colourway tool's button is on; a button that
// is off adds why after its name.
TEST_F(FirstHourNamesAndSizes, NoTwoPaletteButtonsShareAName) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    std::map<QString, QStringList> named;
    for (QToolButton* button : Palette().findChildren<QToolButton*>())
        if (!button->toolTip().isEmpty()) named[button->toolTip().section(QStringLiteral(": "), 0, 0)] << button->objectName();
    ASSERT_GT(named.size(), 20u);
    for (const auto& [name, buttons] : named)
        EXPECT_EQ(buttons.size(), 1) << "\"" << qPrintable(name) << "\" names " << qPrintable(buttons.join(", "));
}

// A drawing (.dxf) opened with File > Open comes with the New Canvas dialog,
// which says that the drawing needs the canvas chosen there; File > New's
// own dialog says nothing of a drawing.
TEST_F(FirstHourNamesAndSizes, TheNewCanvasOfADrawingSaysWhy) {
    Start();
    const QString path = Scratch(QStringLiteral("drawings/line.dxf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(testsupport::WriteAll(path, "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n"
                                            "0\nENDSEC\n0\nEOF\n"));
    const auto note = [](QWidget* dialog) {
        auto* why = dialog->findChild<QLabel*>(QStringLiteral("lbWhy"));
        return why && why->isVisible() ? why->text() : QString();
    };
    QString said;
    WithModals([this] { Menu({"File", "Open"}); },
               {[path](QWidget* dialog) { AnswerFileDialog(dialog, path); },
                [&](QWidget* dialog) {
                    said = note(dialog);
                    Shot(dialog, QStringLiteral("new-canvas-of-a-drawing"));
                    // Whole on its rows, as wide as the dialog's columns.
                    if (auto* why = dialog->findChild<QLabel*>(QStringLiteral("lbWhy"))) {
                        EXPECT_GE(why->height(), why->heightForWidth(why->width())) << "the note is cut";
                    }
                    KeyTo(dialog, Qt::Key_Escape);
                }});
    EXPECT_TRUE(said.contains(QStringLiteral("drawing")) && said.contains(QStringLiteral("canvas")))
        << "the drawing's New Canvas said: \"" << qPrintable(said) << "\"";
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); },
              [&](QWidget* dialog) {
                  EXPECT_TRUE(note(dialog).isEmpty()) << "File > New says: " << qPrintable(note(dialog));
                  KeyTo(dialog, Qt::Key_Escape);
              });
}

} // namespace
