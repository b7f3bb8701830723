/*
 * Asks for the size, resolution and orientation of a new canvas and keeps the answer in
 * CanvasInfor, with the sides in dots. Every control edits that structure at once, and
 * UpdateControls then rewrites the list, the boxes and the unit labels from it, so the unit shown
 * never alters the stored size. Because rewriting controls sends the same signals as typing,
 * filling_ is raised meanwhile and the handlers stay out. The dialog result tells whether the
 * answer counts: Cancel does not put CanvasInfor back.
 */
#include "image/window/NewCanvasForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "image/window/CanvasDialogSupport.h"
#include "foundation/EnvironmentForm.h"
#include "image/window/core/CanvasUnits.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "foundation/core/ErrorLog.h"

#include <algorithm>
#include <tuple>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>

// Builds the controls, connects them, and runs FormCreate last, because that fills the list and
// the boxes and needs them all to exist.
TNewCanvasForm::TNewCanvasForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("NewCanvasForm"));
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("NewCanvas"));
    ApplyDefaultFont(this);
    setWindowTitle(FormText(Strings, 0, QStringLiteral("New Canvas")));
    const TCanvasDialogColumns columns = CanvasDialogColumns(this);
    above_ = columns.above;

    GroupBox1 = new QGroupBox(FormText(Strings, 1, QStringLiteral("   Paper Size   ")), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* paper = new QGridLayout(GroupBox1);
    Label1 = MakeDialogLabel(GroupBox1, "Label1", FormText(Strings, 2, QStringLiteral("Size Type :")));
    cbSizeType = new QComboBox(GroupBox1);
    cbSizeType->setObjectName(QStringLiteral("cbSizeType"));
    paper->addWidget(Label1, 0, 0);
    paper->addWidget(cbSizeType, 0, 1, 1, 2);
    Label1->setBuddy(cbSizeType);
    Label2 = MakeDialogLabel(GroupBox1, "Label2", CaptionWithColon(42, QStringLiteral("Width")));
    edWidth = MakeLengthEdit(GroupBox1, "edWidth");
    Label3 = MakeDialogLabel(GroupBox1, "Label3", QStringLiteral("Cm"));
    Label4 = MakeDialogLabel(GroupBox1, "Label4", CaptionWithColon(41, QStringLiteral("Height")));
    edHeight = MakeLengthEdit(GroupBox1, "edHeight");
    Label5 = MakeDialogLabel(GroupBox1, "Label5", QStringLiteral("Cm"));
    Label6 = MakeDialogLabel(GroupBox1, "Label6", FormText(Strings, 3, QStringLiteral("Resolution :")));
    seDPI = new QSpinBox(GroupBox1);
    seDPI->setObjectName(QStringLiteral("seDPI"));
    // The range must come before the value: a new QSpinBox goes only up to 99 and would cut 160
    // down to that.
    seDPI->setRange(MinCanvasDPI, MaxCanvasDPI);
    seDPI->setValue(160);
    Label7 = MakeDialogLabel(GroupBox1, "Label7", FormText(Strings, 4, QStringLiteral("Range : 50 - 1000 DPI")));
    AddSizeRow(paper, 1, Label2, edWidth, Label3);
    AddSizeRow(paper, 2, Label4, edHeight, Label5);
    AddSizeRow(paper, 3, Label6, seDPI, Label7);
    // The sides can be typed only for the user-defined size, and FormCreate never starts with that
    // one.
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(edWidth), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(edHeight)})
        w->setEnabled(false);
    columns.left->addWidget(GroupBox1);

    GroupBox2 = new QGroupBox(FormText(Strings, 5, QStringLiteral("   Paper Orientation   ")), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* orientation = new QHBoxLayout(GroupBox2);
    rbPort = new QRadioButton(FormText(Strings, 6, QStringLiteral("Portrait")), GroupBox2);
    rbPort->setObjectName(QStringLiteral("rbPort"));
    // Matches the Orientation 0 that FormCreate sets, just as item 0 of rgUnit below matches its
    // suCm.
    rbPort->setChecked(true);
    rbLand = new QRadioButton(FormText(Strings, 7, QStringLiteral("Landscape")), GroupBox2);
    rbLand->setObjectName(QStringLiteral("rbLand"));
    orientation->addWidget(rbPort);
    orientation->addWidget(rbLand);
    columns.left->addWidget(GroupBox2);
    columns.left->addStretch();

    rgUnit = new TRadioGroup(FormText(Strings, 8, QStringLiteral("   Unit   ")),
                             {QStringLiteral("Cm"), QStringLiteral("Inch"), QStringLiteral("Dot")}, this);
    rgUnit->setObjectName(QStringLiteral("rgUnit"));
    rgUnit->SetItemIndex(0);
    BtnOK = new QPushButton(FormText(Strings, 10, QStringLiteral("OK")), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(FormText(Strings, 11, QStringLiteral("Cancel")), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnDefault = new QPushButton(FormText(Strings, 9, QStringLiteral("Default")), this);
    BtnDefault->setObjectName(QStringLiteral("BtnDefault"));
    for (QWidget* w : {BtnOK, BtnCancel, BtnDefault})
        columns.right->addWidget(w);
    columns.right->addStretch();
    columns.right->addWidget(rgUnit);

    // The signal also comes when FillList clears and refills the list; only a choice made by the
    // user may get through.
    connect(cbSizeType, &QComboBox::currentIndexChanged, this, [this] { if (!filling_) cbSizeTypeChange(); });
    connect(edWidth, &TNumEdit::OnChange, this, &TNewCanvasForm::edWidthChange);
    connect(edHeight, &TNumEdit::OnChange, this, &TNewCanvasForm::edHeightChange);
    // The filter lets eventFilter see the focus arriving in the two boxes.
    edWidth->installEventFilter(this);
    edHeight->installEventFilter(this);
    connect(seDPI, &QSpinBox::valueChanged, this, [this] { if (!filling_) seDPIChange(); });
    connect(seDPI, &QSpinBox::editingFinished, this, &TNewCanvasForm::seDPIExit);
    SelectAllOnClick(seDPI);
    // clicked, unlike toggled, comes only from a click, and only from the button that was pressed.
    connect(rbPort, &QRadioButton::clicked, this, &TNewCanvasForm::rbPortClick);
    connect(rbLand, &QRadioButton::clicked, this, &TNewCanvasForm::rbLandClick);
    connect(rgUnit, &TRadioGroup::Click, this, &TNewCanvasForm::rgUnitClick);
    connect(BtnOK, &QPushButton::clicked, this, &TNewCanvasForm::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnDefault, &QPushButton::clicked, this, &TNewCanvasForm::BtnDefaultClick);
    FormCreate();
}

// Adds a note above the columns for the case where the canvas is meant for a drawing. It relies on
// above_ and the finished layout, so it can only follow the constructor.
void TNewCanvasForm::ForDrawing() {
    auto* why = MakeDialogLabel(this, "lbWhy",
                                FormText(Strings, 12, QStringLiteral("A drawing has no canvas of its own: choose the canvas "
                                                                     "it opens on.")));
    why->setWordWrap(true);
    // As wide as the dialog's columns: the note wraps over them rather than widen them.
    layout()->activate();
    // At least 30 average characters wide, even if the dialog is narrower. With a dialog width of
    // 400, margins of 11 on each side and characters of 7, the note gets 378 rather than 210.
    why->setFixedWidth(std::max(why->fontMetrics().averageCharWidth() * 30, width() - layout()->contentsMargins().left() -
                                                                                 layout()->contentsMargins().right()));
    above_->addWidget(why);
}

void TNewCanvasForm::FormCreate() {
    LOG_SCOPE("");
    CanvasInfor.Orientation = 0;
    SizeUnit = suCm;
    const platform::TIniFile ini(status::FileName());
    // Clamped before it is narrowed to 16 bits. The other way round, a stored 65636 would wrap to
    // 100 and pass as a valid resolution.
    CanvasInfor.DPI = std::uint16_t(ClampCanvasDPI(ini.ReadInteger(QStringLiteral("CanvasInfor"), QStringLiteral("DPI"), 160)));
    int n = ini.ReadInteger(QStringLiteral("MainImage"), QStringLiteral("Size"), 0);
    // A stored user size carries no width or height, and an unknown type no
    // paper: both start from A4.
    if (PaperEntryOfSizeType(n) < 0 || n == cstUser) n = cstA4;
    SetCanvasSizeType(CanvasInfor, n, 0, 0);
    {
        // Without the guard, seDPIChange would run here and call UpdateControls while the paper
        // list is still empty.
        filling_ = true;
        seDPI->setValue(CanvasInfor.DPI);
        filling_ = false;
    }
    InitControls(n);
}

// Rebuilds the list, because its texts depend on unit and resolution. Clearing loses the
// selection, so callers pass the entry to select, read before the call. filling_ is false on
// return, even if the caller had raised it.
void TNewCanvasForm::FillList(int unit, int dpi, bool spaced, int select) {
    filling_ = true;
    cbSizeType->clear();
    for (int i = 0; i < PaperEntryCount; ++i) cbSizeType->addItem(PaperEntryText(i, unit, dpi, spaced));
    cbSizeType->setCurrentIndex(select);
    filling_ = false;
}

void TNewCanvasForm::UpdateControls() {
    const bool portrait = CanvasInfor.Orientation == 0;
    // In landscape the two stored sides change places for display; BoxChange applies the same
    // mapping on the way back.
    const std::int32_t w = portrait ? CanvasInfor.Width : CanvasInfor.Height;
    const std::int32_t h = portrait ? CanvasInfor.Height : CanvasInfor.Width;
    const int dpi = SizeUnit == suDot ? seDPI->value() : Dpi();
    FillList(SizeUnit, dpi, false, cbSizeType->currentIndex());
    // Raised again, since FillList has just lowered it. Otherwise BoxChange could turn the rounded
    // text of a box back into dots and overwrite the exact size.
    filling_ = true;
    // A paper's sides read as the paper is measured (A4: 21.0 x 29.7 cm,
    // 8.27 x 11.69 inch), not as its whole dots come back to a length.
    const int entry = cbSizeType->currentIndex();
    const bool paper = entry >= 0 && entry < UserDefinedEntry && SizeUnit != suDot;
    for (const auto& [box, dots, across] : {std::tuple{edWidth, w, true}, std::tuple{edHeight, h, false}}) {
        // A user-defined size, or any size shown in dots, is worked out from the stored dots.
        if (!paper) {
            box->SetValue(LengthOfDots(dots, SizeUnit, Dpi()));
            continue;
        }
        const int tenths = PaperTenthsOfMillimetre(SizeTypeOfPaperEntry(entry), CanvasInfor.Orientation, across);
        // From tenths of a millimetre, 100 to the centimetre and 254 to the inch: A4's 2100 across
        // gives 21.0 cm or 8.27 inch.
        const double length = SizeUnit == suCm ? tenths / 100.0 : tenths / 254.0;
        box->SetValue(length);
        // Sets the text again to fix the number of decimals, so that a whole value reads 21.0 and
        // not 21.
        box->setText(QString::number(length, 'f', SizeUnit == suCm ? 1 : 2));
    }
    filling_ = false;
    const QString unit = SizeUnit == suInch ? QStringLiteral("Inch") : SizeUnit == suCm ? QStringLiteral("Cm")
                                                                                         : QStringLiteral("Dot");
    Label3->setText(unit);
    Label5->setText(unit);
}

void TNewCanvasForm::InitControls(int sizeType) {
    const int entry = PaperEntryOfSizeType(sizeType);
    // An unknown size type selects the first entry. The selection has to be in the list before
    // UpdateControls, which reads the current entry from there.
    FillList(SizeUnit, Dpi(), false, entry < 0 ? 0 : entry);
    UpdateControls();
}

void TNewCanvasForm::SetUserSize(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(edWidth), static_cast<QWidget*>(Label4),
                       static_cast<QWidget*>(edHeight)})
        w->setEnabled(on);
    // The orientation applies to papers only; for a user size the two boxes say it all.
    // CanvasInfor.Orientation keeps its value, though, and still decides which side each box
    // edits.
    GroupBox2->setEnabled(!on);
}

// Choosing the user-defined entry changes only the type, so the sides of the previous paper stay
// as the starting values. With no entry selected, just the display is refreshed.
void TNewCanvasForm::cbSizeTypeChange() {
    LOG_SCOPE("");
    const int entry = cbSizeType->currentIndex();
    if (entry == UserDefinedEntry) {
        CanvasInfor.SizeType = cstUser;
        SetUserSize(true);
        // Only after SetUserSize, as a disabled box cannot take the focus. Focus set from code has
        // a reason that eventFilter ignores, so no message can come up here.
        edWidth->setFocus();
    } else if (entry >= 0) {
        SetCanvasSizeType(CanvasInfor, SizeTypeOfPaperEntry(entry), 0, 0);
        SetUserSize(false);
        cbSizeType->setFocus();
    }
    UpdateControls();
}

void TNewCanvasForm::BoxChange(TNumEdit* box, bool widthBox) {
    if (filling_) return;
    const double v = box->Value();
    // Written this way round to turn away NaN as well as zero and negative values. The last valid
    // size then stays in CanvasInfor while a box is empty or half typed.
    if (!(v > 0)) return;
    const std::int32_t dots = DotsOfLength(v, SizeUnit, Dpi(), false);
    // widthBox == portrait picks the side: the width box in portrait and the height box in
    // landscape write Width, the other two cases write Height.
    const bool portrait = CanvasInfor.Orientation == 0;
    (widthBox == portrait ? CanvasInfor.Width : CanvasInfor.Height) = dots;
}

void TNewCanvasForm::edWidthChange() { BoxChange(edWidth, true); }
void TNewCanvasForm::edHeightChange() { BoxChange(edHeight, false); }

// Complains about the very box being entered when it holds no value above 0, and then gives it the
// focus back after the message.
void TNewCanvasForm::EnterBox(TNumEdit* box) {
    if (box->Value() > 0) return;
    platform::MessageDlg(FormText(MessageTable(), 8, QStringLiteral("Please enter a value above 0.")),
                         platform::mtError, platform::mbOKOnly);
    box->setFocus();
}

void TNewCanvasForm::edWidthEnter() { EnterBox(edWidth); }
void TNewCanvasForm::edHeightEnter() { EnterBox(edHeight); }

bool TNewCanvasForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only a move between the dialog's own controls: coming back from the
        // message box must not ask again.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The cast above is valid only because the event type was checked first. Focus that
        // returns with the window, or is set by code, has another reason and passes without a
        // check.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            if (watched == edWidth) edWidthEnter();
            else if (watched == edHeight) edHeightEnter();
        }
    }
    // The event is handed on in every case, so the box still receives its focus.
    return QDialog::eventFilter(watched, event);
}

void TNewCanvasForm::seDPIChange() {
    LOG_SCOPE("");
    // While the field is being retyped it may be empty for a moment; the last resolution then
    // stays.
    if (seDPI->text().isEmpty()) return;
    CanvasInfor.DPI = std::uint16_t(ClampCanvasDPI(seDPI->value()));
    const int entry = cbSizeType->currentIndex();
    // A paper keeps its physical size, so its dots are worked out anew. A user size keeps its dots
    // and its length changes instead: 320 dots are 2 inches at 160 DPI and 1 inch at 320.
    if (entry >= 0 && entry < UserDefinedEntry) {
        std::int32_t s = 0, l = 0;
        PaperDots(SizeTypeOfPaperEntry(entry), Dpi(), s, l);
        const bool portrait = CanvasInfor.Orientation == 0;
        CanvasInfor.Width = portrait ? s : l;
        CanvasInfor.Height = portrait ? l : s;
    }
    UpdateControls();
}

// Runs on Enter or when the field loses the focus. Only the resolution and the list are renewed
// here; the stored sides stay as seDPIChange left them.
void TNewCanvasForm::seDPIExit() {
    CanvasInfor.DPI = std::uint16_t(ClampCanvasDPI(seDPI->value()));
    FillList(suDot, Dpi(), true, cbSizeType->currentIndex());
}

void TNewCanvasForm::rbPortClick() {
    // Only the flag changes, not the stored sides. In dots, a stored 1000 by 2000 shows as such in
    // portrait and as 2000 by 1000 in landscape, because UpdateControls swaps them.
    CanvasInfor.Orientation = 0;
    UpdateControls();
}

void TNewCanvasForm::rbLandClick() {
    CanvasInfor.Orientation = 1;
    UpdateControls();
}

void TNewCanvasForm::rgUnitClick() {
    switch (rgUnit->ItemIndex()) {
    case 0: SizeUnit = suCm; break;
    case 1: SizeUnit = suInch; break;
    case 2: SizeUnit = suDot; break;
    // With no item selected the unit stays as it was.
    default: break;
    }
    // The stored dots are untouched by a change of unit; the boxes are just filled with the same
    // size in the new one.
    UpdateControls();
    edWidth->SetIntegerOnly(SizeUnit == suDot);
    edHeight->SetIntegerOnly(SizeUnit == suDot);
}

// Closes the dialog at once with A4, portrait, 160 DPI, whatever was entered before. The controls
// are not refreshed, as nobody sees them any more.
void TNewCanvasForm::BtnDefaultClick() {
    LOG_SCOPE("");
    CanvasInfor.Orientation = 0;
    CanvasInfor.DPI = 160;
    SetCanvasSizeType(CanvasInfor, cstA4, 0, 0);
    accept();
}

void TNewCanvasForm::BtnOKClick() {
    // Tests the stored dots and not the text of the boxes, since the dots are what the dialog
    // hands over. If either side is not positive, the message appears and the dialog stays open.
    if (CanvasInfor.Width <= 0 || CanvasInfor.Height <= 0) {
        platform::MessageDlg(FormText(MessageTable(), 8, QStringLiteral("Please enter a value above 0.")),
                             platform::mtError, platform::mbOKOnly);
        (CanvasInfor.Width <= 0 ? edWidth : edHeight)->setFocus();
        return;
    }
    accept();
}
