#pragma once
// A text canvas in memory for the layout tests: a grid of colours, 0 the
// background the erase puts back, and the runs written.
#include "tools/text/core/TextCanvas.h"

#include <QRect>
#include <vector>

struct TMemoryTextCanvas : ITextCanvas {
    TMemoryTextCanvas(int w, int h) : W(w), H(h), Pixels(std::size_t(w) * std::size_t(h), 0) {}
    int Width() const override { return W; }
    int Height() const override { return H; }
    void PaintRun(int y, int x, int length, std::uint32_t colour) override {
        EXPECT_TRUE(y >= 0 && y < H && x >= 0 && x + length <= W) << "run outside the canvas";
        for (int i = x; i < x + length; ++i)
            Pixels[std::size_t(y * W + i)] = colour;
        Painted |= QRect(x, y, length, 1);
    }
    void EraseRun(int y, int x, int length) override {
        for (int i = x; i < x + length; ++i)
            Pixels[std::size_t(y * W + i)] = 0;
    }
    std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y * W + x)]; }
    int Count(std::uint32_t colour) const {
        int n = 0;
        for (std::uint32_t p : Pixels)
            n += p == colour;
        return n;
    }
    // The box of the pixels in a colour.
    QRect Box(std::uint32_t colour) const {
        QRect box;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (At(x, y) == colour)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
    int W, H;
    std::vector<std::uint32_t> Pixels;
    QRect Painted;
};

// A font every test machine has: the system's general font at 40 pixels.
inline QFont TestFont(int pixels = 40) { return TextToolFont(QString(), pixels, 0); }

#include "tools/text/core/GlyphList.h"
inline TGlyphList FreshGlyphListOf(const QString& text) { return FreshGlyphList(text); }
inline TGlyphList FreshGlyphListOf(const char* text) { return FreshGlyphList(QString::fromLatin1(text)); }
