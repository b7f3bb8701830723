/*
 * Shows the commands of a hot-key set by category, lets a key press change the selected command's
 * key, and loads, saves and deletes sets. The tabs choose a category, ShowCategory fills the table
 * and shown_ from TexActionManager, and FormShortCut writes a new key straight into the manager's
 * action. An edit therefore counts at once but reaches a file only through the Save button. Every
 * programmatic change of the set goes through SelectSet, which loads the file again and returns
 * the tabs to the first category.
 */
#include "app/HotKeyForm.h"

#include "shell/core/HotKeySetFile.h"
#include "shell/core/KeyWords.h"
#include "shell/core/TexActionManager.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The order is that of the tabs in rztabctrlMainMenu: a tab's index picks its category here. The
// tab loop, the range check in rztabctrlMainMenuChange and the menu text numbers from 5 on all
// count on ten entries, so a new one means changing them together.
const char* const kMainMenuCategories[] = {"MainMenu", "WorkArea", "MoveCopy", "ColorChange", "Clear",
                                            "ColorGrouping", "ManualRepeat", "AutoRepeat", "Proportion", "Vector"};

// English defaults of the texts the language tables give.
const char* const kFormDefaults[] = {
    "Hot Keys", "Set:", "This key cannot be given to a command.",
    "The key is held by \"%1\". Give it to this command instead of \"%2\"?",
    "The hot-key files of this set cannot be found.", "Save Hot Keys", "Name of the set:",
    "The set \"Drapesmith\" cannot be overwritten.", "A set of this name exists. Replace it?",
    "The set \"Textile\" cannot be deleted.", "Delete this set?", "The set's file cannot be found."};

int Question(const QString& text, platform::TMsgDlgType type, platform::TMsgDlgButtons buttons) {
    return platform::MessageDlg(text, type, buttons);
}

} // namespace

THotKeyForm::THotKeyForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("HotKeyForm"));
    texts_.LoadSection(BinDir, LanguageName, QStringLiteral("HotKeyForm"));
    menuTexts_.LoadSection(BinProductDir, LanguageName, QStringLiteral("HotKeyMenu"));
    // The answer is written back even when the dialog is cancelled; only the returned flag tells
    // the caller whether to use it.
    AskSetName = [this](QString& name) {
        bool ok = false;
        const QString answer = QInputDialog::getText(this, Text(5), Text(6), QLineEdit::Normal, name, &ok);
        name = answer;
        return ok;
    };

    auto* layout = new QGridLayout(this);
    lbSelectHotKey = new QLabel(Text(1), this);
    lbSelectHotKey->setObjectName(QStringLiteral("lbSelectHotKey"));
    combobxHotKeyFileList = new QComboBox(this);
    combobxHotKeyFileList->setObjectName(QStringLiteral("combobxHotKeyFileList"));
    spdbtnSaveHotKey = new QToolButton(this);
    spdbtnSaveHotKey->setObjectName(QStringLiteral("spdbtnSaveHotKey"));
    spdbtnSaveHotKey->setText(CommonStrings().GetString(20).isEmpty() ? tr("Save") : CommonStrings().GetString(20));
    spdbtnSaveHotKey->setToolTip(CommonStrings().GetString(21));
    spdbtnDeleteHotKey = new QToolButton(this);
    spdbtnDeleteHotKey->setObjectName(QStringLiteral("spdbtnDeleteHotKey"));
    spdbtnDeleteHotKey->setText(CommonStrings().GetString(22).isEmpty() ? tr("Delete") : CommonStrings().GetString(22));
    spdbtnDeleteHotKey->setToolTip(CommonStrings().GetString(22));
    layout->addWidget(lbSelectHotKey, 0, 0);
    layout->addWidget(combobxHotKeyFileList, 0, 1);
    layout->addWidget(spdbtnSaveHotKey, 0, 2);
    layout->addWidget(spdbtnDeleteHotKey, 0, 3);

    // Takes a tab's caption from the language table, or the fallback when the table has none. The
    // captions use numbers 0 to 2 for the menus, 3 and 4 for the top menu and 5 to 14 for the
    // categories, so "Vector" at i = 9 reads text 14.
    const auto menuText = [this](int index, const QString& fallback) {
        const QString text = menuTexts_.GetString(index);
        return text.isEmpty() ? fallback : text;
    };
    rztabctrlMenu = new QTabBar(this);
    rztabctrlMenu->setObjectName(QStringLiteral("rztabctrlMenu"));
    rztabctrlMenu->addTab(menuText(0, tr("Top Menu")));
    rztabctrlMenu->addTab(menuText(1, tr("Main Menu")));
    rztabctrlMenu->addTab(menuText(2, tr("Fixed Keys")));
    rztabctrlTopMenu = new QTabBar(this);
    rztabctrlTopMenu->setObjectName(QStringLiteral("rztabctrlTopMenu"));
    rztabctrlTopMenu->addTab(menuText(3, QStringLiteral("Main")));
    rztabctrlTopMenu->addTab(menuText(4, QStringLiteral("Normal")));
    rztabctrlMainMenu = new QTabBar(this);
    rztabctrlMainMenu->setObjectName(QStringLiteral("rztabctrlMainMenu"));
    for (int i = 0; i < 10; ++i)
        rztabctrlMainMenu->addTab(menuText(5 + i, QLatin1String(kMainMenuCategories[i])));
    layout->addWidget(rztabctrlMenu, 1, 0, 1, 4);
    layout->addWidget(rztabctrlTopMenu, 2, 0, 1, 4);
    layout->addWidget(rztabctrlMainMenu, 3, 0, 1, 4);

    vallstedHotKeyList = new QTableWidget(0, 2, this);
    vallstedHotKeyList->setObjectName(QStringLiteral("vallstedHotKeyList"));
    vallstedHotKeyList->setHorizontalHeaderLabels({tr("Command"), tr("Key")});
    vallstedHotKeyList->horizontalHeader()->setStretchLastSection(true);
    // Each command's name whole; its key in the rest of the row.
    vallstedHotKeyList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    vallstedHotKeyList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vallstedHotKeyList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vallstedHotKeyList->setSelectionMode(QAbstractItemView::SingleSelection);
    vallstedHotKeyList->verticalHeader()->hide();
    vallstedHotKeyList->setMinimumSize(384, 300);
    layout->addWidget(vallstedHotKeyList, 4, 0, 1, 4);
    // The filter sees the keys while the table has the focus, and the one on the form itself sees
    // those that arrive there.
    vallstedHotKeyList->installEventFilter(this);
    installEventFilter(this);
    setWindowTitle(Text(0));

    // The tab signals are connected only now because a tab bar reports a current change as soon as
    // its first tab is added, and the handlers need the table, which did not exist then.
    connect(rztabctrlMenu, &QTabBar::currentChanged, this, &THotKeyForm::rztabctrlMenuChange);
    connect(rztabctrlTopMenu, &QTabBar::currentChanged, this, &THotKeyForm::rztabctrlTopMenuChange);
    connect(rztabctrlMainMenu, &QTabBar::currentChanged, this, &THotKeyForm::rztabctrlMainMenuChange);
    connect(spdbtnSaveHotKey, &QToolButton::clicked, this, &THotKeyForm::spdbtnSaveHotKeyClick);
    connect(spdbtnDeleteHotKey, &QToolButton::clicked, this, &THotKeyForm::spdbtnDeleteHotKeyClick);

    ResetTabs();
    FillHotKeyFileList();
    // Opening the editor reloads the current set from its file.
    if (TexActionManager)
        SelectSet(QFileInfo(TexActionManager->HotKeyFileName).completeBaseName());
    connect(combobxHotKeyFileList, &QComboBox::currentIndexChanged, this, &THotKeyForm::combobxHotKeyFileListChange);
}

THotKeyForm::~THotKeyForm() = default;

// The language table's text wins and the English default fills a gap. An index outside the twelve
// defaults, such as 12, gives an empty string instead of reading past the array.
QString THotKeyForm::Text(int index) const {
    const QString text = texts_.GetString(index);
    if (!text.isEmpty() || index < 0 || index >= int(std::size(kFormDefaults)))
        return text;
    return QString::fromLatin1(kFormDefaults[index]);
}

// The signal is blocked and the handler called by hand, so the set loads exactly once, even when
// the index does not change and the box would send nothing. A name not in the list gives index -1
// and an empty text, which the handler answers with its error message.
void THotKeyForm::SelectSet(const QString& name) {
    const QSignalBlocker block(combobxHotKeyFileList);
    combobxHotKeyFileList->setCurrentIndex(combobxHotKeyFileList->findText(name));
    combobxHotKeyFileListChange();
}

// Goes back to Top Menu and its first tab. With the signals blocked the tab handlers do not run,
// so the category is filled here once, also when the tabs already stood at 0.
void THotKeyForm::ResetTabs() {
    const QSignalBlocker a(rztabctrlMenu), b(rztabctrlTopMenu), c(rztabctrlMainMenu);
    rztabctrlMenu->setCurrentIndex(0);
    rztabctrlTopMenu->show();
    rztabctrlMainMenu->hide();
    rztabctrlTopMenu->setCurrentIndex(0);
    ShowCategory(QStringLiteral("Main"), false);
}

// Shows the second tab row that belongs to the menu and starts it at its first tab. The third menu
// has no second row and is filled as display only, which makes FormShortCut ignore key presses.
void THotKeyForm::rztabctrlMenuChange(int index) {
    const QSignalBlocker b(rztabctrlTopMenu), c(rztabctrlMainMenu);
    if (index == 0) {
        rztabctrlTopMenu->show();
        rztabctrlMainMenu->hide();
        rztabctrlTopMenu->setCurrentIndex(0);
        ShowCategory(QStringLiteral("Main"), false);
    } else if (index == 1) {
        rztabctrlTopMenu->hide();
        rztabctrlMainMenu->show();
        rztabctrlMainMenu->setCurrentIndex(0);
        ShowCategory(QStringLiteral("MainMenu"), false);
    } else {
        rztabctrlTopMenu->hide();
        rztabctrlMainMenu->hide();
        ShowCategory(QStringLiteral("DisplayOnly"), true);
    }
}

void THotKeyForm::rztabctrlTopMenuChange(int index) {
    if (index == 0 || index == 1)
        ShowCategory(index == 0 ? QStringLiteral("Main") : QStringLiteral("Normal"), false);
}

void THotKeyForm::rztabctrlMainMenuChange(int index) {
    if (index >= 0 && index < 10)
        ShowCategory(QLatin1String(kMainMenuCategories[index]), false);
}

// Fills the table and shown_ together: table row n must stay shown_[n], since FormShortCut finds
// the command by its row. Display-only entries leave shown_ empty.
void THotKeyForm::ShowCategory(const QString& category, bool displayOnly) {
    shown_.clear();
    vallstedHotKeyList->setRowCount(0);
    const auto addRow = [this](const QString& name, const QString& value) {
        const int row = vallstedHotKeyList->rowCount();
        vallstedHotKeyList->insertRow(row);
        vallstedHotKeyList->setItem(row, 0, new QTableWidgetItem(name));
        vallstedHotKeyList->setItem(row, 1, new QTableWidgetItem(value));
    };
    if (TexActionManager) {
        if (!displayOnly) {
            shown_ = TexActionManager->GetCategoryActions(category);
            for (const TTexAction* action : shown_)
                addRow(action->Hint, TTexActionManager::ShortCutToText(action->ShortCut));
        } else {
            for (const auto& entry : TexActionManager->DisplayOnlyList())
                if (entry->Category == category)
                    addRow(entry->Hint, entry->Caption);
        }
    }
    displayOnly_ = displayOnly;
}

// Gives the pressed key to the command of the current row. A key without a virtual-key code is
// ignored, and a press of the key the command already holds changes nothing.
void THotKeyForm::FormShortCut(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (displayOnly_ || !TexActionManager)
        return;
    const int vk = keywords::VirtualKeyOf(qtKey, modifiers);
    if (vk == 0)
        return;
    const int combination = vk | keywords::ModifierBitsOf(modifiers);
    // This comes before the row check, so an excluded key is refused with a message even when no
    // command is selected.
    if (TexActionManager->IsExcludedShortCut(combination)) {
        Question(Text(2), platform::mtConfirmation, platform::mbOKOnly);
        return;
    }
    // The row is -1 when nothing is selected.
    const int row = vallstedHotKeyList->currentRow();
    if (row < 0 || row >= int(shown_.size()))
        return;
    TTexAction* selected = shown_[std::size_t(row)];
    TTexAction* holder = TexActionManager->FindActionByShortCut(combination);
    if (holder == selected)
        return;
    if (holder) {
        const QString question = Text(3).arg(holder->Hint, holder->Hint);
        if (platform::MessageDlgKeeping(question, platform::mtConfirmation, platform::mbYesNo) != platform::mrYes)
            return;
        // The key moves: no two commands hold it.
        holder->ShortCut = 0;
        selected->ShortCut = combination;
        // The former holder may stand in this same table, so the whole category is filled again.
        // That clears the current row, which is then set back; the category is the same, so the
        // row number still fits.
        ShowCategory(selected->Category, false);
        vallstedHotKeyList->setCurrentCell(row, 0);
        return;
    }
    // For a key nobody holds, a letter is taken with its modifiers, Escape is stored as a key and
    // Delete leaves the command without one. Any other key changes nothing.
    if (keywords::IsLetterKey(vk)) {
        selected->ShortCut = combination;
    } else if (vk == keywords::vkEscape) {
        selected->ShortCut = keywords::vkEscape;
    } else if (vk == keywords::vkDelete) {
        selected->ShortCut = 0;
    } else {
        return;
    }
    vallstedHotKeyList->item(row, 1)->setText(TTexActionManager::ShortCutToText(selected->ShortCut));
}

// The key press is used but not consumed, so the table still handles it, for example to move the
// row with the arrow keys.
bool THotKeyForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == vallstedHotKeyList || watched == this)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        FormShortCut(key->key(), key->modifiers());
    }
    return QDialog::eventFilter(watched, event);
}

// Clearing and refilling the box moves its current index; without the blocker each move would load
// a set.
void THotKeyForm::FillHotKeyFileList() {
    const QSignalBlocker block(combobxHotKeyFileList);
    combobxHotKeyFileList->clear();
    combobxHotKeyFileList->addItems(ListHotKeySets());
}

// Loads the set named in the box. Both its file and the display words of the current language must
// exist; otherwise the manager keeps the keys it has.
void THotKeyForm::combobxHotKeyFileListChange() {
    LOG_SCOPE("");
    const QString name = combobxHotKeyFileList->currentText();
    const QString setPath = HotKeySetPath(name);
    const QString displayPath = DisplayWordsPath(LanguageName);
    if (name.isEmpty() || !IsValidHotKeySetName(name) || !QFileInfo(setPath).isFile() ||
        !QFileInfo(displayPath).isFile()) {
        Question(Text(4), platform::mtError, platform::mbOKOnly);
        return;
    }
    if (!TexActionManager || !TexActionManager->LoadHotKeyFile(setPath, displayPath))
        return;
    // The table still shows the set before, so it is filled again from the manager. The name is
    // written to status.ini only here, after a successful load, so a failed one leaves the earlier
    // entry.
    ResetTabs();
    platform::TIniFile(SettingsDir + QStringLiteral("/status.ini")).WriteString(QStringLiteral("HotKey"), QStringLiteral("File"), name);
}

void THotKeyForm::spdbtnSaveHotKeyClick() {
    LOG_SCOPE("");
    QString name = combobxHotKeyFileList->currentText();
    if (!AskSetName || !AskSetName(name))
        return;
    // Compared in lower case, so no other spelling of the reserved name gets through.
    if (name.toLower() == u"drapesmith") {
        Question(Text(7), platform::mtWarning, platform::mbOKOnly);
        return;
    }
    if (name.isEmpty())
        return;
    // A name must stay a plain file name in the hot-key folder.
    if (!IsValidHotKeySetName(name)) {
        Question(Text(4), platform::mtError, platform::mbOKOnly);
        return;
    }
    const QString path = UserHotKeySetPath(name);
    // A name counts as taken when it is in the list or has a file at the user path, as a listed
    // set need not have its file there.
    if (combobxHotKeyFileList->findText(name) >= 0 || QFileInfo::exists(path)) {
        if (platform::MessageDlgKeeping(Text(8), platform::mtWarning, platform::mbYesNo) != platform::mrYes)
            return;
    }
    if (!TexActionManager || !TexActionManager->SaveHotKeyFile(path)) {
        ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
        return;
    }
    // The list is read again first, because SelectSet can only find a name that is already in the
    // box. It then loads the set just saved and records it as the current one.
    FillHotKeyFileList();
    SelectSet(name);
}

void THotKeyForm::spdbtnDeleteHotKeyClick() {
    LOG_SCOPE("");
    const QString name = combobxHotKeyFileList->currentText();
    const QString path = UserHotKeySetPath(name);
    // Only a file at the user path can be deleted. A listed set without one there ends here with
    // the message that its file cannot be found.
    if (name.isEmpty() || !IsValidHotKeySetName(name) || !QFileInfo(path).isFile()) {
        Question(Text(11), platform::mtError, platform::mbOKOnly);
        return;
    }
    // This set is the one selected after every deletion, so it has to remain.
    if (name.toLower() == u"textile") {
        Question(Text(9), platform::mtWarning, platform::mbOKOnly);
        return;
    }
    if (platform::MessageDlgKeeping(Text(10), platform::mtWarning, platform::mbYesNo) != platform::mrYes)
        return;
    QFile::remove(path);
    FillHotKeyFileList();
    SelectSet(QStringLiteral("Textile"));
}
