// The palette window's captions: every button, tab and one-letter label a
// designer sees in it, with each panel open, says in a word what it does, on
// its face or in its hint.
#include "Harness.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>

namespace {

// A word: three letters or more, or OK however it is written.
bool HasWord(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}{3,}"));
    QString bare = text;
    bare.remove(u'.').remove(u'&');
    return word.match(text).hasMatch() || bare.trimmed().compare(QStringLiteral("OK"), Qt::CaseInsensitive) == 0;
}

class PaletteCaptions : public e2e::TProgramTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The shown controls of the window that say nothing in words.
    static QStringList Wordless(QWidget* window) {
        QStringList wordless;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (!HasWord(button->text()) && !HasWord(button->toolTip()))
                    wordless << name + QStringLiteral(" \"") + button->text() + u'"';
            } else if (auto* label = qobject_cast<QLabel*>(w)) {
                if (!label->text().isEmpty() && !HasWord(label->text()) && !HasWord(label->toolTip()))
                    wordless << name + QStringLiteral(" \"") + label->text() + u'"';
            } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
                for (int i = 0; i < tabs->count(); ++i)
                    if (!HasWord(tabs->tabText(i)) && !HasWord(tabs->tabToolTip(i)))
                        wordless << name + QStringLiteral(" tab \"") + tabs->tabText(i) + u'"';
            }
        }
        return wordless;
    }
};

TEST_P(PaletteCaptions, EveryControlSaysWhatItDoes) {
    StartWith(e2edesign::TFixture::Squares, "design.tex");
    Menu({"View", "VPaletteItem"});
    QWidget* palette = WaitForWindow("PaletteForm");
    ASSERT_NE(palette, nullptr);
    const QString panel = QLatin1String(GetParam());
    if (!panel.isEmpty())
        ClickChild(palette, panel);
    const QStringList wordless = Wordless(palette);
    EXPECT_TRUE(wordless.isEmpty()) << "with " << GetParam() << " open: " << qPrintable(wordless.join(QStringLiteral(", ")));
}

// The window bare, then each of its panels.
INSTANTIATE_TEST_SUITE_P(Panels, PaletteCaptions, ::testing::Values("", "sbCMYHLS", "sbLibrary", "sbProtect"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             const std::string name = info.param;
                             return name.empty() ? std::string("None") : name;
                         });

} // namespace
