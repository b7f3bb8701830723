#pragma once
// The about box: the program's name, version and edition.
#include <QDialog>

class QLabel;
class QPushButton;
class QFrame;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;
    // Takes the application font (also after the font command).
    void UpdateFonts();

    QFrame* DefaultPanel = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* lbSystem = nullptr;
    QLabel* lbType = nullptr;
    QPushButton* OKButton = nullptr;
};

// The about box while it is shown, else null.
extern TAboutBox* AboutBox;
