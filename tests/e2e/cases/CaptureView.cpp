// The capture viewer: a full-colour pattern design opened from the command
// line, all of it selected (Ctrl+A), kept with Capture > Insert and shown with
// Capture > Edit. The viewer shows the design's pixels and closes with Exit
// (Enter).
#include "Harness.h"

#include "app/CaptureEditForm.h"

#include <QImage>
#include <QLabel>

namespace {

class CaptureView : public e2e::TProgramTest {};

// The pattern's pixels are (x * 255 / 320, y, 160): blue 160 and green under 240.
int PatternPixels(const QImage& picture) {
    int shown = 0;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rgb.pixel(x, y);
            shown += qBlue(c) == 160 && qGreen(c) < 240;
        }
    return shown;
}

TEST_F(CaptureView, TheWholeDesignShownAndClosedWithExit) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_A, Qt::ControlModifier);
    Menu({"Capture", "Insert"});
    bool closed = false;
    WithModal([this] { Menu({"Capture", "Edit"}); },
              [&](QWidget* viewer) {
                  ASSERT_TRUE(qobject_cast<TCaptureEditForm*>(viewer)) << qPrintable(viewer->windowTitle());
                  EXPECT_TRUE(viewer->windowTitle().startsWith("Capture Edit")) << qPrintable(viewer->windowTitle());
                  Shot(viewer, "capture-viewer");
                  EXPECT_GT(PatternPixels(viewer->grab().toImage()), 20000) << "the viewer does not show the captured design";
                  QObject::connect(viewer, &QWidget::destroyed, [&] { closed = true; });
                  KeyTo(viewer, Qt::Key_Return);
              });
    EXPECT_TRUE(closed) << "Exit did not close the viewer";
}

// The zoom scale's short captions (<OUT>, ZOOM, <IN>) keep their texts and
// say in words which way zooms out and which in; the slider does as they say:
// one step left shows the capture at half its size (a quarter of its pixels),
// two steps right from there at twice its size.
TEST_F(CaptureView, TheZoomScaleSaysWhichWayZoomsOutAndIn) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_A, Qt::ControlModifier);
    Menu({"Capture", "Insert"});
    WithModal([this] { Menu({"Capture", "Edit"}); },
              [&](QWidget* viewer) {
                  const struct {
                      const char* control;
                      const char* caption;
                      const char* hint;
                  } scale[] = {
                      {"Label4", "<OUT>", "Zoom out: the slider to the left shows the capture smaller, down to 1/16"},
                      {"Label6", "<IN>", "Zoom in: the slider to the right shows the capture larger, up to 16 times"},
                      {"Label5", "ZOOM", "Zoom of the capture: to the left smaller, to the right larger, in the middle at its own size"},
                      {"ZoomInOut", "", "Zoom of the capture: to the left smaller, to the right larger, in the middle at its own size"},
                  };
                  for (const auto& s : scale) {
                      QWidget* control = Find(viewer, s.control);
                      ASSERT_NE(control, nullptr) << s.control;
                      if (auto* label = qobject_cast<QLabel*>(control)) {
                          EXPECT_EQ(label->text(), QLatin1String(s.caption));
                      }
                      EXPECT_EQ(control->toolTip(), QLatin1String(s.hint)) << s.control;
                  }
                  QWidget* slider = Find(viewer, "ZoomInOut");
                  const int own = PatternPixels(viewer->grab().toImage());
                  KeyTo(slider, Qt::Key_Left);
                  const int out = PatternPixels(viewer->grab().toImage());
                  KeyTo(slider, Qt::Key_Right);
                  KeyTo(slider, Qt::Key_Right);
                  const int in = PatternPixels(viewer->grab().toImage());
                  EXPECT_NEAR(out, own / 4, own / 20) << "one step left does not halve the capture";
                  EXPECT_NEAR(in, own * 4, own / 5) << "two steps right do not show it at twice its size";
                  KeyTo(viewer, Qt::Key_Escape);
              });
}

} // namespace
