/*
 * Keeps the list of commands that can have a hot key, fills in their keys from a hot-key file and
 * runs the command whose key was pressed. The constructor creates the actions from the command
 * table; LoadHotKeyFile then sets keys and hints on those, matched by category and caption. A key
 * press goes through FireShortCut to ActionExecute and on to the OnExecute callback, and gets
 * nowhere unless Active is set. SetHotKeysActive cannot turn Active on while Enabled, which
 * ApplyHotKeys sets, is false.
 */
#include "shell/core/TexActionManager.h"

#include "shell/core/HotKeyCommands.h"
#include "shell/core/HotKeySetFile.h"
#include "shell/core/KeyWords.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"

#include <QFileInfo>

TTexActionManager* TexActionManager = nullptr;

TTexActionManager::TTexActionManager() {
    texts_.LoadSection(BinProductDir, LanguageName, QStringLiteral("HotKey"));
    BuildDefaultActions();
}

TTexActionManager::~TTexActionManager() { ClearActions(); }

void TTexActionManager::BuildDefaultActions() {
    ClearActions();
    for (const THotKeyCommand& command : HotKeyCommandTable())
        AddAction(QLatin1String(command.category), QLatin1String(command.name));
}

TTexAction* TTexActionManager::AddAction(const QString& category, const QString& name) {
    auto action = std::make_unique<TTexAction>();
    action->Category = category;
    action->Caption = name;
    actions_.push_back(std::move(action));
    // The vector may move its unique_ptrs as it grows, but the action itself stays put, so this
    // pointer is good until ClearActions.
    return actions_.back().get();
}

void TTexActionManager::ClearActions() {
    // Enabled is not touched here, so after a rebuild the keys stay dead until
    // SetHotKeysActive(true) or ApplyHotKeys(true) is called.
    SetHotKeysActive(false);
    actions_.clear();
    excluded_.clear();
    displayOnly_.clear();
}

bool TTexActionManager::LoadHotKeyFile(const QString& hotKeyPath, const QString& displayPath) {
    LOG_SCOPE("");
    // Both files must exist before anything changes, so a load that stops here leaves the previous
    // keys and file names in place.
    if (!QFileInfo(hotKeyPath).isFile() || !QFileInfo(displayPath).isFile()) {
        QString text = texts_.GetString(0);
        if (text.isEmpty())
            text = QStringLiteral("The hot-key files cannot be found.");
        platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
        return false;
    }
    HotKeyFileName = hotKeyPath;
    DisplayFileName = displayPath;
    const THotKeySetData data = ReadHotKeySet(ReadHotKeyFileBytes(hotKeyPath), ReadHotKeyFileBytes(displayPath));
    // Every action is overwritten with what Lookup gives, so the earlier set's keys are not merged
    // in. File entries that match no action create none.
    for (auto& action : actions_) {
        const THotKeySetData::TEntry entry = data.Lookup(action->Category, action->Caption);
        action->ShortCut = entry.shortCut;
        action->Hint = entry.hint;
    }
    excluded_.clear();
    for (int shortCut : data.excluded) {
        auto action = std::make_unique<TTexAction>();
        action->ShortCut = shortCut;
        excluded_.push_back(std::move(action));
    }
    displayOnly_.clear();
    for (const auto& [description, keyText] : data.displayOnly) {
        auto action = std::make_unique<TTexAction>();
        action->Category = QStringLiteral("DisplayOnly");
        action->Caption = keyText;
        action->Hint = description;
        displayOnly_.push_back(std::move(action));
    }
    return true;
}

bool TTexActionManager::SaveHotKeyFile(const QString& hotKeyPath) {
    LOG_SCOPE("");
    HotKeyFileName = hotKeyPath;
    std::vector<THotKeyAssignment> keys;
    keys.reserve(actions_.size());
    for (const auto& action : actions_)
        keys.push_back({action->Category, action->Caption, action->ShortCut});
    return WriteHotKeySet(hotKeyPath, keys);
}

void TTexActionManager::ApplyHotKeys(bool enabled) {
    // Stored first, because SetHotKeysActive combines its argument with Enabled.
    Enabled = enabled;
    SetHotKeysActive(enabled);
}

void TTexActionManager::SetHotKeysActive(bool active) { Active = Enabled && active; }

std::vector<TTexAction*> TTexActionManager::GetCategoryActions(const QString& category) const {
    std::vector<TTexAction*> list;
    for (const auto& action : actions_)
        if (action->Category == category)
            list.push_back(action.get());
    return list;
}

TTexAction* TTexActionManager::FindAction(const QString& category, const QString& name, bool withKey) const {
    if (category.isEmpty() || name.isEmpty())
        return nullptr;
    for (const auto& action : actions_) {
        if (action->Category != category || action->Caption != name)
            continue;
        // The search goes on, so a later action of the same category and name that has a key can
        // still be found.
        if (withKey && action->ShortCut <= 0)
            continue;
        return action.get();
    }
    return nullptr;
}

TTexAction* TTexActionManager::FindActionByShortCut(int shortCut) const {
    // A value of 0 or less means no key; without this test a lookup of 0 could return an action
    // that has none.
    if (shortCut <= 0)
        return nullptr;
    for (const auto& action : actions_)
        if (action->ShortCut == shortCut)
            return action.get();
    return nullptr;
}

bool TTexActionManager::IsExcludedShortCut(int shortCut) const {
    if (shortCut <= 0)
        return false;
    for (const auto& entry : excluded_)
        if (entry->ShortCut == shortCut)
            return true;
    return false;
}

QString TTexActionManager::ShortCutToText(int shortCut) {
    if (shortCut <= 0)
        return QString();
    QString text;
    if (shortCut & keywords::kAlt)
        text += QStringLiteral("Alt + ");
    if (shortCut & keywords::kShift)
        text += QStringLiteral("Shift + ");
    if (shortCut & keywords::kCtrl)
        text += QStringLiteral("Ctrl + ");
    // The low byte is the key and the modifiers are separate bits, so Ctrl with S reads "Ctrl +
    // S". Escape replaces the text and reads ESC alone.
    const int key = shortCut & 0xFF;
    if (keywords::IsLetterKey(key))
        text += QChar(key);
    else if (key == keywords::vkEscape)
        text = QStringLiteral("ESC");
    return text;
}

QString TTexActionManager::GetShortCutHint(const QString& category, const QString& name) const {
    const TTexAction* action = FindAction(category, name, false);
    if (!action)
        return QString();
    QString hint = action->Hint;
    if (action->ShortCut > 0)
        hint += QStringLiteral(" (") + ShortCutToText(action->ShortCut) + u')';
    return hint;
}

QString TTexActionManager::CaptionWithKey(const QString& caption, const QString& category, const QString& name) const {
    // Drops what follows a tab, so a caption that already carries a key gets the new one instead
    // of a second.
    const QString plain = caption.section(u'\t', 0, 0);
    const TTexAction* action = FindAction(category, name, true);
    const QString key = action ? keywords::KeySequenceOf(action->ShortCut).toString(QKeySequence::NativeText) : QString();
    return key.isEmpty() ? plain : plain + u'\t' + key;
}

void TTexActionManager::ActionExecute(const TTexAction& action) {
    if (Active && OnExecute)
        OnExecute(action);
}

bool TTexActionManager::FireShortCut(int shortCut) {
    if (!Active)
        return false;
    // IsExcludedShortCut is not asked here; a caller that cares about excluded keys has to ask it
    // first.
    const TTexAction* action = FindActionByShortCut(shortCut);
    if (!action)
        return false;
    // A copy: the command may load another set and replace the actions.
    const TTexAction fired = *action;
    ActionExecute(fired);
    // True means that an action has this key, even when no OnExecute is set.
    return true;
}
