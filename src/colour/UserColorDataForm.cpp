/*
 * Lets the user name one colour and choose it freely with an HLS or CMY picker or by typing a code
 * of a colour source. BookIndex, the chosen source, decides how a code is looked up and how
 * GetColorData describes the result. Rgb holds the current colour, which pickers and successful
 * searches write and the sample displays. Showing the window runs FormShow, which fills the fields
 * from EditColor or with defaults. ResultCode is 2 from then on, until OK makes it 0 or Delete 1;
 * OnDataChange is called at the start and again after either button.
 */
#include "colour/UserColorDataForm.h"

#include "colour/ColorLibraryWindows.h"
#include "colour/ColorTable.h"
#include "colour/DTPColorLibraryForm.h"
#include "colour/HlsPicker.h"
#include "colour/CmyPicker.h"
#include "colour/PrinterColor.h"
#include "colour/core/ColorConvert.h"
#include "colour/core/ColorLibraryFile.h"
#include "colour/core/ColorLibrarySearch.h"
#include "foundation/WarningBeep.h"
#include "foundation/FormText.h"
#include "foundation/ShapeControls.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QComboBox>
#include <QBoxLayout>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <array>
#include <cmath>

namespace {

const QString PrinterMask = QStringLiteral("99-99:99;1");
const QString CodeMask = QStringLiteral("99-9999;1");

// Packs red into the third byte and blue into the lowest: 255, 128, 0 gives 0x00FF8000. The
// pickers use the opposite order, with red lowest, so colours are repacked on the way to and from
// them.
std::uint32_t QuadOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return blue | (std::uint32_t(green) << 8) | (std::uint32_t(red) << 16);
}

QSpinBox* Spin(QWidget* parent, const char* name, int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, maximum);
    // valueChanged then comes with every typed digit, so the picker follows while the user is
    // still typing.
    spin->setKeyboardTracking(true);
    return spin;
}

// A picker with its three fields beside it, each under or after its caption.
QWidget* PickerPanel(QWidget* owner, QWidget* picker, const std::array<QString, 3>& captions,
                     const std::array<QSpinBox*, 3>& spins, bool captionsAbove) {
    auto* panel = new QWidget(owner);
    // The picker and the fields were created as children of the form. They move into the panel so
    // that showing or hiding the panel takes them along.
    picker->setParent(panel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 8, 2);
    row->addWidget(picker);
    auto* fields = new QGridLayout;
    fields->setVerticalSpacing(captionsAbove ? 0 : 6);
    for (int i = 0; i < 3; ++i) {
        spins[std::size_t(i)]->setParent(panel);
        auto* caption = new QLabel(captions[std::size_t(i)], panel);
        if (captionsAbove) {
            // Captions above use two grid rows per field: the third caption is in row 4 and its
            // field in row 5.
            fields->addWidget(caption, 2 * i, 0);
            fields->addWidget(spins[std::size_t(i)], 2 * i + 1, 0);
        } else {
            fields->addWidget(caption, i, 0);
            fields->addWidget(spins[std::size_t(i)], i, 1);
        }
    }
    row->addLayout(fields, 1);
    return panel;
}

} // namespace

QString TUserColorDataForm::BookFolder() { return TDTPColorLibraryForm::BookFolder(); }

TUserColorDataForm::TUserColorDataForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("UserColorDataForm"));
    // The texts must be loaded before BuildLayout, which takes its captions from this table.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("UserColorData"));
    setWindowTitle(FormText(StringTable, 0, QStringLiteral("User Color Data")));
    ApplyDefaultFont(this);
    // BuildLayout creates the widgets that ArrangeLayout then shows or hides, so the two calls
    // cannot change places.
    BuildLayout();
    ArrangeLayout();
}

TUserColorDataForm::~TUserColorDataForm() = default;

void TUserColorDataForm::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The window is as tall as the panels its colour kind shows.
    root->setSizeConstraint(QLayout::SetFixedSize);

    PanelRegister = new QWidget(this);
    auto* form = new QFormLayout(PanelRegister);
    form->setContentsMargins(8, 8, 8, 4);
    EditName = new QLineEdit(QStringLiteral("Undefined"), PanelRegister);
    EditName->setObjectName(QStringLiteral("EditName"));
    cbColorBook = new QComboBox(PanelRegister);
    cbColorBook->setObjectName(QStringLiteral("cbColorBook"));
    // The items must stand in the order of the bk constants, because the combo's current index is
    // compared with them and set from them.
    cbColorBook->addItems({QStringLiteral("Normal Color"), QStringLiteral("Printer Color"), QStringLiteral("TSv Standard Color"),
                           QStringLiteral("TSv Textile Color"), QStringLiteral("Color Book Color"),
                           QStringLiteral("Thousand Color"), QStringLiteral("Textile Code Color")});
    EditSearch = new QLineEdit(PanelRegister);
    EditSearch->setObjectName(QStringLiteral("EditSearch"));
    form->addRow(FormText(StringTable, 1, QStringLiteral("Name")), EditName);
    form->addRow(FormText(StringTable, 2, QStringLiteral("ColorBook")), cbColorBook);
    form->addRow(FormText(StringTable, 3, QStringLiteral("Search")), EditSearch);
    root->addWidget(PanelRegister);

    PanelShape = new QWidget(this);
    auto* sample = new QHBoxLayout(PanelShape);
    sample->setContentsMargins(8, 4, 8, 4);
    UserShape = new TSvShape(PanelShape);
    UserShape->setObjectName(QStringLiteral("UserShape"));
    UserShape->setMinimumSize(100, 42);
    LabelSearch = new QLabel(FormText(StringTable, 4, QStringLiteral("None")), PanelShape);
    LabelSearch->setObjectName(QStringLiteral("LabelSearch"));
    // The caption shows the picker in use, and ArrangeLayout changes it to "No Change" for sources
    // that allow no free mixing.
    stHlsCmy = new QPushButton(QStringLiteral("HLS"), PanelShape);
    stHlsCmy->setObjectName(QStringLiteral("stHlsCmy"));
    stHlsCmy->setFlat(true);
    stHlsCmy->setToolTip(QStringLiteral("Switch the picker between HLS and CMY"));
    auto* found = new QVBoxLayout;
    found->addWidget(LabelSearch);
    found->addWidget(stHlsCmy, 0, Qt::AlignLeft);
    sample->addWidget(UserShape);
    sample->addLayout(found, 1);
    root->addWidget(PanelShape);

    HLS = new TSvHLS(this);
    HLS->setObjectName(QStringLiteral("HLS"));
    // The picker's wheel and bars are a picture of this size.
    HLS->setFixedSize(170, 108);
    spEditHue = Spin(this, "spEditHue", 359);
    spEditLig = Spin(this, "spEditLig", 100);
    spEditSat = Spin(this, "spEditSat", 100);
    PanelHls = PickerPanel(this, HLS, {QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("S")},
                           {spEditHue, spEditLig, spEditSat}, false);
    root->addWidget(PanelHls);

    CMY = new TSvCMY(this);
    CMY->setObjectName(QStringLiteral("CMY"));
    // The three bars are a picture of this size.
    CMY->setFixedSize(150, 108);
    spEditCyan = Spin(this, "spEditCyan", 255);
    spEditMagenta = Spin(this, "spEditMagenta", 255);
    spEditYellow = Spin(this, "spEditYellow", 255);
    PanelCmy = PickerPanel(this, CMY, {QStringLiteral("Cyan"), QStringLiteral("Magenta"), QStringLiteral("Yellow")},
                           {spEditCyan, spEditMagenta, spEditYellow}, true);
    root->addWidget(PanelCmy);

    PantonePanel = new QWidget(this);
    auto* book = new QHBoxLayout(PantonePanel);
    book->setContentsMargins(8, 4, 8, 4);
    PantoneComboBx = new QComboBox(PantonePanel);
    PantoneComboBx->setObjectName(QStringLiteral("PantoneComboBx"));
    book->addWidget(PantoneComboBx);
    root->addWidget(PantonePanel);

    ButtonPanel = new QWidget(this);
    sbOK = new QPushButton(FormText(CommonStrings(), 7, QStringLiteral("OK")), ButtonPanel);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbCancel = new QPushButton(FormText(CommonStrings(), 8, QStringLiteral("Cancel")), ButtonPanel);
    sbCancel->setObjectName(QStringLiteral("sbCancel"));
    sbDelete = new QPushButton(FormText(CommonStrings(), 22, QStringLiteral("Delete")), ButtonPanel);
    sbDelete->setObjectName(QStringLiteral("sbDelete"));
    auto* buttons = new QHBoxLayout(ButtonPanel);
    buttons->setContentsMargins(8, 6, 8, 6);
    for (QPushButton* b : {sbOK, sbCancel, sbDelete})
        buttons->addWidget(b);
    root->addWidget(ButtonPanel);

    // activated comes only from a choice by the user, not from setCurrentIndex. FormShow therefore
    // calls cbColorBookChange itself after selecting a source, and cbColorBookChange does likewise
    // with PantoneComboBxCloseUp.
    connect(cbColorBook, &QComboBox::activated, this, [this] { cbColorBookChange(); });
    // textChanged also fires when the program sets the text, so a code filled in by SetSearchText
    // is looked up like a typed one.
    connect(EditSearch, &QLineEdit::textChanged, this, [this] { EditSearchChange(); });
    connect(stHlsCmy, &QPushButton::clicked, this, &TUserColorDataForm::stHlsCmyClick);
    connect(sbOK, &QPushButton::clicked, this, [this] { sbOkDelClick(0); });
    connect(sbDelete, &QPushButton::clicked, this, [this] { sbOkDelClick(1); });
    connect(sbCancel, &QPushButton::clicked, this, &TUserColorDataForm::sbCancelClick);
    connect(PantoneComboBx, &QComboBox::activated, this, [this] { PantoneComboBxCloseUp(); });

    // The spin edits keep their values in range and drive the pickers.
    connect(spEditHue, &QSpinBox::valueChanged, this, [this](int v) { if (!updating_) HLS->SetHue(v); });
    connect(spEditLig, &QSpinBox::valueChanged, this, [this](int v) { if (!updating_) HLS->SetLig(v); });
    connect(spEditSat, &QSpinBox::valueChanged, this, [this](int v) { if (!updating_) HLS->SetSat(v); });
    connect(spEditCyan, &QSpinBox::valueChanged, this, [this](int v) { if (!updating_) CMY->SetCyan(v); });
    connect(spEditMagenta, &QSpinBox::valueChanged, this, [this](int v) { if (!updating_) CMY->SetMagenta(v); });
    connect(spEditYellow, &QSpinBox::valueChanged, this, [this](int v) { if (!updating_) CMY->SetYellow(v); });
    // Writes a picker's value into its field with the field's signals blocked; otherwise
    // valueChanged would send the value straight back to the picker.
    auto follow = [](QSpinBox* spin, int value) {
        const QSignalBlocker block(spin);
        spin->setValue(value);
    };
    HLS->OnHueChange = [this, follow](TSvHLS* p) { follow(spEditHue, p->GetHue()); };
    HLS->OnLigChange = [this, follow](TSvHLS* p) { follow(spEditLig, p->GetLig()); };
    HLS->OnSatChange = [this, follow](TSvHLS* p) { follow(spEditSat, p->GetSat()); };
    // The picker gives lightness and saturation in percent, while the conversion wants them from 0
    // to 1.
    HLS->OnColorChange = [this](TSvHLS* p) {
        Rgb = HLSToRGBQuad(p->GetHue(), p->GetLig() * 0.01, p->GetSat() * 0.01);
        ShowSample(Rgb);
    };
    CMY->OnCyanChange = [this, follow](TSvCMY* p) { follow(spEditCyan, p->GetCyan()); };
    CMY->OnMagentaChange = [this, follow](TSvCMY* p) { follow(spEditMagenta, p->GetMagenta()); };
    CMY->OnYellowChange = [this, follow](TSvCMY* p) { follow(spEditYellow, p->GetYellow()); };
    CMY->OnColorChange = [this](TSvCMY* p) {
        // The picker's colour has red in the lowest byte: 0x00FF8040 is red 0x40, green 0x80, blue
        // 0xFF and becomes 0x004080FF in Rgb.
        const std::uint32_t c = p->GetColor();
        Rgb = QuadOf(std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16));
        ShowSample(Rgb);
    };
    // Enter in the name, the search box and the HLS spin edits clicks OK.
    for (QWidget* w : std::initializer_list<QWidget*>{EditName, EditSearch, spEditHue, spEditLig, spEditSat})
        w->installEventFilter(this);
}

// Watches the widgets registered at the end of BuildLayout. Returning true swallows the key, so
// the field does not handle Enter as well.
bool TUserColorDataForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sbOK->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The window is a plain QWidget, not a QDialog, so Escape has to be tied to cancelling by hand.
void TUserColorDataForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        sbCancelClick();
    else
        QWidget::keyPressEvent(event);
}

// Refills the form whenever it is shown, so nothing typed in an earlier session of the window
// stays behind in the name.
void TUserColorDataForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// OK, Delete, Cancel and closing the window all end in a hide, so this is the one place that has
// to release the loop of EditBookColor.
void TUserColorDataForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (modalLoop_)
        modalLoop_->quit();
}

// Edits one colour of a colour book and returns only when the window is gone. The form works on
// its own copy in bookColor_, and this method does not write to the caller's colour. The return
// value is true only for OK; a cancelled edit still has the 2 set by FormShow.
bool TUserColorDataForm::EditBookColor(const TColorData& colour, const QString& book) {
    LOG_SCOPE("");
    bookColor_ = colour;
    // A non-empty windowBook_ marks this kind of edit for the other methods: the name is not
    // checked against the user library, no other book is opened and the library window is not
    // activated afterwards.
    windowBook_ = book;
    EditMode = true;
    EditColor = &bookColor_;
    // A book colour is changed, never removed from its book.
    sbDelete->setEnabled(false);
    PantoneComboBx->setEnabled(false);
    // Qt applies the modality when the window is shown, so it must be set before show.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Set before show, so that a hide at any point from here on finds the loop.
    modalLoop_ = &loop;
    show();
    raise();
    activateWindow();
    // If the window is already hidden again, its quit came before exec and had no effect, and the
    // loop would then wait for good.
    if (isVisible())
        loop.exec();
    // The loop is a local object, so hideEvent must not find its address after this method
    // returns.
    modalLoop_ = nullptr;
    return ResultCode == 0;
}

// Writes the chosen colour into target: kind, page, number and RGB according to the source, then
// the name. Sources other than the free colour rely on values left by the last successful search,
// which is why sbOkDelClick refuses to accept while the search shows no hit.
void TUserColorDataForm::GetColorData(TColorData& target) const {
    auto place = [&](std::uint16_t infor, int page, int number) {
        target.SetInfor(infor);
        target.Page = std::uint16_t(page);
        target.Number = std::uint8_t(number);
        target.SetRGBQuad(Rgb);
    };
    switch (BookIndex) {
    // Free and printer colours share the kind 0x4000. Page 0 marks the free one, since the guide's
    // column numbers start at 1, and FormShow tells them apart by the same test.
    case bkNormal: place(0x4000, 0, 0); break;
    case bkPrinter: {
        // The guide's column number from its page and column.
        const int a = PrinterCode1 - 1, c = PrinterCode2 - 1;
        // Gives the number that TPrinterColor::GetCodeText takes apart again: 37-03 has a = 36 and
        // c = 2 and gives 543, and 38-01 gives 548.
        const int page = a < 36 ? a * 15 + c + 1 : a == 36 ? c + 541 : (a - 37) * 15 + c + 548;
        // The row is stored counting from 0, as GetCodeText expects it.
        place(0x4000, page, PrinterCode3 - 1);
        break;
    }
    case bkStandard: place(0x4003, FoundPage, FoundNumber); break;
    case bkTextile: place(0x4004, FoundPage, FoundNumber); break;
    case bkColorBook: {
        // Assign replaces the target's contents, so its own protect flag is put aside and restored
        // afterwards.
        const bool protect = target.GetProtect() != 0;
        target.Assign(WorkColor);
        target.SetProtect(protect);
        // Has to come after Assign, so that the kind is this one whatever WorkColor carried.
        target.SetInfor(0x4006);
        break;
    }
    case bkThousand: place(0x4001, FoundPage, FoundNumber); break;
    case bkTextileCode: place(0x4002, FoundPage, FoundNumber); break;
    default: break;
    }
    // Set after the switch, so the name typed here wins over one that Assign may have brought
    // along.
    target.SetColorName(EditName->text());
    // The flag is added last, because the SetInfor calls above write the kind without it.
    target.SetInfor(target.GetInfor() | COLOR_HAS_NAME);
}

void TUserColorDataForm::ShowSample(std::uint32_t quad) {
    UserShape->SetBrush(QColor(std::uint8_t(quad >> 16), std::uint8_t(quad >> 8), std::uint8_t(quad)));
    UserShape->repaint();
}

// The label's text is the only record of a failed search. It is compared with the same table entry
// and fallback that the other methods write, so a change to one of them must be made in all.
bool TUserColorDataForm::SearchShowsNotFound() const {
    return LabelSearch->text() == FormText(StringTable, 4, QStringLiteral("None"));
}

// The old mask is taken off first, because the previous source's digit mask would reject letters
// in the new text. Setting the new mask then formats it: 120530 becomes 12-05:30 under
// PrinterMask. Both steps can change the text and so start EditSearchChange.
void TUserColorDataForm::SetSearchText(const QString& text, const QString& mask) {
    EditSearch->setInputMask(QString());
    EditSearch->setText(text);
    EditSearch->setInputMask(mask);
}

void TUserColorDataForm::FormShow() {
    LOG_SCOPE("");
    // Stays 2 unless OK or Delete is accepted, so closing the window in another way counts as a
    // cancel.
    ResultCode = 2;
    // Runs before EditMode and EditColor are read, so whatever a handler sets in them takes effect
    // below.
    if (OnDataChange)
        OnDataChange(this);
    // Without a colour to edit the form starts with a new free one, in white and under the
    // placeholder name that OK refuses.
    if (!EditMode || !EditColor) {
        FreeColor = true;
        cbColorBook->setCurrentIndex(bkNormal);
        EditName->setText(QStringLiteral("Undefined"));
        Rgb = 0x00FFFFFF;
    } else {
        const bool printer = EditColor->GetPage() != 0;
        // The low twelve bits hold the kind: the 0x4003 written by GetColorData is compared as 3.
        switch (EditColor->GetInfor() & 0xFFF) {
        case ckNormal:
        case ckPantone:
            // The kind alone does not separate free from printer colours; a page other than 0
            // means the printer guide.
            cbColorBook->setCurrentIndex(printer ? bkPrinter : bkNormal);
            FreeColor = !printer;
            break;
        case ckStandard: cbColorBook->setCurrentIndex(bkStandard); FreeColor = false; break;
        case ckTextile: cbColorBook->setCurrentIndex(bkTextile); FreeColor = false; break;
        case ckPantone1000: cbColorBook->setCurrentIndex(bkThousand); FreeColor = false; break;
        case ckPantoneTextile: cbColorBook->setCurrentIndex(bkTextileCode); FreeColor = false; break;
        case ckColorBook: cbColorBook->setCurrentIndex(bkColorBook); FreeColor = false; break;
        default: break;
        }
        // GetColorName returns a pointer that is null for a colour without a name, hence the test.
        EditName->setText(EditColor->GetColorName() ? *EditColor->GetColorName() : QString());
        Rgb = EditColor->GetRGBQuad();
    }
    UpdateHLS();
    UpdateCMY();
    // Must come before cbColorBookChange, which looks at the sample's colour to decide whether to
    // fill in a code.
    ShowSample(Rgb);
    cbColorBookChange();
    EditName->selectAll();
    EditName->setFocus();
}

// Adapts the form to the chosen source: decides whether mixing is allowed, works out the code of
// the edited colour and the input mask, and passes both to the search box. ArrangeLayout comes
// last because it depends on the FreeColor set here.
void TUserColorDataForm::cbColorBookChange() {
    LOG_SCOPE("");
    BookIndex = cbColorBook->currentIndex();
    // A white sample counts as no colour, so no code is filled in for it; without EditColor there
    // is no page or number to look one up.
    const bool sample = UserShape->Brush().color() != QColor(Qt::white) && EditColor;
    const int page = EditColor ? EditColor->GetPage() : 0, number = EditColor ? EditColor->GetNumber() : 0;
    QString text, mask;
    switch (BookIndex) {
    case bkNormal: FreeColor = true; break;
    case bkPrinter: {
        if (sample) {
            // "p-c:l" shown as two digits each, for the mask.
            const QStringList parts = TPrinterColor::GetCodeText(std::uint16_t(page), std::uint8_t(number))
                                          .split(QRegularExpression(QStringLiteral("[-:]")));
            // The code 12-5:30 is split and padded to 120530; the separators come back through the
            // mask.
            for (const QString& part : parts)
                text += part.rightJustified(2, QLatin1Char('0'));
        }
        mask = PrinterMask;
        FreeColor = false;
        break;
    }
    case bkStandard:
        if (sample && StandardColorTable)
            text = StandardColorTable->GetColorName(std::uint16_t(page), std::uint8_t(number));
        FreeColor = false;
        break;
    case bkTextile:
        if (sample && TextileColorTable)
            text = TextileColorTable->GetColorName(std::uint16_t(page), std::uint8_t(number));
        FreeColor = false;
        break;
    case bkColorBook:
        // Starts with no book chosen, so that the tests below can tell whether one was found for
        // the colour.
        PantoneComboBx->setCurrentIndex(-1);
        if (EditColor) {
            FindColorBook();
            text = BookColorText(*EditColor, TAG_BOOK_CODE);
            const QString book = BookColorText(*EditColor, TAG_BOOK_OF_COLOR);
            // Second attempt, by the book name stored in the colour and without regard to case.
            // findText gives -1 for an unknown name, which leaves the choice empty.
            if (PantoneComboBx->currentIndex() < 0 && !book.isEmpty())
                PantoneComboBx->setCurrentIndex(PantoneComboBx->findText(book, Qt::MatchFixedString));
        } else {
            FindColorBook();
            PantoneComboBx->setCurrentIndex(-1);
        }
        // Editing the colour book window's colour opens no book: its own stays in the working copy.
        if (windowBook_.isEmpty() && PantoneComboBx->count() > 0 && PantoneComboBx->currentIndex() < 0) {
            PantoneComboBx->setCurrentIndex(0);
            PantoneComboBxCloseUp();
            // PantoneComboBxCloseUp has just emptied the search. The code read from the colour is
            // dropped too, or SetSearchText would put it back although another book is now open.
            text.clear();
            mask = CodeMask;
        }
        FreeColor = false;
        break;
    case bkThousand:
        if (sample && Pantone1000Table)
            text = Pantone1000Table->GetColorName(std::uint16_t(page), std::uint8_t(number));
        FreeColor = false;
        break;
    case bkTextileCode:
        if (sample && PantoneTextileTable) {
            text = PantoneTextileTable->GetColorName(std::uint16_t(page), std::uint8_t(number));
            // Takes out the third character, the separator, because the mask supplies it: 12-3456
            // becomes 123456 and is shown with its dash again.
            text.remove(2, 1);
        }
        mask = CodeMask;
        FreeColor = false;
        break;
    default: break;
    }
    SetSearchText(text, mask);
    ArrangeLayout();
}

// Looks up the typed code in the current source. A hit stores the colour in Rgb and its place in
// the fields that GetColorData reads, and the label then reports hit or miss.
void TUserColorDataForm::EditSearchChange() {
    LOG_SCOPE("");
    const QString text = EditSearch->text();
    const QString none = FormText(StringTable, 4, QStringLiteral("None"));
    const QString found = FormText(StringTable, 5, QStringLiteral("Found"));
    const QString bare = EditSearch->displayText().remove(QLatin1Char(' '));
    if (text.isEmpty() || bare == QStringLiteral("-") || bare == QStringLiteral("-:")) {
        // An empty search resets the label and the sample but leaves Rgb alone, so the last colour
        // is not lost.
        LabelSearch->setText(none);
        ShowSample(0x00FFFFFF);
        return;
    }
    bool hit = false;
    std::uint8_t r = 0, g = 0, b = 0;
    // Generic, because the tables need not share a type. It stores the page number that the table
    // reports, not the page index used for the lookup, since the page number is what GetColorData
    // writes.
    auto tableHit = [&](auto* table, bool ok, int pageIndex, int position) {
        if (!table || !ok)
            return;
        std::uint16_t pageNumber = 0;
        if (const auto* entry = table->GetPageColor(pageIndex, position, pageNumber)) {
            r = entry->Red;
            g = entry->Green;
            b = entry->Blue;
            FoundPage = pageNumber;
            FoundNumber = entry->Number & 0xFF;
            hit = true;
        }
    };
    int pageIndex = -1, position = -1;
    switch (BookIndex) {
    case bkPrinter: {
        int page = 0, light = 0, column = 0;
        // displayText is passed because text() leaves out the mask's blank characters, and
        // FindCode accepts nothing but the full eight characters.
        if (TPrinterColor::FindCode(EditSearch->displayText(), page, light, column)) {
            // Kept counting from 1, as the code shows them; GetColorData subtracts 1 itself.
            PrinterCode1 = page;
            PrinterCode2 = column;
            PrinterCode3 = light;
            TPrinterColor guide;
            // SetCode counts from 0, so 12-05:30 is passed as page 11, light 29 and column 4.
            guide.SetCode(std::uint16_t(page - 1), std::uint16_t(light - 1), std::uint16_t(column - 1));
            guide.GetRGB(r, g, b);
            hit = true;
        }
        break;
    }
    case bkStandard:
        if (StandardColorTable)
            tableHit(StandardColorTable, StandardColorTable->FindCode(text, pageIndex, position), pageIndex, position);
        break;
    case bkTextile:
        if (TextileColorTable)
            tableHit(TextileColorTable, TextileColorTable->FindCode(text, pageIndex, position), pageIndex, position);
        break;
    case bkThousand:
        if (Pantone1000Table)
            tableHit(Pantone1000Table, Pantone1000Table->FindCode(text, pageIndex, position), pageIndex, position);
        break;
    case bkTextileCode:
        if (PantoneTextileTable)
            tableHit(PantoneTextileTable, PantoneTextileTable->FindCode(EditSearch->displayText(), pageIndex, position),
                     pageIndex, position);
        break;
    case bkColorBook:
        // The lookup goes through the colour book window, so without that window there is no hit.
        // The colour lands in WorkColor, which GetColorData later copies as a whole.
        if (DTPColorLibraryForm && DTPColorLibraryForm->IsColorCodeExist(EditSearch->displayText(), WorkColor, false, false)) {
            r = WorkColor.Red;
            g = WorkColor.Green;
            b = WorkColor.Blue;
            FoundPage = WorkColor.GetPage();
            FoundNumber = WorkColor.GetNumber();
            hit = true;
        }
        break;
    // A free colour has no codes to search, so label, sample and pickers stay as they are.
    default: return;
    }
    if (hit) {
        LabelSearch->setText(found);
        Rgb = QuadOf(r, g, b);
        ShowSample(Rgb);
    } else {
        // Rgb keeps its value after a miss; it is this label text that stops OK and Delete for a
        // source with codes.
        LabelSearch->setText(none);
        ShowSample(0x00FFFFFF);
    }
    if (PickerMode == 1)
        UpdateCMY();
    else
        UpdateHLS();
}

// Sets the HLS picker to Rgb. The picker takes whole degrees and percents, so the values are
// rounded for it, while Rgb itself must come out unchanged.
void TUserColorDataForm::UpdateHLS() {
    const std::uint8_t r = std::uint8_t(Rgb >> 16), g = std::uint8_t(Rgb >> 8), b = std::uint8_t(Rgb);
    double h = 0, l = 0, s = 0;
    ColorRefToHLS(r | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16), h, l, s);
    // A grey has no hue of its own: it keeps 0.
    const int hue = s == 0 || l == 0 ? 0 : std::min(359, int(std::trunc(h + 0.5)));
    // Rounds to the nearest percent: a lightness of 0.456 gives 45.6 + 0.5 and is cut to 46.
    const int lig = l == 0 ? 0 : int(std::trunc(l * 100 + 0.5));
    const int sat = s == 0 || l == 0 ? 0 : int(std::trunc(s * 100 + 0.5));
    // Setting the picker can fire OnColorChange, which would overwrite Rgb with a colour made from
    // the rounded values. The copy is put back at the end and the sample drawn from it.
    const std::uint32_t keep = Rgb;
    HLS->SetHue(hue);
    HLS->SetLig(lig);
    HLS->SetSat(sat);
    // The exact colour stays: the picker's rounded values only show it.
    HLS->SetColor(r | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16));
    Rgb = keep;
    ShowSample(Rgb);
}

void TUserColorDataForm::UpdateCMY() {
    const std::uint32_t keep = Rgb;
    // Swaps red and blue for the picker: 0x00112233 is passed as 0x00332211. Rgb is kept over the
    // call for the same reason as in UpdateHLS.
    CMY->SetColor(std::uint8_t(Rgb >> 16) | (Rgb & 0xFF00) | (std::uint32_t(std::uint8_t(Rgb)) << 16));
    Rgb = keep;
    ShowSample(Rgb);
}

void TUserColorDataForm::stHlsCmyClick() {
    // Colours found by a code may not be mixed, so the button does nothing for them.
    if (!FreeColor)
        return;
    PickerMode = PickerMode == 0 ? 1 : 0;
    stHlsCmy->setText(PickerMode == 1 ? QStringLiteral("CMY") : QStringLiteral("HLS"));
    PanelHls->setVisible(PickerMode == 0);
    PanelCmy->setVisible(PickerMode == 1);
    // While one picker was in use the other was not kept up to date, so the one coming into view
    // is set from Rgb.
    if (PickerMode == 1)
        UpdateCMY();
    else
        UpdateHLS();
}

// Shows the panels that suit FreeColor and the chosen source. A free colour starts with the HLS
// picker again even if CMY was in use before.
void TUserColorDataForm::ArrangeLayout() {
    if (FreeColor) {
        PickerMode = 0;
        stHlsCmy->setText(QStringLiteral("HLS"));
        PanelHls->show();
        PanelCmy->hide();
    } else {
        stHlsCmy->setText(QStringLiteral("No Change"));
        PanelHls->hide();
        PanelCmy->hide();
    }
    PantonePanel->setVisible(cbColorBook->currentIndex() == bkColorBook);
    // Lays out at once, so the window, whose size follows its contents, fits the panels now
    // visible.
    layout()->activate();
}

void TUserColorDataForm::Warn(int text, const QString& fallback, QWidget* focus) {
    WarningBeep();
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.text = FormText(StringTable, text, fallback);
    platform::PresentMessage(request);
    // Focus moves to the field at fault after the message has been presented, so the user can type
    // the correction there.
    focus->setFocus();
}

// Serves OK with 0 and Delete with 1, and both must pass the same checks. A failed check leaves
// the window open and ResultCode at 2.
void TUserColorDataForm::sbOkDelClick(int result) {
    LOG_SCOPE("");
    const QString name = EditName->text();
    // "Undefined" is the name a new colour starts with, so it counts as no name.
    if (name.isEmpty() || name == QStringLiteral("Undefined")) {
        Warn(7, QStringLiteral("Please enter a name for the colour."), EditName);
        EditName->clear();
        return;
    }
    // The name must be unique in the open user library, not in a colour book.
    if (windowBook_.isEmpty() && UserColorLibForm && !UserColorLibForm->IsColorNameUnique(name)) {
        Warn(8, QStringLiteral("The library already holds a colour of this name."), EditName);
        EditName->clear();
        return;
    }
    // A free colour needs no search; any other source must show a hit, or GetColorData would use
    // the place of an earlier one.
    if (BookIndex != bkNormal && SearchShowsNotFound()) {
        Warn(6, QStringLiteral("The colour was not found."), EditSearch);
        return;
    }
    // Set before OnDataChange, so the handler can tell OK from Delete, and before hide, which ends
    // the loop whose caller reads it.
    ResultCode = result;
    if (OnDataChange)
        OnDataChange(this);
    hide();
    if (UserColorLibForm && windowBook_.isEmpty())
        UserColorLibForm->activateWindow();
}

// Leaves ResultCode at 2 and does not call OnDataChange, so no change is reported.
void TUserColorDataForm::sbCancelClick() {
    hide();
    if (UserColorLibForm && windowBook_.isEmpty())
        UserColorLibForm->activateWindow();
}

void TUserColorDataForm::OpenChosenBook() {
    LibraryWindowsOfMainWindow().CreateColorBook();
    // The window is reached through a global pointer, which is tested even after the call that
    // should create it.
    if (!DTPColorLibraryForm)
        return;
    DTPColorLibraryForm->BookList()->setCurrentText(PantoneComboBx->currentText());
    // The book was selected by code, not by the user, so the window's handler for a finished
    // choice is called directly.
    DTPColorLibraryForm->LibraryNameComboBxCloseUp();
}

void TUserColorDataForm::PantoneComboBxCloseUp() {
    // The old code belonged to the book chosen before, so it is cleared before the new book opens.
    SetSearchText(QString(), CodeMask);
    // Done by hand, because emptying a search box that was already empty fires no textChanged and
    // would leave the old label.
    LabelSearch->setText(FormText(StringTable, 4, QStringLiteral("None")));
    ShowSample(0x00FFFFFF);
    EditSearch->setFocus();
    OpenChosenBook();
}

// Refills the list of books and tries to select the one that EditColor came from. A book given by
// the window settles the choice at once; otherwise the book name and the record position stored in
// the colour are used. Without a match the selection stays at -1.
void TUserColorDataForm::FindColorBook() {
    LOG_SCOPE("");
    PantoneComboBx->clear();
    for (const QString& name : QDir(BookFolder()).entryList({QStringLiteral("*.pcl")}, QDir::Files, QDir::Name))
        PantoneComboBx->addItem(name.left(name.size() - 4));
    PantoneComboBx->setCurrentIndex(windowBook_.isEmpty() ? -1 : PantoneComboBx->findText(windowBook_));
    if (!EditColor || !windowBook_.isEmpty())
        return;
    const TAdditionalColorDataTag* order = EditColor->GetAdditional().FindTag(TAG_BOOK_ORDER);
    // The position takes four bytes; shorter data would be read past its end.
    if (!order || order->Data.size() < 4)
        return;
    // Puts the position together with the lowest byte first: 0x2C, 0x01, 0, 0 gives 300. The top
    // byte is made unsigned before the shift, since 0x80 or more would not fit a signed int there.
    const std::int32_t position = std::int32_t(order->Data[0] | (order->Data[1] << 8) | (order->Data[2] << 16) |
                                               (std::uint32_t(order->Data[3]) << 24));
    const QString bookName = BookColorText(*EditColor, TAG_BOOK_OF_COLOR);
    for (int i = 0; i < PantoneComboBx->count(); ++i) {
        // The name is compared first because that needs no file. The record comparison below can
        // still find the book when the colour carries no book name.
        if (!bookName.isEmpty() && PantoneComboBx->itemText(i).compare(bookName, Qt::CaseInsensitive) == 0) {
            PantoneComboBx->setCurrentIndex(i);
            return;
        }
        platform::TFile file;
        TBookHead head;
        TColorData record;
        // The order of the tests matters: the head must be read before Count and Layout mean
        // anything, and the position must be in range before records are skipped. Positions count
        // from 1, so position 1 skips none. A book that fails a test is passed over.
        if (position < 1 || !file.Open(QDir(BookFolder()).filePath(PantoneComboBx->itemText(i) + QStringLiteral(".pcl")),
                                       platform::TFileMode::Read) ||
            !ReadBookHead(file, head) || position > head.Count || !record.SkipInHandle(file, head.Layout(), position - 1) ||
            !record.LoadFromHandle(file, head.Layout()))
            continue;
        // Many books can have a record at this position, so RGB, code and the text under tag 2
        // must all agree before the book is taken.
        if (record.Red == EditColor->Red && record.Green == EditColor->Green && record.Blue == EditColor->Blue &&
            BookColorText(record, TAG_BOOK_CODE) == BookColorText(*EditColor, TAG_BOOK_CODE) &&
            BookColorText(record, 2) == BookColorText(*EditColor, 2)) {
            PantoneComboBx->setCurrentIndex(i);
            return;
        }
    }
}
