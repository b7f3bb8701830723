// The text panel of the vector tool window: the font, style, size and gap
// boxes that typed characters take and that change the selected characters,
// and the curve text buttons.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "tools/vector/core/VectorSettings.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/VecFontList.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include <utility>

namespace {

constexpr int kFontSizes[] = {6, 7, 9, 10, 11, 12, 14, 18, 21, 24, 36, 48, 60, 72};
constexpr int kGaps[] = {25, 50, 75, 80, 100, 110, 125, 150, 175, 200};
// The style box's rows: text entry and its English fallback.
constexpr std::pair<int, const char*> kStyles[] = {{225, "Regular"}, {226, "Bold"}, {227, "Italic"}, {228, "Bold Italic"}};

// The leading number of a box's text ("24 pt", "150 %"); 0 when it has none.
int LeadingNumber(const QString& text) {
    int v = 0, digits = 0;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || digits > 6) break;
        v = v * 10 + c.digitValue();
        ++digits;
    }
    return v;
}

QComboBox* Box(QWidget* parent, const char* name, int x, int y, int w) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, w, 22);
    return box;
}

// "Other", the separator, then the values in their unit; `unit` " pt" or " %".
void FillValues(QComboBox* box, const QString& other, const int* values, int count, const char* unit,
                const char* separator) {
    box->addItem(other);
    box->addItem(QLatin1String(separator));
    for (int i = 0; i < count; ++i) box->addItem(QString::number(values[i]) + QLatin1String(unit));
}

// Up and down arrows beside `box` (named `name`Top and `name`Bottom), which
// gives them room on its right.
std::pair<QToolButton*, QToolButton*> SpinButtons(QWidget* panel, QComboBox* box, const char* name) {
    const QRect r = box->geometry();
    box->setGeometry(r.x(), r.y(), r.width() - 14, r.height());
    const auto arrow = [&](const char* part, Qt::ArrowType type, int y, int h) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name) + QLatin1String(part));
        b->setArrowType(type);
        b->setAutoRepeat(true);
        b->setGeometry(r.right() - 13, y, 14, h);
        return b;
    };
    const int half = r.height() / 2;
    return {arrow("Top", Qt::UpArrow, r.y(), half), arrow("Bottom", Qt::DownArrow, r.y() + half, r.height() - half)};
}

} // namespace

QWidget* TVectorForm::BuildTextPanel() {
    auto* panel = new QWidget(this);
    panel->resize(204, 110);
    FontNameBox = Box(panel, "FontNameBox", 4, 4, 196);
    if (TVecDraw* engine = Engine()) FontNameBox->addItems(engine->VectorFonts().FontList());
    FontNameBox->setCurrentText(ReplacementFontName());
    FontStyleBox = Box(panel, "FontStyleBox", 4, 30, 96);
    for (const auto& [entry, fallback] : kStyles) FontStyleBox->addItem(T(entry, fallback));
    FontSizeComboBox = Box(panel, "FontSizeComboBox", 104, 30, 96);
    FontSizeComboBox->setEditable(true);
    FillValues(FontSizeComboBox, T(224, "Other"), kFontSizes, 14, " pt", "----------------");
    FontSizeComboBox->setCurrentIndex(7);  // 12 pt
    WidthGapComboBox = Box(panel, "WidthGapComboBox", 4, 56, 96);
    HeightGapComboBox = Box(panel, "HeightGapComboBox", 104, 56, 96);
    for (QComboBox* gaps : {WidthGapComboBox, HeightGapComboBox}) {
        gaps->setEditable(true);
        FillValues(gaps, T(224, "Other"), kGaps, 10, " %", "----------  ");
        gaps->setCurrentIndex(6);  // 100 %
    }
    for (const auto& [box, name] : {std::pair{FontSizeComboBox, "SizeRxSpinBtn"}, std::pair{WidthGapComboBox, "WidthGapRxSpinBtn"},
                                    std::pair{HeightGapComboBox, "HeightGapRxSpinBtn"}}) {
        const auto [up, down] = SpinButtons(panel, box, name);
        connect(up, &QToolButton::clicked, this, [this, box = box] { TextSpinClick(box, 1); });
        connect(down, &QToolButton::clicked, this, [this, box = box] { TextSpinClick(box, -1); });
    }
    cbTextAntialiasing = new QCheckBox(T(10, "Anti-Alias"), panel);
    cbTextAntialiasing->setObjectName(QStringLiteral("cbTextAntialiasing"));
    cbTextAntialiasing->setChecked(true);
    cbTextAntialiasing->setGeometry(4, 84, 120, 20);
    for (QComboBox* box : {FontNameBox, FontStyleBox, FontSizeComboBox, WidthGapComboBox, HeightGapComboBox}) {
        connect(box, &QComboBox::activated, this, [this, box] { TextControlChanged(box); });
        if (box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { TextControlChanged(box); });
    }
    return panel;
}

void TVectorForm::AddCurveTextButtons(QWidget* drawPanel, QWidget* editPanel) {
    const auto button = [&](QWidget* panel, const char* name, const QString& caption, const QRect& at) {
        auto* b = new QToolButton(panel);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setGeometry(at);
        return b;
    };
    if (drawPanel)
        connect(button(drawPanel, "sbCurveTextDraw", T(229, "Text on path"), {120, 4, 80, 22}), &QToolButton::clicked,
                this, [this] { sbCurveTextDrawClick(); });
    if (editPanel)
        connect(button(editPanel, "sbCurveTextEdit", T(230, "Edit path text"), {126, 30, 74, 24}), &QToolButton::clicked,
                this, [this] { sbCurveTextEditClick(); });
}

QString TVectorForm::TextSettingsPath() { return QDir(SettingsDir).filePath(QStringLiteral("VectorText.ini")); }

void TVectorForm::LoadTextSettings() {
    if (!FontNameBox) return;
    const TVectorTextSettings s = TVectorTextSettings::Read(TextSettingsPath(), 0, 0, 0);
    if (!s.FontName.isEmpty() && FontNameBox->findText(s.FontName) >= 0) FontNameBox->setCurrentText(s.FontName);
    FontStyleBox->setCurrentIndex(std::clamp(s.StyleIndex, 0, FontStyleBox->count() - 1));
    // "Other" and the separator stand for nothing stored: the default rows.
    FontSizeComboBox->setCurrentIndex(s.SizeIndex >= 2 ? std::min(s.SizeIndex, FontSizeComboBox->count() - 1) : 7);
    WidthGapComboBox->setCurrentIndex(s.WidthGapIndex >= 2 ? std::min(s.WidthGapIndex, WidthGapComboBox->count() - 1) : 6);
    HeightGapComboBox->setCurrentIndex(s.HeightGapIndex >= 2 ? std::min(s.HeightGapIndex, HeightGapComboBox->count() - 1) : 6);
    cbTextAntialiasing->setChecked(s.Antialias);
    TextSettingsChanged = true;
    SetTextFont();
}

void TVectorForm::SaveTextSettings() {
    if (!FontNameBox) return;
    TVectorTextSettings s;
    s.FontName = FontNameBox->currentText();
    s.SizeIndex = FontSizeComboBox->currentIndex();
    s.StyleIndex = FontStyleBox->currentIndex();
    s.WidthGapIndex = WidthGapComboBox->currentIndex();
    s.HeightGapIndex = HeightGapComboBox->currentIndex();
    s.Antialias = cbTextAntialiasing->isChecked();
    s.Write(TextSettingsPath());
}

void TVectorForm::SetTextFont() {
    TVecDraw* engine = Engine();
    if (!engine || !FontNameBox) return;
    TWordData& style = engine->TextStyle;
    const QString face = FontNameBox->currentText();
    std::fill(std::begin(style.Font.lfFaceName), std::end(style.Font.lfFaceName), u'\0');
    for (int i = 0; i < std::min<int>(int(face.size()), 31); ++i) style.Font.lfFaceName[i] = face[i].unicode();
    const int row = FontStyleBox->currentIndex();
    style.Font.lfWeight = row == 1 || row == 3 ? 700 : 400;
    style.Font.lfItalic = row >= 2;
    if (const int size = LeadingNumber(FontSizeComboBox->currentText()); size > 0) style.Font.lfHeight = size;
    if (const int gap = LeadingNumber(WidthGapComboBox->currentText()); gap > 0) style.CharGap = float(gap * 0.01);
    if (const int gap = LeadingNumber(HeightGapComboBox->currentText()); gap > 0) style.LineGap = float(gap * 0.01);
    if (const TMainImageForm* w = Window()) style.Color = w->ForegroundColorRef();
    engine->TextAntialias = cbTextAntialiasing->isChecked();
}

void TVectorForm::TextControlChanged(QComboBox* box) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    if (!engine) return;
    // A typed size or gap stands in the box as its value with its unit.
    if (box->isEditable()) {
        const int v = LeadingNumber(box->currentText());
        if (v > 0) box->setEditText(QString::number(v) + (box == FontSizeComboBox ? QStringLiteral(" pt") : QStringLiteral(" %")));
    }
    SetTextFont();
    TextSettingsChanged = true;
    if (!engine->TextEditing || !engine->HasSelection || engine->SelStart == engine->SelEnd) return;
    const TWordData& s = engine->TextStyle;
    if (box == FontNameBox) engine->ChangeFontSeletedWordData(QString::fromUtf16(s.Font.lfFaceName));
    else if (box == FontStyleBox) engine->ChangeStyleSeletedWordData(s.Font.lfWeight == 700, s.Font.lfItalic, false, false);
    else if (box == FontSizeComboBox) engine->ChangeSizeSeletedWordData(s.Font.lfHeight);
    else if (box == WidthGapComboBox) engine->ChangeWGapSeletedWordData(int(std::lround(s.CharGap * 100)));
    else if (box == HeightGapComboBox) engine->ChangeHGapSeletedWordData(int(std::lround(s.LineGap * 100)));
    RepaintDesign();
}

void TVectorForm::TextSpinClick(QComboBox* box, int step) {
    LOG_SCOPE("");
    // A size or gap below 1 would draw nothing: the value stops at 1.
    const int v = std::max(1, LeadingNumber(box->currentText()) + step);
    const QString text = QString::number(v) + (box == FontSizeComboBox ? QStringLiteral(" pt") : QStringLiteral(" %"));
    box->setItemText(0, text);
    box->setCurrentIndex(0);
    box->setEditText(text);
    TextControlChanged(box);
}

void TVectorForm::ShowCaretAttributes() {
    const TVecDraw* engine = Engine();
    const TWordData* w = engine ? engine->CaretAttributes() : nullptr;
    if (!w || !FontNameBox) return;
    const QSignalBlocker a(FontNameBox), b(FontSizeComboBox), c(FontStyleBox);
    FontNameBox->setCurrentText(QString::fromUtf16(w->Font.lfFaceName));
    FontStyleBox->setCurrentIndex((w->Font.lfWeight >= 700 ? 1 : 0) + (w->Font.lfItalic ? 2 : 0));
    FontSizeComboBox->setEditText(QString::number(std::abs(w->Font.lfHeight)) + QStringLiteral(" pt"));
}
