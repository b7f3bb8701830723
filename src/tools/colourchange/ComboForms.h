#pragma once
// The Color Combo window: four colourway pages of a rectangle of the active
// 256-colour design side by side, each the same pixels seen through a palette
// of its own, with a frame, a chip selector and the number of the combination
// it shows. One page is current; the combination tool's runs and the palette
// window's colour edits act on it. Every page colour also stands in the
// design's palette (the colourway area), so the palette window can edit it.
#include "colour/core/Palette.h"
#include "foundation/core/StringTable.h"

#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>

class QSpinBox;
class QVBoxLayout;
class QToolButton;
class TChoiceColor;
class TColorSelector;
class TComboMenu;
class TComboSelector;
class TMainImageForm;

// A page's picture: the page pixels through the page palette, fitted into the control.
class TComboPageImage : public QWidget {
    Q_OBJECT
public:
    TComboPageImage(QWidget* parent, const std::vector<std::uint8_t>& pixels, const QSize& size);
    void SetColours(const TPalette& palette);
    QImage Picture() const { return picture_; }
    // Inverts the outline of a rectangle of the control; the same rectangle
    // inverted again is gone.
    void InvertOutline(const QRect& r);
    // Where the picture stands in the control, and the page pixel under a
    // point of the control (held to the page).
    QRect Target() const;
    QPoint PagePoint(const QPoint& at) const;
    std::function<void(TComboPageImage*, QMouseEvent*)> OnMouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const std::vector<std::uint8_t>& pixels_;
    QSize size_;
    QImage picture_;
    std::vector<QRect> outlines_;
};

// A page's frame; a press makes its page current.
class TComboPageFrame : public QWidget {
    Q_OBJECT
public:
    TComboPageFrame(QWidget* parent, int tag);
    int Tag = 0;
    QColor Pen = QColor(0, 0, 255);
    std::function<void(TComboPageFrame*)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class TComboForms : public QWidget {
    Q_OBJECT
public:
    TComboForms(TComboMenu* tool, QWidget* parent);
    ~TComboForms() override;

    // Cuts the pages from the selection's box of the design's current layer
    // (the whole layer without a selection); false when its rows cannot be read.
    bool Prepare(TMainImageForm* design, TColorSelector* chosen);

    void OutMouseDown(TComboPageFrame* sender);
    static std::int64_t Permutations(int n, int k);
    void ApplyPaletteColor();
    void UpdateCombination();
    void ShowImages(bool show);
    // How the pages end: a colourway written into the design, dropped, or the window kept.
    enum class TEnd { Write, Drop, Keep };
    // The question before the pages go (Yes writes the page it names, No
    // drops them, Cancel keeps them), asked only when a page shows the design otherwise.
    TEnd FormCloseQuery();
    // Page `page` shows a colour of the design otherwise than the design does.
    bool PageChangesDesign(int page);
    // The page Yes writes: the current one when it is recoloured, else the
    // first recoloured page; -1 when every page shows the design's own colours.
    int PageToWrite();
    void FitComboFormToScreen();
    // One page's column: its number and count, its picture's frame, its chips.
    QVBoxLayout* PageColumn(QToolButton* number, QSpinBox* count, TComboPageFrame* frame, TComboSelector* chips);
    // A chip of the pages' strips at its smallest.
    static constexpr int kChipSide = 14;
    void FixClick(int page);
    void DrawXorRect(TComboPageImage* image, int x1, int y1, int x2, int y2);
    // The rubber band: a press on a page starts it, a move with the button
    // held stretches it; a press without a move takes it off.
    void CImageMouseDown(int page, const QPoint& at);
    void CImageMouseMove(int page, const QPoint& at);
    void CImageMouseUp(int page, const QPoint& at);
    // Takes the rubber band off its page.
    void HideDragRect();
    // The palette codes of the page pixels inside the rubber band, each once, in code order.
    std::vector<std::uint8_t> BlockCodes() const;
    // The current page takes the design's own colours again.
    void BeforeClick();
    // The chosen chips of the current page take colour `colour`; false when no chip is chosen.
    bool InsertColour(const TColorData& colour);
    // The current page takes a whole palette (a colourway read from a file).
    void LoadColourway(const TPalette& palette);
    // The four pages side by side, two by two, as they are shown (24 bits).
    QImage PrintPicture() const;
    void PageEditKeyDown(int page, int key);

    // Shows combination `number` (1 .. PermutationTotal) of the prepared run on the current page.
    void ShowCombination(std::int64_t number);
    // A page's picture and chips follow its palette; the colourway area of the design's palette follows the pages.
    void RefreshPage(int page);
    void WriteDesignArea();
    // The colourway area of the design's palette follows the pages after a
    // change of the chosen colours; the entries it leaves get their colours back.
    void ChosenColoursChanged();
    // The design's palette as it was before the colourway area was written.
    void RestoreDesignArea();
    // Writes the page the end's question names (PageToWrite) into the design
    // (behind the used colours); false when the design cannot take it (the message was shown).
    bool WriteAnsweredPage(TMainImageForm* design);
    // The entry the pixels of `code` hold since the page was written: the
    // one a changed colour moved to, else `code` itself.
    std::uint8_t EntryWrittenFor(std::uint8_t code) const;

    TPalette& PagePalette(int page);
    TComboSelector* PageSelector(int page) const { return PageSelectors[std::size_t(page)]; }

    TStringTable Strings;
    TColorSelector* selector = nullptr;
    std::array<TComboPageImage*, 4> PageImages{};
    std::array<TComboSelector*, 4> PageSelectors{};
    std::array<TComboPageFrame*, 4> Shapes{};
    std::array<QToolButton*, 4> SpeedButtons{};
    std::array<QSpinBox*, 4> Edits{};
    TChoiceColor* ComboColors = nullptr;
    std::uint8_t CurrentPage = 0;
    QRect AreaRect;
    int ChosenCount = 0;
    int ComboBase = 0;
    int CombineCount = 0;
    std::int64_t PermutationTotal = 0;
    std::int64_t RunPosition = 0;  // the combination shown, 0 before the first
    std::uint8_t FrequencyStep = 0;
    struct TDragRect {
        int State = 0;  // 0 none, 1 while dragged, 2 shown
        int Page = 0;
        QPoint From, To;  // control points of the page image
    } DragRect;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::uint8_t> ChosenCodes() const;

    TComboMenu* tool_;
    TMainImageForm* design_ = nullptr;
    std::vector<std::uint8_t> pixels_;
    // The first entry of the area written into the design's palette: the
    // area's base, or the entry above the design's used colours when they reach into it.
    int AreaFirstEntry(int base) const;

    // The design's palette before the area was written, the area's width
    // then and the first entry it wrote.
    TPalette designBefore_;
    int areaCount_ = 0;
    int areaFirst_ = 0;
    // The current page's palette when the run was prepared: every combination starts from it.
    TPalette runSource_;
    std::vector<int> runSlots_;
    // Where the written page put each of its entries (-1: one it did not show).
    std::array<int, 256> writtenTo_;
};
