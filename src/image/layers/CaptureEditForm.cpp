/*
 * Builds the capture viewer's widgets in code and shows one entry of the shared capture list as a
 * scaled picture in a scroll area. The constructor leaves the number list empty, so InitForm has
 * to run before anything can be seen. Choosing a number sets Shown and the point labels; that
 * choice and the zoom slider both end in ShowPicture, which draws from Shown.
 */
#include "image/layers/CaptureEditForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/layers/LayerServices.h"
#include "image/layers/core/CaptureList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

TCaptureEditForm::TCaptureEditForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("CaptureEditForm"));
    LoadLayerSection(strings_, "CaptureEdit");
    setWindowTitle(T(0, "Capture Edit"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    layout->addLayout(top);
    top->addWidget(new QLabel(T(1, "Image Total Count :"), this), 0, 0);
    ImageCount = new QLabel(this);
    ImageCount->setObjectName(QStringLiteral("ImageCount"));
    top->addWidget(ImageCount, 0, 1);
    top->addWidget(new QLabel(T(2, "Image Number :"), this), 1, 0);
    ListNumber = new QComboBox(this);
    ListNumber->setObjectName(QStringLiteral("ListNumber"));
    top->addWidget(ListNumber, 1, 1);
    top->addWidget(new QLabel(T(3, "Image Range"), this), 0, 2, 1, 2, Qt::AlignCenter);
    top->addWidget(new QLabel(T(4, "StartPoint :"), this), 1, 2);
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    top->addWidget(Label7, 1, 3);
    top->addWidget(new QLabel(T(5, "EndPoint :"), this), 2, 2);
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    top->addWidget(Label8, 2, 3);
    top->addWidget(new QLabel(T(7, "<OUT>"), this), 0, 4);
    top->addWidget(new QLabel(T(8, "ZOOM"), this), 0, 5, Qt::AlignCenter);
    top->addWidget(new QLabel(T(6, "<IN>"), this), 0, 6, Qt::AlignRight);
    ZoomInOut = new QSlider(Qt::Horizontal, this);
    ZoomInOut->setObjectName(QStringLiteral("ZoomInOut"));
    ZoomInOut->setRange(-4, 4);
    ZoomInOut->setValue(0);
    top->addWidget(ZoomInOut, 1, 4, 1, 3);
    auto* close = new QPushButton(T(9, "Exit"), this);
    close->setDefault(true);
    top->addWidget(close, 1, 7);
    View = new QScrollArea(this);
    // Made without a parent because the scroll area takes ownership of it in setWidget.
    PieceImage1 = new QLabel;
    PieceImage1->setObjectName(QStringLiteral("PieceImage1"));
    View->setWidget(PieceImage1);
    layout->addWidget(View, 1);
    // Connected after the slider has its range and value, so setting it up calls no slot on a
    // half-built form.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(ListNumber, &QComboBox::currentIndexChanged, this, &TCaptureEditForm::ListNumberChange);
    connect(ZoomInOut, &QSlider::valueChanged, this, &TCaptureEditForm::ZoomInOutChange);
    resize(718, 585);
}

QString TCaptureEditForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

void TCaptureEditForm::InitForm() {
    // Clearing the list and adding its first item both change the current index. Blocked signals
    // keep ListNumberChange from running in the middle of the refill; it is called once at the end
    // instead.
    ListNumber->blockSignals(true);
    ListNumber->clear();
    for (std::size_t i = 1; i <= CaptureList().size(); ++i) ListNumber->addItem(QString::number(i));
    ListNumber->setCurrentIndex(CaptureList().empty() ? -1 : 0);
    ListNumber->blockSignals(false);
    ImageCount->setText(QString::number(CaptureList().size()));
    if (!CaptureList().empty()) ListNumberChange();
}

void TCaptureEditForm::ListNumberChange() {
    const int i = ListNumber->currentIndex();
    ImageCount->setText(QString::number(CaptureList().size()));
    // The index is -1 when nothing is chosen, and the list may have become shorter since the
    // numbers were filled in.
    if (i < 0 || std::size_t(i) >= CaptureList().size()) return;
    // A plain pointer to an entry the capture list owns: it is good only as long as that entry
    // stays in the list.
    Shown = CaptureList()[std::size_t(i)].get();
    const QRect& r = Shown->Rect;
    Label7->setText(QStringLiteral("(%1, %2)").arg(r.left()).arg(r.top()));
    // The end point lies one past the last pixel: left 10 and width 5 show 15, where
    // QRect::right() would give 14.
    Label8->setText(QStringLiteral("(%1, %2)").arg(r.left() + r.width()).arg(r.top() + r.height()));
    ShowPicture();
}

void TCaptureEditForm::ZoomInOutChange() { ShowPicture(); }

void TCaptureEditForm::ShowPicture() {
    if (!Shown) return;
    int in = 1, out = 1;
    CaptureZoom(ZoomInOut->value(), in, out);
    const QImage picture = CapturePicture(*Shown);
    // Multiplying before dividing keeps the fraction until the end: width 10 with in 1 and out 4
    // gives 2. Width 3 would give 0, so each side is held to at least 1.
    const QSize size(std::max(1, picture.width() * in / out), std::max(1, picture.height() * in / out));
    PieceImage1->setPixmap(QPixmap::fromImage(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
    // The scroll area does not resize its widget by itself, so the label must take the new size
    // for the scroll range to follow the zoom.
    PieceImage1->resize(size);
}
