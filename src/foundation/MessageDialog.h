#pragma once
// The program's own question box whose buttons are given as one text such as
// "&Yes|&All|&No|Cancel". It answers 1 for the first button, 2 for the second
// and so on, 0 when closed without a button.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

class TMessageDialog : public QDialog {
    Q_OBJECT
public:
    TMessageDialog(const QString& message, const QString& caption, const QString& buttonList,
                   const QString& focusName, QWidget* parent = nullptr);

    // Component names of the buttons, in order ("&Yes" is named Yes).
    const QStringList& ButtonNames() const { return buttonNames_; }
    // Captions of the buttons, in order, as given.
    const QStringList& ButtonCaptions() const { return captions_; }
    QPushButton* Button(int k) const;  // k from 1
    int ButtonCount() const { return int(buttons_.size()); }
    // The button named by the focus argument; null when none has that name.
    QPushButton* FocusButton() const;
    int Result() const { return result_; }

    // The component name of a button caption.
    static QString ButtonName(const QString& caption);
    // The captions a button list makes (empty pieces make none).
    static QStringList SplitButtons(const QString& buttonList);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* lbMessage = nullptr;
    QLabel* imgIcon = nullptr;
    QStringList buttonNames_;
    QStringList captions_;
    std::vector<QPushButton*> buttons_;
    int result_ = 0;
    bool firstActivation_ = true;
    QString focusName_;
};

// The dialog while it is shown (null otherwise).
extern TMessageDialog* MessageDialog;

// Asks through the message presenter with the given captions; on a real display
// the presenter shows the box.
int ShowMessageDialog(const QString& message, const QString& caption, const QString& buttonList,
                      const QString& focusName);
