/*
 * Checks the hot key layer: the command table, the manager that loads, saves and fires key sets,
 * the names and folders of those sets, and the mapping from Qt keys to stored key words. The
 * manager tests write small .hkf key files and .hdw word files into a scratch folder, load them
 * and look at the actions the manager then holds. A key travels as one 16-bit number, with the key
 * code in the low byte and Alt, Ctrl and Shift as 0x8000, 0x4000 and 0x2000. Firing takes two
 * steps: a set is applied first, then the keys can be switched inactive and active again.
 */
#include "shell/core/HotKeyCommands.h"
#include "shell/core/HotKeySetFile.h"
#include "shell/core/KeyWords.h"
#include "shell/core/TexActionManager.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using testsupport::TScratchDir;

namespace {

// Ctrl is 0x4000 (16384) and the rest is the letter's code: 16384 + 90 for Z gives 16474, and
// 16384 + 84 for T gives 16468. The tests write these numbers into the files as decimal text.
constexpr int kCtrlZ = 16474;
constexpr int kCtrlT = 16468;

// Gives each test its own scratch folder, a presenter that records messages and a new manager. The
// scoped member takes the address of the presenter, so the presenter must be declared before it
// and is destroyed after it.
struct TManagerFixture : ::testing::Test {
    TScratchDir dir;
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scoped{&presenter};
    TTexActionManager manager;

    QString Write(const QString& name, const QByteArray& text) {
        const QString path = dir.file(name);
        testsupport::WriteAll(path, text);
        return path;
    }
    bool Load(const QByteArray& keys, const QByteArray& words = "[Normal]\r\nUndo=Undo\r\n") {
        return manager.LoadHotKeyFile(Write("set.hkf", keys), Write("English.hdw", words));
    }
};

TEST(HotKeyCommandTable, HoldsTheCommandsInTableOrder) {
    const auto& table = HotKeyCommandTable();
    // The category counts below add up to this total, so a new command means changing both the
    // total and its category's count.
    ASSERT_EQ(table.size(), 123u);
    std::map<QString, int> perCategory;
    std::vector<QString> order;
    for (const auto& row : table) {
        // A category is noted when it differs from the row before. Rows of one category split into
        // two runs would therefore note it twice, and the comparison with the expected order would
        // fail.
        if (order.empty() || order.back() != QLatin1String(row.category))
            order.push_back(QLatin1String(row.category));
        ++perCategory[QLatin1String(row.category)];
    }
    const std::vector<QString> expected = {"Main", "Normal", "MainMenu", "WorkArea", "MoveCopy", "ColorChange",
                                           "Clear", "ColorGrouping", "ManualRepeat", "AutoRepeat", "Proportion",
                                           "Vector", "Etc", "Textile", "System", "Motif"};
    EXPECT_EQ(order, expected);
    const int counts[] = {9, 5, 9, 14, 14, 7, 4, 5, 6, 4, 4, 29, 3, 4, 4, 2};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(perCategory[expected[i]], counts[i]) << expected[i].toStdString();
    EXPECT_STREQ(table.front().name, "New256");
    EXPECT_STREQ(table.back().name, "MotifSave");
}

TEST_F(TManagerFixture, StartsWithEveryCommandAndNoKey) {
    EXPECT_FALSE(manager.Enabled);
    EXPECT_FALSE(manager.Active);
    for (const auto& row : HotKeyCommandTable()) {
        const TTexAction* action = manager.FindAction(row.category, row.name, false);
        ASSERT_NE(action, nullptr) << row.category << " " << row.name;
        EXPECT_EQ(action->ShortCut, 0) << row.name;
    }
}

TEST_F(TManagerFixture, LoadsKeysTextsAndBothLists) {
    ASSERT_TRUE(Load("[normal]\r\nundo=16474\r\n[Main]\r\nSave=abc\r\n[WorkArea]\r\nUndo=16474\r\n"
                     "[Vector]\r\nEditObject=16468\r\n[MainMenu]\r\nColorChange=16468\r\n"
                     "[ExcludedShortCuts]\r\nCount=2\r\n0=16451\r\n",
                     "[Normal]\r\nUndo=Undo\r\n[DisplayOnly]\r\nCount=2\r\n0T=Pan\r\n0V=Space\r\n1V=Tab\r\n"));
    // Section and key names match without regard to case; a value that is no number is no key.
    EXPECT_EQ(manager.FindAction("Normal", "Undo", false)->ShortCut, kCtrlZ);
    EXPECT_EQ(manager.FindAction("Main", "Save", false)->ShortCut, 0);
    // The same key in two commands: the earlier one in the table wins.
    EXPECT_EQ(manager.FindActionByShortCut(kCtrlZ), manager.FindAction("Normal", "Undo", false));
    // The file names the Vector command before the MainMenu one, but MainMenu stands earlier in
    // the table, so it is the table and not the file that settles the tie.
    EXPECT_EQ(manager.FindActionByShortCut(kCtrlT), manager.FindAction("MainMenu", "ColorChange", false));
    // Excluded: exactly the listed entries; a missing entry is 0 and never matches.
    EXPECT_TRUE(manager.IsExcludedShortCut(16451));
    EXPECT_FALSE(manager.IsExcludedShortCut(0));
    // An entry is a pair of keys, such as 0T for the hint and 0V for the caption. Count settles
    // how many entries there are, so the second one exists although its 1T is missing, with an
    // empty hint.
    ASSERT_EQ(manager.DisplayOnlyList().size(), 2u);
    EXPECT_EQ(manager.DisplayOnlyList()[0]->Hint, "Pan");
    EXPECT_EQ(manager.DisplayOnlyList()[0]->Caption, "Space");
    EXPECT_EQ(manager.DisplayOnlyList()[1]->Hint, "");
    EXPECT_EQ(manager.DisplayOnlyList()[1]->Caption, "Tab");
    EXPECT_EQ(manager.HotKeyFileName, dir.file("set.hkf"));

    // A second set replaces the keys of every command it does not name.
    ASSERT_TRUE(Load("[Main]\r\nSave=16467\r\n"));
    EXPECT_EQ(manager.FindAction("Normal", "Undo", false)->ShortCut, 0);
    EXPECT_EQ(manager.FindAction("Main", "Save", false)->ShortCut, 16467);
    // The second set has no excluded section, so the list from the first set is emptied rather
    // than kept.
    EXPECT_FALSE(manager.IsExcludedShortCut(16451));
}

TEST_F(TManagerFixture, AMissingFileIsReportedAndChangesNothing) {
    ASSERT_TRUE(Load("[Normal]\r\nUndo=16474\r\n"));
    // First the key file is missing, then the word file. In the second call the key file is there,
    // yet the load fails as a whole, with one message per call and the old key and file name in
    // place.
    EXPECT_FALSE(manager.LoadHotKeyFile(dir.file("gone.hkf"), dir.file("English.hdw")));
    EXPECT_FALSE(manager.LoadHotKeyFile(dir.file("set.hkf"), dir.file("gone.hdw")));
    EXPECT_EQ(presenter.requests.size(), 2u);
    EXPECT_EQ(presenter.requests[0].type, platform::mtError);
    EXPECT_EQ(manager.FindAction("Normal", "Undo", false)->ShortCut, kCtrlZ);
    EXPECT_EQ(manager.HotKeyFileName, dir.file("set.hkf"));
}

TEST_F(TManagerFixture, HugeCountsAreCappedAndOddValuesKeepSixteenBits) {
    // Entries are numbered from 0, so the limit itself is the first index past the end. With a
    // count of two billion the capped list still holds the entry at limit - 1 and drops the one at
    // limit.
    const QByteArray lastKept = QByteArray::number(kMaxHotKeyListCount - 1);
    const QByteArray firstDropped = QByteArray::number(kMaxHotKeyListCount);
    ASSERT_TRUE(Load("[ExcludedShortCuts]\r\nCount=2000000000\r\n" + lastKept + "=16451\r\n" + firstDropped +
                         "=16452\r\n[Main]\r\nSave=-1\r\nOpen=81999\r\n",
                     "[DisplayOnly]\r\nCount=99999999\r\n"));
    EXPECT_TRUE(manager.IsExcludedShortCut(16451));
    EXPECT_FALSE(manager.IsExcludedShortCut(16452));
    EXPECT_EQ(manager.DisplayOnlyList().size(), std::size_t(kMaxHotKeyListCount));
    // 81999 is 65536 + 16463, so 16463 remains, which is Ctrl with O. For -1 the low sixteen bits
    // are all set, giving 65535.
    EXPECT_EQ(manager.FindAction("Main", "Open", false)->ShortCut, 81999 & 0xFFFF);
    EXPECT_EQ(manager.FindAction("Main", "Save", false)->ShortCut, 0xFFFF);
    ASSERT_TRUE(Load("[ExcludedShortCuts]\r\nCount=-5\r\n0=16451\r\n"));
    EXPECT_FALSE(manager.IsExcludedShortCut(16451));
}

TEST_F(TManagerFixture, SavedSetReadsBackAndKeepsOtherSections) {
    manager.FindAction("Normal", "Undo", false)->ShortCut = kCtrlZ;
    manager.FindAction("Etc", "ControlT", false)->ShortCut = kCtrlT;
    const QByteArray untouched = "[Set]\r\nName=\" two words \"\r\n; kept\r\n\r\n";
    // The save writes into the Normal section: Undo=5 is replaced by 16474, while Old=7, which is
    // no command of the table, has to survive.
    const QString path = Write("mine.hkf", "[ExcludedShortCuts]\r\nCount=1\r\n0=16451\r\n[Normal]\r\nUndo=5\r\nOld=7\r\n" +
                                               untouched);
    ASSERT_TRUE(manager.SaveHotKeyFile(path));
    EXPECT_EQ(manager.HotKeyFileName, path);

    TTexActionManager other;
    ASSERT_TRUE(other.LoadHotKeyFile(path, Write("English.hdw", "")));
    for (const auto& row : HotKeyCommandTable())
        EXPECT_EQ(other.FindAction(row.category, row.name, false)->ShortCut,
                  manager.FindAction(row.category, row.name, false)->ShortCut) << row.name;
    EXPECT_TRUE(other.IsExcludedShortCut(16451));
    const platform::TIniFile ini(path);
    EXPECT_EQ(ini.ReadInteger("Normal", "Old", 0), 7);
    // The default of -1 tells a missing entry from a stored 0: commands without a key are written
    // out as 0.
    EXPECT_EQ(ini.ReadInteger("Vector", "Cutting", -1), 0);
    // Sections the save does not write stay as they were, quotes and all.
    EXPECT_TRUE(testsupport::ReadAll(path).contains(untouched));
    EXPECT_EQ(ini.ReadString("Set", "Name", ""), " two words ");
}

TEST_F(TManagerFixture, SaveReportsAFolderThatCannotBeWritten) {
    testsupport::WriteAll(dir.file("plainfile"), "x");
    EXPECT_FALSE(manager.SaveHotKeyFile(dir.file("plainfile/set.hkf")));
}

TEST(ShortCutText, FollowsTheModifierOrderAndOnlyNamesLettersAndEscape) {
    // The negative case has the bits of Alt, Shift and Ctrl set in two's complement and must still
    // give no text. Escape drops its modifiers, while another key without a name keeps them:
    // Ctrl+F4 leaves "Ctrl + " with nothing after it.
    const struct {
        int shortCut;
        const char* text;
    } cases[] = {
        {0, ""},
        {-3, ""},
        {kCtrlZ, "Ctrl + Z"},
        {0x8000 | 0x2000 | 'A', "Alt + Shift + A"},
        {0x8000 | 0x4000 | 0x2000 | 'Q', "Alt + Shift + Ctrl + Q"},
        {0x4000 | 27, "ESC"},
        {0x2000 | 27, "ESC"},
        {0x4000 | 0x73, "Ctrl + "},  // Ctrl+F4
        {0x70, ""},                 // F1
    };
    for (const auto& c : cases)
        EXPECT_EQ(TTexActionManager::ShortCutToText(c.shortCut), QString::fromLatin1(c.text)) << c.shortCut;
}

TEST_F(TManagerFixture, HintsCarryTheKeyWhenThereIsOne) {
    ASSERT_TRUE(Load("[Normal]\r\nUndo=16474\r\n", "[Normal]\r\nUndo=Undo\r\nRedo=Redo\r\n"));
    EXPECT_EQ(manager.GetShortCutHint("Normal", "Undo"), "Undo (Ctrl + Z)");
    EXPECT_EQ(manager.GetShortCutHint("Normal", "Redo"), "Redo");
    EXPECT_EQ(manager.GetShortCutHint("Normal", "Nothing"), "");
    EXPECT_EQ(manager.GetShortCutHint("", "Undo"), "");
    EXPECT_EQ(manager.FindAction("Normal", "Redo", true), nullptr);
    EXPECT_EQ(manager.FindAction("normal", "Undo", false), nullptr);  // names are exact
}

TEST_F(TManagerFixture, FiresOnlyWhileEnabledAndActive) {
    ASSERT_TRUE(Load("[Normal]\r\nUndo=16474\r\n"));
    std::vector<QString> fired;
    // The callback refers to the local list, so nothing may fire after this test has returned.
    manager.OnExecute = [&](const TTexAction& a) { fired.push_back(a.Category + '/' + a.Caption); };
    manager.SetHotKeysActive(true);
    EXPECT_FALSE(manager.Active);  // not enabled yet
    EXPECT_FALSE(manager.FireShortCut(kCtrlZ));
    manager.ApplyHotKeys(true);
    EXPECT_TRUE(manager.FireShortCut(kCtrlZ));
    EXPECT_FALSE(manager.FireShortCut(kCtrlT));
    manager.SetHotKeysActive(false);
    EXPECT_FALSE(manager.FireShortCut(kCtrlZ));
    manager.SetHotKeysActive(true);
    EXPECT_TRUE(manager.FireShortCut(kCtrlZ));
    manager.ApplyHotKeys(false);
    EXPECT_FALSE(manager.Active);
    EXPECT_FALSE(manager.FireShortCut(kCtrlZ));
    EXPECT_EQ(fired, (std::vector<QString>{"Normal/Undo", "Normal/Undo"}));
}

TEST(HotKeySetNames, RefuseFolderPartsAndControlCharacters) {
    EXPECT_TRUE(IsValidHotKeySetName("Drapesmith"));
    EXPECT_TRUE(IsValidHotKeySetName("my keys 2"));
    EXPECT_TRUE(IsValidHotKeySetName(QString(64, 'k')));
    for (const QString& bad : {QString(), QString("../x"), QString(".."), QString("a/b"), QString("a\\b"),
                               QString("a\nb"), QString("tab\t"), QString(65, 'k')})
        EXPECT_FALSE(IsValidHotKeySetName(bad)) << bad.toStdString();
}

TEST(HotKeySetFolders, TheUserCopyComesFirst) {
    TScratchDir dir;
    const QString savedBin = BinProductDir, savedSettings = SettingsDir;
    // The two folders are globals and the key folders are derived from them, so they are set
    // before the folders are made and put back at the end. The checks in between must be EXPECT
    // ones: a failing ASSERT would return before the restore.
    BinProductDir = dir.file("bin");
    SettingsDir = dir.file("user");
    QDir().mkpath(ShippedHotKeyDir());
    QDir().mkpath(UserHotKeyDir());
    testsupport::WriteAll(ShippedHotKeyDir() + "/Drapesmith.hkf", "");
    testsupport::WriteAll(ShippedHotKeyDir() + "/Textile.hkf", "");
    testsupport::WriteAll(ShippedHotKeyDir() + "/English.hdw", "");
    testsupport::WriteAll(UserHotKeyDir() + "/Textile.hkf", "");
    testsupport::WriteAll(UserHotKeyDir() + "/Mine.hkf", "");
    EXPECT_EQ(HotKeySetPath("Textile"), UserHotKeyDir() + "/Textile.hkf");
    EXPECT_EQ(HotKeySetPath("Drapesmith"), ShippedHotKeyDir() + "/Drapesmith.hkf");
    EXPECT_EQ(DisplayWordsPath("English"), ShippedHotKeyDir() + "/English.hdw");
    // The user's sets come first in order of name, then the shipped ones not yet listed. Textile
    // is in both folders and appears once; the .hdw file is no set.
    EXPECT_EQ(ListHotKeySets(), (QStringList{"Mine", "Textile", "Drapesmith"}));
    BinProductDir = savedBin;
    SettingsDir = savedSettings;
}

TEST(KeyWords, QtKeysMapToTheStoredKeyWords) {
    using namespace keywords;
    EXPECT_EQ(KeyWordOf(Qt::Key_Z, Qt::ControlModifier), kCtrlZ);
    EXPECT_EQ(KeyWordOf(Qt::Key_T, Qt::ControlModifier), kCtrlT);
    EXPECT_EQ(KeyWordOf(Qt::Key_Escape, Qt::NoModifier), 27);
    EXPECT_EQ(KeyWordOf(Qt::Key_F4, Qt::ControlModifier), 0x4000 | 0x73);
    EXPECT_EQ(KeyWordOf(Qt::Key_Tab, Qt::ControlModifier), 0x4000 | 9);
    EXPECT_EQ(KeyWordOf(Qt::Key_BracketLeft, Qt::NoModifier), 0xDB);
    // Shifted symbols are their key with Shift.
    EXPECT_EQ(KeyWordOf(Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier), 0x6000 | 0xBB);
    EXPECT_EQ(KeyWordOf(Qt::Key_Exclam, Qt::ShiftModifier), 0x2000 | '1');
    EXPECT_EQ(KeyWordOf(Qt::Key_Plus, Qt::KeypadModifier), 0x6B);
    EXPECT_EQ(KeyWordOf(Qt::Key_5, Qt::KeypadModifier), 0x65);
    // Ctrl with the keypad's + or - finds the main keyboard's zoom keys.
    EXPECT_EQ(MainKeyboardWordOf(KeyWordOf(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier)), 0x4000 | 0xBB);
    EXPECT_EQ(MainKeyboardWordOf(KeyWordOf(Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier)), 0x4000 | 0xBD);
    // A word that is already on the main keyboard has no second form, so the answer is 0 and not
    // the word itself.
    EXPECT_EQ(MainKeyboardWordOf(KeyWordOf(Qt::Key_Plus, Qt::ControlModifier)), 0);
    EXPECT_EQ(KeyWordOf(Qt::Key_A, Qt::AltModifier | Qt::ShiftModifier), 0x8000 | 0x2000 | 'A');
    // Lone modifiers and unknown keys are no combination.
    EXPECT_EQ(KeyWordOf(Qt::Key_Control, Qt::ControlModifier), 0);
    EXPECT_EQ(KeyWordOf(Qt::Key_unknown, Qt::NoModifier), 0);
    // Every code of the table leads back to a key that gives it again.
    for (int vk = 1; vk < 256; ++vk) {
        const int key = QtKeyOf(vk);
        if (key == Qt::Key_unknown)
            continue;
        // Qt gives the digits and signs of the keypad the same key values as the main keys and
        // tells them apart by KeypadModifier. Code 0x65 comes back as 5 and needs that modifier to
        // give 0x65 again.
        const bool keypad = vk >= 0x60 && vk <= 0x6F;
        EXPECT_EQ(VirtualKeyOf(key, keypad ? Qt::KeypadModifier : Qt::NoModifier), vk) << vk;
    }
}

} // namespace
