#pragma once
// The Repeat View window: the repeat unit of the active design window tiled
// over the whole view in the repeat's kind, at a zoom of its own (1 down to
// 1/16), so that many repeats show while one unit is painted. At most one
// exists; the design window's "A" button opens and closes it, and the
// window's repeat display redraws it after every edit.
#include "foundation/core/StringTable.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QToolButton;

class TAutoRepViewForm : public QWidget {
    Q_OBJECT
public:
    explicit TAutoRepViewForm(QWidget* owner = nullptr);
    // Gone with its owner too: the global never names a window that is gone.
    ~TAutoRepViewForm() override;

    // Draws the active design window's unit again.
    void ReDrawImage();
    // Tag 1 zooms in, 0 out; nothing at 1 and 1/16.
    void sbZoomClick(int tag);
    // The window's place in AutoRepView.ini.
    void ReadIniFile();
    void WriteIniFile();

    int ZoomStep = 0;
    QToolButton* sbZoomOut = nullptr;
    QLabel* stZoom = nullptr;
    QToolButton* sbZoomIn = nullptr;
    QWidget* Image = nullptr;
    // What the view shows now, the size of the view.
    QImage Shown;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    TStringTable strings_;
};

// The Repeat View while it is open.
extern TAutoRepViewForm* AutoRepViewForm;
