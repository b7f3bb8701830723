/*
 * Runs the After Processing window: it lays a grey texture from a table file or library item over
 * a 24-bit design, or turns an 8-bit design's colours into a grey ramp. InitForm picks the panel
 * by the design's depth, restores the settings and connects the table and library windows, whose
 * choices arrive through InsertImage. SourceList holds the chosen sources, and the scroll bar's
 * value is the index of the one shown and used by a run. Texture runs share one undo step and each
 * starts again from the unprocessed design. ExitForm saves the settings and undoes the
 * connections, so it has to follow every InitForm.
 */
#include "tools/afterprocess/APMenuForm.h"

#include "colour/core/Palette.h"
#include "files/LibraryForm.h"
#include "foundation/FormText.h"
#include "foundation/ScreenFit.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/DesignRearrange.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/afterprocess/APTableForm.h"
#include "tools/afterprocess/core/APMenuSettings.h"
#include "tools/afterprocess/core/AptTable.h"
#include "tools/afterprocess/core/GreyRamp.h"
#include "tools/afterprocess/core/LightnessTexture.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace ap_menu {

constexpr int vkReturn = 13;

// BuildLayout links each of these boxes to a slider. Both need the same maximum, or the one with
// the smaller range would clamp the value and pass the clamped number back.
QSpinBox* SpinEdit(QWidget* parent, const char* name, int maximum) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setRange(0, maximum);
    return e;
}

QSlider* TrackBar(QWidget* parent, const char* name, int maximum) {
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, maximum);
    return s;
}

// The thumbnail of a source file: the picture's own size.
constexpr int kThumbWidth = 80, kThumbHeight = 100;

} // namespace ap_menu
using namespace ap_menu;

TAPMenuForm::TAPMenuForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("APMenuForm"));
    setWindowTitle(QStringLiteral("After Processing"));
    LoadLayerSection(texts_, "APMenu");
    LoadLayerSection(common_, "Common");
    BuildLayout();
}

// Covers a window destroyed without a call to ExitForm: the settings are still saved, and the
// library's handler, which holds this pointer, is removed.
TAPMenuForm::~TAPMenuForm() {
    if (started_) ExitForm();
}

QString TAPMenuForm::T(int index, const char* fallback) const { return SectionText(texts_, index, fallback); }
QString TAPMenuForm::C(int index, const char* fallback) const { return SectionText(common_, index, fallback); }

// Both panels are built here whatever the design; InitForm shows one and hides the other.
void TAPMenuForm::BuildLayout() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    rzbitbtnRearrange = new QPushButton(T(0, "Rearrange"), Panel1);
    rzbitbtnRearrange->setObjectName(QStringLiteral("rzbitbtnRearrange"));
    rzbitbtnFile = new QPushButton(C(36, "File"), Panel1);
    rzbitbtnFile->setObjectName(QStringLiteral("rzbitbtnFile"));
    auto* eight = new QHBoxLayout(Panel1);
    eight->setContentsMargins(0, 0, 0, 0);
    eight->addWidget(rzbitbtnRearrange);
    eight->addWidget(rzbitbtnFile);
    connect(rzbitbtnRearrange, &QPushButton::clicked, this, [this] { OldConvertGrayScale(); });
    connect(rzbitbtnFile, &QPushButton::clicked, this, &TAPMenuForm::rzbitbtnFileClick);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* files = new QHBoxLayout;
    auto tool = [this, files](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(Panel2);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        files->addWidget(b);
        return b;
    };
    sbFile = tool("sbFile", QStringLiteral("+"), C(36, "Open file"));
    sbDelete = tool("sbDelete", QStringLiteral("\u2212"), C(22, "Delete"));
    sbDeleteAll = tool("sbDeleteAll", QStringLiteral("\u2715"), T(3, "Delete all"));
    files->addStretch(1);
    connect(sbFile, &QToolButton::clicked, this, &TAPMenuForm::rzbitbtnFileClick);
    connect(sbDelete, &QToolButton::clicked, this, &TAPMenuForm::sbDeleteClick);
    connect(sbDeleteAll, &QToolButton::clicked, this, &TAPMenuForm::sbDeleteAllClick);
    fileimg = new QLabel(Panel2);
    fileimg->setObjectName(QStringLiteral("fileimg"));
    fileimg->setFixedSize(kThumbWidth, kThumbHeight);
    fileimg->setFrameShape(QFrame::Box);
    ScrollBar1 = new QScrollBar(Qt::Vertical, Panel2);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(0, 0);
    connect(ScrollBar1, &QScrollBar::valueChanged, this, &TAPMenuForm::ScrollBar1Change);
    lblfilename = new QLabel(Panel2);
    lblfilename->setObjectName(QStringLiteral("lblfilename"));
    lblfilename->setWordWrap(true);
    lblfilename->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* lbRepro = new QLabel(T(1, "Reproportion"), Panel2);
    ReproScroll = TrackBar(Panel2, "ReproScroll", 300);
    txtRepro = SpinEdit(Panel2, "txtRepro", 300);
    auto* lbConcen = new QLabel(T(2, "Concentration"), Panel2);
    DensityScroll = TrackBar(Panel2, "DensityScroll", 100);
    txtDensity = SpinEdit(Panel2, "txtDensity", 100);
    // The links run both ways but come to rest by themselves, because setValue emits valueChanged
    // only when the value really changes.
    connect(ReproScroll, &QSlider::valueChanged, txtRepro, &QSpinBox::setValue);
    connect(txtRepro, &QSpinBox::valueChanged, ReproScroll, &QSlider::setValue);
    connect(DensityScroll, &QSlider::valueChanged, txtDensity, &QSpinBox::setValue);
    connect(txtDensity, &QSpinBox::valueChanged, DensityScroll, &QSlider::setValue);
    // Slider and box are already linked, so the value set last holds for both: 97 and then 100
    // leaves both at 100, and the second pair ends at 50.
    ReproScroll->setValue(97);
    txtRepro->setValue(100);
    DensityScroll->setValue(48);
    txtDensity->setValue(50);
    rzbitbtnRun = new QPushButton(T(4, "Run"), Panel2);
    rzbitbtnRun->setObjectName(QStringLiteral("rzbitbtnRun"));
    // Stays off until ShowSource has a source to show; ClearViewer turns it off again.
    rzbitbtnRun->setEnabled(false);
    connect(rzbitbtnRun, &QPushButton::clicked, this, &TAPMenuForm::rzbitbtnRunClick);

    // The thumbnail with its scroll bar; beside it the file's name and the concentration.
    auto* beside = new QVBoxLayout;
    beside->addWidget(lblfilename, 1);
    beside->addWidget(lbConcen);
    beside->addWidget(DensityScroll);
    beside->addWidget(txtDensity, 0, Qt::AlignRight);
    auto* source = new QHBoxLayout;
    source->setSpacing(2);
    source->addWidget(fileimg);
    source->addWidget(ScrollBar1);
    source->addLayout(beside, 1);
    auto* repro = new QHBoxLayout;
    repro->addWidget(ReproScroll, 1);
    repro->addWidget(txtRepro);
    auto* full = new QVBoxLayout(Panel2);
    full->setContentsMargins(0, 0, 0, 0);
    full->addLayout(files);
    full->addLayout(source);
    full->addWidget(lbRepro);
    full->addLayout(repro);
    full->addWidget(rzbitbtnRun);

    // One panel by the design's colours; the window takes its size.
    auto* form = new QVBoxLayout(this);
    form->setContentsMargins(4, 4, 4, 4);
    // The window follows its layout's size hint, so it shrinks to the one visible panel when
    // InitForm hides the other.
    form->setSizeConstraint(QLayout::SetFixedSize);
    form->addWidget(Panel1);
    form->addWidget(Panel2);
    // The narrow panel still leaves the frame room for the whole title.
    KeepTitleWhole(*this);
}

QString TAPMenuForm::IniPath() const { return QDir(SettingsDir).filePath(QStringLiteral("APMenu.ini")); }

void TAPMenuForm::InitForm() {
    LOG_SCOPE("");
    // Marks that there is something to undo; ExitForm and the destructor do nothing without it.
    started_ = true;
    ClearViewer();
    TMainImageForm* w = MainImageForm;
    // Without an open design the 8-bit panel is shown.
    const bool eight = !w || w->BitsPerPixel() == 8;
    Panel1->setVisible(eight);
    Panel2->setVisible(!eight);
    APTableForm = new TAPTableForm(this);
    APTableForm->setWindowFlags(Qt::Tool);
    // The handler holds this pointer, which stays valid because ExitForm deletes the table window
    // before this one can go.
    APTableForm->OnTableChosen = [this](const QString& path) { InsertImage(path); };
    APTableForm->AdjustLayout();
    APTableForm->hide();
    // Restoring the sources goes through InsertImage, so the viewer must have been cleared before
    // this point; ClearViewer afterwards would blank the restored source and turn Run off.
    ReadIniFile();
    if (LibraryForm) LibraryForm->SetPickHandler(this, [this](TLibraryForm* library) { LibraryItemChosen(library); });
}

void TAPMenuForm::LibraryItemChosen(TLibraryForm* library) { InsertImage(library->PickedPath); }

// Can be called repeatedly: the flag is cleared first, so a second call, or the destructor after a
// normal exit, returns at once.
bool TAPMenuForm::ExitForm() {
    LOG_SCOPE("");
    if (!started_) return true;
    started_ = false;
    if (LibraryForm) LibraryForm->ClearPickHandler(this);
    // Has to come before SourceList is cleared, because the names of the sources are written from
    // it.
    WriteIniFile();
    if (APTableForm) {
        APTableForm->close();
        delete APTableForm;
        APTableForm = nullptr;
    }
    SourceList.clear();
    TMainImageForm::RefreshAll();
    hide();
    return true;
}

// The window does not close on its own. The event is refused and the wish to leave is passed on
// through PostExitMessage.
void TAPMenuForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    PostExitMessage();
}

void TAPMenuForm::ReadIniFile() {
    const TAPMenuSettings s = TAPMenuSettings::Read(IniPath());
    // Each slider is linked to its box, so the texts set after the sliders decide the final values
    // of both. A source whose thumbnail can no longer be made is dropped and will be missing from
    // the next save.
    ReproScroll->setValue(s.ReproScroll);
    DensityScroll->setValue(s.DensityScroll);
    txtRepro->setValue(s.ReproText);
    txtDensity->setValue(s.DensityText);
    for (const QString& source : s.Sources)
        InsertImage(source);
}

void TAPMenuForm::WriteIniFile() {
    TAPMenuSettings s;
    s.ReproScroll = ReproScroll->value();
    s.DensityScroll = DensityScroll->value();
    s.ReproText = txtRepro->value();
    s.DensityText = txtDensity->value();
    for (const auto& source : SourceList)
        s.Sources.append(source.name);
    s.Write(IniPath());
}

namespace {

// The ending decides twice: which thumbnail InsertImage reads, and whether a run loads the file as
// a table or as a library item.
bool IsTable(const QString& name) { return name.endsWith(QLatin1String(".apt"), Qt::CaseInsensitive); }

// A library item's thumbnail: its tag picture stretched over 80 x 100, in grey.
bool ItemThumbnail(const QString& name, QImage& thumbnail) {
    if (!LibraryForm) return false;
    const std::unique_ptr<TSelvanBitmap> picture = LibraryForm->GetItemBitmap(name);
    if (!picture) return false;
    // The conversion to 32 bits is required by the loop below, which reads each row as QRgb
    // values.
    thumbnail = LibraryData::TagPicture(*picture)
                    .scaled(TAG_WIDTH, TAG_HEIGHT, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < thumbnail.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(thumbnail.scanLine(y));
        for (int x = 0; x < thumbnail.width(); ++x) {
            // A plain mean of the three channels, without weights: (200, 100, 0) becomes 100.
            const int g = (qRed(row[x]) + qGreen(row[x]) + qBlue(row[x])) / 3;
            row[x] = qRgb(g, g, g);
        }
    }
    return true;
}

} // namespace

// Adds a source at the end and shows it. When no thumbnail can be made it returns false and leaves
// the list as it was; a name already in the list is added again.
bool TAPMenuForm::InsertImage(const QString& name) {
    if (name.isEmpty()) return false;
    TSource source{name, {}};
    if (!(IsTable(name) ? ReadAptThumbnail(name, source.thumbnail) : ItemThumbnail(name, source.thumbnail)))
        return false;
    SourceList.push_back(std::move(source));
    ScrollBar1->setMaximum(int(SourceList.size()) - 1);
    ScrollBar1->setValue(ScrollBar1->maximum());
    // Called directly because the first source leaves the scroll bar at 0, and an unchanged value
    // sends no signal.
    ShowSource(ScrollBar1->value());
    return true;
}

// An index outside the list changes nothing, neither the picture nor the Run button.
void TAPMenuForm::ShowSource(int index) {
    if (index < 0 || index >= int(SourceList.size())) return;
    lblfilename->setText(QFileInfo(SourceList[std::size_t(index)].name).fileName());
    fileimg->setPixmap(QPixmap::fromImage(SourceList[std::size_t(index)].thumbnail));
    rzbitbtnRun->setEnabled(true);
}

void TAPMenuForm::ClearViewer() {
    fileimg->clear();
    lblfilename->clear();
    rzbitbtnRun->setEnabled(false);
}

void TAPMenuForm::ScrollBar1Change() {
    if (!SourceList.empty()) ShowSource(ScrollBar1->value());
}

void TAPMenuForm::sbDeleteClick() {
    if (SourceList.empty()) return;
    const int at = std::clamp(ScrollBar1->value(), 0, int(SourceList.size()) - 1);
    SourceList.erase(SourceList.begin() + at);
    // Lowering the maximum can move the value and would trigger ShowSource halfway through. With
    // signals held back, the one call at the end shows the result.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setMaximum(std::max(0, int(SourceList.size()) - 1));
    // Deleting the last of three sources moves the bar from 2 to 1. Deleting the first leaves it
    // at 0, where the former second source now stands.
    ScrollBar1->setValue(std::min(at, ScrollBar1->maximum()));
    if (SourceList.empty()) ClearViewer();
    else ShowSource(ScrollBar1->value());
}

void TAPMenuForm::sbDeleteAllClick() {
    SourceList.clear();
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setRange(0, 0);
    ClearViewer();
}

void TAPMenuForm::rzbitbtnFileClick() {
    // The table window exists only between InitForm and ExitForm. A choice made in it comes back
    // through OnTableChosen and not from this method.
    if (!APTableForm) return;
    APTableForm->InitData();
    APTableForm->show();
    APTableForm->raise();
}

void TAPMenuForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    TMainImageForm* w = MainImageForm;
    // Return starts a run on designs that are not 8-bit, and the key is handed back as 0. On 8-bit
    // designs it is left untouched for the caller.
    if (key == vkReturn && w && w->BitsPerPixel() != 8) {
        key = 0;
        rzbitbtnRunClick();
    }
}

// Tags 1 and 2 do the same as the two buttons of the 8-bit panel; other tags are ignored.
void TAPMenuForm::PaletteMenuCommand(const QString&, int tag) {
    if (tag == 1) OldConvertGrayScale();
    else if (tag == 2) rzbitbtnFileClick();
}

// Applies the source shown to the selection or, without one, to the whole design. All loading is
// done before the design is changed, so a source that cannot be read leaves the pixels alone.
void TAPMenuForm::rzbitbtnRunClick() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (SourceList.empty() || !w || !w->Bitmap() || w->Bitmap()->BitsPerPixel != 24) return;
    TUnionBitmap& bitmap = *w->Bitmap();
    const bool selected = w->WorkArea && w->WorkArea->HasSelection();
    // Left, top, right and bottom; the right and bottom edges are exclusive, as the whole design
    // is 0, 0, Width, Height.
    std::int32_t bounds[4] = {0, 0, bitmap.Width, bitmap.Height};
    if (selected) {
        const platform::TRegionRect b = w->WorkArea->Bounds;
        bounds[0] = b.left, bounds[1] = b.top, bounds[2] = b.right, bounds[3] = b.bottom;
    }
    // Tells a run that opened the undo step from one that found it open. On failure just the first
    // kind drops the step; otherwise the step that earlier runs still depend on would be lost.
    bool recorded = false;
    if (!UndoSaved) {
        if (!w->UndoSave(UNDO_LAYER, TBox{bounds[0], bounds[1], bounds[2], bounds[3]})) {
            ::WriteExceptionLog(ERR_MEMORY, __FILE__, "TAPMenuForm::rzbitbtnRunClick", __LINE__);
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
        UndoSaved = recorded = true;
    }
    auto fail = [&](std::uint32_t code) {
        ::WriteExceptionLog(code, __FILE__, "TAPMenuForm::rzbitbtnRunClick", __LINE__);
        ShowErrorMessage(code);
        if (recorded) {
            w->Undo->DropLast();
            UndoSaved = false;
        }
    };
    const QString path = SourceList[std::size_t(std::clamp(ScrollBar1->value(), 0, int(SourceList.size()) - 1))].name;
    // The texels the run reads (RunLightnessTexture tiles from the rectangle's corner).
    const TTextureUse use{std::min(bitmap.Width, bounds[2]) - bounds[0], std::min(bitmap.Height, bounds[3]) - bounds[1]};
    // The slider counts in percent, so 150 gives a scale of 1.5. The strength passed further down
    // works likewise: 50 x 0.0002 is 0.01.
    const double scale = ReproScroll->value() * 0.01;
    TGreyTexture texture;
    // The neutral grey depends on the source: tables keep this value, while library pictures
    // switch to kPictureNeutral below.
    int neutral = kTableNeutral;
    if (IsTable(path)) {
        TUnionBitmap table;
        TPalette palette;
        SelvanFileHeader header;
        platform::TFile file;
        if (!file.Open(path, platform::TFileMode::Read)) return fail(ERR_MEMORY);
        if (const std::uint32_t code = LoadFromSelvanFile(file, palette, header, nullptr, true, kAptFileKind, &table))
            return fail(code);
        file.Close();
        if (!TableTexture(table, scale, use, texture)) return fail(ERR_MEMORY);
    } else {
        // A library item: the grey of each texel's colour.
        if (!ApplyAptForOtherFile(path, scale, use, texture)) return fail(ERR_MEMORY);
        neutral = kPictureNeutral;
    }
    // From here on the design changes. The revert removes the previous run's effect, so trying
    // several strengths in turn does not add them up.
    TWaitCursor wait;
    // Every run starts from the design as it was before the first.
    bitmap.RevertStep(nullptr);
    // Bounds limit the work to a rectangle; with a selection the mask is passed as well, and a
    // null mask stands for no selection.
    if (!RunLightnessTexture(bitmap, texture, neutral, DensityScroll->value() * 0.0002, bounds,
                             selected ? w->WorkArea->Mask.get() : nullptr))
        return fail(ERR_MEMORY);
    w->EditDone(false);
    TMainImageForm::RefreshAll();
}

// Builds the texture from a library item and leaves the design alone. The result is false without
// a library, for an item that did not load and for one that holds no picture, since the cast gives
// null for both. The item owns the picture, so it must live until PictureTexture returns.
bool TAPMenuForm::ApplyAptForOtherFile(const QString& name, double scale, TTextureUse use, TGreyTexture& texture) {
    if (!LibraryForm) return false;
    const std::unique_ptr<LibraryData::LibData> item = LibraryForm->LoadLibraryFile(name);
    auto* picture = dynamic_cast<LibraryData::LibraryBitmapData*>(item.get());
    return picture && picture->Image && picture->Image->IsCreated() &&
           PictureTexture(*picture->Image, picture->Palette.get(), scale, use, texture);
}

// Turns an 8-bit design into a grey ramp: it opens an undo step, rearranges the design, builds the
// ramp from the resulting palette, and then changes the pixels and after them the palette. It
// returns false, with nothing converted, for other depths, for too many colours or when a step
// fails.
bool TAPMenuForm::OldConvertGrayScale() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || w->BitsPerPixel() != 8 || !w->Palette) return false;
    if (w->Palette->GetUseColor() > kGreyRampColours) {
        platform::MessageDlg(FormText(MessageTable(), 69, QStringLiteral("A design of at most 52 colours can be rearranged.")),
                             platform::mtInformation, platform::mbOKOnly);
        return false;
    }
    TWaitCursor wait;
    // The step opens before the palette's count of used colours grows, so
    // an undo gives that count back with the colours.
    if (!w->UndoSave(w->LayerCount() > 1 ? UNDO_ALL_LAYERS : UNDO_ALL)) {
        ::WriteExceptionLog(ERR_MEMORY, __FILE__, "TAPMenuForm::OldConvertGrayScale", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    w->Palette->SetUseColor(kGreyRampColours);
    RearrangeDesign(*w, false);
    std::array<platform::RGBQUAD, kGreyRampColours> colours{};
    for (int k = 0; k < kGreyRampColours; ++k) {
        // The ramp starts at palette index 2, so entries 0 and 1 take no part. The highest of the
        // three colour bytes goes first: 0x336699 becomes {0x33, 0x66, 0x99, 0}.
        const std::uint32_t c = w->Palette->GetColor(k + 2);
        colours[std::size_t(k)] = {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c), 0};
    }
    const TGreyRamp ramp = MakeGreyRamp(colours);
    TRampBounds bounds;
    const bool selected = w->WorkArea && w->WorkArea->HasSelection();
    if (selected) {
        const platform::TRegionRect b = w->WorkArea->Bounds;
        bounds = {b.left, b.top, b.right, b.bottom};
    }
    // The selection counts here as its bounding rectangle, as no mask is passed. The pixels come
    // before the ramp's palette, and a failure takes back the whole step, including the
    // rearrangement.
    if (!ApplyGreyRampPixels(*w->Bitmap(), ramp, selected ? &bounds : nullptr)) {
        w->Undo->Undo(true);
        ::WriteExceptionLog(ERR_MEMORY, __FILE__, "TAPMenuForm::OldConvertGrayScale", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // The palette belongs to the whole design, so this reaches beyond the selection that limited
    // the pixels.
    ApplyGreyRampPalette(*w->Palette, ramp);
    RefreshDesign(w);
    // The pop-up's Rearrange stays off while this tool is on (the pop-up turns
    // it on again once the tool has ended); the window's button stays usable.
    if (TToolPaletteHooks* palette = ToolPalette()) palette->SetItemEnabled("Rearrange1", false);
    return true;
}

// Describes the tool by its number, button, window class and shown flag. The maker just constructs
// the window; sources, settings and handlers arrive with InitForm.
TToolDescriptor AfterProcessingTool() {
    TToolDescriptor tool;
    tool.number = toolAfterProcessing;
    tool.name = "After Processing";
    tool.button = "sbAfter";
    tool.windowClass = "TAPMenuForm";
    tool.shownFlag = sfAfter;
    tool.maker = [] { return std::make_unique<TAPMenuForm>(); };
    return tool;
}
