#pragma once
// Key combinations as stored in hot-key sets: a 16-bit word whose low byte is
// the virtual-key code and whose high bits are the modifiers. Qt keys reach
// them through one mapping table, so sets written elsewhere stay valid.
#include <QKeySequence>
#include <Qt>
#include <cstdint>

namespace keywords {

constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kAlt = 0x8000;

// Virtual-key codes the program names.
constexpr int vkBack = 8, vkTab = 9, vkReturn = 13, vkShift = 16, vkControl = 17, vkMenu = 18;
constexpr int vkEscape = 27, vkSpace = 32, vkDelete = 46;
constexpr int vkA = 65, vkZ = 90;
constexpr int vkF1 = 0x70;

inline bool IsLetterKey(int vk) { return vk >= vkA && vk <= vkZ; }

// The virtual-key code of a Qt key (with the keypad flag for keypad keys);
// 0 when the key has none. Shifted symbols give the code of their key
// ("+" gives the "=" key), as the keyboard reports them.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The Qt key of a virtual-key code; Qt::Key_unknown when there is none.
int QtKeyOf(int virtualKey);
// The modifier bits of Qt's modifier flags.
int ModifierBitsOf(Qt::KeyboardModifiers modifiers);
// Virtual-key code and modifiers as one word; 0 when the key has no code
// (a lone modifier key gives 0 too: it is no combination).
int KeyWordOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The same combination with the keypad's + or - (0x6B, 0x6D) as the main
// keyboard's (0xBB, 0xBD); 0 for every other key word.
int MainKeyboardWordOf(int keyWord);
// The key word as Qt's key sequence, for texts such as the menus' shortcut column.
QKeySequence KeySequenceOf(int keyWord);

} // namespace keywords
