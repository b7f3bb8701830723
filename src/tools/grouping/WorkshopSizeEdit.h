#pragma once
// The workshop's size fields (the pen size, the filter size, the clean-up
// pen's size): spin boxes whose text is held to the field's range as the user
// types (a number past an end becomes that end, other text the field's
// default, an empty text is left alone), and whose whole text a click into
// the field selects, ready to be typed over.
#include "foundation/core/SettingRange.h"

#include <QSpinBox>

class TWorkshopSizeEdit : public QSpinBox {
    Q_OBJECT
public:
    // Starts at the range's fallback.
    TWorkshopSizeEdit(QWidget* parent, const char* name, const settings::TIntRange& range);

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    int valueFromText(const QString& text) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited(const QString& text);

    settings::TIntRange range_;
};
