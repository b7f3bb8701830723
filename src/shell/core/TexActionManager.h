#pragma once
// The hot-key manager: every keyboard command of the program as a named
// action (category, command name, display text, key word). Keys and texts
// come from the hot-key set (.hkf) and the display-word file (.hdw); none is
// built in. A fired action goes to the tool palette's ExecuteHotKey.
#include "foundation/core/StringTable.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct TTexAction {
    QString Category;
    QString Caption;   // the command name within its category, never shown
    QString Hint;      // the display text
    int ShortCut = 0;  // 16-bit key word, 0 no key
};

class TTexActionManager {
public:
    TTexActionManager();
    ~TTexActionManager();
    TTexActionManager(const TTexActionManager&) = delete;
    TTexActionManager& operator=(const TTexActionManager&) = delete;

    void BuildDefaultActions();
    TTexAction* AddAction(const QString& category, const QString& name);
    void ClearActions();

    // Both files must exist; otherwise string 0 of section "HotKey" is shown
    // and nothing changes.
    bool LoadHotKeyFile(const QString& hotKeyPath, const QString& displayPath);
    // Writes every command's key into `hotKeyPath`, keeping the file's other
    // sections and keys; false when the file cannot be written.
    bool SaveHotKeyFile(const QString& hotKeyPath);

    void ApplyHotKeys(bool enabled);
    void SetHotKeysActive(bool active);

    std::vector<TTexAction*> GetCategoryActions(const QString& category) const;
    TTexAction* FindAction(const QString& category, const QString& name, bool withKey) const;
    TTexAction* FindActionByShortCut(int shortCut) const;
    bool IsExcludedShortCut(int shortCut) const;
    static QString ShortCutToText(int shortCut);
    QString GetShortCutHint(const QString& category, const QString& name) const;
    // A menu item's caption (what stands before a tab) with the command's
    // key after a tab, as menus show a key; the caption alone when no key is
    // bound. Only the text: the key itself stays with the hot-key dispatch.
    QString CaptionWithKey(const QString& caption, const QString& category, const QString& name) const;

    // Runs the command while hot keys are active.
    void ActionExecute(const TTexAction& action);
    // What the framework's action list does with a pressed combination: fires
    // the first command in table order that holds it. False when none fired
    // (none holds it, or hot keys are suspended).
    bool FireShortCut(int shortCut);

    const std::vector<std::unique_ptr<TTexAction>>& DisplayOnlyList() const { return displayOnly_; }

    bool Enabled = false;
    bool Active = false;
    QString HotKeyFileName;
    QString DisplayFileName;
    // The tool palette's ExecuteHotKey.
    std::function<void(const TTexAction&)> OnExecute;

private:
    TStringTable texts_;
    std::vector<std::unique_ptr<TTexAction>> actions_;
    std::vector<std::unique_ptr<TTexAction>> excluded_;
    std::vector<std::unique_ptr<TTexAction>> displayOnly_;
};

// The one manager of the program (null before the main window makes it).
extern TTexActionManager* TexActionManager;
