#pragma once
// A graphic control that picks a colour by hue, lightness and saturation: a
// hue/saturation disc beside (or above) a lightness triangle, or one hue ring
// around a lightness/saturation triangle. Every change is reported by events.
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <functional>

enum TKindHLS { HSeparation = 0, VSeparation = 1, Union = 2 };

class TSvHLS : public QWidget {
    Q_OBJECT
public:
    explicit TSvHLS(QWidget* parent = nullptr);
    ~TSvHLS() override;

    using TNotifyEvent = std::function<void(TSvHLS*)>;

    // COLORREF (red in the low byte).
    void SetColor(std::uint32_t color);
    std::uint32_t GetColor() const { return Color; }
    std::uint32_t GetRGBQuad() const { return ColorQuad; }
    void SetHue(int value);
    void SetLig(int value);
    void SetSat(int value);
    int GetHue() const { return Hue; }
    int GetLig() const { return Lig; }
    int GetSat() const { return Sat; }
    void SetHLSKind(TKindHLS kind);
    TKindHLS GetKind() const { return Kind; }

    // Mouse input in control coordinates (also what the widget's mouse events call).
    void MouseDownAt(int x, int y);
    void MouseMoveAt(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);

    // Layout values from the size.
    void CalculatePosition();
    void PaintHLS();

    TNotifyEvent OnHueChange;
    TNotifyEvent OnLigChange;
    TNotifyEvent OnSatChange;
    TNotifyEvent OnColorChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ChangeColor();
    void CRunHLS();
    static int AngleHue(int dx, int dy);
    void CMoveHS(int x, int y);
    void CMoveL(int y);
    void Change_HS(int x, int y);
    void Change_LS(int x, int y);
    void CDrawHS();
    void CDrawL();
    void CDrawHSBar(int hue, int saturation);
    void CDrawLBar(int lightness);
    void Draw_Circle();
    void Draw_TriAngle(int hue);
    void Draw_RingPoint(int hue);
    void Draw_TPoint(int saturation, int lightness);
    void Fire(const TNotifyEvent& event) { if (event) event(this); }
    void StoreChannel(int& channel, int value, const TNotifyEvent& event);

    QImage DiscPicture_;
    QImage LigPicture_;
    QRect DiscRect;
    QRect LigRect;
    int PictureWidth = 0;
    int PictureHeight = 0;
    int Hue = 0;
    int Lig = 0;
    int Sat = 0;
    int RadiusOuter = 0;
    int RadiusInner = 0;
    int TriHalfSide = 0;
    int RingHalf = 0;
    int RingMiddle = 0;
    int TriBaseX = 0;
    int TriReach = 0;
    double TriSlope = 0.0;
    std::uint32_t ColorQuad = 0;
    std::uint32_t Color = 0;
    bool RingDrag = false;
    bool TriangleDrag = false;
    TKindHLS Kind = HSeparation;
};
