#pragma once
// What the cases of the tools' gestures share beyond the harness: the design
// as the canvas shows it, read at design pixels through the view's own
// mapping; keys held down across a gesture; a tool window found by its name;
// and a saved design compared pixel for pixel with what it should hold.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "app/Shell.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSize>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

namespace e2e {

// How a gesture's or a save's tiles run short: their pixels find no memory
// (every single allocation the size of a tile fails), or the memory budget is
// spent and the temporary folder's disk has no room for what must go out to it.
enum class TShort { Memory, Disk };
inline void PrintTo(TShort s, std::ostream* os) { *os << (s == TShort::Memory ? "Memory" : "Disk"); }

// The name of a case whose parameter is a pair: each value as its PrintTo writes it.
template <class Pair>
std::string PairCaseName(const ::testing::TestParamInfo<Pair>& info) {
    std::ostringstream name;
    PrintTo(std::get<0>(info.param), &name);
    PrintTo(std::get<1>(info.param), &name);
    return name.str();
}

// A colour no pixel has: what the canvas "shows" outside its picture.
constexpr std::uint32_t kOffCanvas = 0x1000000;

// The squares fixture's index at (x, y): 32-pixel squares of entry
// 2 + (column + 10 * row) % 250.
// The hue in degrees of a colour as DesignColour gives it (0xRRGGBB).
inline int HueOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)).hslHue(); }

inline int SquareIndex(int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 250; }

// a mod n, never negative (the tiling of a pattern from any point).
inline int Wrap(int a, int n) { return ((a % n) + n) % n; }

class TCanvasCase : public TProgramTest {
protected:
    // In a canvas dialog (Enlarge, Resize): `value` typed into the box
    // `box` as a user replaces its text, then OK.
    void TypeSize(QWidget* dialog, const char* box, const char* value) {
        QWidget* edit = Find(dialog, box);
        ASSERT_NE(edit, nullptr);
        Click(edit);
        KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, value);
        KeyTo(edit, Qt::Key_Tab);
        ClickChild(dialog, "OKBtn");
    }
    // File > New of that kind in dots, Yes to whatever is asked; the new design.
    TMainImageForm* NewCanvas(const char* item, int width, int height) {
        TMainImageForm* before = ActiveDesign();
        Messages().answers = {platform::mrYes};
        WithModal([&] { Menu({"File", item}); }, [&](QWidget* dialog) {
            Click(Find(dialog, "Dot"));
            TypeOwnCanvasSize(dialog, QString::number(width), QString::number(height));
            ClickChild(dialog, QStringLiteral("BtnOK"));
        });
        if (!WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "the new design")) return nullptr;
        return ActiveDesign();
    }
    // The design's window made the work area's active one; waits until it is in front.
    void BringToFront(TMainImageForm* design) {
        for (QMdiSubWindow* sub : Form().MdiArea()->subWindowList())
            if (sub->widget() == design) Form().MdiArea()->setActiveSubWindow(sub);
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == design; }, "the design in front"));
    }
    // Edit > Resize Canvas to `dots` at `dpi`, each typed in dots as a user
    // replaces a box's text, then OK.
    void ResizeCanvasTo(int dpi, QSize dots) {
        WithModal([this] { Menu({"Edit", "Resize Canvas"}); },
                  [&](QWidget* dialog) {
                      Click(Find(dialog, "Dot"));
                      const std::pair<const char*, int> typed[] = {
                          {"edNSResolution", dpi}, {"edNSWidth", dots.width()}, {"edNSHeight", dots.height()}};
                      for (const auto& [box, value] : typed) {
                          QWidget* edit = Find(dialog, box);
                          ASSERT_NE(edit, nullptr) << box;
                          Click(edit);
                          KeyTo(edit, Qt::Key_A, Qt::ControlModifier);
                          Type(edit, QString::number(value));
                          KeyTo(edit, Qt::Key_Tab);
                      }
                      ClickChild(dialog, "OKBtn");
                  });
    }
    // The design opened (the pattern one unless named) and the vector tool
    // chosen from the palette: the tool's window, or null when it did not come up.
    QWidget* StartVectorTool(e2edesign::TFixture fixture = e2edesign::TFixture::Pattern,
                             const QString& name = QStringLiteral("pattern.tfc")) {
        StartWith(fixture, name);
        ClickPalette("sbVector");
        EXPECT_TRUE(WaitForTool(toolVector));
        return WaitForShown("VectorForm");
    }
    // The vector tool ended by its palette button.
    void EndVectorTool() {
        ClickPalette("sbVector");
        ASSERT_TRUE(WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended"));
    }
    // On a 256-colour design, palette entry `chosen` past the used ones
    // chosen in the palette window's grid (a step of the raster history):
    // the entries used before it.
    int ChoosePastTheUsedOnes(int chosen) {
        const int used = ActiveDesign()->Palette->GetUseColor();
        EXPECT_GT(chosen, used) << "the case needs an entry past the used ones";
        ChooseInPaletteGrid(chosen);
        EXPECT_EQ(ActiveDesign()->Palette->GetUseColor(), chosen) << "the choice did not make the entry used";
        return used;
    }
    // In the vector tool's window `form`: a line of three clicks across the
    // design, then the text-along-a-path tool taken up to write along it.
    void DrawLineForATextAlongIt(QWidget* form) {
        ClickChild(form, "sbLine");
        ClickAt(30, 220);
        Move(150, 220);
        ClickAt(250, 220);
        ClickChild(form, "sbLine");
        ClickChild(form, "sbCurveTextDraw");
    }
    // A second design beside the active one: Ctrl+N and the new canvas
    // dialog's defaults; null when none came.
    TMainImageForm* OpenSecondDesign() {
        TMainImageForm* first = ActiveDesign();
        WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        if (!WaitUntil([&] { return ActiveDesign() != first; }, "a second design")) return nullptr;
        return ActiveDesign();
    }
    // The design's window made the active one, as a click on its frame does.
    void BringForward(TMainImageForm* design) {
        for (QMdiSubWindow* sub : Form().MdiArea()->subWindowList())
            if (sub->widget() == design) Form().MdiArea()->setActiveSubWindow(sub);
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == design; }, "the design in front"));
    }
    // A picture of the canvas as it is shown now.
    QImage CanvasPicture() const {
        TSvLayerImage* canvas = Canvas();
        return canvas ? canvas->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    }
    // 0xRRGGBB the picture shows at design pixel (x, y).
    std::uint32_t ShownAt(const QImage& picture, int x, int y) const {
        const QPoint at = CanvasPoint(x, y);
        return picture.rect().contains(at) ? std::uint32_t(picture.pixel(at) & 0xFFFFFF) : kOffCanvas;
    }
    // How many of the design pixels of [x0, x1) x [y0, y1), every `step`-th,
    // the canvas does not show as `want` has them.
    int ShownDifferences(int x0, int y0, int x1, int y1, int step,
                         const std::function<std::uint32_t(int, int)>& want) const {
        const QImage picture = CanvasPicture();
        int wrong = 0;
        for (int y = y0; y < y1; y += step)
            for (int x = x0; x < x1; x += step)
                wrong += ShownAt(picture, x, y) != want(x, y);
        return wrong;
    }
    bool ShowsOnly(int x0, int y0, int x1, int y1, std::uint32_t colour) const {
        return ShownDifferences(x0, y0, x1, y1, 3, [colour](int, int) { return colour; }) == 0;
    }

    // A key held down at the program's focus sink (a chord's modifier, Z for
    // the axis), and let go again.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyPress(Sink(), Qt::Key(key), modifiers);
    }
    void KeyUp(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyRelease(Sink(), Qt::Key(key), modifiers);
    }

    // A turn of the mouse wheel over design pixel (x, y): away from the user
    // for steps above 0, with the modifiers held.
    void Wheel(int x, int y, int steps, Qt::KeyboardModifiers modifiers) {
        TSvLayerImage* canvas = Canvas();
        ASSERT_NE(canvas, nullptr);
        const QPoint at = CanvasPoint(x, y);
        QWheelEvent wheel(QPointF(at), QPointF(canvas->mapToGlobal(at)), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(canvas, &wheel);
    }

    // A left-button drag as the window system delivers it, so that the
    // application's own button state (QGuiApplication::mouseButtons()) holds
    // the button while the mouse moves: for tools that ask it rather than the event.
    void HeldDrag(QPoint from, QPoint to, int steps) {
        TSvLayerImage* canvas = Canvas();
        ASSERT_NE(canvas, nullptr);
        QTest::mouseMove(canvas, CanvasPoint(from.x(), from.y()));
        QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(from.x(), from.y()));
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(canvas, CanvasPoint(from.x() + (to.x() - from.x()) * i / steps,
                                                 from.y() + (to.y() - from.y()) * i / steps));
        QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, CanvasPoint(to.x(), to.y()));
    }

    // The shown widget with this object name (a tool window), once it shows.
    QWidget* WaitForShown(const QString& name) {
        QWidget* found = nullptr;
        WaitUntil(
            [&] {
                for (QWidget* w : QApplication::allWidgets())
                    if (w->objectName() == name && w->isVisible()) {
                        found = w;
                        return true;
                    }
                return false;
            },
            "the window " + name + " shown");
        return found;
    }
    // The child of `in` by name or text; fails the case when there is none.
    template <class T = QWidget> T* Child(QWidget* in, const QString& nameOrText) {
        T* child = qobject_cast<T*>(Find(in, nameOrText));
        EXPECT_NE(child, nullptr) << "no control " << qPrintable(nameOrText);
        return child;
    }
    // Keys typed where the program's keys go.
    void TypeText(const QString& text) {
        QWidget* sink = Shell().FocusSink();
        QApplication::setActiveWindow(sink->window());
        sink->setFocus();
        Type(sink, text);
    }
    // The Text tool from its key, ready for a click to open a new box: the
    // vector tool's window, or null.
    QWidget* StartNewText() {
        Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
        if (!WaitForTool(toolVector)) return nullptr;
        QWidget* form = WaitForShown("VectorForm");
        if (!form) return nullptr;
        ClickChild(form, "sbNewTextEdit");
        return WaitForShown("NewTextPanel") ? form : nullptr;
    }
    // `text` typed into the box `name` of a tool window, as a user replaces its text, then Enter.
    void TypeIntoBox(QWidget* form, const char* name, const QString& text) {
        auto* box = Child(form, name);
        ASSERT_NE(box, nullptr);
        Click(box);
        KeyTo(box, Qt::Key_A, Qt::ControlModifier);
        Type(box, text);
        KeyTo(box, Qt::Key_Return);
    }
    // `size` typed into the vector tool window's size box.
    void TypeTextSize(QWidget* form, const QString& size) { TypeIntoBox(form, "FontSizeComboBox", size); }
    // A click at a point of a widget (a picture that takes presses where they fall).
    static void ClickIn(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at); }
    // A click at a point of a button that opens its menu there (a menu
    // button's arrow, an instant pop-up) and the entry chosen along the path:
    // the menu runs its own loop, so the choice is armed before the click.
    void ClickForMenu(QWidget* button, QPoint at, const QStringList& path) {
        bool chosen = false;
        QTimer::singleShot(0, button, [this, path, &chosen] {
            ChooseFromPopup(path);
            chosen = true;
        });
        ClickIn(button, at);
        WaitUntil([&] { return chosen; }, "the entry " + path.join(" > ") + " chosen");
    }

    // The work-area tool (Ctrl+W) and a press at each corner, the mouse
    // passing between them, then moved off the rectangle.
    void SelectRectangle(int x0, int y0, int x1, int y1) {
        Key(Qt::Key_W, Qt::ControlModifier);
        ClickAt(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        ClickAt(x1, y1);
        Move(x1 + 40 < 320 ? x1 + 40 : 5, y1 + 40 < 240 ? y1 + 40 : 5);
    }

    // The selection's dotted outline shown along its top edge from x0 to x1:
    // black and white dots both, a quarter of the edge each at least.
    bool WaitForSelectionOutline(int x0, int y0, int x1) {
        return WaitUntil(
            [&] {
                const QImage shown = CanvasPicture();
                int black = 0, white = 0;
                for (int x = x0 + 4; x < x1 - 4; ++x)
                    for (int d : {-1, 0, 1}) black += ShownAt(shown, x, y0 + d) == 0, white += ShownAt(shown, x, y0 + d) == 0xFFFFFF;
                return black >= (x1 - x0 - 8) / 4 && white >= (x1 - x0 - 8) / 4;
            },
            "the selection's dotted outline");
    }

private:
    QWidget* Sink() const {
        QWidget* sink = Shell().FocusSink();
        QApplication::setActiveWindow(&Form());
        sink->setFocus();
        return sink;
    }
};

// Empty when every pixel of the design is `want(x, y)` (0xRRGGBB, or the
// index for a design read with its indices), else how many differ and the first.
inline std::string Differences(const e2edesign::TDesignPixels& design, bool indices,
                               const std::function<std::uint32_t(int, int)>& want) {
    int wrong = 0;
    std::string first;
    for (int y = 0; y < design.height; ++y)
        for (int x = 0; x < design.width; ++x) {
            const std::uint32_t got = indices ? std::uint32_t(design.Index(x, y)) : design.Colour(x, y);
            if (got == want(x, y)) continue;
            if (!wrong++)
                first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) + ", not " +
                        std::to_string(want(x, y));
        }
    return wrong ? std::to_string(wrong) + " pixels differ; " + first : std::string();
}

} // namespace e2e
