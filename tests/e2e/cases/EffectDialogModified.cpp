// An image effect's dialog only previews: while it is open the design is not
// marked modified; Cancel leaves it unmodified with nothing to undo, OK
// applies the effect as one step.
#include "Harness.h"

#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"

namespace {

class EffectDialogModified : public e2e::TProgramTest {};

TEST_F(EffectDialogModified, TheMedianDialogMarksTheDesignOnlyWithOk) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    ASSERT_FALSE(design->IsModified());
    for (const char* answer : {"rzbitbtnCancel", "rzbitbtnOK"}) {
        const bool ok = QLatin1String(answer) == QLatin1String("rzbitbtnOK");
        bool modifiedWhileOpen = true;
        WithModal([this] { Menu({"Image", "ImageEffectsItem", "IEMedianItem"}); },
                  [&](QWidget* dialog) {
                      modifiedWhileOpen = design->IsModified();
                      ClickChild(dialog, answer);
                  });
        EXPECT_FALSE(modifiedWhileOpen) << "the open dialog marked the design modified (" << answer << ")";
        EXPECT_EQ(design->IsModified(), ok) << "after " << answer;
        EXPECT_EQ(design->Undo->CanUndo(), ok) << "steps to undo after " << answer;
    }
}

} // namespace
