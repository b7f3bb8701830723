#pragma once
// The notice shown, centred and without a title bar, while an automatic save runs.
#include <QWidget>

class QLabel;

class TAutoSaveForm : public QWidget {
    Q_OBJECT
public:
    explicit TAutoSaveForm(QWidget* owner = nullptr);
    ~TAutoSaveForm() override;

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;

    void FormCreate();
};

// The notice while an automatic save runs, else null.
extern TAutoSaveForm* AutoSaveForm;
