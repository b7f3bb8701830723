/*
 * Shows the captures of a list one at a time, with their position, a zoom slider and scroll bars.
 * The constructor builds the controls but shows no capture; InitForm must follow to fill the
 * number box and show the first one. ListNumberChange then makes the chosen capture current in
 * shown_ and composes its picture into PieceImage1's bitmap. The scroll and zoom handlers only
 * move or scale that picture.
 */
#include "app/CaptureEditForm.h"

#include "shell/core/CaptureList.h"
#include "app/core/CaptureView.h"
#include "controls/SvTextileImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/Fonts.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The parent owns the frame. The object name is set from the given literal, as it is for the
// captions below.
QFrame* Group(QWidget* parent, const char* name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QLabel* Caption(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

TCaptureEditForm::TCaptureEditForm(QWidget* owner, const TCaptureList& list) : QDialog(owner), list_(list) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("CaptureEditForm"));
    // The strings must be loaded before the first call of T, which takes the captions from them.
    LoadLayerSection(strings_, "CaptureEdit");
    QFont f = font();
    SetDefaultFont(f);
    setFont(f);
    setWindowTitle(T(0, "Capture Edit"));
    resize(718, 585);

    RzPanel4 = Group(this, "RzPanel4");
    // As tall as its three rows of captions need, no taller.
    RzPanel4->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* top = new QHBoxLayout(RzPanel4);
    top->setContentsMargins(4, 4, 4, 4);

    QFrame* numbers = Group(RzPanel4, "RzPanel1");
    auto* numbersGrid = new QGridLayout(numbers);
    numbersGrid->addWidget(Caption(numbers, "Imagetotal", T(1, "Image Total Count :")), 0, 0);
    ImageCount = Caption(numbers, "ImageCount", QString());
    numbersGrid->addWidget(ImageCount, 0, 1);
    numbersGrid->addWidget(Caption(numbers, "ImageList", T(2, "Image Number :")), 1, 0);
    ListNumber = new QComboBox(numbers);
    ListNumber->setObjectName(QStringLiteral("ListNumber"));
    numbersGrid->addWidget(ListNumber, 1, 1);
    top->addWidget(numbers);

    QFrame* range = Group(RzPanel4, "RzPanel2");
    auto* rangeGrid = new QGridLayout(range);
    QLabel* title = Caption(range, "Label1", T(3, "Image Range"));
    title->setAlignment(Qt::AlignCenter);
    rangeGrid->addWidget(title, 0, 0, 1, 2);
    rangeGrid->addWidget(Caption(range, "Label2", T(4, "StartPoint :")), 1, 0);
    Label7 = Caption(range, "Label7", QString());
    rangeGrid->addWidget(Label7, 1, 1);
    rangeGrid->addWidget(Caption(range, "Label3", T(5, "EndPoint :")), 2, 0);
    Label8 = Caption(range, "Label8", QString());
    rangeGrid->addWidget(Label8, 2, 1);
    // Room for two five-digit coordinates.
    Label7->setMinimumWidth(Label7->fontMetrics().horizontalAdvance(QStringLiteral("(00000, 00000)")));
    Label8->setMinimumWidth(Label7->minimumWidth());
    top->addWidget(range);

    QFrame* zoom = Group(RzPanel4, "RzPanel3");
    auto* zoomColumn = new QVBoxLayout(zoom);
    auto* captions = new QHBoxLayout;
    captions->setObjectName(QStringLiteral("RzPanel5"));
    QLabel* out = Caption(zoom, "Label4", T(7, "<OUT>"));
    captions->addWidget(out);
    Label5 = Caption(zoom, "Label5", T(8, "ZOOM"));
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setStyleSheet(QStringLiteral("color: blue"));
    captions->addWidget(Label5, 1);
    QLabel* in = Caption(zoom, "Label6", T(6, "<IN>"));
    in->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captions->addWidget(in);
    zoomColumn->addLayout(captions);
    ZoomInOut = new QSlider(Qt::Horizontal, zoom);
    ZoomInOut->setObjectName(QStringLiteral("ZoomInOut"));
    // The slider holds an exponent of two, not a factor: the ends stand for 1/16 and 16 times, the
    // middle for the capture's own size. The value is set before the signal is connected, so
    // building the form does not call the zoom handler.
    ZoomInOut->setRange(-4, 4);
    ZoomInOut->setValue(0);
    ZoomInOut->setTickPosition(QSlider::TicksBelow);
    ZoomInOut->setPageStep(1);
    zoomColumn->addWidget(ZoomInOut);
    top->addWidget(zoom, 1);
    // The scale's short captions, said in words.
    out->setToolTip(T(10, "Zoom out: the slider to the left shows the capture smaller, down to 1/16"));
    in->setToolTip(T(11, "Zoom in: the slider to the right shows the capture larger, up to 16 times"));
    Label5->setToolTip(T(12, "Zoom of the capture: to the left smaller, to the right larger, in the middle at its own size"));
    ZoomInOut->setToolTip(Label5->toolTip());

    Close = new QPushButton(T(9, "Exit"), RzPanel4);
    Close->setObjectName(QStringLiteral("Close"));
    Close->setDefault(true);
    top->addWidget(Close);

    PieceImage1 = new TSvTextileImage(this);
    PieceImage1->setObjectName(QStringLiteral("PieceImage1"));
    PieceImage1->SetGridGapX(1.0);
    PieceImage1->SetGridGapY(1.0);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar2 = new QScrollBar(Qt::Vertical, this);
    ScrollBar2->setObjectName(QStringLiteral("ScrollBar2"));
    for (QScrollBar* bar : {ScrollBar1, ScrollBar2}) {
        bar->setSingleStep(100);
        bar->setPageStep(50);
        // With an empty range the bars cannot move until a capture is shown and FitScrollRanges
        // gives them a maximum.
        bar->setRange(0, 0);
    }

    auto* view = new QGridLayout;
    view->setSpacing(0);
    view->addWidget(PieceImage1, 0, 0);
    view->addWidget(ScrollBar2, 0, 1);
    view->addWidget(ScrollBar1, 1, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(RzPanel4);
    // The view gets the stretch, so a larger window enlarges the picture while the top panel keeps
    // its height.
    column->addLayout(view, 1);

    connect(Close, &QPushButton::clicked, this, &QDialog::accept);
    // activated comes only from the user's choice, not from setCurrentIndex, so InitForm has to
    // call ListNumberChange itself. It also comes when the same number is chosen again, which
    // composes the picture anew.
    connect(ListNumber, &QComboBox::activated, this, [this] { ListNumberChange(); });
    // valueChanged also comes when code changes the value, such as when a lowered maximum pulls it
    // down.
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
    connect(ZoomInOut, &QSlider::valueChanged, this, [this] { ZoomInOutChange(); });
}

TCaptureEditForm::~TCaptureEditForm() = default;

QString TCaptureEditForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

void TCaptureEditForm::InitForm() {
    LOG_SCOPE("");
    ListNumber->clear();
    // The numbers shown count from 1 and the list from 0, so the entry "3" stands for list_.At(2).
    for (int i = 1; i <= list_.Count(); ++i)
        ListNumber->addItem(QString::number(i));
    ListNumber->setCurrentIndex(list_.Count() > 0 ? 0 : -1);
    if (list_.Count() > 0)
        ListNumberChange();
}

void TCaptureEditForm::ListNumberChange() {
    LOG_SCOPE("");
    const int i = ListNumber->currentIndex();
    ImageCount->setText(QString::number(list_.Count()));
    // The index is -1 while nothing is chosen; the previous capture then stays on show.
    if (i < 0 || i >= list_.Count())
        return;
    // Points into the list, so the entry must stay in place as long as the form uses it.
    shown_ = &list_.At(i);
    const QRect& r = shown_->Rect;
    // The end point is the corner just past the area, as selections show it.
    Label7->setText(QStringLiteral("(%1, %2)").arg(r.left()).arg(r.top()));
    // Left plus width is used because QRect::right() is one less. A capture at (100, 50) of 200 by
    // 80 pixels shows (100, 50) and (300, 130).
    Label8->setText(QStringLiteral("(%1, %2)").arg(r.left() + r.width()).arg(r.top() + r.height()));
    // On failure the error is logged and shown, and the scroll ranges stay as they were. By then
    // the labels and shown_ already belong to the new capture.
    if (!ComposeCaptureView(*shown_, *PieceImage1->SelvanBitmap())) {
        WRITE_EXCEPTION_LOG(0x40000010);
        ShowErrorMessage(0x40000010);
        return;
    }
    FitScrollRanges();
    PieceImage1->SetPosition();
    PieceImage1->Repaint();
}

// The ranges follow the picture's size in its own pixels, whatever the zoom: 800 by 600 gives
// maxima of 800 and 600. Without a capture or its image they are left alone.
void TCaptureEditForm::FitScrollRanges() {
    if (!shown_ || !shown_->Image)
        return;
    ScrollBar1->setMaximum(shown_->Image->Width);
    ScrollBar2->setMaximum(shown_->Image->Height);
}

void TCaptureEditForm::ScrollBar1Change() {
    if (list_.Count() == 0 || !shown_)
        return;
    // If this lowers the maximum below the value, Qt clamps the value and calls this handler again
    // from within. The nested call finds the maximum already set, so it goes no deeper, and the
    // line below reads the clamped value.
    FitScrollRanges();
    PieceImage1->SetPositionX(ScrollBar1->value());
}

void TCaptureEditForm::ScrollBar2Change() {
    if (list_.Count() == 0 || !shown_)
        return;
    FitScrollRanges();
    PieceImage1->SetPositionY(ScrollBar2->value());
}

// An exponent of zero or less gives 1, because the loop does not run. Callers must therefore pass
// the size of a negative exponent, not the exponent itself.
int TCaptureEditForm::Power(int base, int exponent) {
    int result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// Turns the slider's exponent into a ratio of whole numbers: -3 gives 1 to 8, 0 gives 1 to 1 and 2
// gives 4 to 1. One side of the ratio is always 1, so zooming out needs no fractions.
void TCaptureEditForm::ZoomInOutChange() {
    const int p = ZoomInOut->value();
    if (p < 0)
        PieceImage1->SetZoom(1, Power(2, -p), nullptr);
    else
        PieceImage1->SetZoom(Power(2, p), 1, nullptr);
}
