/*
 * Converts key combinations between Qt's keys and the 16-bit key words. KeyWordOf joins the
 * results of VirtualKeyOf and ModifierBitsOf, and KeySequenceOf takes a word apart again with
 * QtKeyOf. Letters, digits and function keys are computed from their ranges; other keys are
 * searched in two tables that serve both directions. The way back is not exact, because several Qt
 * keys share one code: Enter returns as Return, and keypad digits return as plain digits.
 */
#include "shell/core/KeyWords.h"

#include <array>

namespace keywords {
namespace {

// Several rows may carry the same vk, and a search by vk takes the first, so the order of rows
// matters for QtKeyOf.
struct TKeyPair {
    int qt;
    int vk;
};

// Keys other than letters, digits and function keys. Shifted symbols of a US
// layout map onto the key that carries them; the first entry of a code is its
// Qt key for the way back.
constexpr TKeyPair kKeys[] = {
    {Qt::Key_Backspace, vkBack},  {Qt::Key_Tab, vkTab},         {Qt::Key_Backtab, vkTab},
    {Qt::Key_Return, vkReturn},   {Qt::Key_Enter, vkReturn},    {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl}, {Qt::Key_Alt, vkMenu},        {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},     {Qt::Key_Escape, vkEscape},   {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, 0x21},       {Qt::Key_PageDown, 0x22},     {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},         {Qt::Key_Left, 0x25},         {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},        {Qt::Key_Down, 0x28},         {Qt::Key_Print, 0x2C},
    {Qt::Key_Insert, 0x2D},       {Qt::Key_Delete, vkDelete},   {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},      {Qt::Key_ScrollLock, 0x91},
    {Qt::Key_Semicolon, 0xBA},    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},        {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},        {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},       {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},        {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},   {Qt::Key_QuoteDbl, 0xDE},
    // Shifted digits.
    {Qt::Key_Exclam, '1'}, {Qt::Key_At, '2'}, {Qt::Key_NumberSign, '3'}, {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'}, {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'}, {Qt::Key_ParenLeft, '9'}, {Qt::Key_ParenRight, '0'},
};

// Keypad keys that have codes of their own.
constexpr TKeyPair kKeypad[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},   {Qt::Key_Slash, 0x6F},
};

} // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return vkA + (qtKey - Qt::Key_A);
    // The keypad flag picks the code: 5 on the keypad gives 0x65, 5 on the main keyboard gives
    // 0x35.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 0x60 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return vkF1 + (qtKey - Qt::Key_F1);
    // The keypad table has to come before the general one, since plus, minus and others stand in
    // both: keypad plus gives 0x6B here, while main-keyboard plus falls through to 0xBB. Keypad
    // keys without a row here, such as Enter, go on to the general table.
    if (modifiers & Qt::KeypadModifier)
        for (const auto& k : kKeypad)
            if (k.qt == qtKey)
                return k.vk;
    for (const auto& k : kKeys)
        if (k.qt == qtKey)
            return k.vk;
    return 0;
}

int QtKeyOf(int virtualKey) {
    if (virtualKey >= vkA && virtualKey <= vkZ)
        return Qt::Key_A + (virtualKey - vkA);
    if (virtualKey >= '0' && virtualKey <= '9')
        return Qt::Key_0 + (virtualKey - '0');
    if (virtualKey >= 0x60 && virtualKey <= 0x69)
        return Qt::Key_0 + (virtualKey - 0x60);
    // The upper end is exclusive: the last code accepted is 0x87, which is F24.
    if (virtualKey >= vkF1 && virtualKey < vkF1 + 24)
        return Qt::Key_F1 + (virtualKey - vkF1);
    for (const auto& k : kKeypad)
        if (k.vk == virtualKey)
            return k.qt;
    // The first row of a code wins, so 0xBB gives Key_Equal and not Key_Plus, and vkTab gives
    // Key_Tab and not Key_Backtab. The shifted-digit rows are not reached from here, because codes
    // '0' to '9' have returned above.
    for (const auto& k : kKeys)
        if (k.vk == virtualKey)
            return k.qt;
    return Qt::Key_unknown;
}

// Other Qt flags, such as Meta and the keypad flag, have no bit in the word and are dropped;
// Meta+A gives the same word as A.
int ModifierBitsOf(Qt::KeyboardModifiers modifiers) {
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= kShift;
    if (modifiers & Qt::ControlModifier)
        bits |= kCtrl;
    if (modifiers & Qt::AltModifier)
        bits |= kAlt;
    return bits;
}

int KeyWordOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    const int vk = VirtualKeyOf(qtKey, modifiers);
    if (vk == 0 || vk == vkShift || vk == vkControl || vk == vkMenu)
        return 0;
    // The codes fit in the low byte and the modifiers start at 0x2000, so the two parts cannot
    // overlap. Ctrl+Z is 0x5A | 0x4000 = 0x405A.
    return vk | ModifierBitsOf(modifiers);
}

QKeySequence KeySequenceOf(int keyWord) {
    const int key = QtKeyOf(keyWord & 0xFF);
    // The test for 0 and below also turns away negative numbers, whose low byte could otherwise
    // look like a real key.
    if (keyWord <= 0 || key == Qt::Key_unknown)
        return QKeySequence();
    Qt::KeyboardModifiers modifiers;
    if (keyWord & kShift)
        modifiers |= Qt::ShiftModifier;
    if (keyWord & kCtrl)
        modifiers |= Qt::ControlModifier;
    if (keyWord & kAlt)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

// Modifiers are carried over: Ctrl with keypad plus, 0x406B, becomes 0x40BB. A result of 0 means
// there is no second word to try.
int MainKeyboardWordOf(int keyWord) {
    const int modifiers = keyWord & (kShift | kCtrl | kAlt);
    switch (keyWord & 0xFF) {
    case 0x6B: return 0xBB | modifiers;
    case 0x6D: return 0xBD | modifiers;
    default: return 0;
    }
}

} // namespace keywords
