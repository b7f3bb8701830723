// The fabric dialog's tie mode: one set of edits for every ticked group.
#include "mapping3d/Fabric3DForm.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/core/Data3D.h"
#include "mapping3d/core/FabricList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Grid column of the tick boxes; row 1 + g puts the box of group g beside that group's edits.
constexpr int kTieColumn = 7;
// In percent: 80 is stored in a group's Shadow as 0.8. It is the starting value of the tie edit
// and also what an out-of-range entry falls back to.
constexpr int kDefaultShadow = 80;

// Creates one tie edit for either spin box class. The range has to be set before the value,
// because Qt clamps a value to the current range: with the default maximum of 99, a ratio of 100
// would become 99.
template <class T>
T* TieEdit(QWidget* parent, const char* name, int from, int to, int value) {
    auto* edit = new T(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setRange(from, to);
    edit->setValue(value);
    return edit;
}

} // namespace

// Builds the Tie button, the eight tick boxes and the panel of shared edits, with boxes and panel
// hidden until UpdateTieMode shows them. The signals are connected last, after every edit has its
// starting value, so building the panel calls none of the handlers.
void TFabric3DForm::MakeTiePanel(QGridLayout& groups, QGridLayout& commands, QVBoxLayout& outer) {
    sbTie = new QToolButton(this);
    sbTie->setObjectName(QStringLiteral("sbTie"));
    sbTie->setText(tr("Tie"));
    sbTie->setCheckable(true);
    commands.addWidget(sbTie, 1, 3);
    for (int g = 0; g < 8; ++g) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("rzcgTie%1").arg(g + 1));
        box->hide();
        groups.addWidget(box, 1 + g, kTieColumn);
        rzcgTie[std::size_t(g)] = box;
    }
    pnTie = new QWidget(this);
    pnTie->setObjectName(QStringLiteral("pnTie"));
    auto* panel = new QHBoxLayout(pnTie);
    cbFabricTie = new QComboBox(pnTie);
    cbFabricTie->setObjectName(QStringLiteral("cbFabricTie"));
    eRatioXTie = TieEdit<QSpinBox>(pnTie, "eRatioXTie", 1, 1000, 100);
    eRatioYTie = TieEdit<QSpinBox>(pnTie, "eRatioYTie", 1, 1000, 100);
    eSmRatioTie = TieEdit<QSpinBox>(pnTie, "eSmRatioTie", 0, 999, kDefaultShadow);
    seAveTie = TieEdit<QSpinBox>(pnTie, "seAveTie", 3, 11, 3);
    ImageEditTie = TieEdit<QDoubleSpinBox>(pnTie, "ImageEditTie", 0, 100000, 0);
    PatternEditTie = TieEdit<QDoubleSpinBox>(pnTie, "PatternEditTie", 0, 100000, 0);
    lbModelSizeTie = new QLabel(tr("Model size"), pnTie);
    lbModelSizeTie->setObjectName(QStringLiteral("lbModelSizeTie"));
    for (QWidget* w : std::initializer_list<QWidget*>{cbFabricTie, eRatioXTie, eRatioYTie, eSmRatioTie, seAveTie,
                                                      lbModelSizeTie, ImageEditTie, PatternEditTie})
        panel->addWidget(w);
    pnTie->hide();
    outer.addWidget(pnTie);

    // An edit acts on the groups that are ticked when its value changes. Ticking a box has no
    // connection here, so a tick by itself stores nothing in the group.
    connect(sbTie, &QToolButton::toggled, this, [this] { UpdateTieMode(); });
    connect(cbFabricTie, &QComboBox::currentIndexChanged, this, [this] { TieFabricChange(); });
    connect(eRatioXTie, &QSpinBox::valueChanged, this, [this] { TieRatioChange(); });
    connect(eRatioYTie, &QSpinBox::valueChanged, this, [this] { TieRatioChange(); });
    connect(eSmRatioTie, &QSpinBox::valueChanged, this, [this] { TieShadowChange(); });
    connect(seAveTie, &QSpinBox::valueChanged, this, [this] { TieEffectChange(); });
    connect(ImageEditTie, &QDoubleSpinBox::valueChanged, this, [this] { TieSizeChange(true); });
    connect(PatternEditTie, &QDoubleSpinBox::valueChanged, this, [this] { TieSizeChange(false); });
}

// Runs whenever the Tie button is toggled. Switching off clears the ticks, so the next tie session
// starts with no group chosen, and SetGroup then reloads the group rows, which the tie handlers
// don't update themselves. Switching on fills the shared edits and shows those that fit the size
// mode.
void TFabric3DForm::UpdateTieMode() {
    TData3D* data = Data();
    const bool tie = sbTie->isChecked();
    if (!tie) {
        lbModelSizeTie->hide();
        for (QCheckBox* box : rzcgTie) {
            box->setChecked(false);
            box->hide();
        }
        pnTie->hide();
        SetGroup();
        return;
    }
    for (QCheckBox* box : rzcgTie) box->show();
    // The tie edits start from the defaults each time.
    tieFilling_ = true;
    // Clearing, filling and setting values all emit change signals. While tieFilling_ is set the
    // handlers return at once, so resetting the panel can't overwrite a group. The flag must be
    // cleared again afterwards, or later edits would be ignored.
    cbFabricTie->clear();
    cbFabricTie->addItem(tr("None"));
    // Entry 0 is None, so the fabric at list position n stands at entry n + 1: position 0 is "A"
    // at entry 1. Without mapping data only None is offered.
    for (int n = 0; data && n < int(data->FabricList.size()); ++n) cbFabricTie->addItem(QString(QChar('A' + n)));
    cbFabricTie->setCurrentIndex(0);
    eRatioXTie->setValue(100);
    eRatioYTie->setValue(100);
    eSmRatioTie->setValue(kDefaultShadow);
    seAveTie->setValue(3);
    PatternEditTie->setValue(0);
    // The model size belongs to the whole design, so its edit starts from the dialog's present
    // value and not from a default.
    ImageEditTie->setValue(ImageEdit->value());
    tieFilling_ = false;
    // The Ratio mode edits ratios; the size modes the model size, and Each Size the fabric size too.
    const int mode = cbSize->currentIndex();
    for (QWidget* w : std::initializer_list<QWidget*>{eRatioXTie, eRatioYTie}) w->setVisible(mode == 0);
    lbModelSizeTie->setVisible(mode != 0);
    ImageEditTie->setVisible(mode != 0);
    PatternEditTie->setVisible(mode == 1);
    pnTie->raise();
    pnTie->show();
}

// Gives zero-based group numbers in ascending order; boxes 1 and 4 ticked give {0, 3}. With no box
// ticked the list is empty and the callers' loops do nothing.
std::vector<int> TFabric3DForm::TieTargets() const {
    std::vector<int> groups;
    for (int g = 0; g < 8; ++g)
        if (rzcgTie[std::size_t(g)]->isChecked()) groups.push_back(g);
    return groups;
}

void TFabric3DForm::TieFabricChange() {
    TData3D* data = Data();
    if (tieFilling_ || !data || !sbTie->isChecked()) return;
    // The panel's ratios and shadow go along with the fabric, the shadow as a fraction: 80 becomes
    // 0.8. They are passed in Ratio mode only; in the size modes ChooseGroupFabric gets a null
    // pointer instead.
    const TGroupRatios ratios{eRatioXTie->value(), eRatioYTie->value(), eSmRatioTie->value() * 0.01};
    const bool ratioMode = cbSize->currentIndex() == 0;
    for (int g : TieTargets()) ChooseGroupFabric(*data, g, cbFabricTie->currentIndex(), ratioMode ? &ratios : nullptr);
    MainImageForm->SetModified(true);
}

// Serves both ratio edits and writes both values each time. Changing X to 150 while Y shows 100
// therefore gives every ticked group 150 and 100, even one whose Y was 80 before.
void TFabric3DForm::TieRatioChange() {
    TData3D* data = Data();
    if (tieFilling_ || !data || !sbTie->isChecked()) return;
    for (int g : TieTargets()) {
        data->Groups[std::size_t(g)].RatioX = eRatioXTie->value();
        data->Groups[std::size_t(g)].RatioY = eRatioYTie->value();
    }
    MainImageForm->SetModified(true);
}

void TFabric3DForm::TieShadowChange() {
    TData3D* data = Data();
    if (tieFilling_ || !data || !sbTie->isChecked()) return;
    const int percent = eSmRatioTie->value();
    // 1 to 160 percent; anything else puts the default back, which stores it.
    if (percent < 1 || percent > 160) {
        // Setting the value emits valueChanged, which enters this method again with 80; that inner
        // call stores 0.8 in the ticked groups. The outer call must return here, or it would go on
        // to store the rejected percentage over it.
        eSmRatioTie->setValue(kDefaultShadow);
        return;
    }
    for (int g : TieTargets()) data->Groups[std::size_t(g)].Shadow = percent * 0.01;
    MainImageForm->SetModified(true);
}

void TFabric3DForm::TieEffectChange() {
    TData3D* data = Data();
    // The value counts only while the effect is on (bit 7 of group 0 clear).
    if (tieFilling_ || !data || !sbTie->isChecked() || (data->Groups[0].Effect & 0x80)) return;
    // Replaces the whole byte. The edit's range of 3 to 11 never reaches bit 7, so storing a value
    // in group 0 can't set its effect-off flag.
    for (int g : TieTargets()) data->Groups[std::size_t(g)].Effect = std::uint8_t(seAveTie->value());
}

// Both size edits are in the design window's unit and are converted with its DPI before storing.
// The model size is a single value for the design, so the ticks don't matter for it; the fabric
// size is stored per ticked group.
void TFabric3DForm::TieSizeChange(bool model) {
    TData3D* data = Data();
    if (tieFilling_ || !data || !sbTie->isChecked()) return;
    const int unit = MainImageForm->Unit, dpi = MainImageForm->CanvasInfor.DPI;
    if (model) {
        data->ModelSize = SizeFromUnit(ImageEditTie->value(), unit, dpi);
        return;
    }
    const int size = SizeFromUnit(PatternEditTie->value(), unit, dpi);
    for (int g : TieTargets()) data->PatternSize[std::size_t(g)] = size;
}
