// The tool protocol's contract: a tool registered through its descriptor
// receives every event of the protocol, with the values the events carry,
// from the real design window, colour palette window, palette, hot keys and
// timer; every forwarding link on the way is needed for the record to be whole.
#include "ShellFixture.h"
#include "colour/DIB256Palette.h"
#include "support/PaletteChips.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "image/UnionBitmap.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolSwitch.h"
#include "support/FakeTools.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Writes down each call with what it carried.
class TContractTool : public QWidget, public ITool {
public:
    explicit TContractTool(QStringList& log) : log_(log) { resize(120, 60); }
    void InitForm() override { log_ << "init"; }
    bool ExitForm() override {
        log_ << "exit";
        return true;
    }
    bool MouseDown(const TToolMouse& m) override {
        log_ << QStringLiteral("down %1 %2,%3").arg(m.button).arg(m.x).arg(m.y);
        return false;
    }
    bool MouseMove(const TToolMouse& m) override {
        log_ << QStringLiteral("move %1,%2").arg(m.x).arg(m.y);
        return false;
    }
    bool MouseUp(const TToolMouse& m) override {
        log_ << QStringLiteral("up %1 %2,%3").arg(m.button).arg(m.x).arg(m.y);
        return false;
    }
    void MouseLeave() override { log_ << "leave"; }
    void MouseEnter() override { log_ << "enter"; }
    bool ViewChange() override {
        log_ << "view";
        return false;
    }
    void KeyDown(int& key, Qt::KeyboardModifiers) override { log_ << QStringLiteral("key down %1").arg(key); }
    void KeyUp(int& key, Qt::KeyboardModifiers) override { log_ << QStringLiteral("key up %1").arg(key); }
    void MouseWheel(Qt::KeyboardModifiers shift, int delta) override {
        log_ << QStringLiteral("wheel %1 %2").arg(bool(shift & Qt::ShiftModifier)).arg(delta);
    }
    void ChoiceColor(int index, std::uint32_t colour) override {
        log_ << QStringLiteral("choice %1 #%2").arg(index).arg(colour, 6, 16, QLatin1Char('0'));
    }
    void ColorChange(int index) override { log_ << QStringLiteral("colour change %1").arg(index); }
    void CursorIndexChange(int index) override { log_ << QStringLiteral("cursor %1").arg(index); }
    void UnitChange() override { log_ << "unit"; }
    void SuperChange() override { log_ << "super"; }
    void Tick200ms() override {
        if (log_.isEmpty() || log_.last() != "tick") log_ << "tick";
    }
    void ExecuteHotKey(const QString& command) override { log_ << "hot key " + command; }
    void MakeMenuHintByShortcut() override { log_ << "hints"; }
    void PaletteMenuCommand(const QString& entry, int tag) override {
        log_ << QStringLiteral("menu %1 %2").arg(entry).arg(tag);
    }

private:
    QStringList& log_;
};

// The style combination's number: a tool that takes the wheel while its window shows.
TToolDescriptor ContractTool(QStringList& log) {
    TToolDescriptor tool = testsupport::FakeToolDescriptor(toolStyleCombo, [&log] {
        return std::make_unique<TContractTool>(log);
    });
    tool.hotKeyCategory = "Contract";
    tool.popupEntries = {
        {"Contract1", nullptr, "Contract", -2, 0, TPaletteMenuKind::SubMenu, toolStyleCombo, -1, false, nullptr},
        {"ContractDo", "Contract1", "Do", -2, 3, TPaletteMenuKind::Function, toolStyleCombo, -1, false, nullptr},
    };
    return tool;
}

// A press of the colour palette window's grid on the chip of `index`.
void PressCell(TDIB256Palette* grid, int index) {
    const std::optional<QPoint> chip = testsupport::ChipCentre(*grid, index);
    if (!chip) {
        ADD_FAILURE() << "no cell of index " << index;
        return;
    }
    const QPointF at(*chip);
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &release);
}

TEST_F(TShellFixture, EveryEventOfTheToolProtocolReachesTheCurrentToolWithItsValues) {
    QStringList log;
    form->show();
    QApplication::processEvents();
    TMainImageForm* w = NewDesign(8);
    ASSERT_NE(w, nullptr);
    TPaletteForm* colours = PaletteForm();
    ASSERT_NE(colours, nullptr);
    TDIB256Palette* grid = colours->DIB256Palette;
    ASSERT_NE(grid, nullptr);
    colours->show();
    // Activated, the design shares its palette with the colour palette window.
    w->FormActivate();
    ASSERT_NE(grid->GetPalette(), nullptr);
    w->Bitmap()->SetPixel(3, 4, 9);

    palette->Tools().Register(ContractTool(log));
    ASSERT_TRUE(palette->StartTool(toolStyleCombo));
    auto* tool = dynamic_cast<TContractTool*>(palette->Tools().Current());
    ASSERT_NE(tool, nullptr);

    // The design window's mouse, view and unit. A move off the design tells
    // of the pointer's leaving, and the first move back on it of its entry.
    w->iMainImageMouseLeave(w->iMainImage);
    w->iMainImageMouseEnter(w->iMainImage);
    w->iMainImageMouseDown(w->iMainImage, mbLeft, 0, 5, 6);
    w->iMainImageMouseMove(w->iMainImage, 0, 7, 8);
    w->iMainImageMouseUp(w->iMainImage, mbLeft, 0, 7, 8);
    w->iMainImageMouseMove(w->iMainImage, 0, -5, -5);
    w->iMainImageMouseMove(w->iMainImage, 0, 9, 9);
    w->SetZoom(2, 1);
    const int unit = w->Unit;
    w->sbUnitClick();
    EXPECT_NE(w->Unit, unit);
    // Protect, mask area and the navigator's overlap mode change how a floating image
    // shows; the navigator first tells the design its picture changed.
    w->sbProtect->click();
    w->sbMaskArea->setEnabled(true);
    w->sbMaskArea->click();
    ASSERT_NE(FullViewForm, nullptr);
    FullViewForm->sbSOverlap->click();
    // A middle press picks the design's colour into the colour palette window.
    w->iMainImageMouseDown(w->iMainImage, mbMiddle, 0, 3, 4);
    EXPECT_EQ(grid->GetChoiceIndex(), 9);

    // The main window's keys, wheel and tick.
    // A key of no command, at whichever control of the main window has the focus.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : shell->FocusSink();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_J, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_J, Qt::NoModifier);
    QApplication::sendEvent(focus, &release);
    ASSERT_TRUE(tool->isVisible());
    shell->FormMouseWheel(Qt::ShiftModifier, -120);
    QTimer* tick = shell->findChild<QTimer*>(QStringLiteral("Timer200ms"));
    ASSERT_NE(tick, nullptr);
    tick->start();
    QElapsedTimer waited;
    waited.start();
    while (!log.contains("tick") && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    // The colour palette window: a chosen colour, an edited colour, the cursor cell.
    PressCell(grid, 5);
    const int chosen = grid->GetChoiceIndex();
    grid->ColorChange();
    grid->SetCursorIndex(grid->GetCursorIndex() == 7 ? 8 : 7);
    const int cursor = grid->GetCursorIndex();

    // The tool's hot keys, its pop-up entry and its hints.
    palette->ExecuteHotKey(TTexAction{"Contract", "Go", {}});
    palette->PopupItem("ContractDo")->trigger();
    palette->MakeMenuHintByShortcut();
    ASSERT_TRUE(palette->ExitForm(true));

    const QString colour5 = QStringLiteral("#%1").arg(grid->GetPalette()->GetColor(5), 6, 16, QLatin1Char('0'));
    const QStringList expected = {
        "init",
        // The first move after the pointer came in tells of the entry again.
        "leave", "enter", "down 0 5,6", "enter", "move 7,8", "up 0 7,8", "leave", "enter", "move 9,9", "view", "unit",
        "super", "super", "view", "super",
        "down 2 3,4",
        "key down 74", "key up 74", "wheel 1 -120", "tick",
        "choice 5 " + colour5, QStringLiteral("colour change %1").arg(chosen), QStringLiteral("cursor %1").arg(cursor),
        "hot key Go", "menu ContractDo 3", "hints",
        "exit",
    };
    // The tick repeats until it is seen (and may come again later); what else
    // came stays in order, each event as often as it came.
    QStringList seen;
    for (const QString& line : log)
        if (line != "tick" || !seen.contains(line))
            seen << line;
    EXPECT_EQ(seen.join(" | ").toStdString(), expected.join(" | ").toStdString());
}

} // namespace
