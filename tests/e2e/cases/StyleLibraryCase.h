#pragma once
// The style library window's cases: a bitmap style of our own (a frame and a
// diagonal) in the library's Style folder, the tool started from the palette
// and the style chosen in the grid, put down where the user clicks.
#include "DesignExpect.h"

#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"

#include <QDir>
#include <QFileInfo>
#include <QTableWidget>

namespace e2estyle {

constexpr int kStyleW = 40, kStyleH = 30;

// A style line drawing: paper index 1, a frame and a diagonal of index 2.
inline bool StyleLine(int x, int y) { return x == 0 || y == 0 || x == kStyleW - 1 || y == kStyleH - 1 || x == y; }

inline void WriteStyleLine(const QString& path) {
    TUnionBitmap image;
    ASSERT_TRUE(image.Create(kStyleW, kStyleH, 8, nullptr));
    for (int y = 0; y < kStyleH; ++y)
        for (int x = 0; x < kStyleW; ++x)
            image.SetPixel(x, y, StyleLine(x, y) ? 2 : 1);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    platform::TFile out(path, platform::TFileMode::CreateAlways);
    SelvanFileHeader h;
    h.Number = SELVAN_CURRENT_VERSION;
    h.CanvasType = 5;
    h.Width = kStyleW;
    h.Height = kStyleH;
    h.BitsPerPixel = 8;
    h.Mode = 2;
    TSelvanBitmap tag;
    ASSERT_TRUE(tag.Create(TAG_WIDTH, TAG_HEIGHT, 8, nullptr));
    TPalette palette;
    ASSERT_TRUE(SaveToSelvanFile(out, palette, h, tag, &image));
    const std::uint8_t none = 0;
    ASSERT_TRUE(out.Write(&none, 1));
}

class TStyleLibraryCase : public e2ecases::TDesignCase {
protected:
    // The library holds Shirts/Basic/line.tex; tool 14 is started from the
    // palette and the style in the grid's first cell is double-clicked.
    QWidget* OpenWithStyle() {
        WriteStyleLine(QDir(StyleDir).filePath(QStringLiteral("Shirts/Basic/line.tex")));
        ClickPalette(QStringLiteral("sbStyle"));
        EXPECT_TRUE(WaitForTool(toolStyle));
        QWidget* window = WaitForTool(QStringLiteral("StyleForm"));
        if (!window)
            return nullptr;
        return ChooseStyle(window) ? window : nullptr;
    }
    // The floating style put down centred at `at`.
    void PutDown(QPoint at) {
        Move(at.x(), at.y());
        ClickAt(at.x(), at.y());
    }
    // Ctrl+Z and Ctrl+Y end the tool and take it up again.
    void Undo() {
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolStyle));
    }
    void Redo() {
        Key(Qt::Key_Y, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolStyle));
    }
    // A double click on the grid's first cell makes its style float.
    bool ChooseStyle(QWidget* window) {
        auto* grid = qobject_cast<QTableWidget*>(Find(window, QStringLiteral("StringGrid")));
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return false;
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        DoubleClick(grid->viewport(), cell.center());
        return true;
    }
    // The centre at (cx, cy): the style's top-left lands half its size before it.
    static bool LineAt(int x, int y, int cx, int cy) {
        const int sx = x - (cx - kStyleW / 2), sy = y - (cy - kStyleH / 2);
        return sx >= 0 && sy >= 0 && sx < kStyleW && sy < kStyleH && StyleLine(sx, sy);
    }
};

} // namespace e2estyle
