#pragma once
// The layer panel: one row per layer of the active design window (row 1 the
// background) with its thumbnail, name and visibility box; the eight layer
// commands on buttons and a popup menu; reordering by drag and drop, dropping
// a row on Copy or Delete, and Ctrl+click making a layer's content the
// selection. It keeps no copy of the layers: every refresh reads the window.
#include "foundation/core/StringTable.h"
#include "image/layers/core/LayerNumbers.h"
#include "platform/PixelTypes.h"

#include <QListWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>

class QMenu;
class TDialogForm;
class TMainImageForm;
class TSvLayer;
struct TTakenLayers;
class TLayerForm;

// The grid: drops between its own rows move layers; any other drop is ignored.
class TLayerGrid : public QListWidget {
    Q_OBJECT
public:
    explicit TLayerGrid(TLayerForm& form);

protected:
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void startDrag(Qt::DropActions actions) override;

private:
    TLayerForm& form_;
};

// A command button that also takes a layer dropped from the grid.
class TLayerDropButton : public QToolButton {
    Q_OBJECT
public:
    TLayerDropButton(QWidget* parent, QListWidget* source);
    std::function<void()> OnLayerDropped;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QListWidget* source_;
};

class TLayerForm : public QWidget {
    Q_OBJECT
public:
    explicit TLayerForm(QWidget* owner = nullptr);
    ~TLayerForm() override;

    void UpdateLayerGrid();
    void AdjustHeight();
    // The design control repainted image rectangle (x, y, width, height): the
    // current layer's thumbnail follows once the running paint is done.
    void UpdateCurrentThumbnail(int x, int y, int width, int height);

    // Commands (buttons, popup items, drop targets).
    void sbNewClick();
    void sbInsertClick();
    void sbCopyClick();
    void sbExchangeClick();
    void sbRenameClick();
    void sbDeleteClick();
    void sbMergeClick();
    void sbFlattenClick();
    // Row `row` (1-based) clicked: current layer; visibility box toggled.
    void SelectRow(int row);
    void ToggleVisible(int row, bool visible);
    // Ctrl+click: the layer's content becomes the selection.
    void SelectFromLayer(int row);
    // A drag from row `from` dropped on row `to` (0 or -1 outside the rows).
    void LayerGridDragDrop(int from, int to);

    // Runs the name and exchange dialog; replaceable so tests answer it.
    static std::function<int(TDialogForm&)>& RunDialog();

    TLayerGrid* LayerGrid = nullptr;
    QWidget* Panel = nullptr;
    QToolButton* sbNew = nullptr;
    QToolButton* sbInsert = nullptr;
    TLayerDropButton* sbCopy = nullptr;
    QToolButton* sbExchange = nullptr;
    QToolButton* sbRename = nullptr;
    TLayerDropButton* sbDelete = nullptr;
    QToolButton* sbMerge = nullptr;
    QToolButton* sbFlatten = nullptr;
    QMenu* Popup = nullptr;
    int DragRow = 0;
    std::function<void(QObject*)> OnHideNotify;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString L(int index, const char* fallback) const;
    QString C(int index, const char* fallback) const;
    TMainImageForm* Window() const;
    // The window's layer numbers, and writing them back.
    // The layers a merge or flatten took, tied to the step it saved.
    void TieTakenLayers(TMainImageForm* w, const std::shared_ptr<TTakenLayers>& taken);
    // After an undo or redo of one: the numbers, the grid and the menus follow the layer list.
    void AfterHistoryStep(TMainImageForm* w);
    TLayerNumbers Numbers(TMainImageForm* w) const;
    void Store(TMainImageForm* w, const TLayerNumbers& n);
    bool AskName(const QString& caption, QString& name);
    void AfterStackChange(TMainImageForm* w);
    void Failed(const char* command);
    // New and Insert: says so and answers true while the repeat view has outgrown its layer.
    bool RefuseForTheRepeatSize(const TMainImageForm& w) const;

    void SetThumbnail(QListWidgetItem* item, TSvLayer* layer, const platform::RGBQUAD* colours);

    TStringTable strings_;
    bool filling_ = false;
    bool thumbnailPending_ = false;
};

// The one layer panel of the run, or null.
extern TLayerForm* LayerForm;
