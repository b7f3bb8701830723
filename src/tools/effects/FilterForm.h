#pragma once
// The filter dialog of the Image menu: the effect's values with a picture of
// the area before and after.
#include "tools/effects/core/ImageEffects.h"

#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QSpinBox;
class QComboBox;
class QCheckBox;

class TFilterForm : public QDialog {
    Q_OBJECT
public:
    explicit TFilterForm(QWidget* parent = nullptr);

    // Lays the dialog out for `params.effect` with the record's values and
    // the area's pixels for the previews.
    void InitFilter(const TEffectParams& params, const TRgbPixels& before);
    // The values as the dialog holds them.
    TEffectParams Params() const;

    // The dialog's title of an effect ("Sobel Filter").
    static QString Title(int effect);

private:
    void UpdatePreview();
    QSpinBox* AddNumber(const QString& label, int low, int high, int value);
    QComboBox* AddChoice(const QString& label, const QStringList& items, int index);

    TEffectParams params_;
    TRgbPixels before_;
    QLabel* beforeView_ = nullptr;
    QLabel* afterView_ = nullptr;
    QSpinBox* valueA_ = nullptr;
    QSpinBox* valueB_ = nullptr;
    QComboBox* choice_ = nullptr;
    std::vector<QSpinBox*> colours_;
    std::vector<QCheckBox*> channels_;
    class QFormLayout* form_ = nullptr;
};
