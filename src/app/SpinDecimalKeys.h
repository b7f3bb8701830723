#pragma once
// Decimals typed into a spin box: the box reads only its locale's decimal
// separator and takes the other one for a digit group ("0.5" typed under a
// comma locale became 5). Watching every spin box of the program, either
// separator key types the box's own.
#include <QObject>

class TSpinDecimalKeys : public QObject {
public:
    explicit TSpinDecimalKeys(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
