// The meaning rule of the window check (WindowCheckRules.h): a button whose
// caption is letters or an abbreviation ("L", "N", "U N D O", "- + one del
// bef") keeps its short caption, and says in words what it does in its
// tooltip and to a screen reader in its accessible name.
#include "WindowCheckRules.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace windowcheck {

namespace {

// Short words a caption may be and still say what it does, with the units
// and colour models every designer reads.
bool IsPlainShortWord(const QString& word) {
    static const QStringList words{
        QStringLiteral("ok"),  QStringLiteral("yes"), QStringLiteral("no"),  QStringLiteral("new"), QStringLiteral("add"),
        QStringLiteral("run"), QStringLiteral("all"), QStringLiteral("set"), QStringLiteral("cut"), QStringLiteral("by"),
        QStringLiteral("pen"), QStringLiteral("dot"), QStringLiteral("red"), QStringLiteral("hue"), QStringLiteral("tie"),
        QStringLiteral("top"), QStringLiteral("bar"), QStringLiteral("fix"), QStringLiteral("fan"), QStringLiteral("cm"),
        QStringLiteral("rgb"), QStringLiteral("hls"), QStringLiteral("cmy"), QStringLiteral("gap")};
    return words.contains(word.toLower());
}

// Whether the text holds a word a reader knows: four letters or more (the
// spaced letters of "U N D O" are no word), or a plain short one.
bool HoldsAWord(const QString& text) {
    static const QRegularExpression letters(QStringLiteral("\\p{L}+"));
    for (QRegularExpressionMatchIterator it = letters.globalMatch(text); it.hasNext();) {
        const QString word = it.next().captured(0);
        if (word.size() >= 4 || IsPlainShortWord(word))
            return true;
    }
    return false;
}

QString PlainText(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

QString Squeezed(const QString& text) {
    QString squeezed = text.toLower();
    squeezed.remove(QRegularExpression(QStringLiteral("\\s")));
    return squeezed;
}

// The hint says more than the caption, in words.
bool SaysInWords(const QString& hint, const QString& caption) {
    const QString plain = PlainText(hint).trimmed();
    return HoldsAWord(plain) && Squeezed(plain) != Squeezed(caption);
}

// The caption the button shows (a picture's button shows none).
QString ShownButtonCaption(const QAbstractButton& button) {
    auto* tool = qobject_cast<const QToolButton*>(&button);
    if (tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QString();
    return ShownCaption(button.text()).trimmed();
}

} // namespace

// A caption of digits alone is a value among others ("3", "5", "9" of a
// size), and "A4" a paper's name, not a sign.
bool IsShortCaption(const QString& caption) {
    static const QRegularExpression digits(QStringLiteral("^([0-9 ]+|[AB][0-9]{1,2})$"));
    return !caption.isEmpty() && !HoldsAWord(caption) && !digits.match(caption).hasMatch();
}

void CheckMeaning(QWidget* window, std::vector<TFault>& faults) {
    // The window's panels it is not showing now are looked at too: a panel
    // the tool switches to shows its buttons as they are.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isHidden() || button->window() != window->window())
            continue;
        const QString caption = ShownButtonCaption(*button);
        if (!IsShortCaption(caption))
            continue;
        QStringList missing;
        if (!SaysInWords(button->toolTip(), caption))
            missing << QStringLiteral("tooltip");
        if (!SaysInWords(button->accessibleName(), caption))
            missing << QStringLiteral("accessible name");
        if (!missing.isEmpty())
            faults.push_back({TRule::Meaning, ControlPath(button, window),
                              QStringLiteral("\"%1\": its %2 says nothing in words").arg(caption, missing.join(QStringLiteral(" and ")))});
    }
}

} // namespace windowcheck
