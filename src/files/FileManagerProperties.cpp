// The file manager's rename start and its properties panel.
#include "files/FileManagerForm.h"
#include "files/core/FileProperties.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first call with a name creates the label and later calls find it, so BuildPropertiesBox and
// ShowProperties meet through the object names alone. A name spelled differently in ShowProperties
// would yield a fresh label that sits in no row of the form.
QLabel* FactLabel(QGroupBox* box, const char* name) {
    auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
    if (label) return label;
    label = new QLabel(box);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// The panel beside the list, hidden until asked for: the facts, then OK.
QGroupBox* TFileManagerForm::BuildPropertiesBox() {
    // The box starts without a parent, so the caller has to place it in the window.
    auto* box = new QGroupBox;
    box->setObjectName(QStringLiteral("FilePreferBox"));
    box->setAutoFillBackground(true);
    auto* facts = new QFormLayout;
    // FactLabel makes each label a child of the box at once, so the lookup by name does not depend
    // on the layout installed further down.
    facts->addRow(FactLabel(box, "FileNameLabel"));
    facts->addRow(QStringLiteral("Location           :"), FactLabel(box, "LocationLabel"));
    facts->addRow(QStringLiteral("File Size           :"), FactLabel(box, "SizeLabel"));
    facts->addRow(QStringLiteral("Create Date    :"), FactLabel(box, "CreateLabel"));
    facts->addRow(QStringLiteral("Change Date  :"), FactLabel(box, "ChangeLabel"));
    facts->addRow(QStringLiteral("Last Used        :"), FactLabel(box, "LastLabel"));
    auto* ok = new QPushButton(QStringLiteral("OK"), box);
    ok->setObjectName(QStringLiteral("ExitPreferButton"));
    // OK only hides the box; its labels stay and are filled again by the next ShowProperties.
    QObject::connect(ok, &QPushButton::clicked, box, &QWidget::hide);
    auto* layout = new QVBoxLayout(box);
    layout->addLayout(facts);
    layout->addWidget(ok, 0, Qt::AlignRight);
    box->hide();
    return box;
}

void TFileManagerForm::StartRename() {
    const QStringList names = SelectedNames();
    if (names.isEmpty()) return;
    rztbRename->setChecked(true);
    SetFunction(fnRename);
    // With several files selected the first one is taken. SelectedName holds the old name while
    // the user edits the copy in Input.
    SelectedName = names.first();
    Input->setText(SelectedName);
    Input->setFocus();
}

void TFileManagerForm::ShowProperties() {
    const QStringList names = SelectedNames();
    // The facts describe one file: with none or several selected nothing changes, and a panel
    // already open keeps what it showed.
    if (names.size() != 1) return;
    SelectedName = names.first();
    const TFileProperties facts = ReadFileProperties(CurrentDir, SelectedName);
    FactLabel(FilePreferBox, "FileNameLabel")->setText(facts.name);
    FactLabel(FilePreferBox, "LocationLabel")->setText(facts.location);
    FactLabel(FilePreferBox, "SizeLabel")->setText(facts.size);
    FactLabel(FilePreferBox, "CreateLabel")->setText(facts.created);
    FactLabel(FilePreferBox, "ChangeLabel")->setText(facts.changed);
    FactLabel(FilePreferBox, "LastLabel")->setText(facts.lastUsed);
    FilePreferBox->show();
}
