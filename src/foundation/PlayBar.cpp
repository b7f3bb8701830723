/*
 * Builds a row of seven exclusive buttons and one timer, and turns a click into a direction and a
 * tick interval. A click, by mouse or through Press, reaches BtnClick, which looks the button up
 * in kButtons, sets FDirection, starts or stops the timer and then emits OnClick; each timeout
 * calls the handler given to SetOnPlay, if there is one. The enum value, the kButtons row, the
 * group id and the index in Buttons are one number, so their orders must stay the same.
 */
#include "foundation/PlayBar.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StringTable.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace {

struct TButtonInfo {
    const char* resource;
    const char* hint;
    int direction;
    int interval; // ms; 0 = timer off
};

constexpr TButtonInfo kButtons[7] = {
    {"SFFR", "Fast fast review", 1, 1},
    {"SFR", "Fast review", 1, 1000},
    {"SR", "Review", 1, 2000},
    {"SP", "Stop", 0, 0},
    {"SF", "Forward", 2, 2000},
    {"SFF", "Fast forward", 2, 1000},
    {"SFFF", "Fast fast forward", 2, 1},
};

const TStringTable& PlayBarStrings() {
    static TStringTable table;
    static bool loaded = false;
    if (!loaded) {
        // Set before loading, so the section is read once per run, in the language that is current
        // at the first call.
        loaded = true;
        table.LoadSection(BinProductDir, LanguageName, QStringLiteral("PlayBar"));
    }
    return table;
}

} // namespace

QString TPlayBar::BuiltInHint(TPlayBarBtn b) {
    return FormText(PlayBarStrings(), int(b), QString::fromLatin1(kButtons[b].hint));
}

QPixmap TPlayBar::Glyph(TPlayBarBtn b, bool enabled) {
    // Triangles pointing the way of play, one per speed; a square for Stop.
    QPixmap pm(21, 11);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ink = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (b == nbSP) {
        p.drawRect(QRectF(6, 1, 9, 9));
        return pm;
    }
    // The distance from Stop is the number of triangles: nbSFFR (0) gives three, nbSF (4) gives
    // one.
    const int count = b < nbSP ? int(nbSP) - int(b) : int(b) - int(nbSP);
    const bool forwards = b > nbSP;
    const double w = 6;
    const double total = w * count;
    // Centres the row: two triangles take 12 of the 21 pixels, so the first starts at 4.5.
    double x = (pm.width() - total) / 2.0;
    for (int i = 0; i < count; ++i, x += w) {
        QPainterPath path;
        if (forwards) {
            path.moveTo(x, 0.5);
            path.lineTo(x + w, 5.5);
            path.lineTo(x, 10.5);
        } else {
            path.moveTo(x + w, 0.5);
            path.lineTo(x, 5.5);
            path.lineTo(x + w, 10.5);
        }
        path.closeSubpath();
        p.drawPath(path);
    }
    return pm;
}

TPlayBarButton::TPlayBarButton(TPlayBar* bar, TPlayBarBtn index) : QToolButton(bar), bar_(bar), FIndex(index) {
    setObjectName(QString::fromLatin1(kButtons[index].resource));
    setCheckable(true);
    setAutoRaise(false);
    setFocusPolicy(Qt::NoFocus);
    QIcon icon;
    icon.addPixmap(TPlayBar::Glyph(index, true), QIcon::Normal);
    icon.addPixmap(TPlayBar::Glyph(index, false), QIcon::Disabled);
    setIcon(icon);
    setIconSize(QSize(21, 11));
}

void TPlayBarButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The buttons take no focus themselves; the bar holds it, and the button in FFocusedButton
    // paints the frame on its behalf.
    if (!bar_->hasFocus() || bar_->FFocusedButton != FIndex)
        return;
    QPainter p(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect().adjusted(3, 3, -3, -3);
    if (isDown() || isChecked())
        option.rect.translate(1, 1);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
}

void TPlayBarButton::mousePressEvent(QMouseEvent* event) {
    // Runs before the base class handles the press, so the focus frame has already moved when the
    // click arrives.
    bar_->ButtonMouseDown(FIndex);
    QToolButton::mousePressEvent(event);
}

TPlayBar::TPlayBar(QWidget* parent) : QWidget(parent) {
    LOG_SCOPE("");
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::TabFocus);
    resize(204, 20);
    InitButtons();
    InitTimer();
    InitHints();
    // setChecked sends no clicked signal, so BtnClick does not run and OnClick is not emitted.
    Buttons[nbSP]->setChecked(true);
}

void TPlayBar::InitButtons() {
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    // One row, the shown buttons sharing the bar's width.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(1, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 7; ++i) {
        auto* button = new TPlayBarButton(this, TPlayBarBtn(i));
        button->setVisible((FVisibleButtons >> i) & 1u);
        button->setMinimumSize(MinBtnSize.x() - 2, MinBtnSize.y() - 2);  // room for the glyph and its frame
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        row->addWidget(button);
        group_->addButton(button, i);
        connect(button, &QAbstractButton::clicked, this, [this, i] { BtnClick(TPlayBarBtn(i)); });
        Buttons[std::size_t(i)] = button;
    }
}

void TPlayBar::InitTimer() {
    FTimer = new QTimer(this);
    FTimer->setInterval(1000);
    FTimer->stop();
    connect(FTimer, &QTimer::timeout, this, [this] {
        if (FOnPlay)
            FOnPlay(FTimer);
    });
}

void TPlayBar::InitHints() {
    // Built-in hints go in first for every button, so an entry that is empty or absent in FHints
    // falls back to them, also when SetHints replaces a longer list.
    for (int i = 0; i < 7; ++i)
        Buttons[std::size_t(i)]->setToolTip(BuiltInHint(TPlayBarBtn(i)));
    for (int j = 0; j < FHints.size() && j < 7; ++j)
        if (!FHints[j].isEmpty())
            Buttons[std::size_t(j)]->setToolTip(FHints[j]);
}

void TPlayBar::SetHints(const QStringList& hints) {
    FHints = hints;
    InitHints();
}

void TPlayBar::SetInit() {
    FDirection = 0;
    FTimer->setInterval(0);
    FTimer->stop();
    // The exclusive group releases the button that was down. As no click is sent, direction and
    // timer have to be reset here by hand.
    Buttons[nbSP]->setChecked(true);
    FFocusedButton = nbSP;
}

void TPlayBar::Press(TPlayBarBtn b) {
    // Goes through the clicked signal and so through BtnClick; a disabled button ignores it.
    Buttons[b]->click();
}

void TPlayBar::BtnClick(TPlayBarBtn b) {
    const TButtonInfo& info = kButtons[b];
    FDirection = info.direction;
    if (info.interval == 0) {
        FTimer->setInterval(0);
        FTimer->stop();
    } else {
        FTimer->setInterval(info.interval);
        // Starting a running timer restarts it, so pressing a button again waits a full interval
        // before the next tick.
        FTimer->start();
    }
    Q_EMIT OnClick(this, b);
}

void TPlayBar::ButtonMouseDown(TPlayBarBtn b) {
    const TPlayBarBtn old = FFocusedButton;
    FFocusedButton = b;
    if (focusPolicy() & Qt::TabFocus) {
        if (!hasFocus()) {
            setFocus(Qt::MouseFocusReason);
        } else if (old != b) {
            // The bar already has the focus, so no focus event will come; the old button must be
            // repainted to lose the frame and the new one to gain it.
            Buttons[old]->update();
            Buttons[b]->update();
        }
    }
}
