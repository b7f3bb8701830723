#include "tools/vector/VectorTextInput.h"

#include "foundation/TextUtils.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

// The caret over the design: a bar of the caret line's height that blinks,
// and the composition not yet committed, underlined, at its foot.
class TVectorCaret : public QWidget {
public:
    // `follow` places the caret again on every blink, so it follows zoom and scroll.
    TVectorCaret(QWidget* canvas, std::function<void()> follow) : QWidget(canvas), follow_(std::move(follow)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setObjectName(QStringLiteral("VectorTextCaret"));
        blink_.setInterval(QApplication::cursorFlashTime() > 0 ? QApplication::cursorFlashTime() / 2 : 500);
        connect(&blink_, &QTimer::timeout, this, [this] {
            on_ = !on_;
            update();
            if (follow_) follow_();
        });
        blink_.start();
    }
    // The caret from its foot to its top in canvas pixels (turned with a
    // turned box), with the pre-edit text at the foot.
    void Place(QPoint foot, QPoint top, const QString& preEdit) {
        preEdit_ = preEdit;
        const int width = preEdit.isEmpty() ? 0 : fontMetrics().horizontalAdvance(preEdit) + 4;
        const QRect bar = QRect(foot, top).normalized();
        QRect at(std::min(bar.left(), foot.x()) - 1, bar.top(), std::max(bar.width(), width) + 2, bar.height() + 2);
        // The pre-edit text needs a line's height above the foot.
        if (!preEdit.isEmpty()) at.setTop(std::min(at.top(), foot.y() - fontMetrics().height()));
        // A caret that moved shows at once; one that stays keeps blinking.
        if (at != geometry() || isHidden()) on_ = true;
        foot_ = foot - at.topLeft();
        top_ = top - at.topLeft();
        setGeometry(at);
        show();
        raise();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!preEdit_.isEmpty()) {
            QFont f = font();
            f.setUnderline(true);
            p.setFont(f);
            p.fillRect(rect(), Qt::white);
            p.setPen(Qt::black);
            p.drawText(rect().adjusted(2, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom, preEdit_);
        }
        if (on_) {
            p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(foot_, top_);
        }
    }

private:
    std::function<void()> follow_;
    QTimer blink_;
    QString preEdit_;
    QPoint foot_, top_;
    bool on_ = true;
};

namespace {

// The caret keys and Delete as the engine takes them (its virtual-key codes).
std::uint16_t EngineKey(int key) {
    switch (key) {
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

// Whether a key types its text into the box: any text but a control key's
// (Tab and line feed do nothing in a box). It goes in as a paste puts it,
// so a format character such as U+FEFF or U+200C enters as a letter does,
// one beyond the first plane as one character, and what no box holds not at all.
bool TypesText(const QString& text) {
    if (text.isEmpty()) return false;
    const QList<uint> characters = text.toUcs4();
    return std::none_of(characters.begin(), characters.end(),
                        [](uint c) { return QChar::category(char32_t(c)) == QChar::Other_Control; });
}

} // namespace

TVectorTextInput::TVectorTextInput(std::function<bool()> isTextTool, std::function<void()> caretShown)
    : isTextTool_(std::move(isTextTool)), caretShown_(std::move(caretShown)) {
    // Installed last, it sees the keys before the hot keys do.
    qApp->installEventFilter(this);
}

TVectorTextInput::~TVectorTextInput() { Stop(); }

void TVectorTextInput::Start(TMainImageForm* window) {
    if (window_ != window) Stop();
    window_ = window;
    if (!window || !window->iMainImage) return;
    QWidget* canvas = window->iMainImage;
    canvas->setAttribute(Qt::WA_InputMethodEnabled);
    canvas->setFocus();
    if (!caret_) caret_ = new TVectorCaret(canvas, [this] { CaretMoved(); });
    CaretMoved();
}

void TVectorTextInput::Stop() {
    delete caret_.data();
    preEdit_.clear();
    if (window_ && window_->iMainImage) window_->iMainImage->setAttribute(Qt::WA_InputMethodEnabled, false);
    window_ = nullptr;
}

bool TVectorTextInput::Editing() const {
    const TVecDraw* engine = VecDrawEngine();
    return window_ && engine && engine->TextEditor.TextEditing && isTextTool_() && engine->CurrentNVector() == window_->NVector.get();
}

void TVectorTextInput::CaretMoved() {
    if (!caret_ || !window_ || !window_->iMainImage) return;
    const TVecDraw* engine = VecDrawEngine();
    if (!Editing()) {
        caret_->hide();
        return;
    }
    const TSvLayerImage& canvas = *window_->iMainImage;
    QPointF foot(engine->TextEditor.CaretX, engine->TextEditor.CaretY);
    int height = engine->TextEditor.CaretHeight;
    if (const TVecData* text = engine->TextEditor.EditedText(); text && PathOf(*text)) {
        foot = CaretPointOnPath(*text, engine->TextEditor.CaretPos);
        height = text->Lines->GetLine(0) ? text->Lines->GetLine(0)->Height : height;
    }
    QPointF top(foot.x(), foot.y() - height);
    // A turned box turns its caret with its characters, about the box's centre.
    if (const TVecData* text = engine->TextEditor.EditedText(); text && !PathOf(*text) && text->Angle != 0.0) {
        QTransform turn;
        turn.translate(text->CentreX, text->CentreY).rotate(-text->Angle).translate(-text->CentreX, -text->CentreY);
        foot = turn.map(foot);
        top = turn.map(top);
    }
    const auto onCanvas = [&canvas](QPointF p) {
        return QPoint(canvas.BitmapToCanvasX(int(std::lround(p.x()))), canvas.BitmapToCanvasY(int(std::lround(p.y()))));
    };
    caret_->Place(onCanvas(foot), onCanvas(top), preEdit_);
}

bool TVectorTextInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return Editing() && TakeKey(watched, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        if (!Editing() || !watched->isWidgetType()) return false;
        TakeComposition(static_cast<QInputMethodEvent*>(event));
        return true;
    case QEvent::InputMethodQuery: {
        if (!Editing() || !window_ || watched != window_->iMainImage) return false;
        auto* query = static_cast<QInputMethodQueryEvent*>(event);
        if (query->queries() & Qt::ImEnabled) query->setValue(Qt::ImEnabled, true);
        if (query->queries() & Qt::ImCursorRectangle && caret_) query->setValue(Qt::ImCursorRectangle, caret_->geometry());
        query->accept();
        return true;
    }
    default:
        return false;
    }
}

// Each key once, where it is delivered; edits and dialogs keep theirs.
bool TVectorTextInput::TakeKey(QObject* watched, QKeyEvent* key) {
    QWidget* focus = QApplication::focusWidget();
    if (!watched->isWidgetType() || QApplication::activeModalWidget()) return false;
    if (focus ? watched != focus : watched != QApplication::activeWindow()) return false;
    if (AcceptsTextInput(focus)) return false;
    TVecDraw& engine = *VecDrawEngine();
    const Qt::KeyboardModifiers mods = key->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
        // Esc ends the text being typed, as a press elsewhere does; the tool
        // stays for the next text (the key would end the tool otherwise).
        engine.TextEditor.TextEditing = false;
        CaretMoved();
        if (window_ && window_->iMainImage) window_->iMainImage->Repaint();
        return true;
    }
    if (ctrl && key->key() == Qt::Key_A) {
        // The text's own characters, not the design's selection.
        engine.TextEditor.SelectAllText();
    } else if (ctrl && (key->key() == Qt::Key_C || key->key() == Qt::Key_X)) {
        engine.TextEditor.CopySelectedWordData();
        if (key->key() == Qt::Key_X) engine.TextEditor.KeyDownInTextBox(0x2E);
    } else if (ctrl && key->key() == Qt::Key_V) {
        engine.TextEditor.PasteFromClipboard();
    } else if (const std::uint16_t code = EngineKey(key->key())) {
        engine.Transform.ShiftDown = mods & Qt::ShiftModifier;
        engine.TextEditor.KeyDownInTextBox(code);
        engine.Transform.ShiftDown = false;
    } else if (key->key() == Qt::Key_Backspace) {
        engine.TextEditor.TypeCharacter(8);
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        engine.TextEditor.TypeCharacter(13);
    } else if (!ctrl && !(mods & Qt::AltModifier) && TypesText(key->text())) {
        engine.TextEditor.PasteTextString(key->text());
    } else
        return false;
    CaretMoved();
    if (caretShown_) caretShown_();
    return true;
}

void TVectorTextInput::TakeComposition(QInputMethodEvent* input) {
    // The commit enters as one insertion; the pre-edit is only shown.
    if (!input->commitString().isEmpty()) VecDrawEngine()->TextEditor.PasteTextString(input->commitString());
    preEdit_ = input->preeditString();
    input->accept();
    CaretMoved();
    if (caretShown_) caretShown_();
}
