#pragma once
// While a gesture runs: what it opens that the walk does not answer goes
// again, as a user's Esc takes it away: a modal dialog is rejected, a pop-up
// menu closed. Given a seed, a dialog is accepted instead: its number boxes,
// sliders, lists, check and radio buttons set to values of their ranges drawn
// from the seed, then its OK pressed (a dialog that stays open after OK, a
// file dialog and a print dialog are rejected). What went is named for the report.
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <random>
#include <vector>

class QWidget;

namespace walk {

class TDialogGuard {
public:
    // `menus`: pop-up menus go too (not while a control's own menu is being chosen from).
    explicit TDialogGuard(bool menus = true, std::uint32_t accept = 0);
    ~TDialogGuard();
    TDialogGuard(const TDialogGuard&) = delete;
    TDialogGuard& operator=(const TDialogGuard&) = delete;

    // The windows taken away, by title or class.
    const QStringList& Closed() const { return closed_; }
    // How many dialogs it rejected (not the menus it closed).
    int Rejected() const { return rejected_; }

private:
    void Poll();
    // The dialog's controls set from the seed, then its OK pressed.
    void Accept(QWidget* dialog);
    QPointer<QWidget> before_;
    bool menus_;
    std::uint32_t accept_;
    std::mt19937 random_;
    std::vector<QPointer<QWidget>> accepted_;  // the dialogs OK was pressed in
    QTimer poll_;
    QStringList closed_;
    int rejected_ = 0;
};

} // namespace walk
