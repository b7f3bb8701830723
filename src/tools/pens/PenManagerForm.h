#pragma once
// The pen manager: the long-lived tool window of the free pen. It shows the
// pen's colour and the active design's palette colours; the pen kinds, sizes
// and their panels come with the pens themselves.
#include "foundation/core/StringTable.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenServices.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QSpinBox;
class TPenColourPreview;

class TPenManagerForm : public QWidget, public TPenManagerServices {
    Q_OBJECT
public:
    explicit TPenManagerForm(QWidget* owner = nullptr);
    ~TPenManagerForm() override;

    // Called when the window is closed by its frame, so the menus follow.
    std::function<void(QObject*)> OnMenuRefresh;

    // Pen painting mode for the active design (null: none is active).
    void InitPenForm(TMainImageForm* window) override;
    void SelectColor(int index) override;
    void SetPenColor(int index);
    // Copies the palette's current colours into the previews.
    void SetColorsFromPalette(const TPalette& palette) override;

    // The pen's size in pixels (at least 1), shown in its field.
    int GetPenSize() const;
    void SetPenSize(int size);
    int PenWidth() const override { return GetPenSize(); }

    // The design the pen paints on, null without one.
    TMainImageForm* PenWindow() const { return penWindow_; }
    int PenColorIndex() const { return penIndex_; }
    // The colours the previews show (COLORREF), and how many the palette uses.
    const std::array<std::uint32_t, 256>& PreviewColors() const { return colors_; }
    int PreviewColorCount() const { return colorCount_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowPenColor();

    TStringTable texts_;
    QPointer<TMainImageForm> penWindow_;
    int penIndex_ = 0;
    int colorCount_ = 0;
    std::array<std::uint32_t, 256> colors_{};
    QLabel* penLabel_ = nullptr;
    QSpinBox* rzsePenSize = nullptr;
    TPenColourPreview* preview_ = nullptr;
};

// The pen manager of the run (null before the main window makes it and after it is freed).
extern TPenManagerForm* PenManagerForm;
