// The motif hot keys: the shipped sets give them no key, so the case gives
// MotifLoad and MotifSave keys as the hot-key window would, then presses them
// on the 256-colour squares. Load shows the motif library window and hides it
// again; Save adds the selection as a motif.
#include "DesignExpect.h"

#include "shell/core/TexActionManager.h"
#include "tools/motif/MotiveLibForm.h"

#include <QDir>

namespace {

constexpr int kShift = 0x2000, kCtrl = 0x4000;

class MotifHotKeys : public e2ecases::TDesignCase {
protected:
    void GiveKey(const char* command, int shortCut) {
        ASSERT_NE(TexActionManager, nullptr);
        TTexAction* action = TexActionManager->FindAction(QStringLiteral("Motif"), QLatin1String(command), false);
        ASSERT_NE(action, nullptr) << command << " is no hot-key command";
        action->ShortCut = shortCut;
    }
    static bool LibraryShown() { return MotiveLibForm && MotiveLibForm->isVisible(); }
    static int MotifFiles() {
        return MotiveLibForm ? int(QDir(MotiveLibForm->Library.MotifFolder).entryList({"motive*"}, QDir::Files).size()) : 0;
    }
};

TEST_F(MotifHotKeys, LoadShowsAndHidesTheLibrarySaveAddsTheSelection) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    GiveKey("MotifLoad", kCtrl | kShift | 'M');
    GiveKey("MotifSave", kCtrl | kShift | 'K');

    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([] { return LibraryShown(); }, "the motif library window"));
    Key(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([] { return !LibraryShown(); }, "the motif library window hidden"));

    const int before = MotifFiles();
    SelectRectangle(40, 40, 100, 90);
    ClickPalette("sbWindow");
    Key(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(WaitUntil([before] { return MotifFiles() == before + 1; }, "the selection saved as a motif"));
}

} // namespace
