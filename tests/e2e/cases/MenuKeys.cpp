// The menus show the keys the hot-key set binds, beside their commands: the
// main window's menus and the tool entries of the palette's menu; a key
// changed in the set shows changed once the hot-key editor closes.
#include "Harness.h"

#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "shell/core/TexActionManager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMenu>

namespace {

class MenuKeys : public e2e::TProgramTest {
protected:
    // The key an item shows: its text after the tab.
    static QString ShownKey(const QAction* item) { return item ? item->text().section(u'\t', 1) : QStringLiteral("<no item>"); }
    QString PopupKey(const char* entry) { return ShownKey(Palette().PopupMenu()->findChild<QAction*>(QLatin1String(entry))); }
};

TEST_F(MenuKeys, EveryBoundKeyShowsBesideItsCommand) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    struct TItem {
        QStringList path;
        const char* key;
    };
    const TItem menus[] = {
        {{"File", "FSaveItem"}, "Ctrl+S"},   {{"Edit", "ECopyItem"}, "Ctrl+C"},
        {{"Window", "WNextItem"}, "Ctrl+F6"}, {{"Window", "WCloseItem"}, "Ctrl+F4"},
    };
    for (const TItem& item : menus)
        EXPECT_EQ(ShownKey(MenuAction(item.path)), QLatin1String(item.key)) << qPrintable(item.path.join(" > "));
    // The tools' own keys, beside each tool's entry of the palette's menu.
    const std::pair<const char*, const char*> tools[] = {
        {"Window1", "Ctrl+W"},      {"MoveCopy1", "Ctrl+M"},      {"ColorChange1", "Ctrl+H"},
        {"Clear1", "Ctrl+D"},       {"Grouping1", "Ctrl+G"},      {"ManualR", "Ctrl+R"},
        {"repeat1", "Ctrl+Shift+R"}, {"Reproportion1", "Ctrl+J"}, {"Vector1", "Ctrl+Shift+V"},
    };
    for (const auto& [entry, key] : tools)
        EXPECT_EQ(PopupKey(entry), QLatin1String(key)) << entry;
    // An entry whose command has no key shows none.
    EXPECT_EQ(PopupKey("Stripe1"), QString());
}

TEST_F(MenuKeys, AKeyChangedInTheSetShowsChanged) {
    // The user's own set: Work Area on Shift+Ctrl+W, Next on no key.
    QFile shipped(qEnvironmentVariable("DRAPESMITH_SOURCE_DIR") + QStringLiteral("/data/Bin/Drapesmith/HotKey/Drapesmith.hkf"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QByteArray set = shipped.readAll();
    set.replace("WorkArea=16471", "WorkArea=24663").replace("CtrlF6Next=", "CtrlF6NextWas=");
    const QString folder = Home() + QStringLiteral("/.local/share/Ashgrove/Drapesmith4.0/Drapesmith/HotKey");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile own(folder + QStringLiteral("/Drapesmith.hkf"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(set);
    own.close();
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    EXPECT_EQ(PopupKey("Window1"), QStringLiteral("Ctrl+Shift+W"));
    EXPECT_EQ(ShownKey(MenuAction({"Window", "WNextItem"})), QString());
    EXPECT_EQ(ShownKey(MenuAction({"Window", "WCloseItem"})), QStringLiteral("Ctrl+F4"));
    // Only the text: no menu item takes a key from the hot-key dispatch.
    std::vector<QMenu*> menus;
    for (QAction* top : Form().menuBar()->actions())
        if (top->menu()) menus.push_back(top->menu());
    menus.push_back(Palette().PopupMenu());
    for (QMenu* menu : menus)
        for (QAction* item : menu->findChildren<QAction*>())
            EXPECT_TRUE(item->shortcut().isEmpty()) << qPrintable(item->objectName()) << " holds a key of its own";
}

} // namespace
