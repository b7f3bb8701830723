#pragma once
// Progress of a long operation as a row of small navy blocks over one panel of
// a status bar. Start with the total, Progress per step, Finish at the end.
#include <QRect>
#include <QWidget>
#include <vector>

class QLabel;
class QStatusBar;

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

    double Total() const { return total_; }
    double Position() const { return position_; }
    // Block i in status-bar coordinates.
    QRect BlockRect(int i) const;

    static constexpr QRgb kBlockColour = 0x000080;   // navy

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RepaintSpan(int fromBlock, int toBlock);

    QStatusBar* statusBar_;
    int panelIndex_;
    int panelLeft_ = 0;
    int panelWidth_ = 0;
    double total_ = 0.0;
    int drawn_ = 0;
    double position_ = 0.0;
    int visible_ = 0;
};

// The main window's progress object; null before the main window creates it.
extern TStatusProgress* StatusProgress;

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
