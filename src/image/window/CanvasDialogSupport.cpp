#include "image/window/CanvasDialogSupport.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"

#include <QLabel>

TNumEdit* MakeSizeEdit(QWidget* parent, const char* name, int decimals, int x, int y, int w, int h) {
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, w, h);
    edit->SetIntegerOnly(false);
    edit->SetAllowBlank(true);
    edit->SetDecimals(decimals);
    edit->SetAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QLabel* MakeDialogLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, w, h);
    return label;
}

bool SizeBoxesArePositive(TNumEdit* width, TNumEdit* height) {
    for (TNumEdit* box : {width, height}) {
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
