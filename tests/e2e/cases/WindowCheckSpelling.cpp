// The spelling rule of the window check (WindowCheckRules.h): a designer who
// reads "Colour" on one button and "Color" on the next cannot tell whether
// they are two things. The texts looked at are the ones the window shows:
// labels, buttons, check boxes, radio buttons, group titles and tabs of the
// controls that are shown, whatever panel holds them.
#include "WindowCheckRules.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>

namespace windowcheck {

namespace {

// A shown text and the control that shows it.
struct TShownText {
    QString text;
    QString control;
};

QString LabelText(const QLabel& label) {
    const QString text = label.text();
    const bool rich = label.textFormat() == Qt::RichText ||
                      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The texts one control shows itself (a tab bar shows one a tab).
QStringList OwnTexts(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return {LabelText(*label)};
    if (auto* tool = qobject_cast<const QToolButton*>(control);
        tool && !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return {};  // a picture, its text only the hint's
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return {ShownCaption(button->text())};
    if (auto* box = qobject_cast<const QGroupBox*>(control))
        return {ShownCaption(box->title())};
    QStringList tabs;
    if (auto* bar = qobject_cast<const QTabBar*>(control))
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i))
                tabs << ShownCaption(bar->tabText(i));
    return tabs;
}

void CollectShownTexts(const QWidget* parent, const QWidget* window, std::vector<TShownText>& texts) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow() || w->isHidden() || w->size().isEmpty())
            continue;
        for (const QString& text : OwnTexts(w))
            if (!text.isEmpty())
                texts.push_back({text, ControlPath(w, window)});
        CollectShownTexts(w, window, texts);
    }
}

// The spellings of the word in the text, "colour" or "color" each time it
// is written (in any case, inside longer words too: "Colourway", "Multicolor").
QStringList ColourSpellings(const QString& text) {
    static const QRegularExpression word(QStringLiteral("colou?r"), QRegularExpression::CaseInsensitiveOption);
    QStringList spellings;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();)
        spellings << it.next().captured(0).toLower();
    return spellings;
}

} // namespace

void CheckSpelling(QWidget* window, std::vector<TFault>& faults) {
    std::vector<TShownText> texts;
    CollectShownTexts(window, window, texts);
    const TShownText* british = nullptr;
    const TShownText* american = nullptr;
    for (const TShownText& shown : texts)
        for (const QString& spelling : ColourSpellings(shown.text)) {
            if (spelling == QLatin1String("colour") && !british)
                british = &shown;
            if (spelling == QLatin1String("color") && !american)
                american = &shown;
        }
    if (british && american)
        faults.push_back({TRule::Spelling, ControlPath(window, window),
                          QStringLiteral("\"%1\" at %2, \"%3\" at %4")
                              .arg(british->text, british->control, american->text, american->control)});
}

} // namespace windowcheck
