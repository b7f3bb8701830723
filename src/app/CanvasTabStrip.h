#pragma once
// The canvas tab strip under the design windows: one tab per open design
// window, 120 pixels wide, the fitted document name as caption and the whole
// name (or the file's full path, where given) as hint, light blue while the
// design has unsaved changes. Choosing a tab brings its window to the front;
// closing a tab asks its window to close.
#include <QTabBar>

class QMenu;
class QAction;
class QWidget;

class TCanvasTabStrip : public QTabBar {
    Q_OBJECT
public:
    explicit TCanvasTabStrip(QWidget* parent = nullptr);

    static constexpr int kTabWidth = 120;
    // The colour of a tab whose design has unsaved changes.
    static QColor ModifiedColor() { return QColor(0xC4, 0xE2, 0xFF); }

    // `hint` is the tab's tooltip; empty: the whole text.
    void AddCanvasTab(QWidget* window, const QString& text, const QString& hint = QString());
    void RemoveCanvasTab(QWidget* window);
    void RenameCanvasTab(QWidget* window, const QString& text, bool modified, const QString& hint = QString());
    void SelectCanvasTab(QWidget* window);
    // The first tab of `window`, -1 without one.
    int TabOf(const QWidget* window) const;
    QWidget* WindowOf(int index) const;
    bool IsModifiedTab(int index) const;
    void RemoveAll();

    QMenu* ContextMenu() const { return pumnCanvasTab; }
    QAction* mnitmCloseTab = nullptr;
    QAction* mnitmPrintTab = nullptr;

Q_SIGNALS:
    // The user chose the tab of `window`.
    void WindowChosen(QWidget* window);
    // The user asked to close the window of the tab.
    void CloseRequested(QWidget* window);
    void PrintRequested();

public Q_SLOTS:
    // The close of the current tab (the close button, "Close").
    void rztabctrlCanvasClose();
    void mnitmCloseTabClick();
    void mnitmPrintTabClick();
    void rztabctrlCanvasContextPopup(const QPoint& at);

protected:
    QSize tabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetTab(int index, const QString& text, bool modified, const QString& hint);
    void ShowCloseButtonOnCurrent();

    QMenu* pumnCanvasTab = nullptr;
    bool selecting_ = false;
};
