// The text panel of the vector tool window: the font, style, size and gap
// boxes that typed characters take and that change the selected characters,
// and the curve text buttons.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "tools/vector/core/VectorSettings.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/render/VecFontList.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <optional>
#include <utility>
#include <vector>

namespace {

// A value's row in its box is its index here plus 2, since FillValues puts "Other" and the
// separator first: 12 sits at index 5 and so in row 7. The settings file keeps rows too, so a
// value inserted in the middle shifts the stored rows, the default rows 7 and 6, and the counts 14
// and 10 passed to FillValues.
constexpr int kFontSizes[] = {6, 7, 9, 10, 11, 12, 14, 18, 21, 24, 36, 48, 60, 72};
constexpr int kGaps[] = {25, 50, 75, 80, 100, 110, 125, 150, 175, 200};
// The style box's rows (text entry and English fallback) in the order
// VectorText.ini stores them: regular, italic, bold, bold italic.
constexpr std::pair<int, const char*> kStyles[] = {{225, "Regular"}, {227, "Italic"}, {226, "Bold"}, {228, "Bold Italic"}};
// SetTextFont reads the row back by the same rule: bold italic is 2 + 1 = 3, which is at least 2
// for bold and equal to 3 for italic.
constexpr int StyleRow(bool bold, bool italic) { return (bold ? 2 : 0) + (italic ? 1 : 0); }

// The row a box had when typing into it began, kept on the box until Enter.
constexpr const char* kSavedRow = "savedRow";

// Digits at the start of `text`, as a number; none when it does not begin
// with one or the number is past any size or gap.
std::optional<int> TypedNumber(const QString& text) {
    // Reading stops at the first character that is no digit: " 24 pt" gives 24, "12.5" gives 12,
    // and "-5" or "Other" gives none.
    const QString t = text.trimmed();
    int digits = 0;
    while (digits < t.size() && t[digits].isDigit()) ++digits;
    // Nine digits reach at most 999999999, which an int holds. Longer runs are refused here, since
    // toInt returns 0 for a number too big for it, and that would look like a typed zero.
    if (digits == 0 || digits > 9) return std::nullopt;
    return t.left(digits).toInt();
}

// The leading number of a box's text ("24 pt", "150 %"); 0 when it has none.
int LeadingNumber(const QString& text) { return TypedNumber(text).value_or(0); }

QComboBox* TextBox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// "Other", the separator, then the values in their unit; `unit` " pt" or " %".
void FillValues(QComboBox* box, const QString& other, const int* values, int count, const char* unit,
                const char* separator) {
    // Row 0 is more than a label: TextValueTyped, TextSpinClick and ShowBoxValue overwrite it with
    // the value to be shown.
    box->addItem(other);
    box->addItem(QLatin1String(separator));
    for (int i = 0; i < count; ++i) box->addItem(QString::number(values[i]) + QLatin1String(unit));
}

// `box` with up and down arrows on its right (named `name`Top and
// `name`Bottom), together in one row; the arrows are returned.
struct TSpinBox {
    QWidget* row;
    QToolButton *up, *down;
};
TSpinBox SpinButtons(QWidget* panel, QComboBox* box, const char* name) {
    auto* row = new QWidget(panel);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The box was made as the panel's child and moves under the row, so that box and arrows go
    // into the grid as one widget.
    box->setParent(row);
    line->addWidget(box, 1);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    const auto arrow = [&](const char* part, Qt::ArrowType type) {
        auto* b = new QToolButton(row);
        b->setObjectName(QLatin1String(name) + QLatin1String(part));
        b->setArrowType(type);
        // A held arrow keeps sending clicked, so each repeat runs TextSpinClick and steps the
        // value once more.
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        arrows->addWidget(b);
        return b;
    };
    // Braced initialisers are evaluated from left to right, so the up arrow enters the layout
    // first and lies above the down arrow.
    TSpinBox made{row, arrow("Top", Qt::UpArrow), arrow("Bottom", Qt::DownArrow)};
    line->addLayout(arrows);
    return made;
}

} // namespace

// The boxes are filled and set to their defaults before their signals are connected, so building
// the panel changes no text. Without an engine the font box stays empty.
QWidget* TVectorForm::BuildTextPanel() {
    auto* panel = new QWidget(this);
    FontNameBox = TextBox(panel, "FontNameBox");
    if (TVecDraw* engine = Engine()) FontNameBox->addItems(engine->TextEditor.VectorFonts().FontList());
    FontNameBox->setCurrentText(ReplacementFontName());
    FontStyleBox = TextBox(panel, "FontStyleBox");
    for (const auto& [entry, fallback] : kStyles) FontStyleBox->addItem(T(entry, fallback));
    FontSizeComboBox = TextBox(panel, "FontSizeComboBox");
    FontSizeComboBox->setEditable(true);
    FillValues(FontSizeComboBox, T(224, "Other"), kFontSizes, 14, " pt", "----------------");
    FontSizeComboBox->setCurrentIndex(7);  // 12 pt
    WidthGapComboBox = TextBox(panel, "WidthGapComboBox");
    HeightGapComboBox = TextBox(panel, "HeightGapComboBox");
    for (QComboBox* gaps : {WidthGapComboBox, HeightGapComboBox}) {
        gaps->setEditable(true);
        FillValues(gaps, T(224, "Other"), kGaps, 10, " %", "----------  ");
        gaps->setCurrentIndex(6);  // 100 %
    }
    // Holds the size, character gap and line gap rows in this order; the grid calls below take
    // them by index.
    std::vector<QWidget*> rows;
    for (const auto& [box, name] : {std::pair{FontSizeComboBox, "SizeRxSpinBtn"}, std::pair{WidthGapComboBox, "WidthGapRxSpinBtn"},
                                    std::pair{HeightGapComboBox, "HeightGapRxSpinBtn"}}) {
        const TSpinBox spin = SpinButtons(panel, box, name);
        // A structured binding cannot be captured by its plain name before C++20, so the pointer
        // is copied into a capture of the same name.
        connect(spin.up, &QToolButton::clicked, this, [this, box = box] { TextSpinClick(box, 1); });
        connect(spin.down, &QToolButton::clicked, this, [this, box = box] { TextSpinClick(box, -1); });
        rows.push_back(spin.row);
    }
    cbTextAntialiasing = new QCheckBox(T(10, "Anti-Alias"), panel);
    cbTextAntialiasing->setObjectName(QStringLiteral("cbTextAntialiasing"));
    cbTextAntialiasing->setChecked(true);
    FitToDigits(FontNameBox, 18);
    for (QComboBox* box : {FontSizeComboBox, WidthGapComboBox, HeightGapComboBox}) FitToDigits(box, 5);
    QGridLayout* grid = PanelGrid(panel);
    grid->addWidget(FontNameBox, 0, 0, 1, 4);
    grid->addWidget(FontStyleBox, 1, 0, 1, 2);
    grid->addWidget(rows[0], 1, 2, 1, 2);
    grid->addWidget(new QLabel(T(266, "Character gap"), panel), 2, 0);
    grid->addWidget(rows[1], 2, 1);
    grid->addWidget(new QLabel(T(267, "Line gap"), panel), 2, 2);
    grid->addWidget(rows[2], 2, 3);
    grid->addWidget(cbTextAntialiasing, 3, 0, 1, 4);
    for (QComboBox* box : {FontNameBox, FontStyleBox, FontSizeComboBox, WidthGapComboBox, HeightGapComboBox}) {
        // The activated signal comes from a user's choice and not from setCurrentIndex, so
        // LoadTextSettings and TextValueTyped can set rows without starting another
        // TextControlChanged.
        connect(box, &QComboBox::activated, this, [this, box] { TextControlChanged(box); });
        if (box->lineEdit() && box != FontNameBox) {
            // The first edit notes the current row and later ones leave the note alone.
            // TextValueTyped goes back to that row when the text is refused, and clears the note
            // either way.
            connect(box->lineEdit(), &QLineEdit::textEdited, this, [box] {
                if (!box->property(kSavedRow).isValid()) box->setProperty(kSavedRow, box->currentIndex());
            });
            connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box] { TextValueTyped(box); });
        } else if (box->lineEdit()) {
            connect(box->lineEdit(), &QLineEdit::editingFinished, this, [this, box] { TextControlChanged(box); });
        }
    }
    return panel;
}

QToolButton* TVectorForm::AddCurveTextButton(QWidget* panel, bool edit) {
    auto* b = new QToolButton(panel);
    b->setObjectName(edit ? QStringLiteral("sbCurveTextEdit") : QStringLiteral("sbCurveTextDraw"));
    b->setText(edit ? T(230, "Edit path text") : T(229, "Text on path"));
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(b, &QToolButton::clicked, this, [this, edit] { edit ? sbCurveTextEditClick() : sbCurveTextDrawClick(); });
    return b;
}

QString TVectorForm::TextSettingsPath() { return QDir(SettingsDir).filePath(QStringLiteral("VectorText.ini")); }

// Brings the stored choices into the boxes and, through SetTextFont, into the engine's text style.
// DrawClick runs it whenever the Text tool is chosen, so the boxes then return to what the file
// holds. Selected characters are not restyled by it.
void TVectorForm::LoadTextSettings() {
    if (!FontNameBox) return;
    const TVectorTextSettings s = TVectorTextSettings::Read(TextSettingsPath(), 0, 0, 0);
    // A stored font that is not in the list leaves the box on the font it shows.
    if (!s.FontName.isEmpty() && FontNameBox->findText(s.FontName) >= 0) FontNameBox->setCurrentText(s.FontName);
    // A stored row outside the box is brought to its nearest end: style row 9 becomes 3.
    FontStyleBox->setCurrentIndex(std::clamp(s.StyleIndex, 0, FontStyleBox->count() - 1));
    // "Other" and the separator stand for nothing stored: the default rows.
    FontSizeComboBox->setCurrentIndex(s.SizeIndex >= 2 ? std::min(s.SizeIndex, FontSizeComboBox->count() - 1) : 7);
    WidthGapComboBox->setCurrentIndex(s.WidthGapIndex >= 2 ? std::min(s.WidthGapIndex, WidthGapComboBox->count() - 1) : 6);
    HeightGapComboBox->setCurrentIndex(s.HeightGapIndex >= 2 ? std::min(s.HeightGapIndex, HeightGapComboBox->count() - 1) : 6);
    cbTextAntialiasing->setChecked(s.Antialias);
    TextSettingsChanged = true;
    SetTextFont();
}

// Rows are stored instead of values, so 18 pt is written as row 9. A typed size or gap stands in
// row 0, which LoadTextSettings takes as nothing stored and replaces with 12 pt or 100 %.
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

// Copies the boxes into the engine's TextStyle. TextControlChanged takes the values for the
// selected characters from there, so this has to run before it changes them.
void TVectorForm::SetTextFont() {
    TVecDraw* engine = Engine();
    if (!engine || !FontNameBox) return;
    TWordData& style = engine->TextEditor.TextStyle;
    const QString face = FontNameBox->currentText();
    std::fill(std::begin(style.Font.lfFaceName), std::end(style.Font.lfFaceName), u'\0');
    // At most 31 units are copied over the array just zeroed, so a long name is cut and still ends
    // in a null, where fromUtf16 stops reading.
    for (int i = 0; i < std::min<int>(int(face.size()), 31); ++i) style.Font.lfFaceName[i] = face[i].unicode();
    const int row = FontStyleBox->currentIndex();
    style.Font.lfWeight = row >= 2 ? 700 : 400;
    style.Font.lfItalic = row == 1 || row == 3;
    // A box without a number, or with 0, leaves the former size in place. The gaps below do
    // likewise and turn percent into a factor: "150 %" becomes 1.5.
    if (const int size = LeadingNumber(FontSizeComboBox->currentText()); size > 0) style.Font.lfHeight = size;
    if (const int gap = LeadingNumber(WidthGapComboBox->currentText()); gap > 0) style.CharGap = float(gap * 0.01);
    if (const int gap = LeadingNumber(HeightGapComboBox->currentText()); gap > 0) style.LineGap = float(gap * 0.01);
    if (const TMainImageForm* w = Window()) style.Color = w->ForegroundColorRef();
    engine->TextEditor.TextAntialias = cbTextAntialiasing->isChecked();
}

// Choices from the lists, typed values and arrow clicks all meet here: the row is put right, the
// style refreshed and, while text is being edited, the characters changed.
void TVectorForm::TextControlChanged(QComboBox* box) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    if (!engine) return;
    if (box == FontSizeComboBox || box == WidthGapComboBox || box == HeightGapComboBox) {
        const int row = box->currentIndex();
        // The separator in row 1 is no value, nor is row 0 while it still reads "Other". A row 0
        // that holds "30 pt" has a number and stays.
        if (row == 1 || (row == 0 && LeadingNumber(box->itemText(0)) == 0))
            box->setCurrentIndex(box == FontSizeComboBox ? 2 : 6);  // 6 pt, 100 %
    }
    SetTextFont();
    TextSettingsChanged = true;
    // The keys go back to the text, away from the panel's boxes.
    if (btTemp) btTemp->setFocus();
    // Outside text editing the refreshed style is all that is needed; no existing text is changed.
    if (!engine->TextEditor.TextEditing) return;
    // With nothing selected only the size changes the text: all of it.
    const bool selected = engine->TextEditor.HasSelection && engine->TextEditor.SelStart != engine->TextEditor.SelEnd;
    if (!selected && box != FontSizeComboBox) return;
    const TWordData& s = engine->TextEditor.TextStyle;
    // Each box passes on its own attribute alone, so a new size does not also hand one font to
    // characters of mixed fonts. The gap factors go back to whole percent by rounding, 1.5 to 150.
    if (box == FontNameBox) engine->TextEditor.ChangeFontSeletedWordData(QString::fromUtf16(s.Font.lfFaceName));
    else if (box == FontStyleBox)
        engine->TextEditor.ChangeStyleSeletedWordData(s.Font.lfWeight == 700, s.Font.lfItalic);
    else if (box == FontSizeComboBox) engine->TextEditor.ChangeSizeSeletedWordData(s.Font.lfHeight);
    else if (box == WidthGapComboBox) engine->TextEditor.ChangeWGapSeletedWordData(int(std::lround(s.CharGap * 100)));
    else if (box == HeightGapComboBox) engine->TextEditor.ChangeHGapSeletedWordData(int(std::lround(s.LineGap * 100)));
    RepaintDesign();
}

// Gaps pass without a check. On false the warning has already been shown, and the caller must not
// apply the value.
bool TVectorForm::TextValueKept(const QComboBox* box, int value) {
    if (box != FontSizeComboBox || FontHeightWithinLimit(value)) return true;
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.text = T(274, "A text can be at most %1 pt high: a taller one would not open again from the saved design. "
                          "The size stays as it was.")
                       .arg(QLocale().toString(kMaxFontHeight));
    platform::PresentMessage(request);
    return false;
}

void TVectorForm::TextValueTyped(QComboBox* box) {
    LOG_SCOPE("");
    const std::optional<int> v = TypedNumber(box->currentText());
    const int value = v.value_or(0);
    // Text without a number does not reach TextValueKept, so it is refused without a message.
    const bool taken = v && TextValueKept(box, value);
    const QVariant saved = box->property(kSavedRow);
    box->setProperty(kSavedRow, QVariant());
    if (!taken) {
        // Without a noted row the current one is kept. The clamp turns a row of -1, which means no
        // choice, into 0.
        const int row = saved.isValid() ? saved.toInt() : box->currentIndex();
        box->setCurrentIndex(std::clamp(row, 0, box->count() - 1));
    } else {
        // A typed "130" becomes "130 %" in row 0, even when the list has the same value. A gap
        // typed as 0 becomes "0 %", which TextControlChanged counts as no value and replaces with
        // 100 %.
        const QString text = QString::number(value) + (box == FontSizeComboBox ? QStringLiteral(" pt") : QStringLiteral(" %"));
        box->setItemText(0, text);
        box->setCurrentIndex(0);
    }
    // This runs after a refusal too, so the restored row is applied and the keyboard goes back to
    // the text.
    TextControlChanged(box);
}

// The arrows step by 1 from the shown value and not along the list: 24 pt goes up to 25 pt, which
// is kept in row 0.
void TVectorForm::TextSpinClick(QComboBox* box, int step) {
    LOG_SCOPE("");
    // A size or gap below 1 would draw nothing: the value stops at 1.
    const int v = std::max(1, LeadingNumber(box->currentText()) + step);
    // The refusal comes before the box is touched, so there is no row to restore.
    if (!TextValueKept(box, v)) return;
    const QString text = QString::number(v) + (box == FontSizeComboBox ? QStringLiteral(" pt") : QStringLiteral(" %"));
    box->setItemText(0, text);
    box->setCurrentIndex(0);
    TextControlChanged(box);
}

namespace {

// A value shown in a size or gap box: its row when the list has it, else the "Other" row.
void ShowBoxValue(QComboBox* box, int value, const QString& unit) {
    const QString text = QString::number(value) + unit;
    // The search starts at row 2, because row 0 may still hold an earlier free value and row 1 is
    // the separator.
    for (int row = 2; row < box->count(); ++row)
        if (box->itemText(row).trimmed() == text) {
            box->setCurrentIndex(row);
            return;
        }
    box->setItemText(0, text);
    box->setCurrentIndex(0);
}

} // namespace

// Works the opposite way to SetTextFont: the attributes at the caret go into the boxes.
void TVectorForm::ShowCaretAttributes() {
    TVecDraw* engine = Engine();
    const TWordData* w = engine ? engine->TextEditor.CaretAttributes() : nullptr;
    if (!w || !FontNameBox) return;
    // The blockers last until the method returns, so filling the boxes is not answered as if the
    // user had changed them.
    const QSignalBlocker a(FontNameBox), b(FontSizeComboBox), c(FontStyleBox), d(WidthGapComboBox), e(HeightGapComboBox);
    FontNameBox->setCurrentText(QString::fromUtf16(w->Font.lfFaceName));
    FontStyleBox->setCurrentIndex(StyleRow(w->Font.lfWeight >= 700, w->Font.lfItalic));
    // A LOGFONT height may be negative, so the size is shown without its sign.
    ShowBoxValue(FontSizeComboBox, std::abs(w->Font.lfHeight), QStringLiteral(" pt"));
    // The small addition keeps the cut to an integer from losing a percent: 1.15 held as 1.1499999
    // becomes about 115.1 and gives 115, where it could have given 114.
    ShowBoxValue(WidthGapComboBox, int((w->CharGap + 0.001) * 100), QStringLiteral(" %"));
    ShowBoxValue(HeightGapComboBox, int((w->LineGap + 0.001) * 100), QStringLiteral(" %"));
    // Typed characters go on in the caret's underline and strike-out (a style
    // change of selected characters leaves theirs as they are).
    engine->TextEditor.TextStyle.Font.lfUnderline = w->Font.lfUnderline;
    engine->TextEditor.TextStyle.Font.lfStrikeOut = w->Font.lfStrikeOut;
}
