// The capture viewer: a full-colour pattern design opened from the command
// line, all of it selected (Ctrl+A), kept with Capture > Insert and shown with
// Capture > Edit. The viewer shows the design's pixels and closes with Exit
// (Enter).
#include "Harness.h"

#include "app/CaptureEditForm.h"

#include <QImage>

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

} // namespace
