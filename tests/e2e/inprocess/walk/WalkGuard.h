#pragma once
// While a gesture runs: what it opens that the walk does not answer goes
// again, as a user's Esc takes it away: a modal dialog is rejected, a pop-up
// menu closed. What went is named for the report.
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace walk {

class TDialogGuard {
public:
    // `menus`: pop-up menus go too (not while a control's own menu is being chosen from).
    explicit TDialogGuard(bool menus = true);
    ~TDialogGuard();
    TDialogGuard(const TDialogGuard&) = delete;
    TDialogGuard& operator=(const TDialogGuard&) = delete;

    // The windows taken away, by title or class.
    const QStringList& Closed() const { return closed_; }

private:
    void Poll();
    QPointer<QWidget> before_;
    bool menus_;
    QTimer poll_;
    QStringList closed_;
};

} // namespace walk
