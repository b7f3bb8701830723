// The arrow panel of new lines, under the draw panel's boxes while an arrow
// style is chosen: its values are the caps of the next arrowed line, kept
// in VectorArrowLine.ini from one use of the window to the next.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "foundation/core/ProgramPaths.h"
#include "tools/vector/core/VectorSettings.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// The range is set before anything else can give a value; a new spin box starts at 0, so with low
// = 1 it then stands at 1.
QSpinBox* CapBox(QWidget* parent, const char* name, int low, int high) {
    auto* b = new QSpinBox(parent);
    b->setObjectName(QLatin1String(name));
    b->setRange(low, high);
    return b;
}

} // namespace

// Used by both LoadArrowSettings and SaveArrowSettings, so that they meet in the same file.
QString TVectorForm::ArrowSettingsPath() {
    return QDir(SettingsDir).filePath(QStringLiteral("VectorArrowLine.ini"));
}

QWidget* TVectorForm::BuildArrowPanel(QWidget* drawPanel) {
    pnArrow = new QWidget(drawPanel);
    pnArrow->setObjectName(QStringLiteral("pnArrow"));
    cbArrowFill = new QCheckBox(T(11, "Fill"), pnArrow);
    cbArrowFill->setObjectName(QStringLiteral("cbArrowFill"));
    cbArrowBoth = new QCheckBox(T(12, "Both"), pnArrow);
    cbArrowBoth->setObjectName(QStringLiteral("cbArrowBoth"));
    rzspCapWidthScale = CapBox(pnArrow, "rzspCapWidthScale", 1, 30);
    rzspCapWidth = CapBox(pnArrow, "rzspCapWidth", 1, 50);
    rzspCapHeight = CapBox(pnArrow, "rzspCapHeight", 1, 50);
    rzspCapLine = new QDoubleSpinBox(pnArrow);
    rzspCapLine->setObjectName(QStringLiteral("rzspCapLine"));
    rzspCapLine->setRange(0.1, 50);
    // Set before the connections below are made, so this start value does not call `take`;
    // LoadArrowSettings carries it into NewArrowCap.
    rzspCapLine->setValue(1.0);
    LayOutArrowCaps(pnArrow, cbArrowFill, cbArrowBoth, {rzspCapWidthScale, rzspCapWidth, rzspCapHeight, rzspCapLine});
    // Any change copies all six controls, so NewArrowCap matches the panel whichever control was
    // touched. The lambda holds only `this` and reaches the controls through members, which lets
    // one copy of it serve every connection.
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
    // Stays hidden until ShowArrowPanel is called with true.
    pnArrow->hide();
    return pnArrow;
}

// Serves this panel and the edit panel of the selected lines. Taking QAbstractSpinBox lets
// whole-number and decimal boxes share it. The boxes must come in the order scale, width, height,
// line, because the captions are matched to them by position alone.
void TVectorForm::LayOutArrowCaps(QWidget* panel, QCheckBox* fill, QCheckBox* both, std::array<QAbstractSpinBox*, 4> boxes) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Each check box spans two of the four columns; the captions follow in row 1 and their boxes
    // in row 2.
    grid->addWidget(fill, 0, 0, 1, 2);
    grid->addWidget(both, 0, 2, 1, 2);
    const std::pair<int, const char*> captions[] = {{252, "Scale"}, {125, "Width"}, {126, "Height"}, {255, "Line"}};
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(T(captions[i].first, captions[i].second), panel);
        caption->setBuddy(boxes[std::size_t(i)]);
        FitToDigits(boxes[std::size_t(i)], 3);
        grid->addWidget(caption, 1, i);
        grid->addWidget(boxes[std::size_t(i)], 2, i);
    }
}

void TVectorForm::ShowArrowPanel(bool shown) { pnArrow->setVisible(shown); }

// Needs the controls, so BuildArrowPanel has to run first.
void TVectorForm::LoadArrowSettings() {
    const TVectorArrowSettings s = TVectorArrowSettings::Read(ArrowSettingsPath());
    cbArrowFill->setChecked(s.Fill);
    cbArrowBoth->setChecked(s.Both);
    rzspCapWidthScale->setValue(s.WidthScale);
    rzspCapWidth->setValue(s.Width);
    rzspCapHeight->setValue(s.Height);
    // Assigned here as well, because Qt sends no change signal when a control already holds the
    // value: a stored width of 1 in a box standing at 1 would not reach `take`. Changes that do
    // signal run `take` while later controls still show old values, and these lines settle the
    // result.
    NewArrowCap.Filled = s.Fill;
    NewArrowCap.Both = s.Both;
    NewArrowCap.WidthScale = s.WidthScale;
    NewArrowCap.Width = s.Width;
    NewArrowCap.Height = s.Height;
    // Taken from the box, as Inset is not among the values assigned from the settings above.
    NewArrowCap.Inset = rzspCapLine->value();
}

// Reads the controls rather than NewArrowCap.
void TVectorForm::SaveArrowSettings() {
    TVectorArrowSettings s;
    s.Fill = cbArrowFill->isChecked();
    s.Both = cbArrowBoth->isChecked();
    s.WidthScale = rzspCapWidthScale->value();
    s.Width = rzspCapWidth->value();
    s.Height = rzspCapHeight->value();
    s.Write(ArrowSettingsPath());
}
