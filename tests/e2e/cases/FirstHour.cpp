// A new user's first hour on a 256-colour design whose pixels use palette
// entries past its colour count (index (x + 3 y) & 255 over 700 x 530, entry
// i showing (i, 255 - i, 7 i)): a selection cleared and undone; Ctrl+S with
// the selection kept whole by the question's default; Save As keeping every
// pixel; the zoom keys and Ctrl with the wheel; Edit > Resize Canvas and
// Edit > Undo; a palette edit and Edit > Undo; damaged files handed over by
// second starts, one message each naming its file, no window left for them.
#include "CanvasCase.h"

#include "app/MainForm.h"
#include "app/core/FileHandOver.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QSpinBox>

namespace {

using e2edesign::TDesignPixels;
using e2edesign::TFixture;

std::uint32_t RampEntry(int i) {
    i &= 255;
    return std::uint32_t(i) << 16 | std::uint32_t(255 - i) << 8 | std::uint32_t(7 * i & 255);
}

class FirstHour : public e2e::TCanvasCase {
protected:
    // Canvas pixels per design pixel, times 8: from where index 0 starts on a
    // shown row to where index 16 does; at 1:1 the design's colours are
    // checked there too. -1 when the design is not shown.
    int ShownScale8() const {
        const QImage shown = CanvasPicture();
        const auto at = [&](int x, int y) { return std::uint32_t(shown.pixel(x, y) & 0xFFFFFF); };
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 1; x + 200 < shown.width(); ++x) {
                if (at(x, y) != RampEntry(0) || at(x - 1, y) == RampEntry(0)) continue;
                int end = -1;
                for (int e = x; e < std::min(shown.width(), x + 200) && end < 0; ++e)
                    if (at(e, y) == RampEntry(16)) end = e;
                if (end < 0) continue;
                const int scale8 = (end - x) * 8 / 16;
                if (scale8 == 8)
                    for (int dx = 0; dx < 120; dx += 5)
                        for (int dy = 0; dy < 60; dy += 5)
                            if (x + dx >= shown.width() || y + dy >= shown.height() || at(x + dx, y + dy) != RampEntry(dx + 3 * dy))
                                return -2;
                return scale8;
            }
        return -1;
    }
    bool ZoomIs(int scale8) {
        int got = -1;
        const bool ok = WaitUntil([&] { return (got = ShownScale8()) == scale8; }, QStringLiteral("the zoom %1/8").arg(scale8));
        EXPECT_TRUE(ok) << "the design shows at " << got << "/8";
        return ok;
    }
    TDesignPixels SavedAs(const QString& name) {
        SaveAs(Scratch(name));
        return ReadDesign(Scratch(name), true);
    }
    static bool Same(const TDesignPixels& a, const TDesignPixels& b) { return a.SameImage(b) && a.palette == b.palette; }
};

TEST_F(FirstHour, UndoAndSavesKeepEveryPixelZoomsAndDamagedFilesNamed) {
    const QString design = Design(TFixture::WideIndices, "wide.tex");
    Start({design});
    ASSERT_TRUE(ZoomIs(8)) << "the opened design does not show 1:1";
    const TDesignPixels opened = ReadDesign(design, true);

    // A rectangle selected with the work-area tool, cleared (Delete), undone.
    Key(Qt::Key_W, Qt::ControlModifier);
    ClickAt(120, 60);
    Move(220, 120);
    Move(320, 190);
    ClickAt(320, 190);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const QImage shown = CanvasPicture();
            int cleared = 0;
            for (int x = 140; x < 300; x += 16) cleared += ShownAt(shown, x, 120) != RampEntry(x + 360);
            return cleared == 10;
        },
        "Delete clearing the selection"));
    Key(Qt::Key_Z, Qt::ControlModifier);

    // Ctrl+S with the selection: Cancel at the question keeps the file whole.
    const QByteArray before = [&] {
        QFile file(design);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const std::size_t asked = Messages().requests.size();
    Messages().answers.resize(asked, platform::mrOk);
    Messages().answers.push_back(platform::mrCancel);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Messages().requests.size(), asked + 1) << "Ctrl+S with a selection asked nothing";
    {
        QFile file(design);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before) << "Ctrl+S with a selection changed the design's file";
    }

    // The selection released, Save As: every pixel (indices past the colour count too) as opened.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Same(SavedAs("undone.tex"), opened)) << "clear and undo, then Save As, changed the design";

    // A zooms in (1 to 3/2), S back out; Ctrl with the wheel likewise.
    Key(Qt::Key_Escape);
    Move(40, 40);
    Key(Qt::Key_A);
    ZoomIs(12);
    Key(Qt::Key_S);
    ZoomIs(8);
    Wheel(40, 40, 1, Qt::ControlModifier);
    ZoomIs(12);
    Wheel(40, 40, -1, Qt::ControlModifier);
    ZoomIs(8);

    // Edit > Resize Canvas at 200 dots an inch instead of 100: each pixel a
    // 2 x 2 block of its index; Edit > Undo then puts back the pixels its step
    // holds. OK to the question before the history goes.
    Messages().answers.assign(Messages().requests.size(), platform::mrNone);
    Messages().answers.push_back(platform::mrOk);
    WithModal([this] { Menu({"Edit", "Resize Canvas"}); },
              [this](QWidget* dialog) {
                  QWidget* dpi = Find(dialog, "edNSResolution");
                  ASSERT_NE(dpi, nullptr);
                  Click(dpi);
                  KeyTo(dpi, Qt::Key_A, Qt::ControlModifier);
                  Type(dpi, "200");
                  KeyTo(dpi, Qt::Key_Tab);
                  ClickChild(dialog, "OKBtn");
              });
    const TDesignPixels resized = SavedAs("resized.tex");
    ASSERT_EQ(resized.width, 2 * opened.width);
    ASSERT_EQ(resized.height, 2 * opened.height);
    EXPECT_EQ(resized.palette, opened.palette);
    int lost = 0;
    for (int y = 0; y < resized.height; ++y)
        for (int x = 0; x < resized.width; ++x) lost += resized.Index(x, y) != opened.Index(x / 2, y / 2);
    EXPECT_EQ(lost, 0) << "Resize Canvas lost pixels of the design";
    Menu({"Edit", "Undo"});
    const TDesignPixels resizeUndone = SavedAs("resize-undone.tex");
    EXPECT_TRUE(Same(resizeUndone, resized)) << "Undo after Resize Canvas changed pixels of the design";

    // A palette edit (the chosen entry's cyan typed into the palette window's
    // editor), then Edit > Undo: the palette and every pixel as before.
    Menu({"View", "Palette"});
    QWidget* palette = WaitForShown("PaletteForm");
    ASSERT_NE(palette, nullptr);
    ClickChild(palette, "sbCMYHLS");
    auto* cyan = Child<QSpinBox>(palette, "rzSpinEditA");
    ASSERT_NE(cyan, nullptr);
    Click(cyan);
    KeyTo(cyan, Qt::Key_A, Qt::ControlModifier);
    Type(cyan, "40");
    KeyTo(cyan, Qt::Key_Tab);
    EXPECT_FALSE(Same(SavedAs("palette-edited.tex"), resizeUndone)) << "the palette edit changed nothing";
    Menu({"Edit", "Undo"});
    EXPECT_TRUE(Same(SavedAs("palette-undone.tex"), resizeUndone)) << "Undo after the palette edit did not bring the design back";

    // Damaged files handed over as second starts hand them: one message each, in turn, naming its file.
    const std::size_t messages = Messages().requests.size();
    for (int n = 1; n <= 2; ++n) {
        const QString damaged = Scratch(QStringLiteral("work/damaged%1.tex").arg(n));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray noise(300, '\0');
        for (char& c : noise) c = char(QRandomGenerator::global()->bounded(256));
        file.write(noise);
        file.close();
        ASSERT_TRUE(TFileHandOver::SendToRunning(damaged)) << "the running program took no file";
    }
    EXPECT_TRUE(WaitUntil([&] { return Messages().requests.size() >= messages + 2; }, "a message for each damaged file"));
    for (int n = 1; n <= 2 && Messages().requests.size() >= messages + 2; ++n)
        EXPECT_TRUE(Messages().requests[messages + std::size_t(n) - 1].text.contains(QStringLiteral("damaged%1.tex").arg(n)))
            << "message " << n << ": " << qPrintable(Messages().requests[messages + std::size_t(n) - 1].text);
    for (QMdiSubWindow* window : Form().MdiArea()->subWindowList())
        EXPECT_FALSE(window->windowTitle().contains("Noname") || window->windowTitle().contains("damaged"))
            << "a window was left for a damaged file: " << qPrintable(window->windowTitle());
}

} // namespace
