#pragma once
// The library window: made hidden at start when a library folder is
// registered. Its folders, thumbnails and items come with the file manager
// and libraries work; until then the window holds nothing.
#include "foundation/ToolWindow.h"

class TLibraryForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TLibraryForm(QWidget* owner);
    ~TLibraryForm() override;

    // Prepares the window when the main menu opens it.
    void InitForm() {}
};

// Null unless a library folder is registered.
extern TLibraryForm* LibraryForm;
