// Design windows: two new canvases switched by Ctrl+Tab, a changed one
// saved through its close prompt; and the canvas enlarged by its hot key and
// a click on the design, saved with Ctrl+S.
#include "CanvasCase.h"

#include "app/MainForm.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <set>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

class DesignWindows : public e2e::TCanvasCase {};

// Two new full-colour designs through the New Canvas dialog (OK at once);
// Ctrl+Tab twice, each to another design; the active one changed (Edit > Enlarge
// Canvas to a width of 25 cm) and closed with Ctrl+F4: its prompt answered Yes,
// the save dialog given a name, the design saved; the other, unchanged,
// shows no change that the program's close would ask about.
TEST_F(DesignWindows, TwoNewDesignsSwitchedAndAChangedOneSavedThroughItsPrompt) {
    Start();
    const auto opened = Form().MdiArea()->subWindowList().size();
    for (int n = 0; n < 2; ++n)
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); },
                  [](QWidget* dialog) {
                      EXPECT_TRUE(dialog->windowTitle().startsWith("New Canvas")) << qPrintable(dialog->windowTitle());
                      KeyTo(dialog, Qt::Key_Return);
                  });
    ASSERT_EQ(Form().MdiArea()->subWindowList().size(), opened + 2);
    const QImage shown = Form().grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2) colours.insert(shown.pixel(x, y));
    EXPECT_GT(colours.size(), 4u) << "the main window with two designs is blank";
    TMainImageForm* shownBefore = ActiveDesign();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return ActiveDesign() != shownBefore; }, "Ctrl+Tab switching to another design"));
    shownBefore = ActiveDesign();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return ActiveDesign() != shownBefore; }, "Ctrl+Tab switching on"));

    WithModal([this] { Menu({"Edit", "Enlarge Canvas"}); }, [this](QWidget* dialog) { TypeSize(dialog, "edNSWidth", "25"); });
    ASSERT_TRUE(ActiveDesign()->IsModified()) << "Enlarge Canvas to another width did not change the design";
    // Ctrl+F4: the prompt asks to save; Yes opens the file dialog, which gets a name.
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, 0);
    Messages().answers.push_back(platform::mrYes);
    WithModal([this] { Key(Qt::Key_F4, Qt::ControlModifier); },
              [this](QWidget* dialog) { AnswerFileDialog(dialog, Home() + "/e2e-design"); });
    EXPECT_EQ(Messages().requests.size(), asked + 1) << "closing the changed design asked nothing";
    // The save dialog picks the design's kind: the name may end in any native extension.
    QString saved;
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QStringList found = QDir(Home()).entryList({"e2e-design.*"}, QDir::Files);
            if (!found.isEmpty()) saved = Home() + "/" + found.front();
            return !saved.isEmpty() && QFile(saved).size() > 0;
        },
        "the changed design saved through its prompt"));
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArray("SV")) << "the saved file is not a design container";
    EXPECT_EQ(Form().MdiArea()->subWindowList().size(), opened + 1);
    // The remaining designs are unchanged (no "*" after their names): the program closes without asking.
    for (QMdiSubWindow* window : Form().MdiArea()->subWindowList())
        EXPECT_FALSE(window->windowTitle().endsWith("*")) << qPrintable(window->windowTitle());
}

// The EnlargeCanvas hot key (Ctrl+E), a move showing the size a click would
// give, and the click at the design's (200, 150) set the canvas's corner;
// Ctrl+S saves a 200 x 150 design holding the pattern's pixels.
TEST_F(DesignWindows, TheCanvasCornerSetByItsHotKeyAndAClick) {
    const QString design = Design(TFixture::Pattern, "pattern.tfc");
    Start({design});
    Key(Qt::Key_E, Qt::ControlModifier);
    Move(190, 140);
    Move(200, 150);
    ClickAt(200, 150);
    Key(Qt::Key_S, Qt::ControlModifier);
    e2edesign::TDesignPixels saved;
    EXPECT_TRUE(WaitUntil([&] { return e2edesign::ReadDesign(design, saved, false) && saved.width == 200; },
                          "the saved design 200 pixels wide"))
        << saved.width << " x " << saved.height;
    ASSERT_EQ(saved.width, 200);
    ASSERT_EQ(saved.height, 150);
    EXPECT_EQ(saved.bits, 24);
    EXPECT_EQ(e2e::Differences(saved, false, [](int x, int y) { return PatternColour(x, y); }), "");
}

} // namespace
