// Readable labels: the Image Assemble window's two work-area buttons show
// the work-area tool's picture with their hints, not the letters "WA", the
// spread fill's kind buttons their gradients, not "L C L C R"; the
// five buttons beside each colour selector show their pictures with the
// common hints, not the letters "N A 1 D B".
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "shell/core/HotKeyCommands.h"
#include "shell/core/TexActionManager.h"

#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>

#include <array>
#include <functional>
#include <vector>

namespace {

using e2edesign::TFixture;

class FirstHourLabels : public e2e::TCanvasCase {
protected:
    // Each named button of `window` shows a picture, no caption, and a hint.
    static void ExpectPictures(QWidget* window, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            auto* button = window->findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_FALSE(button->icon().isNull()) << name << " shows \"" << qPrintable(button->text()) << "\"";
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
            EXPECT_FALSE(button->toolTip().isEmpty()) << name << " has no hint";
        }
    }
};

TEST_F(FirstHourLabels, ImageAssembleWorkAreaButtonsShowAPicture) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    PalettePopup({"After1", "ImageAssemble1"}, QPoint(150, 200));
    QWidget* tool = WaitForShown("ImageAssembleForm");
    ASSERT_NE(tool, nullptr);
    ExpectPictures(tool, {"rzbtIASetWorkArea", "rzbtIAWorkArea"});
}

TEST_F(FirstHourLabels, SpreadFillKindButtonsShowPictures) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    PalettePopup({"SpreadFill1"}, QPoint(150, 120));
    QWidget* tool = WaitForShown("SpreadFillForm");
    ASSERT_NE(tool, nullptr);
    ExpectPictures(tool, {"rzmtbtLinear", "rzmtbtCirculate", "rzmtbtSingleLinear", "rzmtbtSingleCirculate", "sbAutoRep"});
}

// The hints the hot-key commands give their buttons read as words, not as
// squeezed names ("Copy TBMirror", "Vert Div", "Auto By256").
TEST_F(FirstHourLabels, HotKeyCommandHintsReadAsWords) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(TexActionManager, nullptr);
    const QRegularExpression squeezed(QStringLiteral("[A-Z]{2}[a-z]|\\b(Horz|Vert|Div)\\b|[a-z][0-9]"));
    for (const THotKeyCommand& c : HotKeyCommandTable()) {
        const QString hint = TexActionManager->GetShortCutHint(QLatin1String(c.category), QLatin1String(c.name));
        EXPECT_FALSE(hint.contains(squeezed)) << c.category << "/" << c.name << ": \"" << qPrintable(hint) << "\"";
    }
}

// Each window holding a colour selector, opened as a user opens it, and the
// names of its five buttons.
struct TPickWindow {
    const char* what;
    std::function<QWidget*()> open;
    std::array<const char*, 5> buttons;
};

TEST_F(FirstHourLabels, ColourPickButtonsShowPicturesWithTheirHints) {
    // Stipple works on 256-colour designs.
    StartWith(TFixture::Squares, "squares.tex");
    const std::array<QString, 5> hints = {QStringLiteral("New selection"), QStringLiteral("All colours of the design"),
                                          QStringLiteral("Pick by rectangle"), QStringLiteral("Add picked colours"),
                                          QStringLiteral("Previous selection")};
    const std::vector<TPickWindow> windows = {
        {"pen manager", [this] { return WaitForShown("PenManagerForm"); },
         {"sbNew", "sbAll", "sbBlock", "sbDelete", "sbBefore"}},
        {"palette's protected colours", [this] { return Find(&Form(), "PanelProtect"); },
         {"SpeedButtonProtectNew", "SpeedButtonProtectAll", "SpeedButtonProtectOne", "SpeedButtonProtectDelete",
          "SpeedButtonProtectBefore"}},
        {"spread fill",
         [this] {
             PalettePopup({"SpreadFill1"}, QPoint(150, 120));
             return WaitForShown("SpreadFillForm");
         },
         {"SpeedButtonNew", "SpeedButtonAll", "SpeedButtonOne", "SpeedButtonDelete", "SpeedButtonBefore"}},
        {"stipple",
         [this] {
             ClickPalette("sbSpreadFill");  // the spread fill ends: another tool may start
             PalettePopup({"Stipple1", "subLine1"}, QPoint(150, 150));
             return WaitForTool(toolStipple) ? WaitForShown("StippleForm") : nullptr;
         },
         {"sbNew", "sbAll", "sbOne", "sbDelete", "sbBefore"}},
        {"image vectorizer",
         [this] {
             Menu({"File", "Image Vectorizer..."});
             return WaitForWindow("Image Vectorizer");
         },
         {"SpeedButtonProtectNew", "SpeedButtonProtectAll", "SpeedButtonOne", "SpeedButtonDelete",
          "SpeedButtonProtectBefore"}},
    };
    for (const TPickWindow& w : windows) {
        SCOPED_TRACE(w.what);
        QWidget* window = w.open();
        ASSERT_NE(window, nullptr);
        Shot(window->window(), QStringLiteral("colour-pick-%1").arg(QString::fromLatin1(w.what).section(QLatin1Char(' '), 0, 0)));
        for (std::size_t i = 0; i < w.buttons.size(); ++i) {
            ExpectPictures(window, {w.buttons[i]});
            auto* button = window->findChild<QToolButton*>(QLatin1String(w.buttons[i]));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->toolTip(), hints[i]) << w.buttons[i];
        }
    }
}

} // namespace
