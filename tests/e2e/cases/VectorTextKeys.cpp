// Keys typed into a text box in the running program: a key whose text is a
// character the box holds types it, as a paste would put it, a format
// character (U+FEFF, U+200C, U+200D) and a character beyond the first plane
// arriving as one key with its surrogate pair among them; control keys and
// characters no box holds type nothing. The design saved as .svg opens again
// with the box as typed.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>
#include <QTest>

namespace {

using e2edesign::TFixture;

class VectorTextKeys : public e2e::TCanvasCase {
protected:
    // One key pressed and let go where the program's keys go, its text as a
    // keyboard layout gives it.
    void TypeKey(Qt::Key key, const QString& text) {
        QWidget* sink = Shell().FocusSink();
        QApplication::setActiveWindow(sink->window());
        sink->setFocus();
        QTest::sendKeyEvent(QTest::Press, sink, key, text, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, sink, key, text, Qt::NoModifier);
    }
    // U+FEFF U+0049 ... as a failure shows a text.
    static std::string CodePoints(const QString& text) {
        std::string s;
        for (const uint c : text.toUcs4())
            s += "U+" + QString::number(c, 16).toUpper().rightJustified(4, u'0').toStdString() + ' ';
        return s;
    }
};

TEST_F(VectorTextKeys, AKeyOfACharacterTheBoxHoldsTypesItAndControlKeysTypeNothing) {
    const struct {
        const char* what;
        Qt::Key key;
        QString text;
        bool typed;
    } keys[] = {
        {"a zero-width no-break space", Qt::Key_unknown, QStringLiteral("\uFEFF"), true},
        {"a letter", Qt::Key_A, QStringLiteral("a"), true},
        {"a zero-width non-joiner", Qt::Key_unknown, QStringLiteral("\u200C"), true},
        {"a zero-width joiner", Qt::Key_unknown, QStringLiteral("\u200D"), true},
        {"a thread beyond the first plane, one key", Qt::Key_unknown, QStringLiteral("\U0001F9F5"), true},
        {"a left-to-right mark", Qt::Key_unknown, QStringLiteral("\u200E"), true},
        {"a non-character no box holds", Qt::Key_unknown, QString(QChar(0xFFFE)), false},
        {"half of a surrogate pair", Qt::Key_unknown, QString(QChar(0xD83E)), false},
        {"a next-line control", Qt::Key_unknown, QStringLiteral("\u0085"), false},
        {"a line feed", Qt::Key_unknown, QStringLiteral("\n"), false},
        {"Tab", Qt::Key_Tab, QStringLiteral("\t"), false},
    };
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(StartNewText(), nullptr);
    ClickAt(40, 80);
    TypeText(QStringLiteral("Ik"));
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 1u);
    const TVecData& box = *objects[0];
    QString expected = QStringLiteral("Ik");
    for (const auto& k : keys) {
        const QString before = BoxCharacters(box);
        TypeKey(k.key, k.text);
        EXPECT_EQ(CodePoints(BoxCharacters(box)), CodePoints(k.typed ? before + k.text : before)) << k.what;
        if (k.typed) expected += k.text;
    }

    const QString saved = Scratch("work/keys.svg");
    Messages().answers.assign(Messages().requests.size(), platform::mrNone);
    Messages().answers.push_back(platform::mrOk);  // the document holds the objects without the pattern's pixels
    SaveAs(saved);
    Messages().answers.clear();
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u) << "the box did not open again";
    EXPECT_EQ(CodePoints(BoxCharacters(*opened->NVector->ObjectList[0])), CodePoints(expected));
}

} // namespace
