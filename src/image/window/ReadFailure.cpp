/*
 * Turns the result code of a failed design read into a single message box, testing for an
 * unsupported kind first, then for the reader's own words, then for any other nonzero code.
 */
#include "image/window/ReadFailure.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/core/DesignWriter.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"

namespace {

// Loaded once, on the first call, with the LanguageName of that moment; a later change of language
// does not reload it.
TStringTable& DesignFilesTable() {
    static TStringTable table;
    static const bool loaded = table.LoadSection(BinProductDir, LanguageName, QStringLiteral("MainImageFiles"));
    (void)loaded;
    return table;
}

} // namespace

void ShowDesignReadFailure(std::uint32_t code, const QString& folder, const QString& name, const QString& refusal) {
    if (code == ERR_NOT_AVAILABLE) {
        platform::MessageDlg(FormText(DesignFilesTable(), 1, QStringLiteral("Files of this kind cannot be opened in this version.")) +
                                 QStringLiteral(" (") + name + QStringLiteral(")"),
                             platform::mtInformation, platform::mbOKOnly);
    } else if (code == ERR_FILE_READ && !refusal.isEmpty()) {
        // refusal counts with ERR_FILE_READ alone; with another code it is ignored.
        platform::MessageDlg(refusal, platform::mtError, platform::mbOKOnly);
    } else if (code != 0) {
        // Without a folder, name is shown as it stands.
        const QString path = folder.isEmpty() ? name : platform::JoinPath(folder, name);
        ShowErrorMessage(code, platform::mbOKOnly, &path);
    }
}
