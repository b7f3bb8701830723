#pragma once
// The print preview as a window of its own, for prints without a dialog of
// settings (the order sheet): the preview column and a Close button.
#include "print/PrintPreviewPane.h"

#include <QDialog>

class TPrintPreviewForm : public QDialog {
    Q_OBJECT
public:
    TPrintPreviewForm(QWidget* owner, TPreviewPages pages);
    TPrintPreviewPane* Pane = nullptr;

protected:
    // Page Up and Page Down reach the pages from any control of the window.
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the preview modally.
int ShowPrintPreview(QWidget* owner, TPreviewPages pages);
