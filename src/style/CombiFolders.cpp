// The combination window's working folders and file operations, its search
// groups, the style file information with its preview, and dropping the
// whole choice.
#include "style/CombiForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "platform/TextCodec.h"
#include "style/CategoryFolderForm.h"
#include "style/RootFolderDialog.h"
#include "style/core/CategoryFolders.h"
#include "style/core/CombiDrawing.h"
#include "style/core/CombiSearch.h"
#include "style/core/CombiVocabulary.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QStackedWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

using namespace combi;

void TCombiPreviewBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (objects_) DrawStyle(painter, *objects_, -1, QRect(0, 0, width(), height()));
}

QWidget* TCombiForm::BuildPreviewPanel() {
    auto* background = new QFrame(this);
    background->setObjectName(QStringLiteral("pbSTYPreviewBackground"));
    background->setStyleSheet(QStringLiteral("#pbSTYPreviewBackground { background: navy }"));
    auto* inner = new QFrame(background);
    inner->setObjectName(QStringLiteral("pnSTYPreview"));
    inner->setFrameShape(QFrame::Panel);
    inner->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(background);
    outer->addWidget(inner);
    auto* column = new QVBoxLayout(inner);
    auto* title = new QLabel(inner);
    title->setObjectName(QStringLiteral("lbInformation"));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* sides = new QGridLayout;
    const char* sideNames[2] = {"lbFront", "lbBack"};
    for (int side = 0; side < 2; ++side) {
        auto* label = new QLabel(inner);
        label->setObjectName(QLatin1String(sideNames[side]));
        label->setAlignment(Qt::AlignCenter);
        auto* box = new TCombiPreviewBox(inner);
        box->setObjectName(side == 0 ? QStringLiteral("pbSTYPreviewFront") : QStringLiteral("pbSTYPreviewBack"));
        box->setFixedSize(225, 315);
        (side == 0 ? pbSTYPreviewFront : pbSTYPreviewBack) = box;
        sides->addWidget(label, 0, side);
        sides->addWidget(box, 1, side);
    }
    pbSTYPreviewFront->SetObjects(&PreviewFront);
    pbSTYPreviewBack->SetObjects(&PreviewBack);
    column->addLayout(sides);
    auto* info = new QGroupBox(inner);
    info->setObjectName(QStringLiteral("gbSTYPreview"));
    auto* rows = new QGridLayout(info);
    const auto pair = [&](int row, const char* fixed, QLabel*& value, const char* valueName) {
        auto* label = new QLabel(info);
        label->setObjectName(QLatin1String(fixed));
        value = new QLabel(info);
        value->setObjectName(QLatin1String(valueName));
        rows->addWidget(label, row, 0);
        rows->addWidget(value, row, 1, 1, 3);
    };
    pair(0, "LabelSTYPath", lbSTYPath, "lbSTYPath");
    pair(1, "LabelSTYDivision", lbSTYDivision, "lbSTYDivision");
    pair(2, "LabelItems", lbType, "lbType");
    LabelType = new QLabel(info);
    LabelType->setObjectName(QStringLiteral("LabelType"));
    lbItems = new QLabel(info);
    lbItems->setObjectName(QStringLiteral("lbItems"));
    rows->addWidget(LabelType, 3, 0);
    rows->addWidget(lbItems, 3, 1, 1, 3);
    pair(4, "LabelCombinationCondition", lbCombinationCondition, "lbCombinationCondition");
    pair(5, "LabelSTYYear", lbSTYYear, "lbSTYYear");
    pair(6, "LabelSTYSeason", lbSTYSeason, "lbSTYSeason");
    pair(7, "LabelSTYComment", lbSTYComment, "lbSTYComment");
    column->addWidget(info);
    auto* close = new QToolButton(inner);
    close->setObjectName(QStringLiteral("SpeedButton1"));
    close->setText(QStringLiteral("x"));
    close->setToolTip(FormText(CommonStrings(), 94, QStringLiteral("Close the preview")));
    column->addWidget(close, 0, Qt::AlignHCenter);
    // Any button closes it.
    connect(close, &QToolButton::pressed, this, [this] { ClosePreview(); });
    background->setEnabled(false);
    return background;
}

void TCombiForm::ListWorkingFolders() {
    const QString chosen = comboSource->currentIndex() >= 0 ? comboSource->currentText() : QString();
    const bool hadChoice = comboSource->currentIndex() >= 0;
    comboSource->clear();
    comboSource->addItems(stylefolders::SourceFolders(RootPath, BinDir, stylefolders::TListPurpose::Sources));
    comboSource->setCurrentIndex(hadChoice ? comboSource->findText(chosen, Qt::MatchFixedString)
                                           : (comboSource->count() > 0 ? 0 : -1));
    SetSourceFolder(comboSource->currentIndex() >= 0 ? comboSource->currentText() : QString());
    const bool isBin = stylefolders::IsSameFolder(RootPath, BinDir);
    const int n = comboSource->count();
    const bool on = n >= 2 || (n == 1 && !isBin);
    sbRenameFolder->setEnabled(on);
    sbDeleteFolder->setEnabled(on);
}

void TCombiForm::comboSourceChange() {
    SetSourceFolder(comboSource->currentText());
    SaveDirectory(SourceFolder);
    SubItemChange();
    comboSource->setFocus();
}

void TCombiForm::RefSTYFolderFileClick(int operation) {
    std::int32_t index = comboSource->currentIndex(), newIndex = -1;
    const QStringList chosen = Choice.ChosenFiles();
    bool saved = true;
    switch (operation) {
    case 1:
        if (ShowCombiDirectoryDialog(1, StylePath, SourceFolder, &index, &newIndex, nullptr)) {
            comboSource->setCurrentIndex(index);
            ListWorkingFolders();
        }
        break;
    case 2:
        if (SourceFolder.isEmpty()) {
            Message(37, platform::mtError, platform::mbOKOnly);
            saved = false;
        } else if (stylefolders::IsBinFolder(StylePath, BinDir, QStringLiteral("style"))) {
            Message(38, platform::mtError, platform::mbOKOnly);
            saved = false;
        } else if (ShowCombiDirectoryDialog(2, StylePath, SourceFolder, &index, &newIndex, nullptr)) {
            ListWorkingFolders();
            comboSource->setCurrentIndex(newIndex);
            SetSourceFolder(comboSource->currentText());
            SubItemChange();
        }
        break;
    case 3:
        if (ShowCombiDirectoryDialog(3, StylePath, SourceFolder, &index, &newIndex, nullptr)) {
            if (index == -1) {
                comboSource->setCurrentIndex(-1);
                ListWorkingFolders();
                comboSource->setCurrentIndex(comboSource->count() > 0 ? 0 : -1);
                SetSourceFolder(comboSource->currentText());
                SubItemChange();
            } else {
                comboSource->setCurrentIndex(index);
                ListWorkingFolders();
            }
        }
        break;
    case 4:
    case 5:
        if (SourceFolder.isEmpty()) {
            Message(operation == 4 ? 39 : 40, platform::mtError, platform::mbOKOnly);
            saved = false;
            break;
        }
        {
            const bool done = ShowCombiDirectoryDialog(std::uint8_t(operation), StylePath, SourceFolder, &index,
                                                       &newIndex, &chosen);
            if (operation == 4 || done) {
                comboSource->setCurrentIndex(index);
                ListWorkingFolders();
            }
            // Moved files are gone from the working folder: the lists follow.
            if (operation == 5 && done) SubItemChange();
        }
        break;
    default: return;
    }
    if (saved) SaveDirectory(comboSource->currentText());
}

void TCombiForm::sbChangeBaseDirectoryClick() {
    const QString old = RootPath;
    RootPath = SelectBaseDirectory(QStringLiteral("Combination"), RootPath);
    if (RootPath.compare(old, Qt::CaseInsensitive) == 0) return;
    platform::MessageDlg(StringTable.GetString(63) + RootPath + StringTable.GetString(64), platform::mtInformation,
                         platform::mbOKOnly);
    comboSource->setCurrentIndex(-1);
    ListWorkingFolders();
    comboSource->setCurrentIndex(comboSource->count() > 0 ? 0 : -1);
    comboSourceChange();
}

void TCombiForm::sbDeleteFilesClick() {
    const int slot = SlotOf(combi::GridPart(ActiveGrid, Top()));
    const int t = Choice.OpenType;
    if (slot < 0 || !HasTypeRow(t) || Choice.CellSelCounts[std::size_t(slot)][std::size_t(t)] <= 0) return;
    if (platform::MessageDlgKeeping(StringTable.GetString(41), platform::mtConfirmation, platform::mbYesNo) !=
        platform::mrYes)
        return;
    if (StyInfos.empty()) {
        if (SourceFolder.isEmpty()) Message(44, platform::mtError, platform::mbOKOnly);
        return;
    }
    const int openSlot = SlotOf(PartOfCacheKind(OpenKind));
    QStringList doomed;
    for (std::size_t i = 0; openSlot >= 0 && i < StyInfos.size() && i < std::size_t(kMaxListed); ++i)
        if (Choice.FileSels[std::size_t(openSlot)][std::size_t(t)].test(i) && !doomed.contains(StyInfos[i].path))
            doomed << StyInfos[i].path;
    // To the desktop trash, so a deletion asked for by mistake can be undone there.
    for (const QString& path : doomed)
        if (!QFile::moveToTrash(path))
            platform::MessageDlg(path + StringTable.GetString(43), platform::mtError, platform::mbOKOnly);
    LoadStyleFileList(t, OpenKind, true);
    Choice.RestoreSavedChosen();
    Choice.ForgetDetail();
    ApplyFileButtonRule(int(Choice.Chosen().size()));
    sbNoneClick();
    ReloadPartGrid(ActiveGrid);
    ShowDetailGrid();
}

void TCombiForm::sbSearchConditionClick(int group) {
    if (group < 1 || group > 3) return;
    TSearchGroup& g = SearchGroups[std::size_t(group - 1)];
    TSearchBoxes boxes;
    boxes.yearFrom = g.yearFrom->currentText();
    boxes.yearTo = g.yearTo->currentText();
    boxes.seasonFrom = g.seasonFrom->currentText();
    boxes.seasonTo = g.seasonTo->currentText();
    boxes.seasonFromIndex = g.seasonFrom->currentIndex();
    boxes.seasonToIndex = g.seasonTo->currentIndex();
    boxes.comment = g.comment->currentText();
    const TSearchRead read = ReadSearchBoxes(boxes, SearchConds[std::size_t(group - 1)]);
    if (read == TSearchRead::NotANumber) {
        Message(35, platform::mtError, platform::mbOKOnly);
        return;
    }
    if (read == TSearchRead::NegativeYearFrom) Message(66, platform::mtError, platform::mbOKOnly);
    if (g.comment->findText(boxes.comment, Qt::MatchFixedString) < 0) {
        g.comment->addItem(boxes.comment);
        g.comment->setEditText(boxes.comment);
    }
    ReloadPartGrid(group);
}

void TCombiForm::sbSearchNoneClick(int group) {
    if (group < 1 || group > 3) return;
    SearchConds[std::size_t(group - 1)] = TSearchCond{};
    TSearchGroup& g = SearchGroups[std::size_t(group - 1)];
    for (QComboBox* box : {g.yearFrom, g.yearTo, g.seasonFrom, g.seasonTo}) {
        box->setCurrentIndex(0);
        if (box->isEditable()) box->setEditText(box->itemText(0));
    }
    g.comment->setEditText(QString());
}

void TCombiForm::StringGrid4MouseDown(int row, int column, Qt::MouseButton button) {
    DetailWheel = false;
    if (button != Qt::RightButton) return;
    ShowFileInformation(row * 4 + column);
}

void TCombiForm::ShowFileInformation(int index) {
    if (index < 0 || index >= int(StyInfos.size())) return;
    for (QLabel* l : {lbSTYPath, lbSTYDivision, LabelType, lbType, lbItems, lbCombinationCondition, lbSTYYear,
                      lbSTYSeason, lbSTYComment})
        l->clear();
    PreviewFront.clear();
    PreviewBack.clear();
    const QString path = StyInfos[std::size_t(index)].path;
    if (!QFile(path).open(QIODevice::ReadOnly)) return;
    stylefile::TStyleDocument style;
    const std::uint32_t read = stylefile::ReadStyleFile(path, style);
    if (read == stylefile::kNotAStyleFile) {
        platform::MessageDlg(MessageTable().GetString(99), platform::mtInformation, platform::mbOKOnly);
        return;
    }
    if (read != 0) return;
    PreviewFront = std::move(style.front);
    PreviewBack = std::move(style.back);
    const stylefile::TStyleDataFileHeader& h = style.header;
    // Names only from inside their tables.
    const auto inside = [](const auto& table, int i) { return i >= 1 && i < int(table.size()) ? table[std::size_t(i)] : QString(); };
    lbSTYPath->setText(path);
    lbSTYDivision->setText(h.Division <= combi::kCategoryCount ? inside(MainItemNames, h.Division) : QString());
    lbType->setText(h.GarmentKind <= combi::kKindCount ? inside(ItemNames, h.GarmentKind) : QString());
    const std::pair<int, const char*> labels[] = {{2, "Silhouette : "}, {3, "Sleeve : "}, {4, "Collar : "},
                                                  {6, "Pants : "}, {7, "Belt : "}};
    for (const auto& [kind, text] : labels)
        if (h.PartKind == kind) {
            LabelType->setText(QLatin1String(text));
            lbItems->setText(PartTypeName(PartOfCacheKind(kind), PartTypeOf(h, kind)));
        }
    QString takes;
    if (h.WithSleeve) takes += QStringLiteral(" Sleeve ");
    if (h.WithCollar) takes += QStringLiteral(" Collar ");
    if (h.WithBelt) takes += QStringLiteral(" Belt ");
    lbCombinationCondition->setText(takes);
    if (h.Year != 0) lbSTYYear->setText(QString::number(h.Year));
    QString seasons;
    const char* names[4] = {" Spring ", " Summer ", " Fall ", " Winter "};
    for (int bit = 0; bit < 4; ++bit)
        if (h.Seasons & (1 << bit)) seasons += QLatin1String(names[bit]);
    lbSTYSeason->setText(seasons);
    lbSTYComment->setText(platform::DecodeLegacy(h.Comment.data(), qsizetype(strnlen(h.Comment.data(), h.Comment.size()))));
    if (workArea_->currentWidget() != previewPage_)
        pageBeforePreview_ = workArea_->currentWidget();
    ShowWorkPage(previewPage_);
    pbSTYPreviewBackground->setEnabled(true);
    pbSTYPreviewFront->update();
    pbSTYPreviewBack->update();
}

void TCombiForm::ClosePreview() {
    pbSTYPreviewBackground->setEnabled(false);
    if (workArea_->currentWidget() == previewPage_)
        ShowWorkPage(pageBeforePreview_ ? pageBeforePreview_ : gridsPage_);
}

void TCombiForm::sbAllNoneClick() {
    if (platform::MessageDlgKeeping(StringTable.GetString(62), platform::mtConfirmation, platform::mbYesNo) !=
        platform::mrYes)
        return;
    // Captions back to their type names (the first 80 cells, as the grids always did).
    for (int grid = 1; grid <= (Top() ? 3 : 2); ++grid) {
        const TCombiPart part = GridPart(grid);
        const int slot = SlotOf(part);
        std::vector<TStyleCell>& cells = GridInfos[std::size_t(grid - 1)];
        for (std::size_t i = 0; i < cells.size() && i < 80; ++i) {
            const int t = cells[i].number;
            if (HasTypeRow(t) && Choice.PartTypeSets[std::size_t(slot)].test(std::size_t(t)))
                cells[i].caption = PartTypeName(part, t);
        }
    }
    Choice.ClearAll();
    ShowWorkPage(gridsPage_);
    Panel1->setEnabled(true);
    Panel2->setEnabled(true);
    spdbtnNext->setEnabled(true);
    for (int grid = 1; grid <= 3; ++grid) ShowGrid(grid);
    ApplyFileButtonRule(0);
    sbDeleteFiles->setEnabled(true);
}
