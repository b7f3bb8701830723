#pragma once
// A painted progress gauge: a value between a minimum and a maximum shown as a
// bar, a pie, a needle or only a percentage, with the text drawn inverted over it.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <stdexcept>

enum TSvGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
enum TSvBorderStyle { bsNone, bsSingle };

// Raised when a bound would pass the other one (outside form loading).
class EGaugeRangeError : public std::out_of_range {
public:
    EGaugeRangeError(long long low, long long high);
};

// The level 0..255 a press at `y` (0 at the top, beyond the edges while a drag
// leaves the bar) means on a vertical bar `height` pixels high: the bar's
// progress is that level held to its range.
inline int GaugeLevelAt(int height, int y) { return height > 0 ? ((height - y) * 255) / height : 0; }

class TSvGauge : public QWidget {
    Q_OBJECT
public:
    explicit TSvGauge(QWidget* parent = nullptr);

    int MinValue() const { return FMinValue; }
    void SetMinValue(int v);
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int v);
    int Progress() const { return FCurValue; }
    void SetProgress(int v);
    void AddProgress(int v);
    int PercentDone() const;

    TSvGaugeKind Kind() const { return FKind; }
    void SetGaugeKind(TSvGaugeKind k);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool v);
    TSvBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TSvBorderStyle v);
    QColor ForeColor() const { return FForeColor; }
    void SetForeColor(const QColor& c);
    QColor BackColor() const { return FBackColor; }
    void SetBackColor(const QColor& c);

    // While a stored form is being read, bounds may pass each other briefly.
    void SetLoading(bool loading) { loading_ = loading; }

    // The picture the control paints, at its current size.
    QImage Render() const;
    // The inside of the frame; right() + 1 and bottom() + 1 are the exclusive edges.
    QRect PaintRect() const;

Q_SIGNALS:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Repaint();
    void PaintKind(QImage& overlay, const QRect& r) const;
    void PaintText(QImage& image, const QRect& r) const;

    int FMinValue = 0;
    int FMaxValue = 100;
    int FCurValue = 0;
    TSvGaugeKind FKind = gkHorizontalBar;
    bool FShowText = true;
    TSvBorderStyle FBorderStyle = bsSingle;
    QColor FForeColor = Qt::black;
    QColor FBackColor = Qt::white;
    bool loading_ = false;
};
