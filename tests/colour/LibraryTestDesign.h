#pragma once
// The active design as the colour library windows' tests need it: its palette,
// the undo kinds it was asked for and its refreshes.
#include "colour/PaletteHost.h"
#include "colour/core/ColorBookMaker.h"
#include "colour/core/Palette.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <vector>

class TLibraryDesign : public TPaletteDesign {
public:
    TPalette* Palette() override { return &palette; }
    int BitsPerPixel() const override { return 8; }
    int Width() const override { return 4; }
    int Height() const override { return 4; }
    void UndoSave(int kind, const QRect&) override { undoKinds.push_back(kind); }
    std::uint64_t LatestUndoSerial() const override { return undoKinds.size(); }
    std::uint32_t GetPixel(int, int) override { return 0; }
    bool BeginScanLine() override { return true; }
    const std::uint8_t* GetScanLine(int) override { return row; }
    void EndScanLine() override {}
    void RefreshAll() override { ++refreshes; }
    void ApplyPalette() override {}
    void ApplyPaletteColor(int) override {}
    void RefreshImage() override {}
    void RedrawRepeatIfShown() override {}
    bool HasAutoRepeat() const override { return false; }
    void SetProtect(bool) override {}
    void SetFeedbackRect(int, int, int, int, bool) override {}
    void ClearFeedbackPainter() override {}
    void SetFreePenEnabled(bool) override {}
    void SearchWholeColor(TChoiceColor&) override {}
    bool HasReflection() const override { return false; }
    QPoint MirrorPoint(int x, int y) const override { return {x, y}; }
    QRect ReflectionRect() const override { return {}; }

    TPalette palette;
    std::vector<int> undoKinds;
    int refreshes = 0;
    std::uint8_t row[4] = {};
};

// A book of `count` colours made by the book maker: codes 10-1000 onward, blue = order.
inline void MakeBook(const QString& path, int count) {
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        QList<QByteArray> f(21);
        f[0] = QByteArray::number(i / 7);
        f[1] = QByteArray::number(i % 7);
        f[3] = QByteArray::number(i + 1);
        f[4] = "10-" + QByteArray::number(1000 + i);
        f[5] = "Name " + QByteArray::number(i);
        f[18] = "5";
        f[19] = "6";
        f[20] = QByteArray::number(i);
        text += f.join('\t') + '\n';
    }
    const QString txt = path + ".txt";
    testsupport::WriteAll(txt, text);
    int made = 0;
    ASSERT_EQ(MakeColorBook(txt, path, made), 0u);
}

// The texts a chip page of a library window shows under its seven chips, top
// to bottom (empty past the library's end).
inline QStringList ChipTexts(const QWidget* window, int page) {
    QStringList texts;
    const auto* column = window->findChild<QWidget*>(QStringLiteral("Page%1").arg(page));
    if (!column)
        return texts;
    for (int k = 0; k < 7; ++k) {
        const auto* name = column->findChild<QLabel*>(QStringLiteral("ChipName%1").arg(k));
        texts << (name ? name->text() : QStringLiteral("(none)"));
    }
    return texts;
}
