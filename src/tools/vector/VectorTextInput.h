#pragma once
// The keyboard of a text box being edited in a design window: typed and
// composed characters (the pre-edit shown at the caret, the commit inserted
// at once), the caret keys, Delete and Backspace, and the text clipboard's
// keys; and the blinking caret drawn over the design as an overlay.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QKeyEvent;
class QInputMethodEvent;
class QWidget;
class TMainImageForm;
class TVecDraw;
class TVectorCaret;

class TVectorTextInput : public QObject {
public:
    // `isTextTool` tells whether the window's Text tool is the current tool.
    TVectorTextInput(std::function<bool()> isTextTool, std::function<void()> caretShown);
    ~TVectorTextInput() override;

    // Text editing starts in `window`: its canvas takes composed input and shows the caret.
    void Start(TMainImageForm* window);
    void Stop();
    // The caret moved or the text changed: the overlay follows.
    void CaretMoved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Editing() const;
    bool TakeKey(QObject* watched, QKeyEvent* key);
    void TakeComposition(QInputMethodEvent* input);

    std::function<bool()> isTextTool_;
    std::function<void()> caretShown_;
    QPointer<TMainImageForm> window_;
    QPointer<TVectorCaret> caret_;
    QString preEdit_;
};
