/*
 * Drives one reflection ("mirror") on a design from its start to its end. The same class serves as
 * the tool's own window, which follows the active design, and as a mirror window bound to one
 * design, where only Apply and Cancel work. Run starts the reflection and passes it to a mirror
 * window; Apply, Cancel, Esc and a close by the user all come down to EndReflection, which takes
 * the mirror down and puts the selection and view position in order. Code that closes a window
 * while its mirror must live on has to set handedOver_ before close(), or closeEvent would end the
 * mirror. A floating result is read out of the design at once but placed later, from the event
 * loop.
 */
#include "tools/effects/ReflectionForm.h"

#include "foundation/ToolWindow.h"
#include "shell/core/ToolSwitch.h"
#include "foundation/core/CallTrace.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerServices.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "foundation/core/ToolNumbers.h"
#include "platform/MessagePresenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

TReflectionForm* ReflectionForm = nullptr;

namespace {

TMainImageForm* Active() { return ActiveDesignWindow(); }

// The order is tied to the constructor: its group lambda casts the loop index 0 to 3 to this type,
// so both radio button lists must run right, left, top, bottom.
enum TPicture { picRight, picLeft, picTop, picBottom };

// A small square split by the axis: the working half filled, the mirror half
// light, the axis dash-dotted.
QPixmap ChoicePicture(TPicture which, bool bright) {
    QPixmap p(22, 22);
    p.fill(Qt::transparent);
    QPainter g(&p);
    const QColor work = bright ? QColor(40, 90, 200) : QColor(150, 150, 150);
    const QColor mirror = bright ? QColor(170, 195, 240) : QColor(215, 215, 215);
    const QRect box(1, 1, 20, 20);
    g.fillRect(box, mirror);
    const bool vertical = which == picRight || which == picLeft;
    // The half starts at the left or top, covering pixels 1 to 10; for picRight or picBottom it is
    // moved to 11 to 20, just past the middle of the box.
    QRect half = vertical ? QRect(1, 1, 10, 20) : QRect(1, 1, 20, 10);
    if (which == picRight) half.moveLeft(11);
    if (which == picBottom) half.moveTop(11);
    g.fillRect(half, work);
    g.setPen(QPen(bright ? Qt::black : Qt::gray, 1, Qt::DashDotLine));
    if (vertical) g.drawLine(11, 0, 11, 21);
    else g.drawLine(0, 11, 21, 11);
    g.setPen(bright ? Qt::black : Qt::gray);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so the
    // 20-pixel box is shrunk to 19 to keep the outline on pixels 1 to 20.
    g.drawRect(box.adjusted(0, 0, -1, -1));
    return p;
}

// The floating image the merge tool places, from the control's sub image.
TFloatingImage FloatingFromSub(TMainImageForm& w) {
    TFloatingImage image;
    TUnionBitmap* sub = w.iMainImage->SubBitmap.get();
    TUnionBitmap* mask = w.iMainImage->SubMask.get();
    // Without a sub image, or when the read below fails, the caller gets a default image and must
    // test its width before placing it.
    if (!sub || !sub->IsCreated()) return image;
    image.Width = sub->Width;
    image.Height = sub->Height;
    // Only 8-bit images keep their depth and take a colour table along; any other depth is carried
    // as 24. The depth is set before RowBytes() is asked for the row size.
    image.BitsPerPixel = sub->BitsPerPixel == 8 ? 8 : 24;
    if (image.BitsPerPixel == 8) sub->GetColors(0, 256, image.Colors.data());
    const int rowBytes = image.RowBytes();
    image.Pixels.resize(std::size_t(rowBytes) * std::size_t(image.Height));
    if (!sub->ReadRowSegment(image.Pixels.data(), rowBytes, {0, 0, image.Width, image.Height})) return {};
    // A mask of another size is ignored, which keeps the loops below within both bitmaps.
    if (mask && mask->IsCreated() && mask->Width == image.Width && mask->Height == image.Height) {
        image.Mask.assign(std::size_t(image.Width) * std::size_t(image.Height), 0);
        // 8-bit masks: 255 is background; 1-bit masks: a set bit.
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) {
                // The result has one byte per pixel and no row padding: with a width of 10, pixel
                // (3, 2) is byte 23. In an 8-bit mask 255 gives 0xFF and 254 stays 0; in a 1-bit
                // mask any set bit gives 0xFF.
                const std::uint32_t v = mask->GetPixel(x, y);
                const bool clear = mask->BitsPerPixel == 8 ? (v & 0xFF) == 255 : v != 0;
                if (clear) image.Mask[std::size_t(y) * std::size_t(image.Width) + std::size_t(x)] = 0xFF;
            }
    }
    return image;
}

} // namespace

TReflectionForm::TReflectionForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ReflectionForm"));
    // Loaded before the first call of T(), which looks its texts up in this table.
    LoadLayerSection(strings_, "Reflection");
    setWindowTitle(T(9, "Reflection"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(2);
    const char* hints[4] = {"Vertical axis, working part on the right", "Vertical axis, working part on the left",
                            "Horizontal axis, working part on top", "Horizontal axis, working part below"};
    // One group: its heading radio button, then the four choices each followed by its picture.
    auto group = [&](QRadioButton*& head, QGroupBox*& box, const char* headName, const QString& headText,
                     const char* boxName, std::array<QRadioButton**, 4> radios, std::array<const char*, 4> names,
                     QLabel* (&bright)[4], QLabel* (&grey)[4]) {
        head = new QRadioButton(headText, this);
        head->setObjectName(QLatin1String(headName));
        outer->addWidget(head);
        box = new QGroupBox(this);
        box->setObjectName(QLatin1String(boxName));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(4, 2, 4, 2);
        for (int i = 0; i < 4; ++i) {
            // The box is the parent, so Qt makes the four choices of one box exclude each other
            // without touching those of the other box.
            auto* r = new QRadioButton(box);
            r->setObjectName(QLatin1String(names[std::size_t(i)]));
            *radios[std::size_t(i)] = r;
            row->addWidget(r);
            bright[i] = new QLabel(box);
            bright[i]->setPixmap(ChoicePicture(TPicture(i), true));
            // Texts 5 to 8 are the hints, shared by both groups.
            bright[i]->setToolTip(T(5 + i, hints[i]));
            // Both pictures of a choice sit side by side in the row, and only one is shown at a
            // time; ModeClick and ShowMirrorOn switch between them.
            grey[i] = new QLabel(box);
            grey[i]->setPixmap(ChoicePicture(TPicture(i), false));
            grey[i]->hide();
            row->addWidget(bright[i]);
            row->addWidget(grey[i]);
            connect(r, &QRadioButton::clicked, this, &TReflectionForm::ReflectionModeClick);
        }
        row->addStretch();
        outer->addWidget(box);
        connect(head, &QRadioButton::clicked, this, &TReflectionForm::ModeClick);
    };
    group(rzrbMode, rzgbMode, "rzrbMode", T(0, "Draw Reflection"), "rzgbMode",
          {&rzrbVerR, &rzrbVerL, &rzrbHorT, &rzrbHorB}, {"rzrbVerR", "rzrbVerL", "rzrbHorT", "rzrbHorB"}, ModeImage,
          ModeImageD);
    group(rzrbGetImage, rzgbGetImage, "rzrbGetImage", T(1, "Get Image"), "rzgbGetImage",
          {&rzrbGetVR, &rzrbGetVL, &rzrbGetHT, &rzrbGetHB}, {"rzrbGetVR", "rzrbGetVL", "rzrbGetHT", "rzrbGetHB"},
          GetImage, GetImageD);
    // The two headings choose between themselves only: left to their parent,
    // they would count the choices inside the boxes as theirs, and a click
    // on the chosen heading would leave neither chosen.
    auto* headings = new QButtonGroup(this);
    headings->addButton(rzrbMode);
    headings->addButton(rzrbGetImage);
    // setChecked does not emit clicked, so the handlers do not run here; the ModeClick call
    // further down brings the boxes and pictures in line with these defaults.
    rzrbMode->setChecked(true);
    rzrbVerR->setChecked(true);
    rzrbGetVR->setChecked(true);
    auto* buttons = new QHBoxLayout();
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    rzRun = button("rzRun", T(2, "Run"));
    rzApply = button("rzApply", T(3, "Apply"));
    rzCancel = button("rzCancel", T(4, "Cancel"));
    outer->addLayout(buttons);
    connect(rzRun, &QPushButton::clicked, this, &TReflectionForm::rzRunClick);
    connect(rzApply, &QPushButton::clicked, this, &TReflectionForm::rzApplyClick);
    connect(rzCancel, &QPushButton::clicked, this, &TReflectionForm::rzCancelClick);
    ModeClick();
    resize(204, 158);
    // The global names the window built last, so a new mirror window takes it over from the tool's
    // window. The destructor clears it only while it still names the window being destroyed.
    ReflectionForm = this;
}

TReflectionForm::~TReflectionForm() {
    WatchEscape(false);
    if (ReflectionForm == this) ReflectionForm = nullptr;
}

namespace {

// The QPointer turns null by itself when the window is deleted, so nobody has to reset it.
QPointer<TReflectionForm>& OpenMirrorWindow() {
    static QPointer<TReflectionForm> window;
    return window;
}

// Whether the design was marked changed before its mirror began: Cancel gives that back.
constexpr char kChangedBeforeMirror[] = "changedBeforeMirror";

} // namespace

TReflectionForm* TReflectionForm::MirrorWindow() { return OpenMirrorWindow().data(); }

void TReflectionForm::ShowMirrorWindow(TMainImageForm& design, const QRect& place, QWidget* owner) {
    if (TReflectionForm* open = MirrorWindow()) {
        // Set before close(), so the old window goes without asking or ending its mirror.
        open->handedOver_ = true;
        open->close();
    }
    auto* window = new TReflectionForm(owner);
    // The window deletes itself once closed; callers must not keep or delete it. It is also shown
    // without taking the focus, so the user can go on drawing.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // These two fields decide what Design() returns, so they are set before ShowMirrorOn starts
    // watching for Esc.
    window->mirrorWindow_ = true;
    window->design_ = &design;
    window->ShowMirrorOn();
    // The mirror goes with its design: so does its window.
    connect(&design, &QObject::destroyed, window, [window] {
        // A design being destroyed has no mirror left to ask about, so the window closes as if
        // handed over. With the window as the connection's context, nothing is called if the
        // window goes first.
        window->handedOver_ = true;
        window->close();
    });
    OpenMirrorWindow() = window;
    if (place.isValid()) window->setGeometry(place);
    window->show();
}

// A mirror window keeps to its own design when another one becomes active. The result may be null:
// no active design, or the bound one destroyed.
TMainImageForm* TReflectionForm::Design() const { return mirrorWindow_ ? design_.data() : Active(); }

bool TReflectionForm::MirrorOn() const {
    const TMainImageForm* w = Design();
    return w && w->Reflection;
}

void TReflectionForm::ShowMirrorOn() {
    // keyPressEvent reads the disabled Run button as the sign that this window is serving a
    // mirror.
    for (QWidget* c : std::initializer_list<QWidget*>{rzRun, rzgbMode, rzgbGetImage, rzrbMode, rzrbGetImage})
        c->setEnabled(false);
    // KeyDown presses the default button, so moving the default from Run to Apply changes what
    // Enter does.
    rzApply->setDefault(true);
    rzRun->setDefault(false);
    ShowModeImages(false);
    ShowGetImageImages(false);
    WatchEscape(true);
}

void TReflectionForm::WatchEscape(bool on) {
    // Repeated calls do nothing, so EndReflection, closeEvent and the destructor can each switch
    // the watch off.
    if (on == watchingEscape_) return;
    watchingEscape_ = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

bool TReflectionForm::eventFilter(QObject* watched, QEvent* event) {
    // The filter sits on the application and sees the events of all its objects, so other events
    // leave at once. Qt also sends key presses to the native window object, which is not a widget
    // and is passed over here.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const TMainImageForm* w = Design();
    // Esc at the design's main window while no other tool is current: another tool's Esc ends that tool first.
    const int tool = ToolPalette() ? ToolPalette()->CurrentTool() : toolNone;
    // The order of the tests matters: w may be null, and MirrorOn() must have confirmed the design
    // before w->window() is reached. An open modal dialog keeps its own Esc.
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !MirrorOn() ||
        QApplication::activeModalWidget() || (tool != toolNone && tool != toolReflection) ||
        static_cast<QWidget*>(watched)->window() != w->window())
        return QWidget::eventFilter(watched, event);
    // The key is used up even when the user chooses to go on drawing, so it does not reach the
    // design as well.
    LeaveMirror();
    return true;
}

// Returns true when no mirror is left to end or it has been ended here, and false only when the
// user keeps drawing. With nothing drawn it cancels without a question.
bool TReflectionForm::LeaveMirror() {
    TMainImageForm* w = Design();
    if (!w || !w->Reflection) return true;
    if (!w->ReflectionDrawn()) {
        rzCancelClick();
        return true;
    }
    platform::TMessageRequest ask;
    ask.type = platform::mtConfirmation;
    ask.caption = T(10, "Question");
    ask.text = T(11, "Apply what was drawn under the mirror? Yes applies it, No gives it up and puts the area back, "
                     "Cancel goes on drawing.");
    ask.buttons = platform::mbYesNoCancel;
    switch (platform::PresentMessage(ask)) {
    case platform::mrYes: rzApplyClick(); return true;
    case platform::mrNo: rzCancelClick(); return true;
    // Any answer other than Yes or No counts as going on, so the mirror is left untouched.
    default: return false;
    }
}

QString TReflectionForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

void TReflectionForm::ShowModeImages(bool on) {
    for (int i = 0; i < 4; ++i) {
        ModeImage[i]->setVisible(on);
        ModeImageD[i]->setVisible(!on);
    }
}

void TReflectionForm::ShowGetImageImages(bool on) {
    for (int i = 0; i < 4; ++i) {
        GetImage[i]->setVisible(on);
        GetImageD[i]->setVisible(!on);
    }
}

void TReflectionForm::InitForm() {
    TMainImageForm* w = Active();
    if (w && w->Reflection) {
        // This window takes the mirror over from its own window.
        if (TReflectionForm* open = MirrorWindow(); open && open->design_ == w) {
            // Without this the close would end the very mirror this window is taking over.
            open->handedOver_ = true;
            open->close();
        }
        ShowMirrorOn();
    } else {
        rzRun->setEnabled(true);
        rzRun->setDefault(true);
        rzApply->setDefault(false);
    }
    // A result left from earlier use would otherwise be placed when the tool ends.
    FloatingResult = false;
}

void TReflectionForm::ModeClick() {
    // The inactive group's choices stay as they were, greyed with their group.
    const bool draw = rzrbMode->isChecked();
    rzgbMode->setEnabled(draw);
    ShowModeImages(draw);
    rzgbGetImage->setEnabled(!draw);
    ShowGetImageImages(!draw);
}

// Mode 2 is a vertical axis with side 1 left or 2 right; mode 1 is a horizontal axis with side 0
// top or 3 bottom. Get Image with rzrbGetHB chosen gives mode 1, side 3, getImage true. With no
// button checked the defaults of TChoice stand: vertical axis, right side.
TReflectionForm::TChoice TReflectionForm::Choice() const {
    struct TOption {
        QRadioButton* button;
        int mode, side;
    };
    TChoice c;
    c.getImage = !rzrbMode->isChecked() && rzrbGetImage->isChecked();
    const TOption draw[] = {{rzrbVerL, 2, 1}, {rzrbVerR, 2, 2}, {rzrbHorT, 1, 0}, {rzrbHorB, 1, 3}};
    const TOption get[] = {{rzrbGetVL, 2, 1}, {rzrbGetVR, 2, 2}, {rzrbGetHT, 1, 0}, {rzrbGetHB, 1, 3}};
    for (const TOption& o : c.getImage ? get : draw)
        if (o.button->isChecked()) {
            c.mode = o.mode;
            c.side = o.side;
            break;
        }
    return c;
}

QRect TReflectionForm::SourceRect(TMainImageForm& w, TChoice& choice) {
    const TUnionBitmap* b = w.Bitmap();
    QRect rect(0, 0, b->Width, b->Height);
    const QRect selected = w.SelectionRegion().boundingRect();
    // QRect::right() is the last pixel inside, so one is added to get the edge. A selection from x
    // = -10 with width 10 has its edge at 0, lies wholly outside the layer, and the whole layer is
    // used instead.
    if (!selected.isEmpty() && selected.right() + 1 > 0 && selected.bottom() + 1 > 0) rect = selected;
    // On a layer 100 wide with a vertical axis, a selection 50 wide keeps Get Image and one 51
    // wide loses it. The whole layer is always wider than its half, so Get Image without a
    // selection becomes Draw Reflection.
    if (choice.getImage && ((choice.mode == 2 && rect.width() > b->Width / 2) ||
                            (choice.mode == 1 && rect.height() > b->Height / 2)))
        choice.getImage = false;
    return rect;
}

void TReflectionForm::rzRunClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    TChoice choice = Choice();
    // SourceRect may clear choice.getImage, so it has to run before the choice is passed to
    // StartReflection.
    const QRect r = SourceRect(*w, choice);
    // The right and bottom of this rectangle are exclusive: left 10 and width 20 give 30, where
    // QRect::right() would give 29.
    const TRect area{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    // Read before the reflection starts, so that it holds the design's state without the mirror.
    const bool changed = w->IsModified();
    if (!w->StartReflection(choice.mode, choice.getImage, choice.side, choice.side, area)) return;
    // Stored on the design, not in this window, because another window may be the one that ends
    // the mirror.
    w->setProperty(kChangedBeforeMirror, changed);
    w->iMainImage->SetPositionY(0);
    w->iMainImage->SetPositionX(0);
    w->iMainImage->Repaint();
    // The tool ends; the mirror's own window stays in this one's place.
    ShowMirrorWindow(*w, geometry(), parentWidget());
    // The mirror window is already open; the flag keeps closeEvent from ending the mirror and
    // ExitForm from opening a second window.
    handedOver_ = true;
    close();
}

void TReflectionForm::EndReflection(bool apply) {
    LOG_SCOPE("");
    TMainImageForm* w = Design();
    if (w && w->Reflection) {
        // The start position here and the area below are copied while the reflection still stands,
        // since ResetReflection takes it down before they are used.
        const int x = w->Reflection->StartPositionX, y = w->Reflection->StartPositionY;
        TMainImageForm::TReflectionResult result = TMainImageForm::TReflectionResult::None;
        if (apply) result = w->ApplyReflection();
        else w->GiveUpReflection();
        FloatingResult = result == TMainImageForm::TReflectionResult::Floating;
        const TRect area = w->ReflectionArea;
        w->ResetReflection();
        // The mirror's own window goes with the mirror, whichever window ended it.
        if (TReflectionForm* open = MirrorWindow(); open && open != this && open->design_ == w) {
            open->handedOver_ = true;
            open->close();
        }
        // Applied, the reflected area becomes the selection, within a step of
        // the history so Ctrl+Z puts the selection before it back: the mirror
        // applied in place has one already, a floating result none. Cancel
        // gives the design back as it was: no selection, and unchanged when it was.
        if (apply && w->WorkArea) {
            // Saved before SetRectangle, or the step would hold the new selection instead of the
            // old one.
            if (result != TMainImageForm::TReflectionResult::Applied) w->UndoSave(UNDO_SELECTION, TTileRect{});
            w->WorkArea->SetRectangle({area.left, area.top, area.right, area.bottom});
            w->iMainImage->OutlineBitmapRgn(false);
        }
        // A design with no recorded state is left alone: a missing property would also read as
        // false and wrongly clear the modified mark. If the design was already changed before Run,
        // it stays marked after Cancel.
        if (!apply && w->property(kChangedBeforeMirror).isValid() && !w->property(kChangedBeforeMirror).toBool())
            w->SetModified(false);
        w->NotifyWorkAreaChanged();
        w->iMainImage->SetPositionX(x);
        w->iMainImage->SetPositionY(y);
    }
    WatchEscape(false);
    // The tool's own window only posts its end and leaves a floating result to ExitForm; a mirror
    // window places the result itself before closing.
    if (!mirrorWindow_) {
        PostExitMessage();
        return;
    }
    PlaceFloatingResult();
    handedOver_ = true;
    close();
}

void TReflectionForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    // The key is set to 0, and so taken, only when a default button was really pressed.
    if (key == 13 && PressDefaultButton(*this))
        key = 0;
}

void TReflectionForm::rzApplyClick() { EndReflection(true); }
void TReflectionForm::rzCancelClick() { EndReflection(false); }

bool TReflectionForm::ExitForm() {
    // Ended with the mirror on (another tool chosen): the mirror keeps a window.
    if (MirrorOn() && !handedOver_) ShowMirrorWindow(*Design(), geometry(), parentWidget());
    PlaceFloatingResult();
    return true;
}

void TReflectionForm::PlaceFloatingResult() {
    if (!FloatingResult) return;
    // Cleared first, so a second call from another closing path places nothing.
    FloatingResult = false;
    // The mirror is placed with the floating-image tool once this tool has gone.
    QPointer<TMainImageForm> window = Design();
    if (!window) return;
    // The pixels are copied now, so the delayed placing does not depend on what the design's sub
    // image holds by then.
    TFloatingImage image = FloatingFromSub(*window);
    // The zero timer runs once control is back in the event loop, when this window may already be
    // deleted; the lambda therefore holds only the design pointer and the image, not this. With
    // the design as context, the call is dropped if the design is destroyed.
    QTimer::singleShot(0, window, [window, image = std::move(image)]() mutable {
        if (!window || image.Width <= 0) return;
        auto tool = StartFloating(window, std::move(image), FloatingDisplayMode(), -1, false);
        // Moved to a holder that outlives the lambda; when no tool was started, the holder keeps
        // what it had.
        if (tool) DetachedFloatingTool() = std::move(tool);
    });
}

// Handles Esc while the focus is in this window; eventFilter does the same for the design's
// window.
void TReflectionForm::keyPressEvent(QKeyEvent* event) {
    // Closed with Esc the window would leave the mirror drawing on, its
    // Cancel not pressed: the view would keep the mirror after the window went.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && rzCancel->isEnabled() &&
        !rzRun->isEnabled() && MirrorOn()) {
        event->accept();
        LeaveMirror();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TReflectionForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closed by the user with the mirror on: the mirror does not outlive its
    // window, unless the user goes on drawing.
    if (!handedOver_ && MirrorOn()) {
        // Ignoring the event keeps the window open when the user goes on drawing. Otherwise
        // EndReflection has already run and stopped the Esc watch, so the lines below are not
        // needed.
        if (!LeaveMirror()) event->ignore();
        return;
    }
    WatchEscape(false);
    PostExitMessage();
}

TToolDescriptor ReflectionTool() {
    TToolDescriptor tool;
    tool.number = toolReflection;
    tool.name = "Reflection";
    tool.button = "sbReflection";
    tool.icon = "reflection";
    tool.windowClass = "TReflectionForm";
    tool.shownFlag = sfClear;
    // The window is built only when the maker is called, and belongs to the caller through the
    // unique_ptr, unlike a mirror window, which deletes itself on closing.
    tool.maker = [] { return std::make_unique<TReflectionForm>(); };
    return tool;
}
