#pragma once
// The "PATTERN LIBRARY" box of the style-combo window: the pattern library's
// numbered thumbnails in a three-column grid inside a vertical scroll box.
// Each thumbnail is a "No." caption, a framed panel (black while selected)
// holding the zoomed picture or the colour, and a size caption. A click
// selects, a double-click deletes. The patterns are TPatternLibraryModel's;
// the box keeps one set of controls per pattern, in the same order.
#include "style/core/PatternLibrary.h"

#include <QGroupBox>
#include <initializer_list>
#include <vector>

class QFrame;
class QGridLayout;
class QVBoxLayout;
class QLabel;
class QScrollArea;

class TPatternLibraryForm : public QGroupBox {
    Q_OBJECT
public:
    explicit TPatternLibraryForm(QWidget* parent);

    TPatternLibraryModel& Library() { return library_; }
    // Adds the picture of an image file; false (nothing added) when it cannot be read.
    bool AddPatternFromFile(const QString& path);
    void AddColorPattern(std::int32_t colour);
    // Adds a copy of a picture; false (nothing added) when it cannot be made.
    bool AddImagePattern(const TSelvanBitmap& picture);
    void SelectPattern(int i);
    void DeletePattern(int i);
    void Clear();
    bool LoadLibraryFile(const QString& path);
    bool SaveLibraryFile(const QString& path) const { return library_.SaveLibraryFile(path); }
    // A row of buttons under the thumbnails.
    void AddButtonRow(std::initializer_list<QWidget*> buttons);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The controls of pattern i, for the window's layout and its tests.
    QLabel* NumberLabel(int i) const { return thumbs_[std::size_t(i)].number; }
    QFrame* Panel(int i) const { return thumbs_[std::size_t(i)].panel; }
    QLabel* Image(int i) const { return thumbs_[std::size_t(i)].image; }
    QLabel* SizeLabel(int i) const { return thumbs_[std::size_t(i)].size; }
    // The size caption of a picture at a DPI in a unit (0 pixels, 1 inch, 2 cm).
    static QString SizeCaption(int width, int height, int dpi, int unit);
    int Unit = 0;
    int Dpi = 160;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TThumb {
        QWidget* cell = nullptr;
        QLabel* number = nullptr;
        QFrame* panel = nullptr;
        QLabel* image = nullptr;
        QLabel* size = nullptr;
    };
    void AddThumb();
    void Relayout();
    void ShowSelection();
    QSize ThumbRowSize() const;

    TPatternLibraryModel library_;
    std::vector<TThumb> thumbs_;
    QScrollArea* PatternLibraryScrollBox = nullptr;
    QWidget* grid_ = nullptr;
    QGridLayout* thumbLayout_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
};
