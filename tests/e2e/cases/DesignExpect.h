#pragma once
// What a case expects a saved design to hold, pixel for pixel, and the steps
// several cases share on an opened design: a rectangle selected with the
// work-area tool, the canvas's shown colours, the design saved and read back.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "controls/SvLayerImage.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QFile>
#include <QWheelEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QEvent>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace e2ecases {

// A design's pixels as 0xRRGGBB, or palette indices for a 256-colour design.
struct TExpected {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    TExpected(int w, int h, const std::function<std::uint32_t(int, int)>& value) : width(w), height(h) {
        pixels.resize(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = value(x, y);
    }
    // The full-colour pattern fixture as written.
    static TExpected Pattern() { return TExpected(320, 240, e2edesign::PatternColour); }
    // The 256-colour squares fixture's indices (entries 2 to `used`).
    static TExpected Squares(int used = 251) {
        return TExpected(320, 240, [used](int x, int y) { return std::uint32_t(2 + (x / 32 + y / 32 * 10) % (used - 1)); });
    }
    std::uint32_t& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Every pixel of the saved design as expected (colours, or indices with
// `indices`); the failure names how many differ and the first.
inline ::testing::AssertionResult Holds(const e2edesign::TDesignPixels& saved, const TExpected& want, bool indices = false,
                                        const std::function<bool(int, int)>& checked = {}) {
    if (saved.width != want.width || saved.height != want.height)
        return ::testing::AssertionFailure() << "the saved design is " << saved.width << " x " << saved.height << ", not "
                                             << want.width << " x " << want.height;
    int bad = 0, fx = 0, fy = 0;
    for (int y = 0; y < want.height; ++y)
        for (int x = 0; x < want.width; ++x) {
            if (checked && !checked(x, y)) continue;
            const std::uint32_t got = indices ? std::uint32_t(saved.Index(x, y)) : saved.Colour(x, y);
            if (got != want.at(x, y) && bad++ == 0) fx = x, fy = y;
        }
    if (bad == 0) return ::testing::AssertionSuccess();
    const std::uint32_t got = indices ? std::uint32_t(saved.Index(fx, fy)) : saved.Colour(fx, fy);
    return ::testing::AssertionFailure() << bad << " pixels differ from the expected design, first (" << fx << ", " << fy
                                         << "): " << std::hex << got << " for " << want.at(fx, fy);
}

// A case on an opened design: the steps the runs share.
class TDesignCase : public e2e::TProgramTest {
protected:
    // The navigator shown: View > Full View when it is not showing yet.
    QWidget* Navigator() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Full View")) return w;
        Menu({"ViewItem", "VFullViewItem"});
        return WaitForWindow("Full View");
    }
    // The reflection tool from the palette's pop-up and one of its buttons
    // (Run, Apply, Cancel); done once the tool has ended (posted, as its
    // window's close is).
    void ReflectionToolButton(const char* button) {
        PalettePopup({"Bitmap Reflection"}, QPoint(150, 150));
        QWidget* tool = WaitForTool(QStringLiteral("ReflectionForm"));
        ASSERT_NE(tool, nullptr);
        ClickChild(tool, button);
        LeaveCanvas();  // the pointer went to the tool window's button
        ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolReflection; }, "the reflection tool ending"));
    }
    // The work-area tool (Ctrl+W) and a press at each corner pixel, the
    // pointer passing the middle; done once the design holds a selection.
    void SelectRectangle(int x0, int y0, int x1, int y1) {
        Key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(1));
        ClickAt(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Move(x1, y1);
        ClickAt(x1, y1);
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "a selection"));
    }
    // The canvas as shown now, and the colour it shows at design pixel (x, y).
    QImage Shown() {
        TSvLayerImage* canvas = Canvas();
        return canvas ? canvas->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    }
    std::uint32_t ShownAt(const QImage& shown, int x, int y) const {
        const QPoint p = CanvasPoint(x, y);
        return shown.valid(p) ? shown.pixel(p) & 0xFFFFFF : 0xFFFFFFFFu;
    }
    // A tool window of the main window by its object name, when it shows; and a wait for it.
    QWidget* ToolShown(const QString& name) {
        QWidget* window = Find(&Form(), name);
        return window && window->isVisible() ? window : nullptr;
    }
    QWidget* WaitForTool(const QString& name) {
        QWidget* window = nullptr;
        WaitUntil([&] { return (window = ToolShown(name)) != nullptr; }, "the tool window " + name);
        return window;
    }
    using TProgramTest::WaitForTool;
    // A settings file of a tool (SpreadFill.ini, Text.ini ...) as an earlier use left it.
    void WriteToolSettings(const QString& file, const QByteArray& text) {
        const QString folder = Home() + "/.local/share/Ashgrove/Drapesmith4.0/Drapesmith";
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile settings(folder + "/" + file);
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(text);
    }
    QString ToolSettingsPath(const QString& file) const {
        return Home() + "/.local/share/Ashgrove/Drapesmith4.0/Drapesmith/" + file;
    }
    // The wheel turned over a widget, a notch down for a negative count.
    static void Wheel(QWidget* widget, int notches) {
        const QPointF at = QPointF(widget->rect().center());
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
    }
    // The control at a point of a tool window (its top left at 0, 0), clicked there as the mouse would.
    QWidget* ClickInWindow(QWidget* window, QPoint at) {
        QWidget* control = window ? window->childAt(at) : nullptr;
        EXPECT_NE(control, nullptr) << "nothing at " << at.x() << ", " << at.y() << " of the tool window";
        if (control) QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->mapFrom(window, at));
        return control;
    }
    // A dotted outline (black and white in turn, a quarter of each at least)
    // along every edge of the rectangle (x0, y0)-(x1, y1), within a pixel of
    // it; with `inside`, the pattern shown unchanged within it.
    ::testing::AssertionResult ShowsDottedOutline(int x0, int y0, int x1, int y1, bool inside = true) {
        const QImage shown = Shown();
        const auto dotted = [&](const std::vector<QPoint>& points) {
            int black = 0, white = 0;
            for (QPoint p : points) {
                const std::uint32_t c = ShownAt(shown, p.x(), p.y());
                black += c == 0, white += c == 0xFFFFFF;
            }
            return black >= int(points.size()) / 4 && white >= int(points.size()) / 4;
        };
        const auto edge = [&](bool horizontal, int at, std::initializer_list<int> offsets) {
            for (int d : offsets) {
                std::vector<QPoint> line;
                for (int t = (horizontal ? x0 : y0) + 4; t < (horizontal ? x1 : y1) - 4; ++t)
                    line.push_back(horizontal ? QPoint(t, at + d) : QPoint(at + d, t));
                if (dotted(line)) return true;
            }
            return false;
        };
        if (!edge(true, y0, {-1, 0, 1})) return ::testing::AssertionFailure() << "no dotted outline along the top edge";
        if (!edge(true, y1, {-1, 0, 1, 2})) return ::testing::AssertionFailure() << "no dotted outline along the bottom edge";
        if (!edge(false, x0, {-1, 0, 1})) return ::testing::AssertionFailure() << "no dotted outline along the left edge";
        if (!edge(false, x1, {-1, 0, 1, 2})) return ::testing::AssertionFailure() << "no dotted outline along the right edge";
        if (!inside) return ::testing::AssertionSuccess();
        std::vector<QPoint> within;
        for (int x = x0 + 6; x < x1 - 6; x += 5)
            for (int y = y0 + 6; y < y1 - 6; y += 5) within.emplace_back(x, y);
        return ShowsAt(within, e2edesign::PatternColour);
    }
    // The pointer off the canvas, as when the mouse leaves the design window.
    void LeaveCanvas() {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Canvas(), &leave);
    }
    // Every sampled design pixel shows `want`'s colour on the canvas; the failure names the first that does not.
    ::testing::AssertionResult ShowsAt(const std::vector<QPoint>& points, const std::function<std::uint32_t(int, int)>& want) {
        const QImage shown = Shown();
        int bad = 0;
        QPoint first;
        for (const QPoint& p : points)
            if (ShownAt(shown, p.x(), p.y()) != want(p.x(), p.y()) && bad++ == 0) first = p;
        if (bad == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << bad << " of " << points.size() << " sampled pixels wrong, first ("
                                             << first.x() << ", " << first.y() << "): " << std::hex
                                             << ShownAt(shown, first.x(), first.y()) << " for " << want(first.x(), first.y());
    }
    // --- the other views of the design: the navigator's picture, the layer panel's ---
    // The design's colours as they are now, read once; or, with `asShown`,
    // the colours the view shows of its canvas (a mirror drawing's canvas,
    // its mirrored half among them).
    void TakeDesign(bool asShown = false) {
        TUnionBitmap* bitmap = ActiveDesign()->Bitmap();
        takenWidth_ = asShown ? Canvas()->GetCanvasWidth() : bitmap->Width;
        takenHeight_ = asShown ? Canvas()->GetCanvasHeight() : bitmap->Height;
        const QImage shown = asShown ? Shown() : QImage();
        taken_.assign(std::size_t(takenWidth_) * std::size_t(takenHeight_), 0);
        for (int y = 0; y < takenHeight_; ++y)
            for (int x = 0; x < takenWidth_; ++x)
                taken_[std::size_t(y) * std::size_t(takenWidth_) + std::size_t(x)] =
                    asShown ? ShownAt(shown, x, y) : DesignColour(x, y);
    }
    // Whether a picture of the design (its part at `part` within `picture`,
    // scaled to that part's size) shows the design as taken: of the points
    // sampled (those showing design pixels inside `within` when it is given),
    // the share whose colour some design pixel near the point's own place
    // holds (a reduced view picks one pixel of each block).
    double ShareShown(const QImage& picture, const QRect& part, const QRect& within = QRect()) const {
        if (part.width() <= 0 || part.height() <= 0 || picture.isNull()) return 0;
        const auto close = [](std::uint32_t a, QRgb b) {
            return std::abs(int(a >> 16 & 0xFF) - qRed(b)) <= 6 && std::abs(int(a >> 8 & 0xFF) - qGreen(b)) <= 6 &&
                   std::abs(int(a & 0xFF) - qBlue(b)) <= 6;
        };
        const int reach = takenWidth_ / part.width() + 2;
        // A small picture (the layer panel's) is read at every pixel.
        const int step = part.width() < 100 ? 1 : 3;
        int sampled = 0, shown = 0;
        for (int py = 1; py < part.height() - 1; py += step)
            for (int px = 1; px < part.width() - 1; px += step) {
                const int dx = px * takenWidth_ / part.width(), dy = py * takenHeight_ / part.height();
                if (!within.isNull() && !within.contains(dx, dy)) continue;
                const QRgb c = picture.pixel(part.left() + px, part.top() + py);
                bool found = false;
                for (int y = std::max(0, dy - reach); y <= std::min(takenHeight_ - 1, dy + reach) && !found; ++y)
                    for (int x = std::max(0, dx - reach); x <= std::min(takenWidth_ - 1, dx + reach) && !found; ++x)
                        found = close(taken_[std::size_t(y) * std::size_t(takenWidth_) + std::size_t(x)], c);
                ++sampled;
                shown += found;
            }
        return sampled ? double(shown) / sampled : 0;
    }
    // The navigator shown and the control that shows its picture (null, failed, when there is none).
    QWidget* NavigatorImage() {
        QWidget* navigator = Navigator();
        QWidget* image = navigator ? navigator->findChild<QWidget*>(QStringLiteral("Image")) : nullptr;
        EXPECT_NE(image, nullptr) << "no navigator picture";
        return image;
    }
    // View > Layer: the layer panel shown, its picture of each layer in reach.
    void ShowLayerPanel() {
        Menu({"View", "Layer"});
        ASSERT_NE(WaitForWindow("Layer"), nullptr);
        ASSERT_NE(LayerForm, nullptr);
    }
    // The navigator's picture: its image control as it shows.
    static QImage FullViewPicture(QWidget* image) { return image->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The layer panel's picture of layer `row`, and the design's part of it (proportions kept, centred).
    static QImage LayerPicture(int row = 0) {
        QListWidgetItem* item = LayerForm ? LayerForm->LayerGrid->item(row) : nullptr;
        return item ? item->icon().pixmap(LayerForm->LayerGrid->iconSize()).toImage().convertToFormat(QImage::Format_RGB32)
                    : QImage();
    }
    QRect LayerPart(const QImage& picture) const {
        const double scale = std::min(double(picture.width()) / takenWidth_, double(picture.height()) / takenHeight_);
        const int w = std::max(1, int(takenWidth_ * scale)), h = std::max(1, int(takenHeight_ * scale));
        return QRect((picture.width() - w) / 2, (picture.height() - h) / 2, w, h);
    }
    int takenWidth_ = 0, takenHeight_ = 0;
    std::vector<std::uint32_t> taken_;

    // File > Save As into the scratch folder, and the pixels read back.
    e2edesign::TDesignPixels SaveAndRead(const QString& name, bool indices = false) {
        const QString path = Scratch("work/" + name);
        SaveAs(path);
        return ReadDesign(path, indices);
    }
};

} // namespace e2ecases
