#pragma once
// The place under the vector tool window's tool bar where the current tool's
// panel shows: the panels switch in it, it keeps the width of the widest so
// that the window does not change its width from tool to tool, and takes the
// height of the one shown (or none while no panel shows).
#include <QStackedWidget>

class TVectorPanelStack : public QStackedWidget {
public:
    explicit TVectorPanelStack(QWidget* parent) : QStackedWidget(parent) {}
    // A panel joins the stack; its check boxes and radio buttons keep the
    // width of their text (a click beside the text is not theirs).
    void AddPanel(QWidget* panel);
    // Shows `panel` (one of the stack's), or nothing when it is null.
    void Show(QWidget* panel);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    bool empty_ = true;
};

// The layout every panel of the window is built in: a grid with the
// panels' margins and spacing.
class QGridLayout;
QGridLayout* PanelGrid(QWidget* panel);

// A field sized for `chars` digits at its font: number boxes and short
// lists keep the panels narrow whatever range or longest entry they hold.
class QWidget;
void FitToDigits(QWidget* field, int chars);
