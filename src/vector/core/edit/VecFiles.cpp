// The engine's vector blocks: written from a list, read into one with the
// damaged data told and the fonts checked.
#include "vector/core/edit/VecFiles.h"

#include "foundation/core/ErrorLog.h"
#include "platform/MessagePresenter.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/objects/NVector.h"

// Writes object lists as vector blocks and reads them back. The two free functions pack their
// arguments for WriteVecBlock and ReadVecBlock and need no engine. The TVecFiles methods choose
// the list, the current layer's when none is given, and add the font check: before writing, and
// after a successful read.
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
                     std::int32_t* groupCounter, bool vectorFileForm, std::int64_t* beyondLimits) {
    TVecBlockReading how;
    how.beyondLimits = beyondLimits;
    how.windowNumber = windowNumber;
    how.groupCounter = groupCounter;
    how.vectorFileForm = vectorFileForm;
    if (ReadVecBlock(file, objects, how)) return true;
    // The user is told here, so a caller that gets false need not report the damage again.
    platform::MessageDlg(MessageTable().GetString(100), platform::mtInformation, platform::mbOKOnly);
    return false;
}

bool TVecFiles::SaveToFile(platform::TFile& file, const TVecDataList* objects, std::int32_t flags,
                          std::int32_t containerVersion, std::int32_t windowNumber,
                          const std::optional<TVecRect>& clip) {
    // Stands in when there is neither a list nor a layer, so a block is still written.
    static const TVecDataList none;
    TNVector* current = engine_.CurrentNVector();
    // The font question below depends on which list results: it is asked for the layer's own list,
    // even when passed in explicitly, but not for another one.
    const TVecDataList* list = objects ? objects : current ? &current->ObjectList : &none;
    // Texts drawn in a replacement face: the user chooses the face to store.
    if (current && list == &current->ObjectList && current->FontKept)
        engine_.TextEditor.FontCheckAndChange(true, &current->ObjectList);
    return SaveVectorBlock(file, *list, flags, containerVersion, windowNumber, clip);
}

bool TVecFiles::LoadFromFile(platform::TFile& file, TVecDataList* objects, std::int32_t windowNumber,
                            std::int32_t* groupCounter, std::int64_t* beyondLimits) {
    TNVector* current = engine_.CurrentNVector();
    TVecDataList* list = objects ? objects : current ? &current->ObjectList : nullptr;
    // Without a list nothing is read and no message appears. After a failed read the font check is
    // skipped.
    if (!list || !LoadVectorBlock(file, *list, windowNumber, groupCounter, false, beyondLimits)) return false;
    // The refused question keeps the faces as stored; the load stands either way.
    engine_.TextEditor.FontCheckAndChange(false, list);
    return true;
}
