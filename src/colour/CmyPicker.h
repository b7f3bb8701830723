#pragma once
// A graphic control that shows a colour as cyan, magenta and yellow bars, each
// filled in proportion to its value and labelled with its percentage; dragging
// a bar sets its value. The values are the complements of red, green and blue.
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

enum TKindCMY { Horizontal = 0, Vertical = 1 };

class TSvCMY : public QWidget {
    Q_OBJECT
public:
    explicit TSvCMY(QWidget* parent = nullptr);
    ~TSvCMY() override;

    using TNotifyEvent = std::function<void(TSvCMY*)>;

    // COLORREF (red in the low byte).
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return Color; }
    void SetCyan(int value);
    void SetMagenta(int value);
    void SetYellow(int value);
    int GetCyan() const { return Cyan; }
    int GetMagenta() const { return Magenta; }
    int GetYellow() const { return Yellow; }
    void SetCMYKind(TKindCMY kind);
    TKindCMY GetKind() const { return Kind; }

    int GetLength(int value) const;
    static int GetPercentage(int value);
    static bool PointInRect(const QRect& rect, int x, int y);
    void CalculatePosition();

    // Mouse input in control coordinates (also what the widget's events call).
    void MouseDownAt(int x, int y);
    void MouseMoveAt(int x, int y);
    void MouseUp();

    TNotifyEvent OnCyanChange;
    TNotifyEvent OnMagentaChange;
    TNotifyEvent OnYellowChange;
    TNotifyEvent OnColorChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct TBar;
    void ChangeColor();
    static QString ValueText(int value);
    int ValueFromPoint(int x, int y) const;
    void PaintBar(class QPainter& painter, const QRect& area, int value, std::uint32_t colour, int offset, const QString& text);
    void Fire(const TNotifyEvent& event) { if (event) event(this); }

    int BarLen = 0;
    QRect AreaCyan, AreaMagenta, AreaYellow;
    int Cyan = 0, Magenta = 0, Yellow = 0;
    int Unit = 0;
    TKindCMY Kind = Horizontal;
    std::uint32_t Color = 0;
    QString TextCyan, TextMagenta, TextYellow;
    bool DragCyan = false, DragMagenta = false, DragYellow = false;
    QImage TextPicture;
};
