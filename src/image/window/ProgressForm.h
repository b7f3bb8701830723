#pragma once
// The small always-on-top window that runs one tracing job and shows how far
// it has come. Shown modally, it starts the job itself once it is on screen
// and closes when the job returns; the job reports through SetProgress, which
// lets the window repaint and take a Cancel press between two reports.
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

    void SetProgress(double fraction);
    void SetTitle(const QString& text);

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lbTitle = nullptr;
    QLabel* lbRatio = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lbest_time = nullptr;
    QLabel* lbela_time = nullptr;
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
    void RunJob();

protected:
    void showEvent(QShowEvent* event) override;
    // The window stays until the job has finished.
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool running_ = false;
};

// The dialog of the running trace, or null.
TProgressForm*& ProgressForm();
