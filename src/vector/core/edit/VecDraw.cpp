#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanBitmap.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/render/VecFontList.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecLayerHost.h"
#include "vector/core/edit/VectorUndo.h"

#include <QFont>

namespace {

// The kinds of objects each of the combination window's choices offers.
void FillCombiSets(std::array<std::bitset<256>, 8>& sets) {
    const std::vector<std::vector<int>> members = {
        {1, 2, 3, 4, 6, 7, 8}, {5}, {1, 2, 3, 4, 6, 7, 8, 9, 10}, {5, 11},
        {1, 2, 3, 4, 6, 7, 8, 9, 10, 12}, {5, 11}, {6, 9, 12, 13}, {5, 11}};
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (int v : members[s]) sets[s].set(std::size_t(v));
}

} // namespace

TVecDraw::TVecDraw() {
    Texts.LoadSection(BinProductDir, LanguageName, QStringLiteral("VecDraw"));
    // New text starts in the general font, black, with plain gaps.
    TextStyle.Font.lfHeight = -24;
    TextStyle.Font.lfWeight = 400;
    const QString face = ReplacementFontName();
    for (int i = 0; i < std::min<int>(int(face.size()), 31); ++i) TextStyle.Font.lfFaceName[i] = face[i].unicode();
    TextStyle.CharGap = TextStyle.LineGap = 1.0f;
    FillCombiSets(CombiSets);
    CombiChoice.fill(1);
    for (auto& table : CombiNames) table[0] = QStringLiteral("None");
}

TVecDraw::~TVecDraw() {
    ClearMovingList();
    StyleList1.clear();
    StyleList2.clear();
    MotiveList.clear();
}

// A path copy being moved owns the copy of the text that runs along it.
void TVecDraw::ClearMovingList() {
    for (auto& object : MovingList) {
        if (!object) continue;
        delete object->TextLink;
        object->TextLink = nullptr;
    }
    MovingList.clear();
}

void TVecDraw::ForgetNVector(const TNVector* state) {
    if (current_ == state) current_ = nullptr;
    if (layerCopyOf_ == state) {
        LayerCopy.Drop();
        layerCopyOf_ = nullptr;
    }
}

void TVecDraw::InitNVector() {
    if (current_) current_->Init();
}

std::int32_t TVecDraw::ActiveWindowNumber() const { return current_ ? current_->Host().VecWindowNumber() : -1; }

void TVecDraw::UndoSave(std::int32_t kind, std::int32_t index, bool newStep, std::int32_t second) {
    LOG_SCOPE("");
    if (!current_) return;
    TVecLayerHost& window = current_->Host();
    window.VecUndoStore().UndoSave(kind, index, newStep, second, current_->ObjectList, *this);
    UndoRecorded = true;
    window.VecLayerModified();
}

void TVecDraw::TextModUndoSave() {
    if (!TextChangeRecorded) UndoSave(vuTextModify, EditTextIndex, true, 0);
    TextChangeRecorded = true;
}

void TVecDraw::UndoRead() {
    LOG_SCOPE("");
    if (!current_) return;
    TVecLayerHost& window = current_->Host();
    window.VecUndoStore().UndoRead(*this);
    UndoRecorded = TextChangeRecorded = false;
    window.VecUndoApplied();
}

void TVecDraw::RedoRead() {
    LOG_SCOPE("");
    if (!current_) return;
    TVecLayerHost& window = current_->Host();
    window.VecUndoStore().RedoRead(*this);
    UndoRecorded = TextChangeRecorded = false;
    window.VecUndoApplied();
}


void TVecDraw::ResumeTextEditing(std::int32_t index, std::int32_t caret) {
    EditTextIndex = index;
    UpdateCaretScreenPos(caret);
    TextEditing = true;
}

void TVecDraw::LayOutTextBox(TVecData& text) {
    MakeTextBoxPointList(text);
}

// A motif's bounds and its children's are brought up to date first.
bool TVecDraw::InRectMethod(const TVecRect& rect, TVecData& object, int mode, bool test) {
    if (test && (mode & kInRectTouching) && object.IsMotive) {
        object.CalcBoundRect();
        CalcMotiveBounds(object);
    }
    return ObjectInRect(rect, object, mode, test, OutlineHitTest ? OutlineHitTest : TOutlineDistance(OutlineDistance));
}

void TVecDraw::CalcMotiveBounds(TVecData& motif) { ::CalcMotiveBounds(motif); }

QSize TVecDraw::MeasureText(const QFont& font, const TWordData& record, int count) const {
    return ::MeasureText(font, record, count);
}

platform::COLORREF TVecDraw::GetCharacterColor(const TVecData& text, int x, int y) const {
    const TVecViewMapping view = current_ ? current_->Host().VecView() : TVecViewMapping{};
    return CharacterColorAt(text, QPoint(x, y), view);
}

int TVecDraw::ObjectCount() const { return current_ ? int(current_->ObjectList.size()) : 0; }

bool TVecDraw::HasAntialiasedObject() {
    if (!current_) return false;
    const std::int32_t window = ActiveWindowNumber();
    for (const auto& object : current_->ObjectList)
        if (object && object->BelongsTo(window) && object->Antialias && InRectMethod({}, *object, 8, true)) return true;
    return false;
}

void TVecDraw::SetNoAntiAlias(bool on) {
    if (current_) current_->NoAntialias = on;
}

bool SaveVectorBlock(platform::TFile& file, const TVecDataList& objects, std::int32_t flags,
                     std::int32_t containerVersion, std::int32_t windowNumber, const std::optional<TVecRect>& clip) {
    TVecBlockWriting how;
    how.flags = flags;
    how.containerVersion = containerVersion;
    how.windowNumber = windowNumber;
    how.clip = clip;
    return WriteVecBlock(file, objects, how);
}

bool LoadVectorBlock(platform::TFile& file, TVecDataList& objects, std::int32_t windowNumber,
                     std::int32_t* groupCounter, bool vectorFileForm) {
    TVecBlockReading how;
    how.windowNumber = windowNumber;
    how.groupCounter = groupCounter;
    how.vectorFileForm = vectorFileForm;
    if (ReadVecBlock(file, objects, how)) return true;
    platform::MessageDlg(MessageTable().GetString(100), platform::mtInformation, platform::mbOKOnly);
    return false;
}

bool TVecDraw::SaveToFile(platform::TFile& file, const TVecDataList* objects, std::int32_t flags,
                          std::int32_t containerVersion, std::int32_t windowNumber,
                          const std::optional<TVecRect>& clip) {
    static const TVecDataList none;
    const TVecDataList* list = objects ? objects : current_ ? &current_->ObjectList : &none;
    // Texts drawn in a replacement face: the user chooses the face to store.
    if (current_ && list == &current_->ObjectList && current_->FontKept) FontCheckAndChange(true, &current_->ObjectList);
    return SaveVectorBlock(file, *list, flags, containerVersion, windowNumber, clip);
}

bool TVecDraw::LoadFromFile(platform::TFile& file, TVecDataList* objects, std::int32_t windowNumber,
                            std::int32_t* groupCounter) {
    TVecDataList* list = objects ? objects : current_ ? &current_->ObjectList : nullptr;
    if (!list || !LoadVectorBlock(file, *list, windowNumber, groupCounter)) return false;
    // The refused question keeps the faces as stored; the load stands either way.
    FontCheckAndChange(false, list);
    return true;
}

bool TVecDraw::StepMovingDistance(bool up) {
    if (MovingState != 2) return false;
    if (up) ++MovingDistance;
    else if (MovingDistance > 10) --MovingDistance;
    return true;
}
