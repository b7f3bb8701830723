// The N3D pattern manager: the pattern groups of the selected set, their
// pictures and ratios, and which group the current grid draws from.
#include "mapping3d/N3DMappingForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

PatternGroup* SelectedGroup(QListWidget* list) {
    T3CP* set = SelectedN3DSet();
    const int row = list->currentRow();
    return set && row >= 0 && row < int(set->Groups.size()) ? set->Groups[std::size_t(row)].get() : nullptr;
}

} // namespace

TN3DPatternForm::TN3DPatternForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("N3DPatternForm"), QStringLiteral("N3DPat"), 0) {
    N3DPatternForm = this;
    auto* layout = new QGridLayout(this);
    lbGroups = new QListWidget(this);
    lbGroups->setObjectName(QStringLiteral("lbGroups"));
    layout->addWidget(lbGroups, 0, 0, 1, 4);
    auto addButton = [&](const char* name, int index, const char* fallback, int column, void (TN3DPatternForm::*slot)()) {
        auto* button = new QPushButton(Text(index, fallback), this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addWidget(button, 1, column);
        connect(button, &QPushButton::clicked, this, [this, slot] { (this->*slot)(); });
    };
    addButton("sbNewGroup", 1, "New group", 0, &TN3DPatternForm::sbNewGroupClick);
    addButton("sbLoad", 2, "Load pattern", 1, &TN3DPatternForm::sbLoadClick);
    addButton("sbDeleteGroup", 3, "Delete group", 2, &TN3DPatternForm::sbDeleteGroupClick);
    addButton("sbApply", 4, "Use for grid", 3, &TN3DPatternForm::sbApplyClick);
    layout->addWidget(new QLabel(Text(5, "X ratio %"), this), 2, 0);
    edXRatio = new QSpinBox(this);
    edXRatio->setObjectName(QStringLiteral("edXRatio"));
    layout->addWidget(edXRatio, 2, 1);
    layout->addWidget(new QLabel(Text(6, "Y ratio %"), this), 2, 2);
    edYRatio = new QSpinBox(this);
    edYRatio->setObjectName(QStringLiteral("edYRatio"));
    layout->addWidget(edYRatio, 2, 3);
    for (QSpinBox* box : {edXRatio, edYRatio}) {
        // Ratios of at least 1 keep the cell scale defined.
        box->setRange(1, 1000);
        box->setValue(100);
        connect(box, &QSpinBox::valueChanged, this, [this] {
            if (PatternGroup* group = SelectedGroup(lbGroups)) {
                group->XRatio = edXRatio->value();
                group->YRatio = edYRatio->value();
            }
        });
    }
    connect(lbGroups, &QListWidget::currentRowChanged, this, [this] {
        if (PatternGroup* group = SelectedGroup(lbGroups)) {
            const QSignalBlocker x(edXRatio), y(edYRatio);
            edXRatio->setValue(group->XRatio);
            edYRatio->setValue(group->YRatio);
        }
    });
}

TN3DPatternForm::~TN3DPatternForm() { ForgetGlobal(N3DPatternForm, this); }

QString TN3DPatternForm::Text(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

void TN3DPatternForm::UpdateAll() {
    const int row = lbGroups->currentRow();
    const QSignalBlocker block(lbGroups);
    lbGroups->clear();
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    for (std::size_t k = 0; k < set->Groups.size(); ++k) {
        const PatternGroup& group = *set->Groups[k];
        const QString size = group.Pattern ? QStringLiteral(" (%1 x %2)").arg(group.Pattern->Width).arg(group.Pattern->Height)
                                           : QString();
        lbGroups->addItem(QStringLiteral("%1%2").arg(k + 1).arg(size));
    }
    lbGroups->setCurrentRow(std::min(row, lbGroups->count() - 1));
}

void TN3DPatternForm::sbNewGroupClick() {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    set->Groups.push_back(std::make_unique<PatternGroup>());
    UpdateAll();
    lbGroups->setCurrentRow(lbGroups->count() - 1);
}

void TN3DPatternForm::sbLoadClick() {
    PatternGroup* group = SelectedGroup(lbGroups);
    if (!group) return;
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().front();
    auto pattern = std::make_unique<TSelvanBitmap>();
    if (!pattern->LoadFromFile(path, 0) ||
        (pattern->BitsPerPixel != 8 && pattern->BitsPerPixel != 24 && !pattern->ChangeBitsPerPixel(24, 2, nullptr, 256))) {
        ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
        return;
    }
    group->Pattern = std::move(pattern);
    UpdateAll();
}

void TN3DPatternForm::sbDeleteGroupClick() {
    T3CP* set = SelectedN3DSet();
    const int row = lbGroups->currentRow();
    if (!set || row < 0) return;
    // The grids that drew from it lose it; those past it follow it down.
    set->DeleteGroup(row);
    UpdateAll();
}

void TN3DPatternForm::sbApplyClick() {
    T3CP* set = SelectedN3DSet();
    TData3D2* grid = set ? set->EditedGrid() : nullptr;
    if (!grid || !SelectedGroup(lbGroups)) return;
    grid->PatternIndex = lbGroups->currentRow();
}
