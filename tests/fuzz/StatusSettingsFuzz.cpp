// status.ini: the grid catalogue and the main window's values.
#include "FuzzSupport.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::Start();
    SettingsDir = fuzzsupport::ScratchDir();
    fuzzsupport::InputFile(data, size, QStringLiteral("status.ini"));
    status::ReadGridCatalog();
    status::ReadMainWindowSettings();
    return 0;
}
