#pragma once
// The fabric pattern view of the 3D grid-mapping tool: the current fabric
// group's fabric, reduced by 1 to 1/16, on which a click picks the fitting
// point of the current grid of the group (in fabric pixels).
#include <QLabel>
#include <QWidget>

class QStatusBar;
class QToolButton;
class TMenu3DForm;
class TSvBitmap;

// The shown fabric: reports presses and moves in its own pixels and draws the last cross.
class TPatternImage : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    QPoint Cross{-1, -1};
    QColor CrossColour = Qt::red;
Q_SIGNALS:
    void Pressed(QPoint at);
    void Moved(QPoint at);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

class TPatternForm : public QWidget {
    Q_OBJECT
public:
    explicit TPatternForm(TMenu3DForm& tool, QWidget* owner = nullptr);

    // The fabric at the current reduction; none empties the view.
    void ShowFabric(const TSvBitmap* fabric);
    // The group and grid numbers (from 1) of the tool's current fitting grid.
    void ShowGroupGridNumber();
    void sbGroupSelectClick(bool next);
    void sbGridSelectClick(bool next);
    void sbZoomClick(bool out);
    void ImageMouseDown(QPoint at);
    void shPointMouseDown();
    int Divisor() const { return 1 << (ZoomStep - 1); }

    QToolButton* sbGropuPre = nullptr;
    QToolButton* sbGroupNext = nullptr;
    QLabel* stGroupIndex = nullptr;
    QToolButton* sbGridPre = nullptr;
    QToolButton* sbGridNext = nullptr;
    QLabel* stGridIndex = nullptr;
    QToolButton* sbZoomIn = nullptr;
    QToolButton* sbZoomOut = nullptr;
    QLabel* stZoom = nullptr;
    QToolButton* shPoint = nullptr;
    TPatternImage* Image = nullptr;
    std::array<QLabel*, 3> Panels{};
    int ZoomStep = 1;

private:
    void ShowPickedPoint();
    TMenu3DForm& tool_;
};
