// The arrow panel of new lines, under the draw panel's boxes while an arrow
// style is chosen: its values are the caps of the next arrowed line, kept
// in VectorArrowLine.ini from one use of the window to the next.
#include "tools/vector/VectorForm.h"

#include "foundation/core/ProgramPaths.h"
#include "tools/vector/core/VectorSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

namespace {
constexpr int kDrawPanelHeight = 112, kArrowPanelHeight = 52;

QSpinBox* CapBox(QWidget* parent, const char* name, int low, int high, int left, int top) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(low, high);
    b->setGeometry(left, top, 46, 22);
    return b;
}
} // namespace

QString TVectorForm::ArrowSettingsPath() {
    return QDir(SettingsDir).filePath(QStringLiteral("VectorArrowLine.ini"));
}

void TVectorForm::BuildArrowPanel(QWidget* drawPanel) {
    pnArrow = new QWidget(drawPanel);
    pnArrow->setObjectName(QStringLiteral("pnArrow"));
    pnArrow->setGeometry(0, kDrawPanelHeight, 204, kArrowPanelHeight);
    cbArrowFill = new QCheckBox(T(11, "Fill"), pnArrow);
    cbArrowFill->setObjectName(QStringLiteral("cbArrowFill"));
    cbArrowFill->setGeometry(4, 2, 60, 20);
    cbArrowBoth = new QCheckBox(T(12, "Both"), pnArrow);
    cbArrowBoth->setObjectName(QStringLiteral("cbArrowBoth"));
    cbArrowBoth->setGeometry(70, 2, 60, 20);
    rzspCapWidthScale = CapBox(pnArrow, "rzspCapWidthScale", 1, 30, 4, 26);
    rzspCapWidth = CapBox(pnArrow, "rzspCapWidth", 1, 50, 54, 26);
    rzspCapHeight = CapBox(pnArrow, "rzspCapHeight", 1, 50, 104, 26);
    rzspCapLine = new QDoubleSpinBox(pnArrow);
    rzspCapLine->setObjectName(QStringLiteral("rzspCapLine"));
    rzspCapLine->setRange(0.1, 50);
    rzspCapLine->setValue(1.0);
    rzspCapLine->setGeometry(154, 26, 46, 22);
    const auto take = [this] {
        NewArrowCap.Filled = cbArrowFill->isChecked();
        NewArrowCap.Both = cbArrowBoth->isChecked();
        NewArrowCap.WidthScale = rzspCapWidthScale->value();
        NewArrowCap.Width = rzspCapWidth->value();
        NewArrowCap.Height = rzspCapHeight->value();
        NewArrowCap.Inset = rzspCapLine->value();
    };
    for (QCheckBox* b : {cbArrowFill, cbArrowBoth}) connect(b, &QCheckBox::toggled, this, take);
    for (QSpinBox* b : {rzspCapWidthScale, rzspCapWidth, rzspCapHeight})
        connect(b, &QSpinBox::valueChanged, this, take);
    connect(rzspCapLine, &QDoubleSpinBox::valueChanged, this, take);
    pnArrow->hide();
}

void TVectorForm::ShowArrowPanel(bool shown) {
    pnArrow->setVisible(shown);
    QWidget* draw = Panels.count(TVectorPanel::Draw) ? Panels[TVectorPanel::Draw] : pnArrow->parentWidget();
    draw->resize(204, kDrawPanelHeight + (shown ? kArrowPanelHeight : 0));
    if (draw->isVisible()) PlacePanel(draw);
}

void TVectorForm::LoadArrowSettings() {
    const TVectorArrowSettings s = TVectorArrowSettings::Read(ArrowSettingsPath());
    cbArrowFill->setChecked(s.Fill);
    cbArrowBoth->setChecked(s.Both);
    rzspCapWidthScale->setValue(s.WidthScale);
    rzspCapWidth->setValue(s.Width);
    rzspCapHeight->setValue(s.Height);
    NewArrowCap.Filled = s.Fill;
    NewArrowCap.Both = s.Both;
    NewArrowCap.WidthScale = s.WidthScale;
    NewArrowCap.Width = s.Width;
    NewArrowCap.Height = s.Height;
    NewArrowCap.Inset = rzspCapLine->value();
}

void TVectorForm::SaveArrowSettings() {
    TVectorArrowSettings s;
    s.Fill = cbArrowFill->isChecked();
    s.Both = cbArrowBoth->isChecked();
    s.WidthScale = rzspCapWidthScale->value();
    s.Width = rzspCapWidth->value();
    s.Height = rzspCapHeight->value();
    s.Write(ArrowSettingsPath());
}
