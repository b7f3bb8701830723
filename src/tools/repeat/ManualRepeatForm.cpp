#include "tools/repeat/ManualRepeatForm.h"

#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/repeat/AutoRepeatForm.h"
#include "tools/repeat/RepeatCell.h"
#include "tools/repeat/core/RepeatLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <memory>

TManualRepeatForm* ManualRepeatForm = nullptr;

namespace mrform {

constexpr int vkReturn = 0x0D, vkKey1 = 0x31, vkKey6 = 0x36;
const char* const kDropItems[] = {"1/8", "1/4", "1/2", "3/4", "7/8"};
// The hot-key commands of the six functions, in the order of their keys 1 to 6.
const char* const kFunctionCommands[] = {"Normal", "VertDiv", "HorzDiv", "NormalFitIn", "VertFitIn", "HorzFitIn"};
// Window heights: the plain functions, Match Normal, Match Ver and Hor.
constexpr int kPlainHeight = 190, kMatchNormalHeight = 177, kMatchDropHeight = 210;
constexpr int kWidth = 246;

QPushButton* MakeFunctionButton(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setGeometry(place);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}

QSpinBox* MakeSpinEdit(QWidget* parent, const char* name, int min, int max, QRect place) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setRange(min, max);
    e->setGeometry(place);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QWidget* MakePanel(QWidget* parent, const char* name, QRect place) {
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    p->setGeometry(place);
    return p;
}

// The arrow between a match panel's cells, pointing to the hovered one.
QLabel* MakeArrow(QWidget* parent, const char* name, bool right) {
    QLabel* a = MakeLabel(parent, name, QString::fromUtf8(right ? "\u25B6" : "\u25C0"), {84, 22, 24, 24});
    a->setAlignment(Qt::AlignCenter);
    a->setVisible(right);
    return a;
}

} // namespace mrform

TManualRepeatForm::TManualRepeatForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ManualRepeatForm"));
    ManualRepeatForm = this;
    LoadLayerSection(texts_, "Repeat");
    LoadLayerSection(common_, "Common");
    LoadLayerSection(menu_, "MainMenu");
    setWindowTitle(Menu(45, "Manual Repeat"));
    // The layout's 209 pixels widened so the functions' texts show whole.
    setFixedSize(mrform::kWidth, mrform::kPlainHeight);

    auto* functions = mrform::MakePanel(this, "RzPanel1", {0, 0, mrform::kWidth, 76});
    rzbtNormal = mrform::MakeFunctionButton(functions, "rzbtNormal", Common(43, "NORMAL"), {2, 2, 120, 22});
    rzbtHDVer = mrform::MakeFunctionButton(functions, "rzbtHDVer", Common(73, "HALF DROP VER"), {2, 26, 120, 22});
    rzbtHDHor = mrform::MakeFunctionButton(functions, "rzbtHDHor", Common(74, "HALF DROP HOR"), {2, 50, 120, 22});
    rzbtMatchNormal = mrform::MakeFunctionButton(functions, "rzbtMatchNormal", Text(0, "MATCH NORMAL"), {124, 2, 120, 22});
    rzbtMatchVer = mrform::MakeFunctionButton(functions, "rzbtMatchVer", Text(2, "MATCH VER"), {124, 26, 120, 22});
    rzbtMatchHor = mrform::MakeFunctionButton(functions, "rzbtMatchHor", Text(4, "MATCH HOR"), {124, 50, 120, 22});
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QPushButton* b : {rzbtNormal, rzbtHDVer, rzbtHDHor})
        connect(b, &QPushButton::clicked, this, [this, b] { FunctionClick(b); });
    for (QPushButton* b : {rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor})
        connect(b, &QPushButton::clicked, this, [this, b] { FunctionMatchClick(b); });
    for (QPushButton* b : {rzbtNormal, rzbtHDVer, rzbtHDHor, rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor})
        group->addButton(b);
    rzbtNormal->setChecked(true);
    auto* separator = new QFrame(functions);
    separator->setObjectName(QStringLiteral("RzSeparator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(4, 74, mrform::kWidth - 8, 2);

    ManualPanel = mrform::MakePanel(this, "ManualPanel", {0, 78, mrform::kWidth, mrform::kMatchDropHeight - 78});
    const QRect page{0, 0, mrform::kWidth, mrform::kMatchDropHeight - 78};

    // The unit preview, the Size mode and the drop of the half-drops.
    PreViewPanel = mrform::MakePanel(ManualPanel, "PreViewPanel", page);
    auto* bevel = new QFrame(PreViewPanel);
    bevel->setObjectName(QStringLiteral("Bevel2"));
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(4, 4, 82, 75);
    Image1 = mrform::MakeLabel(PreViewPanel, "Image1", QString(), {6, 6, 78, 71});
    Image1->setScaledContents(true);
    RzCbIsSize = new QCheckBox(Text(7, "Size"), PreViewPanel);
    RzCbIsSize->setObjectName(QStringLiteral("RzCbIsSize"));
    RzCbIsSize->setGeometry(94, 5, 148, 22);
    connect(RzCbIsSize, &QCheckBox::clicked, this, [this] { RzCbIsSizeClick(); });
    LabelSize = mrform::MakeLabel(PreViewPanel, "LabelSize", Text(5, "Repeat"), {94, 6, 60, 20});
    LabelSize->setVisible(false);
    // The count of units across and down that Size stretches the target by.
    mrform::MakeLabel(PreViewPanel, "Label1", Text(6, "Size :"), {94, 30, 36, 22});
    spEditX = mrform::MakeSpinEdit(PreViewPanel, "spEditX", 1, 9999, {130, 30, 52, 22});
    LabelCross = mrform::MakeLabel(PreViewPanel, "LabelCross", QStringLiteral("X"), {182, 30, 10, 22});
    LabelCross->setAlignment(Qt::AlignCenter);
    spEditY = mrform::MakeSpinEdit(PreViewPanel, "spEditY", 1, 9999, {192, 30, 52, 22});
    for (QWidget* c : {static_cast<QWidget*>(spEditX), static_cast<QWidget*>(spEditY),
                       static_cast<QWidget*>(LabelCross)})
        c->setEnabled(false);
    LabelMax = mrform::MakeLabel(PreViewPanel, "LabelMax", Common(39, "Max"), {94, 56, 148, 20});
    ComboBoxWH = new QComboBox(PreViewPanel);
    ComboBoxWH->setObjectName(QStringLiteral("ComboBoxWH"));
    ComboBoxWH->setEditable(true);
    // A typed "7" is a drop of 7 pixels, never completed to the item "7/8".
    ComboBoxWH->setCompleter(nullptr);
    for (const char* item : mrform::kDropItems) ComboBoxWH->addItem(QLatin1String(item));
    ComboBoxWH->setCurrentIndex(-1);
    ComboBoxWH->setGeometry(94, 80, 80, 24);
    connect(ComboBoxWH, &QComboBox::activated, this, [this](int) { ComboBoxWH_Change(); });
    ComboBoxWH->lineEdit()->installEventFilter(this);
    connect(ComboBoxWH->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!updating_) ComboBoxWH_Change();
    });

    // Match Normal: back cell, forward cell, counter.
    NormalPanel = mrform::MakePanel(ManualPanel, "NormalPanel", page);
    RepeatCell1 = new TRepeatCell(NormalPanel, "RepeatCell1", {QStringLiteral("AB"), QStringLiteral("CD")});
    RepeatCell1->move(24, 6);
    StdArrowL = mrform::MakeArrow(NormalPanel, "StdArrowL", false);
    StdArrowR = mrform::MakeArrow(NormalPanel, "StdArrowR", true);
    RepeatCell2 = new TRepeatCell(NormalPanel, "RepeatCell2", {QStringLiteral("DC"), QStringLiteral("BA")});
    RepeatCell2->move(112, 6);
    stNormal = mrform::MakeLabel(NormalPanel, "stNormal", QStringLiteral("0"), {176, 22, 60, 24});

    // Match Ver: the right column stands the drop below the left one.
    VerPanel = mrform::MakePanel(ManualPanel, "VerPanel", page);
    RepeatCell5 = new TRepeatCell(VerPanel, "RepeatCell5", {QStringLiteral("AB"), QStringLiteral("CD")});
    RepeatCell5->move(24, 6);
    VerArrowL = mrform::MakeArrow(VerPanel, "VerArrowL", false);
    VerArrowR = mrform::MakeArrow(VerPanel, "VerArrowR", true);
    Panel3 = mrform::MakePanel(VerPanel, "Panel3", {112, 6, 56, 56});
    RepeatCell6 = new TRepeatCell(Panel3, "RepeatCell6", {QStringLiteral("DC"), QStringLiteral("BAB")});
    Panel4 = mrform::MakePanel(VerPanel, "Panel4", {112, 6, 56, 56});
    RepeatCell8 = new TRepeatCell(Panel4, "RepeatCell8", {QStringLiteral("DC"), QStringLiteral("ABA")});
    stVertical = mrform::MakeLabel(VerPanel, "stVertical", QStringLiteral("0"), {176, 22, 60, 24});
    LabelH = mrform::MakeLabel(VerPanel, "LabelH", Common(41, "Height"), {8, 72, 140, 22});
    spEditH = mrform::MakeSpinEdit(VerPanel, "spEditH", 0, 100, {156, 70, 80, 24});

    // Match Hor: the bottom band stands the drop right of the top one.
    HorPanel = mrform::MakePanel(ManualPanel, "HorPanel", page);
    RepeatCell3 = new TRepeatCell(HorPanel, "RepeatCell3", {QStringLiteral("AB"), QStringLiteral("CD")});
    RepeatCell3->move(24, 6);
    HozArrowL = mrform::MakeArrow(HorPanel, "HozArrowL", false);
    HozArrowR = mrform::MakeArrow(HorPanel, "HozArrowR", true);
    Panel1 = mrform::MakePanel(HorPanel, "Panel1", {112, 6, 56, 56});
    RepeatCell4 = new TRepeatCell(Panel1, "RepeatCell4", {QStringLiteral("DC"), QStringLiteral("BA"), QStringLiteral("C")});
    Panel2 = mrform::MakePanel(HorPanel, "Panel2", {112, 6, 56, 56});
    RepeatCell7 = new TRepeatCell(Panel2, "RepeatCell7", {QStringLiteral("DA"), QStringLiteral("BC"), QStringLiteral("A")});
    stHorizontal = mrform::MakeLabel(HorPanel, "stHorizontal", QStringLiteral("0"), {176, 22, 60, 24});
    LabelW = mrform::MakeLabel(HorPanel, "LabelW", Common(42, "Width"), {8, 72, 140, 22});
    spEditW = mrform::MakeSpinEdit(HorPanel, "spEditW", 0, 100, {156, 70, 80, 24});

    for (TRepeatCell* back : {RepeatCell1, RepeatCell3, RepeatCell5})
        back->OnClick = [this] { RecoverABCDDown(); };
    for (TRepeatCell* forward : {RepeatCell2, RepeatCell4, RepeatCell6, RepeatCell7, RepeatCell8})
        forward->OnClick = [this] { RepeatABCDDown(); };
    for (TRepeatCell* cell : {RepeatCell1, RepeatCell2, RepeatCell3, RepeatCell4, RepeatCell5, RepeatCell6,
                              RepeatCell7, RepeatCell8})
        cell->OnHover = [this, cell] { SelectFocus(cell); };
    for (QSpinBox* drop : {spEditH, spEditW})
        connect(drop, &QSpinBox::valueChanged, this, [this, drop] { spEditChange(drop); });
    ShowPanel(PreViewPanel);

    rptPopupMenu = new QMenu(this);
    rptPopupMenu->setObjectName(QStringLiteral("rptPopupMenu"));
    const std::pair<const char*, QString> items[] = {
        {"Nomal1", Common(43, "Nomal")},           {"HaltdropVer1", Common(73, "Halt drop Ver.")},
        {"HalfdropHor1", Common(74, "Half drop Hor.")}, {"MatchNomal1", Menu(46, "Match Nomal")},
        {"HalfDropVer1", Menu(47, "Half Drop Ver.")},    {"HalfDropHor2", Menu(48, "Half Drop Hor.")}};
    int tag = 1;
    for (const auto& [name, text] : items) {
        QAction* a = rptPopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, tag] { Nomal1Click(tag); });
        ++tag;
    }
    MakeMenuHintByShortcut();
    MatchCount = 0;
}

TManualRepeatForm::~TManualRepeatForm() {
    if (ManualRepeatForm == this) ManualRepeatForm = nullptr;
}

QString TManualRepeatForm::Text(int index, const char* fallback) const { return SectionText(texts_, index, fallback); }
QString TManualRepeatForm::Common(int index, const char* fallback) const {
    return SectionText(common_, index, fallback);
}
QString TManualRepeatForm::Menu(int index, const char* fallback) const { return SectionText(menu_, index, fallback); }

TMainImageForm* TManualRepeatForm::Window() const {
    return ActiveDesignWindow();
}

QPushButton* TManualRepeatForm::FunctionButton(int function) const {
    QPushButton* const buttons[] = {rzbtNormal, rzbtHDVer, rzbtHDHor, rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor};
    return function >= 0 && function < 6 ? buttons[function] : nullptr;
}

void TManualRepeatForm::ClickFunction(QPushButton* button) {
    if (button == rzbtNormal || button == rzbtHDVer || button == rzbtHDHor)
        FunctionClick(button);
    else
        FunctionMatchClick(button);
}

void TManualRepeatForm::MakeMenuHintByShortcut() {
    if (!TexActionManager) return;
    for (int f = 0; f < 6; ++f)
        FunctionButton(f)->setToolTip(
            TexActionManager->GetShortCutHint(QStringLiteral("ManualRepeat"), QLatin1String(mrform::kFunctionCommands[f])));
}

// ---- life cycle ------------------------------------------------------------------------

void TManualRepeatForm::InitForm(bool) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) {
        PostExitMessage();
        return;
    }
    const platform::TRegionRect b = w->WorkArea->Bounds;
    // The unit is the selection: without one there is nothing to repeat.
    if (!w->WorkArea->HasSelection() || b.right <= b.left || b.bottom <= b.top) {
        if (!w->RepeatShown()) {
            platform::MessageDlg(FormText(MessageTable(), 43, QStringLiteral("The selection is empty.")),
                                 platform::mtInformation, platform::mbOKOnly);
            PostExitMessage();
        }
        return;
    }
    TWaitCursor wait;
    UnitRect = TTileRect{b.left, b.top, b.right, b.bottom};
    UnitWidth = UnitRect.Width();
    UnitHeight = UnitRect.Height();
    if (w->Bitmap()->BitsPerPixel == 8 && w->Palette) w->Palette->GetRGBQuads(PaletteQuads.data(), 256);
    if (w->RepeatShown()) return;
    ManualPanel->show();
    ManualPanel->raise();
    CurrentFunction = mrNormal;
    TargetRect = UnitRect;
    TargetWidth = UnitWidth;
    TargetHeight = UnitHeight;
    w->iMainImage->SubRect = TTileRect{0, 0, 0, 0};
    started_ = true;
    InitMan_RepForm();
}

void TManualRepeatForm::InitMan_RepForm() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    ManualPanel->show();
    ManualPanel->raise();
    RzCbIsSize->setChecked(false);
    RzCbIsSizeClick();
    LabelSize->setText(Text(5, "Repeat"));
    HorDropBelowHalf = VerDropBelowHalf = 0;
    updating_ = true;
    spEditW->setMaximum(std::max(UnitWidth - 1, 0));
    spEditH->setMaximum(std::max(UnitHeight - 1, 0));
    updating_ = false;
    HorDrop = UnitWidth / 2;
    VerDrop = UnitHeight / 2;
    int storedWidth = 0, storedHeight = 0;
    ReadIniFile(storedWidth, storedHeight);
    TSvLayerImage* view = w->iMainImage;
    view->InitBackGround(BACK_REPEAT);
    view->SetSubVisible(true);
    view->SetSubEnabled(true);
    // The preview covers the whole design; only the target area shows it.
    view->SubFullCanvas = true;
    QPushButton* choice = rzbtNormal;
    if (!ResetMatchCount) {
        // A stored drop is taken within what this unit can show.
        if (MatchType == 1) {
            choice = rzbtMatchNormal;
        } else if (MatchType == 2) {
            VerDrop = ClampRepeatDrop(storedHeight, UnitHeight);
            choice = rzbtMatchVer;
        } else if (MatchType == 3) {
            HorDrop = ClampRepeatDrop(storedWidth, UnitWidth);
            choice = rzbtMatchHor;
        }
    }
    updating_ = true;
    spEditW->setValue(HorDrop);
    spEditH->setValue(VerDrop);
    updating_ = false;
    spEditChange(spEditW);
    spEditChange(spEditH);
    choice->setChecked(true);
    ClickFunction(choice);
    ResetMatchCount = true;
}

bool TManualRepeatForm::ExitForm() {
    LOG_SCOPE("");
    if (!started_) return true;
    started_ = false;
    WriteIniFile();
    if (TMainImageForm* w = Window()) {
        TSvLayerImage* view = w->iMainImage;
        view->SetSubVisible(false);
        view->SetSubEnabled(false);
        view->SubFullCanvas = false;
        view->ExitBackGround(BACK_REPEAT);
        view->Repaint();
    }
    return true;
}

void TManualRepeatForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    PostExitMessage();
}

// ---- Repeat.ini ------------------------------------------------------------------------

namespace mrform {
QString RepeatIniPath() {
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Repeat.ini"));
}
} // namespace mrform

void TManualRepeatForm::ReadIniFile(int& storedWidth, int& storedHeight) {
    TMainImageForm* w = Window();
    const QString path = mrform::RepeatIniPath();
    storedWidth = storedHeight = 0;
    MatchType = MatchCount = 0;
    ResetMatchCount = true;
    if (!w || path.isEmpty()) return;
    const platform::TIniFile ini(path);
    const int index = ini.ReadInteger(QStringLiteral("Key"), QStringLiteral("Index"), -1);
    const TTileRect stored{ini.ReadInteger(QStringLiteral("WorkArea"), QStringLiteral("Left"), 0),
                           ini.ReadInteger(QStringLiteral("WorkArea"), QStringLiteral("Top"), 0),
                           0, 0};
    const int width = ini.ReadInteger(QStringLiteral("WorkArea"), QStringLiteral("Width"), 0);
    const int height = ini.ReadInteger(QStringLiteral("WorkArea"), QStringLiteral("Height"), 0);
    // The stored match state belongs to one window's one work area.
    if (index != w->WindowNumber || stored.left != UnitRect.left || stored.top != UnitRect.top ||
        width != UnitWidth || height != UnitHeight)
        return;
    MatchType = ini.ReadInteger(QStringLiteral("Match"), QStringLiteral("Type"), 0);
    MatchCount = ini.ReadInteger(QStringLiteral("Match"), QStringLiteral("Count"), 0);
    storedWidth = ini.ReadInteger(QStringLiteral("Match"), QStringLiteral("Width"), 0);
    storedHeight = ini.ReadInteger(QStringLiteral("Match"), QStringLiteral("Height"), 0);
    ResetMatchCount = false;
}

void TManualRepeatForm::WriteIniFile() {
    TMainImageForm* w = Window();
    const QString path = mrform::RepeatIniPath();
    if (!w || path.isEmpty()) return;
    platform::TIniFile ini(path);
    ini.WriteInteger(QStringLiteral("Key"), QStringLiteral("Index"), w->WindowNumber);
    ini.WriteInteger(QStringLiteral("WorkArea"), QStringLiteral("Left"), UnitRect.left);
    ini.WriteInteger(QStringLiteral("WorkArea"), QStringLiteral("Top"), UnitRect.top);
    ini.WriteInteger(QStringLiteral("WorkArea"), QStringLiteral("Width"), UnitWidth);
    ini.WriteInteger(QStringLiteral("WorkArea"), QStringLiteral("Height"), UnitHeight);
    ini.WriteInteger(QStringLiteral("Match"), QStringLiteral("Type"), MatchType);
    ini.WriteInteger(QStringLiteral("Match"), QStringLiteral("Width"), HorDrop);
    ini.WriteInteger(QStringLiteral("Match"), QStringLiteral("Height"), VerDrop);
    ini.WriteInteger(QStringLiteral("Match"), QStringLiteral("Count"), MatchCount);
}

// ---- functions and drops ---------------------------------------------------------------

void TManualRepeatForm::FunctionClick(QPushButton* sender) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    updating_ = true;
    const bool vertical = sender == rzbtHDVer;
    if (sender == rzbtNormal) {
        CurrentFunction = mrNormal;
        ComboBoxWH->setEnabled(false);
        LabelMax->setEnabled(false);
    } else if (vertical || sender == rzbtHDHor) {
        CurrentFunction = vertical ? mrHalfDropVer : mrHalfDropHor;
        QSpinBox* drop = vertical ? spEditH : spEditW;
        ComboBoxWH->setEnabled(true);
        ComboBoxWH->setCurrentIndex(-1);
        ComboBoxWH->setEditText(QString::number(vertical ? VerDrop : HorDrop));
        LabelMax->setEnabled(true);
        LabelMax->setText(Common(39, "Max") + QStringLiteral(" : %1").arg(drop->maximum()));
    }
    updating_ = false;
    ShowPanel(PreViewPanel);
    DrawUnitPreview();
    w->iMainImage->SetSubVisible(true);
    SetRepeatImage();
    setFixedHeight(mrform::kPlainHeight);
    MatchType = 0;
}

void TManualRepeatForm::FunctionMatchClick(QPushButton* sender) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    w->iMainImage->SetSubVisible(false);
    if (ResetMatchCount) MatchCount = 0;
    if (sender == rzbtMatchNormal) {
        CurrentFunction = mrMatchNormal;
        ShowPanel(NormalPanel);
        setFixedHeight(mrform::kMatchNormalHeight);
        MatchType = 1;
    } else if (sender == rzbtMatchVer) {
        CurrentFunction = mrMatchVer;
        ShowPanel(VerPanel);
        setFixedHeight(mrform::kMatchDropHeight);
        spEditH->setValue(VerDrop);
        LabelH->setText(Common(41, "Height") + QStringLiteral(" (0 - %1)").arg(spEditH->maximum()));
        MatchType = 2;
        spEditH->setFocus();
    } else if (sender == rzbtMatchHor) {
        CurrentFunction = mrMatchHor;
        ShowPanel(HorPanel);
        setFixedHeight(mrform::kMatchDropHeight);
        spEditW->setValue(HorDrop);
        LabelW->setText(Common(42, "Width") + QStringLiteral(" (0 - %1)").arg(spEditW->maximum()));
        MatchType = 3;
        spEditW->setFocus();
    }
    ShowCounter();
    SetRepeatImage();
}

void TManualRepeatForm::ShowPanel(QWidget* panel) {
    for (QWidget* p : {PreViewPanel, NormalPanel, VerPanel, HorPanel}) p->setVisible(p == panel);
    panel->raise();
}

void TManualRepeatForm::ShowCounter() {
    QLabel* counter = CurrentFunction == mrMatchVer   ? stVertical
                      : CurrentFunction == mrMatchHor ? stHorizontal
                                                      : stNormal;
    counter->setText(QString::number(MatchCount));
}

bool TManualRepeatForm::IsCustomDropText() const {
    const QString text = ComboBoxWH->currentText();
    for (const char* item : mrform::kDropItems)
        if (text == QLatin1String(item)) return false;
    return true;
}

void TManualRepeatForm::SetDropText(int drop) {
    updating_ = true;
    ComboBoxWH->setEditText(QString::number(drop));
    updating_ = false;
}

bool TManualRepeatForm::ApplyTypedDrop() {
    bool integer = false;
    const qlonglong typed = ComboBoxWH->currentText().trimmed().toLongLong(&integer);
    if (!integer) return false;
    // A drop beyond what the unit can show is taken at its limit (and a
    // negative one at 0) before it reaches the repeat's geometry.
    if (rzbtHDVer->isChecked()) {
        VerDrop = ClampRepeatDrop(typed, UnitHeight);
        spEditH->setValue(VerDrop);
        SetDropText(VerDrop);
    } else if (rzbtHDHor->isChecked()) {
        HorDrop = ClampRepeatDrop(typed, UnitWidth);
        spEditW->setValue(HorDrop);
        SetDropText(HorDrop);
    }
    return true;
}

void TManualRepeatForm::ComboBoxWH_Change() {
    LOG_SCOPE("");
    const int item = ComboBoxWH->findText(ComboBoxWH->currentText());
    const bool chosen = item >= 0 && !IsCustomDropText();
    if (chosen && (CurrentFunction == mrHalfDropVer || CurrentFunction == mrHalfDropHor)) {
        if (CurrentFunction == mrHalfDropHor) {
            HorDrop = RepeatDropOfItem(item, UnitWidth);
            spEditW->setValue(HorDrop);
        } else {
            VerDrop = RepeatDropOfItem(item, UnitHeight);
            spEditH->setValue(VerDrop);
        }
        SetRepeatImage();
        return;
    }
    if (!IsCustomDropText()) return;
    const QString text = ComboBoxWH->currentText().trimmed();
    // A box being emptied to type anew is left alone.
    if (text.isEmpty() || text == QLatin1String("-")) return;
    if (!ApplyTypedDrop()) {
        SetDropText(0);
        return;
    }
    SetRepeatImage();
}

bool TManualRepeatForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && ComboBoxWH && watched == ComboBoxWH->lineEdit()) {
        ComboBoxWH_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TManualRepeatForm::ComboBoxWH_DblClick() {
    ComboBoxWH->setFocus();
    ComboBoxWH->lineEdit()->selectAll();
}

void TManualRepeatForm::spEditChange(QSpinBox* sender) {
    if (updating_) return;
    const int v = sender->value();
    if (sender == spEditH) {
        VerDropBelowHalf = v < UnitHeight / 2 ? 1 : 0;
        Panel3->setVisible(VerDropBelowHalf == 0);
        Panel4->setVisible(VerDropBelowHalf == 1);
        VerDrop = v;
    } else {
        HorDropBelowHalf = v < UnitWidth / 2 ? 1 : 0;
        Panel1->setVisible(HorDropBelowHalf == 0);
        Panel2->setVisible(HorDropBelowHalf == 1);
        HorDrop = v;
    }
}

void TManualRepeatForm::RzCbIsSizeClick() {
    SizeMode = RzCbIsSize->isChecked();
    for (QWidget* c : {static_cast<QWidget*>(spEditX), static_cast<QWidget*>(spEditY),
                       static_cast<QWidget*>(LabelCross)})
        c->setEnabled(SizeMode);
}

void TManualRepeatForm::DrawUnitPreview() {
    TMainImageForm* w = Window();
    if (!w || UnitWidth <= 0 || UnitHeight <= 0) return;
    // The unit as the design shows it, at most the preview's size times four.
    const int width = std::min(UnitWidth, 312), height = std::min(UnitHeight, 284);
    QImage unit(width, height, QImage::Format_RGB32);
    TUnionBitmap& design = *w->Bitmap();
    const bool eight = design.BitsPerPixel == 8;
    if (!design.BeginScanLine()) return;
    for (int j = 0; j < height; ++j) {
        const int y = UnitRect.top + int(std::int64_t(j) * UnitHeight / height);
        const std::uint8_t* row = design.GetScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(unit.scanLine(j));
        for (int i = 0; i < width && row; ++i) {
            const int x = UnitRect.left + int(std::int64_t(i) * UnitWidth / width);
            if (eight) {
                const platform::RGBQUAD& q = PaletteQuads[row[x]];
                out[i] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            } else {
                const std::uint8_t* p = row + 3 * std::size_t(x);
                out[i] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    design.EndScanLine();
    Image1->setPixmap(QPixmap::fromImage(unit));
}

void TManualRepeatForm::SelectFocus(TRepeatCell* cell) {
    const bool left = cell == RepeatCell1 || cell == RepeatCell3 || cell == RepeatCell5;
    QLabel* l = nullptr;
    QLabel* r = nullptr;
    if (cell == RepeatCell1 || cell == RepeatCell2) {
        l = StdArrowL, r = StdArrowR;
    } else if (cell == RepeatCell3 || cell == RepeatCell4 || cell == RepeatCell7) {
        l = HozArrowL, r = HozArrowR;
    } else {
        l = VerArrowL, r = VerArrowR;
    }
    l->setVisible(left);
    r->setVisible(!left);
}

// ---- commands ----------------------------------------------------------------------------

void TManualRepeatForm::Nomal1Click(int tag) {
    QPushButton* button = FunctionButton(tag - 1);
    if (!button) return;
    ClickFunction(button);
    button->setChecked(true);
}

void TManualRepeatForm::ExecuteHotKey(const QString& command) {
    LOG_SCOPE("");
    for (int f = 0; f < 6; ++f) {
        if (command != QLatin1String(mrform::kFunctionCommands[f])) continue;
        QPushButton* button = FunctionButton(f);
        if (!button->isChecked()) {
            button->setChecked(true);
            ClickFunction(button);
        }
        return;
    }
}

void TManualRepeatForm::iMainImageKeyDown(int& key, Qt::KeyboardModifiers) {
    LOG_SCOPE("");
    if (key >= mrform::vkKey1 && key <= mrform::vkKey6) {
        QPushButton* button = FunctionButton(key - mrform::vkKey1);
        if (!button->isChecked()) {
            ClickFunction(button);
            button->setChecked(true);
        }
        key = 0;
        return;
    }
    if (key != mrform::vkReturn) return;
    key = 0;
    if (!IsCustomDropText()) return;
    ApplyTypedDrop();
    SetRepeatImage();
    if (TMainImageForm* w = Window()) w->iMainImage->Repaint();
}

void TManualRepeatForm::PaletteMenuCommand(const QString& entry, int) {
    if (entry == QLatin1String("close1")) sbARExitClick();
}

void TManualRepeatForm::sbARExitClick() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (w && w->AutoRepeatMode && !EndAutoRepeatView(*w, texts_)) return;
    PostExitMessage();
}

void TManualRepeatForm::SuperChange() {
    TMainImageForm* w = Window();
    if (!w || w->AutoRepeatMode) return;
    SetRepeatImage();
    w->iMainImage->Repaint();
}

TToolDescriptor ManualRepeatTool() {
    TToolDescriptor tool;
    tool.number = toolManualRepeat;
    tool.name = "ManualRepeat";
    tool.button = "sbManualRepeat";
    tool.windowClass = "TManualRepeatForm";
    tool.hotKeyCategory = "ManualRepeat";
    tool.hotKeyName = "ManualRepeat";
    tool.maker = [] { return std::make_unique<TManualRepeatForm>(); };
    return tool;
}
