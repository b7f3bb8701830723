#pragma once
// Progress of a long operation as a row of small navy blocks over one panel of
// a status bar. Start with the total, Progress per step, Finish at the end.
// An operation that can stop part-way offers Cancel: a button beside the
// blocks and the Esc key, seen when the operation polls between its steps.
#include "foundation/core/ProgressSink.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <vector>

class QLabel;
class QStatusBar;
class QToolButton;

// Input from the user: keys, clicks, the wheel, shortcuts and a window's
// close box; what a running operation holds back from the rest of the program.
bool IsUserInput(QEvent::Type type);

// Status-bar panels: fixed-width labels named "Panel0", "Panel1", ... in order.
// A width of 0 makes the panel take the remaining room.
std::vector<QLabel*> CreateStatusPanels(QStatusBar* statusBar, const std::vector<int>& widths);
QLabel* StatusPanel(QStatusBar* statusBar, int index);

class TStatusProgress : public QWidget {
    Q_OBJECT
public:
    TStatusProgress(QStatusBar* statusBar, int panelIndex);

    // Recomputes the panel's place; owners call it when the status bar changes size.
    void Resize();
    void Start(double total);
    void Progress(double position);
    void Finish();
    void Clear();

    // Shows the Cancel button and takes Esc until Finish or Clear.
    void OfferCancel();
    // Lets a click on Cancel or Esc arrive (every other key, click and
    // shortcut meanwhile is dropped). True once the user asked to cancel.
    bool PollCancel();
    // Between Start and Finish (or Clear).
    bool Running() const { return running_; }

    double Total() const { return total_; }
    double Position() const { return position_; }
    // Block i in status-bar coordinates.
    QRect BlockRect(int i) const;

    static constexpr QRgb kBlockColour = 0x000080;   // navy

signals:
    // Each step, after the blocks are drawn.
    void Advanced(double position);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RepaintSpan(int fromBlock, int toBlock);
    void WithdrawCancel();
    // While Cancel is offered: Esc cancels, input to other widgets is held back.
    bool FilterInput(QObject* watched, QEvent* event);

    QStatusBar* statusBar_;
    int panelIndex_;
    int panelLeft_ = 0;
    int panelWidth_ = 0;
    double total_ = 0.0;
    int drawn_ = 0;
    double position_ = 0.0;
    int visible_ = 0;
    bool running_ = false;
    bool cancelOffered_ = false;
    bool cancelRequested_ = false;
    QPointer<QToolButton> cancelButton_;
};

// The main window's progress object; null before the main window creates it.
extern TStatusProgress* StatusProgress;

// The main window's progress as an engine reports to it, finished when the
// sink goes out of scope; with kCancellable it offers Cancel while it runs.
class TStatusSink final : public TProgressSink {
public:
    enum TCancel { kProgressOnly, kCancellable };
    explicit TStatusSink(TCancel cancel = kProgressOnly, TStatusProgress* const* bar = &StatusProgress)
        : bar_(bar), cancel_(cancel) {}
    ~TStatusSink() override { Finish(); }
    TStatusSink(const TStatusSink&) = delete;
    TStatusSink& operator=(const TStatusSink&) = delete;

    void Start(int total) override;
    void Progress(int position) override;
    void Finish() override;
    bool Cancelled() override;

private:
    TStatusProgress* Bar() const { return bar_ ? *bar_ : nullptr; }
    TStatusProgress* const* bar_;
    TCancel cancel_;
    bool started_ = false;
    bool cancelled_ = false;
};

// The main window's progress over one operation: started with its total and
// finished when the run goes out of scope, also on an early return.
class TProgressRun {
public:
    explicit TProgressRun(double total) {
        if (StatusProgress)
            StatusProgress->Start(total);
    }
    ~TProgressRun() {
        if (StatusProgress)
            StatusProgress->Finish();
    }
    TProgressRun(const TProgressRun&) = delete;
    TProgressRun& operator=(const TProgressRun&) = delete;
    void Step(double position) {
        if (StatusProgress)
            StatusProgress->Progress(position);
    }
};
