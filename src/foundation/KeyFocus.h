#pragma once
// The tool windows of the main window show without taking the keys
// (Qt::WA_ShowWithoutActivating): the keys stay with the design, where the
// hot keys and the current tool take them. A window system that activates a
// window as it shows all the same (the offscreen platform does) has the
// activation given back, and a tool window hidden while it was active hands
// the keys back to the main window rather than to no window at all.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QWidget;

// A window that sets this property (to true) closes on an Esc none of its
// controls and it itself used: the tool windows and the long-lived windows
// beside the designs.
inline constexpr char kClosesOnEscapeProperty[] = "closesOnEscape";

// Moves the keys to `control` in its own window, activating that window
// first: how a tool hands the typing to a field of its window, or back to the
// design, across the program's windows.
void FocusInItsWindow(QWidget* control);

// Shows a window the user asked for by its own command (a menu entry, the
// button that opens it) in front and with the keys, as any window the user
// opens: Esc then closes it. The manager gives a tool window no keys as it
// maps it; the window asks for them.
void ShowWithTheKeys(QWidget& window);

class TKeyFocusKeeper : public QObject {
public:
    TKeyFocusKeeper(QWidget& mainWindow, QObject* parent);
    ~TKeyFocusKeeper() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window of the main window's own that shows without taking the keys.
    bool Quiet(const QWidget& window) const;

    QWidget& main_;
    friend void FocusInItsWindow(QWidget* control);
    static TKeyFocusKeeper* current_;
    QPointer<QWidget> shown_;      // the quiet window shown last
    QPointer<QWidget> before_;     // the window that had the keys then
    QElapsedTimer since_;
};
