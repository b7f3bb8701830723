#pragma once
// What the design window needs of the colourway combination menu until it is
// built: whether the menu is being left, so activation refreshes the full view.
class TComboMenuServices {
public:
    virtual ~TComboMenuServices() = default;
    virtual bool Leaving() const { return true; }
};

inline TComboMenuServices*& ComboMenu() {
    static TComboMenuServices* menu = nullptr;
    return menu;
}
