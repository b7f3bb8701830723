#pragma once
// The texture table window: the weave textures of the texture folder by kind
// (found, derived, special) and group (plain, twill, satin); the weaves of the
// chosen texture drawn zoomed in a grid. A double click hands the weave over.
#include "foundation/core/StringTable.h"
#include "textile/core/Texture.h"

#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QTableWidget;
class QToolButton;

class TTextureForm : public QWidget {
    Q_OBJECT
public:
    explicit TTextureForm(QWidget* owner = nullptr);
    ~TTextureForm() override;

    bool InitForm();
    void sbKindClick(int kind);
    void ListBoxClick(int group);
    void sbZoomInClick();
    void sbZoomoutClick();
    void TextureGridDblClick(int row, int column);
    void LayoutGrid();
    // The splitter between the group lists and the grid was dragged.
    void Splitter1Moved();
    void FormResize();

    // The texture at ItemIndex of the current kind and group, null when there is none.
    const TTextureItem* CurrentTexture() const;
    // The weave of the grid's current cell, null beyond the last.
    const TTexBitData* CurrentWeave() const;
    int Zoom() const;

    std::unique_ptr<TTexture> Textures;
    std::uint8_t Kind = 0, Group = 0;
    std::int16_t ItemIndex = 0;
    bool FreeOnClose = false;
    bool FirstPick = false;
    int FirstColour = 0;
    std::function<void(TTextureForm*)> OnTextureDblClick;
    // Esc in the table: the tool that opened it ends, as Esc in its own window.
    std::function<void()> OnEscape;

    QToolButton* sbFound = nullptr;
    QToolButton* sbDerive = nullptr;
    QToolButton* sbSpecial = nullptr;
    QToolButton* sbZoomIn = nullptr;
    QToolButton* sbZoomout = nullptr;
    QLineEdit* ZoEdit = nullptr;
    QLabel* PlainText = nullptr;
    QLabel* TwillText = nullptr;
    QLabel* SatinText = nullptr;
    QListWidget* PlainListBox = nullptr;
    QListWidget* TwillListBox = nullptr;
    QListWidget* SatinListBox = nullptr;
    QTableWidget* TextureGrid = nullptr;
    QWidget* Panel1 = nullptr;
    QSplitter* Splitter1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FillLists();
    void PaintGrid();
    QListWidget* ListBox(int group) const;
    void SavePlace();
    // The window grows by `pixels`, which go to the grid.
    void Widen(int pixels);

    TStringTable strings_;
};

extern TTextureForm* TextureForm;
