#include "tools/pens/PenManagerForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/FormText.h"

#include <QCloseEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

TPenManagerForm* PenManagerForm = nullptr;

// The pen's colour as a swatch beside the palette's colours in rows of 16.
class TPenColourPreview : public QWidget {
public:
    explicit TPenColourPreview(const TPenManagerForm& pens, QWidget* parent) : QWidget(parent), pens_(pens) {
        setObjectName(QStringLiteral("PenPreview"));
        setMinimumSize(kSwatch + 4 + 16 * kCell, kSwatch);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        const auto colour = [](std::uint32_t ref) { return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)); };
        const auto& colours = pens_.PreviewColors();
        const int count = pens_.PreviewColorCount();
        const int index = pens_.PenColorIndex();
        painter.setPen(Qt::black);
        painter.setBrush(count > index ? colour(colours[std::size_t(index)]) : QColor(Qt::white));
        painter.drawRect(0, 0, kSwatch - 1, kSwatch - 1);
        const int left = kSwatch + 4;
        const int perRow = std::max(1, (width() - left) / kCell);
        for (int i = 0; i < count; ++i) {
            const QRect cell(left + (i % perRow) * kCell, (i / perRow) * kCell, kCell - 1, kCell - 1);
            if (cell.top() >= height())
                break;
            painter.fillRect(cell, colour(colours[std::size_t(i)]));
        }
    }

private:
    static constexpr int kSwatch = 32;
    static constexpr int kCell = 8;
    const TPenManagerForm& pens_;
};

TPenManagerForm::TPenManagerForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("PenManagerForm"));
    LoadProgramTexts(texts_, QStringLiteral("PenManager"));
    setWindowTitle(FormText(texts_, 0, QStringLiteral("Pen Manager")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    penLabel_ = new QLabel(this);
    penLabel_->setObjectName(QStringLiteral("lbPenColor"));
    layout->addWidget(penLabel_);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(FormText(texts_, 2, QStringLiteral("Size")), this));
    rzsePenSize = new QSpinBox(this);
    rzsePenSize->setObjectName(QStringLiteral("rzsePenSize"));
    rzsePenSize->setRange(1, 999);
    rzsePenSize->setValue(1);
    sizeRow->addWidget(rzsePenSize, 1);
    layout->addLayout(sizeRow);
    preview_ = new TPenColourPreview(*this, this);
    layout->addWidget(preview_, 1);
    resize(220, 150);
    ShowPenColor();
}

TPenManagerForm::~TPenManagerForm() {
    if (PenManager() == this)
        PenManager() = nullptr;
    if (PenManagerForm == this)
        PenManagerForm = nullptr;
}

void TPenManagerForm::InitPenForm(TMainImageForm* window) {
    LOG_SCOPE("");
    penWindow_ = window;
    if (window && window->Palette)
        SetColorsFromPalette(*window->Palette);
}

void TPenManagerForm::SelectColor(int index) { SetPenColor(index); }

int TPenManagerForm::GetPenSize() const { return rzsePenSize->value(); }

void TPenManagerForm::SetPenSize(int size) { rzsePenSize->setValue(std::max(size, 1)); }

void TPenManagerForm::SetPenColor(int index) {
    if (index < 0 || index > 255)
        return;
    penIndex_ = index;
    ShowPenColor();
}

void TPenManagerForm::SetColorsFromPalette(const TPalette& palette) {
    colorCount_ = std::min<int>(palette.GetColorCount(), 256);
    for (int i = 0; i < 256; ++i)
        colors_[std::size_t(i)] = palette.GetColor(i);
    ShowPenColor();
}

void TPenManagerForm::ShowPenColor() {
    penLabel_->setText(FormText(texts_, 1, QStringLiteral("Pen colour")) + QStringLiteral(" %1").arg(penIndex_));
    preview_->update();
}

void TPenManagerForm::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
    if (OnMenuRefresh)
        OnMenuRefresh(this);
}
