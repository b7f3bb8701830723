/*
 * Builds the widgets and layouts that canvas dialogs are put together from, and checks their two
 * size boxes. CanvasDialogColumns gives a dialog its columns, and AddSizeRow lays out the rows of
 * a group placed in them. Nothing is kept here between calls; the widgets belong to the parent
 * passed in.
 */
#include "image/window/CanvasDialogSupport.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

TNumEdit* MakeSizeEdit(QWidget* parent, const char* name, int decimals) {
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetWidthInCharacters(9);
    edit->SetIntegerOnly(false);
    edit->SetAllowBlank(true);
    edit->SetDecimals(decimals);
    edit->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

TNumEdit* MakeLengthEdit(QWidget* parent, const char* name) {
    constexpr int kLengthDecimals = 3;
    return MakeSizeEdit(parent, name, kLengthDecimals);
}

QLabel* MakeDialogLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

TCanvasDialogColumns CanvasDialogColumns(QWidget* dialog) {
    auto* root = new QVBoxLayout(dialog);
    // Holds the dialog at its layout's size hint, so it cannot be dragged larger and follows its
    // labels when their texts grow.
    root->setSizeConstraint(QLayout::SetFixedSize);
    TCanvasDialogColumns columns{new QVBoxLayout, new QVBoxLayout, new QVBoxLayout};
    auto* row = new QHBoxLayout;
    row->addLayout(columns.left);
    row->addLayout(columns.right);
    root->addLayout(columns.above);
    root->addLayout(row);
    return columns;
}

void AddSizeRow(QGridLayout* grid, int row, QWidget* caption, QWidget* box, QWidget* unit) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    // Without a unit the third column of this row stays empty.
    if (unit)
        grid->addWidget(unit, row, 2);
    // Only a QLabel can have a buddy, which lets a mnemonic in the caption focus the box; other
    // captions are just placed.
    if (auto* label = qobject_cast<QLabel*>(caption))
        label->setBuddy(box);
}

bool SizeBoxesArePositive(TNumEdit* width, TNumEdit* height) {
    for (TNumEdit* box : {width, height}) {
        // Width is checked first, so with 0 in both boxes one message appears and width gets the
        // focus.
        if (box->Value() > 0) continue;
        platform::MessageDlg(FormText(MessageTable(), 8, QStringLiteral("Please enter a value above 0.")),
                             platform::mtError, platform::mbOKOnly);
        box->setFocus();
        return false;
    }
    return true;
}

QString CaptionWithColon(int commonEntry, const QString& fallback) {
    return FormText(CommonStrings(), commonEntry, fallback) + QStringLiteral(" :");
}
