#pragma once
// The small always-on-top window that runs one tracing job and shows how far
// it has come. Run shows it beside the program, starts the job and returns
// when the job has; the job reports through SetProgress, which lets the
// window repaint and take Cancel (its button, Esc or its close box) between
// two reports. Meanwhile the rest of the program takes no command: a click,
// key or menu command elsewhere is refused with a word in the window.
#include <QDialog>
#include <cstdint>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);
    ~TProgressForm() override;

    void SetProgress(double fraction);
    void SetTitle(const QString& text);
    // Shows the window, runs its job and hides it again.
    void Run();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lbTitle = nullptr;
    QLabel* lbRatio = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lbest_time = nullptr;
    QLabel* lbela_time = nullptr;
    // The word shown when a command is refused while the job runs.
    QLabel* lbBusy = nullptr;
    QPushButton* btnCancel = nullptr;

    std::int32_t StartTime = 0;
    bool Cancelled = false;
    std::int32_t JobKind = 0;
    std::int32_t ContourMode = 1;
    // Seconds since the program started; replaceable for tests.
    static std::function<double()>& Clock();

public Q_SLOTS:
    void FormCreate();
    void btnCancelClick();
    void RunThinning();
    void RunContour(int mode);
    // Runs the job once; a second start is refused.
    void RunJob();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the window while the job runs cancels it; the window goes when the job returns.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Input for this window (its Cancel, its frame) rather than the rest of the program.
    bool Mine(QObject* watched) const;
    void Refuse();

    bool running_ = false;
    bool started_ = false;
    bool guarding_ = false;
};

// The dialog of the running trace, or null.
TProgressForm*& ProgressForm();
