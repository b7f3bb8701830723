// The numeric drawing entry of the draw panel: Enter takes a typed length,
// angle or size for the next line or shape; any other key lets the value go.
// While a line or shape is drawn the two boxes show its length and angle.
#include "tools/vector/VectorForm.h"

#include "foundation/core/NumberText.h"
#include "image/window/MainImageForm.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

TNumericUnit TVectorForm::NumericUnit() const {
    const TMainImageForm* w = Window();
    if (!w) return {};
    return {w->Unit, w->CanvasInfor.DPI > 0 ? int(w->CanvasInfor.DPI) : 100};
}

void TVectorForm::DataEntered(bool first) {
    const TMainImageForm* w = Window();
    QLineEdit* edit = first ? eData1 : eData2;
    const std::optional<double> v = TypedNumber(edit->text());
    const int height = w ? w->CanvasInfor.Height : 0;
    const std::optional<double> taken = !v ? std::nullopt
                                        : first ? AcceptFirstValue(ToolCode, *v, NumericUnit(), height)
                                                : AcceptSecondValue(ToolCode, *v, NumericUnit(), height);
    (first ? Data1Fixed : Data2Fixed) = taken.has_value();
    (first ? Data1Value : Data2Value) = taken.value_or(0);
    DataFixed = Data1Fixed || Data2Fixed;
    if (!taken) {
        DropSizedShapeFeedback();
        edit->setText(QStringLiteral("0"));
        edit->selectAll();
        return;
    }
    // A shape under way starts again with the new size.
    if (IsVectorShapeTool(ToolCode)) CreateStep = 0;
    if (TMainImageForm* window = Window()) window->setFocus();
}

void TVectorForm::DataEdited(bool first) {
    (first ? Data1Fixed : Data2Fixed) = false;
    DataFixed = Data1Fixed || Data2Fixed;
    DropSizedShapeFeedback();
}

void TVectorForm::ConnectNumericEntry() {
    for (QLineEdit* e : {eData1, eData2}) {
        const bool first = e == eData1;
        connect(e, &QLineEdit::returnPressed, this, [this, first] { DataEntered(first); });
        connect(e, &QLineEdit::textEdited, this, [this, first] { DataEdited(first); });
    }
}

TNumericLive TVectorForm::Live(QPoint at) const {
    return NumericLive(ToolCode, AnchorPoint, at, Data1Value, Data2Value, Data1Fixed, Data2Fixed, NumericUnit());
}

void TVectorForm::ShowLiveValues(QPoint at) {
    const TNumericLive live = Live(at);
    if (live.first) eData1->setText(QString::number(*live.first, 'f', 2));
    if (live.second) eData2->setText(QString::number(*live.second, 'f', 2));
}
