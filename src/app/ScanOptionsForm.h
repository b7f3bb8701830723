#pragma once
// The scanner's own settings before a scan: one control per active option of
// the device (mode, resolution, area, ...), built from what the device
// describes. OK writes the changed values to the device; Cancel scans nothing.
#include <QDialog>
#include <map>
#include <vector>

#include "app/core/SaneScanner.h"

class QFormLayout;
class QWidget;

class TScanOptionsForm : public QDialog {
    Q_OBJECT
public:
    TScanOptionsForm(TSaneDevice& device, QWidget* parent = nullptr);
    // The value a control shows now (for the options it has a control for).
    QVariant ControlValue(int index) const;
    void SetControlValue(int index, const QVariant& value);
    // Writes the values that differ from the device's; false with the first error.
    bool Apply(QString* error);
    const std::vector<TSaneOption>& Options() const { return options_; }

private:
    void Build();

    TSaneDevice& device_;
    std::vector<TSaneOption> options_;
    QFormLayout* form_ = nullptr;
    std::map<int, QWidget*> controls_;
};
