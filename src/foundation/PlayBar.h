#pragma once
// A strip of seven radio-style buttons (three speeds backwards, stop, three
// speeds forwards) with a timer: each tick calls the owner's play handler,
// which reads Direction to know which way to step.
#include <QStringList>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>

class QButtonGroup;
class QTimer;

enum TPlayBarBtn { nbSFFR, nbSFR, nbSR, nbSP, nbSF, nbSFF, nbSFFF };
enum TPlayBarGlyph { ngEnabled, ngDisabled };
using TButtonSet = unsigned; // bit i set: button i
constexpr TButtonSet kAllPlayBarButtons = 0x7F;

class TPlayBar;

class TPlayBarButton : public QToolButton {
    Q_OBJECT
public:
    TPlayBarButton(TPlayBar* bar, TPlayBarBtn index);
    TPlayBarBtn Index() const { return FIndex; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TPlayBar* bar_;
    TPlayBarBtn FIndex;
};

class TPlayBar : public QWidget {
    Q_OBJECT
public:
    explicit TPlayBar(QWidget* parent = nullptr);

    // Stops playing: direction 0, timer off, Stop pressed.
    void SetInit();

    // 0 stopped, 1 backwards, 2 forwards.
    int Direction() const { return FDirection; }
    TButtonSet VisibleButtons() const { return FVisibleButtons; }
    const QStringList& Hints() const { return FHints; }
    void SetHints(const QStringList& hints);
    // Called on every timer tick with the timer as sender.
    void SetOnPlay(std::function<void(QObject* sender)> handler) { FOnPlay = std::move(handler); }

    TPlayBarButton* Button(TPlayBarBtn b) const { return Buttons[b]; }
    TPlayBarBtn FocusedButton() const { return FFocusedButton; }
    // Presses a button as a click would.
    void Press(TPlayBarBtn b);

    // The built-in hint of a button (language table "PlayBar", else English).
    static QString BuiltInHint(TPlayBarBtn b);
    // The glyph drawn for a button (enabled picture).
    static QPixmap Glyph(TPlayBarBtn b, bool enabled);

    int ButtonWidth = 0;
    QPoint MinBtnSize{29, 19};

Q_SIGNALS:
    void OnClick(QObject* sender, TPlayBarBtn button);

private:
    friend class TPlayBarButton;
    void InitButtons();
    void InitTimer();
    void InitHints();
    void BtnClick(TPlayBarBtn b);
    void ButtonMouseDown(TPlayBarBtn b);

    TButtonSet FVisibleButtons = kAllPlayBarButtons;
    QStringList FHints;
    TPlayBarBtn FFocusedButton = nbSP;
    std::function<void(QObject*)> FOnPlay;
    int FDirection = 0;
    QTimer* FTimer = nullptr;
    QButtonGroup* group_ = nullptr;
    std::array<TPlayBarButton*, 7> Buttons{};
};
